/*
 * Builds the page's one child, the part overview controller, in the container order of add,
 * addSubview and didMove. Each layout then stretches the child over the container's bounds.
 */
#include "ui/main/performance/VMXPerformanceEditorViewController.h"

namespace vx {

void VMXPerformanceEditorViewController::setUpOutlets() {
    view()->setBackgroundColor(UIColor::colorWithRed(161 / 255.0, 182 / 255.0, 236 / 255.0, 1));
    view()->setClipsToBounds(true);
    auto overview = std::make_shared<VMXPartParamsViewController>();
    addChildViewController(overview);
    view()->addSubview(overview->viewRef());
    overview->didMoveToParentViewController(this);
    partVc_ = overview;
}

void VMXPerformanceEditorViewController::viewWillLayoutSubviews() {
    // Guarded so that a layout before setUpOutlets, or before the child's view loads, does
    // nothing.
    if (partVc_ && partVc_->isViewLoaded()) partVc_->view()->setFrame(view()->bounds());
}

}  // namespace vx
