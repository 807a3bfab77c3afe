/*
 * Holds one page as a child controller. On each layout pass it scales the page and places it in
 * the main-screen frame chosen by place_.
 */
#include "tools/vx_uidemo/stage/PageStageController.h"

#include "ui/shared/MainScreenFrames.h"

namespace vx {

PageStageController::PageStageController(std::shared_ptr<UIViewController> page, Place place)
    : page_(std::move(page)), place_(place) {}

void PageStageController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithRed(0.06, 0.075, 0.09, 1));
    addChildViewController(page_);
    view()->addSubview(page_->viewRef());
    page_->didMoveToParentViewController(this);
}

CGRect PageStageController::pageFrame() {
    const MainScreenFrames frames = MainScreenFrames::forCurrentDevice(view()->bounds());
    switch (place_) {
        case Place::WidePage:
            return frames.calcBrowserViewFrame();
        case Place::EditorPage:
            return frames.calcEditorFrame();
        case Place::PartSelector:
            return frames.partSelectViewFrame();
    }
    // Reached only by a value outside the three places. The page then fills the stage.
    return view()->bounds();
}

void PageStageController::viewWillLayoutSubviews() {
    // The part selector stays unscaled. The scale transform is set before the frame, so pageFrame
    // is the page's size after scaling.
    const double s =
        place_ == Place::PartSelector ? 1.0 : MainScreenFrames::forCurrentDevice(view()->bounds()).scale();
    page_->view()->setTransform(CGAffineTransformMakeScale(s, s));
    page_->view()->setFrame(pageFrame());
}

}  // namespace vx
