// UISwitch: an on/off switch, 51 x 31 points whatever frame it is given. A tap flips it (the knob
// slides over 0.25 s) and sends UIControlEventValueChanged; setOn changes it without an event.
#pragma once

#include <memory>

#include "platform/uikit/UIControl.h"

class UISwitch : public UIControl {
  public:
    UISwitch();
    explicit UISwitch(const CGRect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on);
    void setOnAnimated(bool on, bool animated);
    UIColor onTintColor() const { return onTintColor_; }  // nil: green
    void setOnTintColor(const UIColor& c);
    UIColor thumbTintColor() const { return thumbTintColor_; }  // nil: white
    void setThumbTintColor(const UIColor& c);

    void setFrame(const CGRect& frame) override;
    CGSize sizeThatFits(CGSize) const override { return {51, 31}; }
    CGSize intrinsicContentSize() const override { return {51, 31}; }
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void setEnabled(bool e) override;

  private:
    void refresh();
    bool on_ = false;
    UIColor onTintColor_, thumbTintColor_;
    std::shared_ptr<UIView> track_, thumb_;
};
