// ComplementShadowView: a control that dims everything outside one rounded rectangle (the sound
// browser's dimming layer, which closes the browser when touched).
//
//   auto shade = std::make_shared<vx::ComplementShadowView>(screenBounds);
//   shade->setShadowColor(UIColor::colorWithWhite(0, 0.5));
//   shade->setContentFrame(browserFrame);
//   shade->setCornerRadius(8);
//   shade->addTarget(this, [this](UIControl*) { close(); }, UIControlEventTouchDown);
//
// A radius below 0.25 pt leaves a plain rectangle; one above half the content frame's shorter side is
// cut to that half.
#pragma once

#include "platform/uikit/UIControl.h"

namespace vx {

class ComplementShadowView : public UIControl {
  public:
    static constexpr double kArcInset = 0.25;  // the corner arcs run this much inside the radius

    explicit ComplementShadowView(const CGRect& frame);

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r);
    UIColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const UIColor& c);
    CGRect contentFrame() const { return contentFrame_; }
    void setContentFrame(const CGRect& r);

    // The radius drawn: cut to the content frame, 0 when too small for the arcs.
    double drawnCornerRadius() const;
    void drawRect(const CGRect& rect) override;

  private:
    double cornerRadius_ = 0;
    UIColor shadowColor_;
    CGRect contentFrame_{};
};

}  // namespace vx
