/*
 * Draws a group frame that fills the view, with a "VECTOR MIX" title along its top.
 */
#include "ui/patch/VMXMorphEditViewController.h"

#include "ui/kit/VMXUIFactory.h"

namespace vx {

VMXMorphEditViewController::VMXMorphEditViewController() = default;

void VMXMorphEditViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::clearColor());
    frame_ = VMXUIFactory::generateGroupFrameAt(view()->bounds());
    view()->addSubview(frame_);
    title_ = VMXUIFactory::generateSubgroupTitleAt(CGRectMake(0, 0, 200, 20), "VECTOR MIX");
    view()->addSubview(title_);
}

void VMXMorphEditViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    frame_->setFrame(b);
    // Title is inset 10 from each side and 6 from the top, 20 high; bounds 300 wide give a
    // 280-wide title.
    title_->setFrame(CGRectMake(b.origin.x + 10, b.origin.y + 6, b.size.width - 20, 20));
}

}  // namespace vx
