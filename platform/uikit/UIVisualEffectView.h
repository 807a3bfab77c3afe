// UIVisualEffectView with a UIBlurEffect: a translucent panel. There is no blur of what lies behind it
// here: the dark style is a dark panel that lets only a shade of what is behind through (so that texts
// behind do not show sharp through texts on it, as the blur would keep them), the light styles light ones.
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
    explicit UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect);
    const std::shared_ptr<UIVisualEffect>& effect() const { return effect_; }
    void setEffect(std::shared_ptr<UIVisualEffect> effect);
    UIView* contentView() const { return contentView_.get(); }

  private:
    std::shared_ptr<UIVisualEffect> effect_;
    std::shared_ptr<UIView> contentView_;
};
