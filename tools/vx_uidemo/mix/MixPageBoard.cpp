/*
 * Hosts the mix page as the patch page container does. On each appearance it builds the edit page,
 * and on a tablet also four oscillator wave panels. On each disappearance it removes and releases
 * all of them. Each layout pass puts the panels in a row along the top and the page below them.
 * The current profile's idiom decides both whether panels exist and where the page starts.
 */
#include "tools/vx_uidemo/mix/MixPageBoard.h"

#include "platform/uikit/DeviceProfile.h"
#include "ui/patch/mix/VMXMorphWaveViewController.h"

namespace vx {

namespace {
bool isTablet() { return DeviceProfile::current().idiom == UIUserInterfaceIdiomPad; }
}  // namespace

MixPageBoard::MixPageBoard() = default;

MixPageBoard::~MixPageBoard() = default;

CGRect MixPageBoard::pageFrame() {
    const CGRect b = view()->bounds();
    // On a tablet the page starts below the panels (4 + 120 + 4 points); on a phone it starts 36
    // points down. There are 4-point margins on the left, right and bottom.
    const double top = isTablet() ? 128 : 36;
    return CGRectMake(4, top, b.size.width - 8, b.size.height - top - 4);
}

CGRect MixPageBoard::panelFrame(int osc) {
    // Each panel is a quarter of the width less 5, with 4 points before each. For a 1024-point
    // width, w = 251, so panel 3 starts at 16 + 753 = 769 and ends at 1020.
    const double w = view()->bounds().size.width * 0.25 - 5;
    return CGRectMake(4 * (osc + 1) + osc * w, 4, w, 120);
}

void MixPageBoard::add(const std::shared_ptr<UIViewController>& child) {
    addChildViewController(child);
    view()->addSubview(child->viewRef());
    child->didMoveToParentViewController(this);
}

void MixPageBoard::remove(const std::shared_ptr<UIViewController>& child) {
    // Removal reverses add: warn the child, detach its view, then drop it from the parent.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
}

void MixPageBoard::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    if (isTablet()) {
        for (int osc = 0; osc < 4; ++osc) {
            auto panel = std::make_shared<VMXMorphWaveViewController>();
            panel->setOscIndex(osc);
            add(panel);
            // Shown only after add has inserted the panel's view.
            panel->setOscSelectButtonHidden(false);
            panels_.push_back(panel);
        }
    }
    page_ = std::make_shared<VMXMorphEditViewController>();
    add(page_);
}

void MixPageBoard::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    for (const auto& panel : panels_) remove(panel);
    panels_.clear();
    if (page_) remove(page_);
    // Between a disappearance and the next appearance, page() returns nullptr and panels() is
    // empty.
    page_.reset();
}

void MixPageBoard::viewWillLayoutSubviews() {
    for (size_t osc = 0; osc < panels_.size(); ++osc) panels_[osc]->view()->setFrame(panelFrame(int(osc)));
    if (page_) page_->view()->setFrame(pageFrame());
}

}  // namespace vx
