/*
 * Hosts a page controller as a child, scaled and placed in the band the main screen gives its
 * effect page, over a dark backdrop; the page stays owned by the screen for the screen's lifetime.
 */
#include "ui/effects/EffectPageScreen.h"

#include "ui/effects/EffectPageFrame.h"

namespace vx {

EffectPageScreen::EffectPageScreen(std::shared_ptr<UIViewController> page) : page_(std::move(page)) {}

EffectPageScreen::~EffectPageScreen() = default;

void EffectPageScreen::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithRed(0.05, 0.06, 0.07, 1));
    // Child containment runs in UIKit order: the child is added first, its view is placed and
    // inserted, and only then is it told it moved to this parent.
    addChildViewController(page_);
    const double scale = effectPageScale();
    UIView* shown = page_->view();
    // The scale goes on before the frame, so the frame sets the scaled on-screen band rather than
    // the page's unscaled size.
    shown->setTransform(CGAffineTransformMakeScale(scale, scale));
    shown->setFrame(effectPageFrame());
    view()->addSubview(page_->viewRef());
    page_->didMoveToParentViewController(this);
}

}  // namespace vx
