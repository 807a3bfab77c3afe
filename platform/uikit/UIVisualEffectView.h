// UIVisualEffectView with a UIBlurEffect: frosted glass. What lies behind the view inside its frame is
// blurred (kBlurRadius points) under a tint of the style, dark for the dark style and light for the light
// ones; the blur is made again only when what lies behind changes (CALayer::setBackdropBlurRadius).
// Subviews go into contentView, which follows the panel's size.
#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

enum UIBlurEffectStyle {
    UIBlurEffectStyleExtraLight = 0,
    UIBlurEffectStyleLight = 1,
    UIBlurEffectStyleDark = 2,
};

class UIVisualEffect {
  public:
    virtual ~UIVisualEffect() = default;
};

class UIBlurEffect : public UIVisualEffect {
  public:
    static std::shared_ptr<UIBlurEffect> effectWithStyle(UIBlurEffectStyle style) {
        return std::make_shared<UIBlurEffect>(style);
    }
    explicit UIBlurEffect(UIBlurEffectStyle style) : style_(style) {}
    UIBlurEffectStyle style() const { return style_; }

  private:
    UIBlurEffectStyle style_;
};

class UIVisualEffectView : public UIView {
  public:
    static constexpr double kBlurRadius = 10;

    explicit UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect);
    const std::shared_ptr<UIVisualEffect>& effect() const { return effect_; }
    void setEffect(std::shared_ptr<UIVisualEffect> effect);
    UIView* contentView() const { return contentView_.get(); }

  private:
    std::shared_ptr<UIVisualEffect> effect_;
    std::shared_ptr<UIView> contentView_;
};
