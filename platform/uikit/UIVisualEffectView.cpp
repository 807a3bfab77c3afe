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
    auto* blur = dynamic_cast<UIBlurEffect*>(effect_.get());
    layer()->setBackdropBlurRadius(blur ? kBlurRadius : 0);
    if (blur) {
        switch (blur->style()) {
            case UIBlurEffectStyleDark:
                tint = UIColor::colorWithWhite(0.11, 0.78);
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
