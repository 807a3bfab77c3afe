#include "platform/uikit/UIVisualEffectView.h"

UIVisualEffectView::UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect) {
    setOpaque(false);
    contentView_ = std::make_shared<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
    setEffect(std::move(effect));
}

void UIVisualEffectView::setEffect(std::shared_ptr<UIVisualEffect> effect) {
    effect_ = std::move(effect);
    UIColor tint;
    if (auto* blur = dynamic_cast<UIBlurEffect*>(effect_.get())) {
        switch (blur->style()) {
            case UIBlurEffectStyleDark:
                // Nothing behind is blurred here: the panel itself must keep a page's texts behind it from
                // showing through sharp and crossing its own (a sound browser's list over a page).
                tint = UIColor::colorWithWhite(0.11, 0.93);
                break;
            case UIBlurEffectStyleLight:
                tint = UIColor::colorWithWhite(0.97, 0.82);
                break;
            default:
                tint = UIColor::colorWithWhite(0.99, 0.9);
                break;
        }
    }
    setBackgroundColor(tint);
}
