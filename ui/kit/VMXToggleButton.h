// VMXToggleButton: an on/off button that shows one of two images and a label (switches, tabs, radio
// groups). The state flips at touch-down inside the bounds and stays flipped whatever the release.
//
//   auto t = std::make_shared<vx::VMXToggleButton>(CGRectMake(0, 0, 80, 30));
//   t->setOnImage(onImage); t->setOffImage(offImage);
//   t->label()->setText("SYNC");
//   t->addTarget(this, [](UIControl* c) { ... }, UIControlEventValueChanged);
//
// Events: TouchDown then ValueChanged at touch-down; TouchUpInside or TouchUpOutside at release;
// TouchUpOutside on cancel. setIsOn sends none.
#pragma once

#include <memory>

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace vx {

class VMXToggleButton : public UIControl {
  public:
    static constexpr double kPopDuration = 0.15;
    static constexpr double kPopReturnDuration = 0.05;

    explicit VMXToggleButton(const CGRect& frame);

    bool isOn() const { return isButtonOn; }
    void setIsOn(bool on);
    void setIsOn(bool on, bool animated);

    UIImageRef onImage() const { return imageView_->highlightedImage(); }
    void setOnImage(UIImageRef image) { imageView_->setHighlightedImage(std::move(image)); }
    UIImageRef offImage() const { return imageView_->image(); }
    void setOffImage(UIImageRef image) { imageView_->setImage(std::move(image)); }

    UIEdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets textEdgeInsets() const { return textEdgeInsets_; }
    void setTextEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const UIEdgeInsets& insets) { contentEdgeInsets_ = insets; }
    CGSize buttonSize() const { return buttonSize_; }

    // The label, made on first call over the bounds inset by textEdgeInsets.
    UILabel* label();
    UIImageView* imageView() const { return imageView_.get(); }
    void setEnabled(bool e) override;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  private:
    CGRect imageArea() const { return UIEdgeInsetsInsetRect(bounds(), imageEdgeInsets_); }
    void showState();

    bool isButtonOn = false;
    bool touchDown_ = false;
    std::shared_ptr<UILabel> textLabel;
    std::shared_ptr<UIImageView> imageView_;
    CGSize buttonSize_{};
    UIEdgeInsets contentEdgeInsets_{}, imageEdgeInsets_{}, textEdgeInsets_{};
};

}  // namespace vx
