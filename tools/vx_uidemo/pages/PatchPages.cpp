// vx_uidemo --page patch-container: the patch page container on the real engine, showing the PITCH page
// (tablet: the four oscillators' panels above it; phone: the top bar with patch name, Write and the
// oscillator selector). vx_uidemo --page submenu-bar: the tablet's submenu bar under a header's height,
// on the MORPH page so every control shows.
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/patch/container/VMXSubmenuViewController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/shared/ScreenPage.h"

namespace {

class SubmenuBarDemo : public UIViewController {
  public:
    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::colorWithWhite(0.05, 1));
        bar_->setCurrentPage(vx::ScreenPageMorph);
        addChildViewController(bar_);
        view()->addSubview(bar_->viewRef());
        bar_->didMoveToParentViewController(this);
    }
    void viewWillLayoutSubviews() override {
        bar_->view()->setFrame(CGRectMake(0, 50, view()->bounds().size.width, 45));
    }

  private:
    std::shared_ptr<vx::VMXSubmenuViewController> bar_ = std::make_shared<vx::VMXSubmenuViewController>();
};

}  // namespace

VX_DEMO_PAGE("patch-container", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::VMXWaveCompositViewController>(vx::WaveCompositContentTypePitch);
});

VX_DEMO_PAGE("submenu-bar", [](DemoContext& context) {
    context.environment();
    return std::make_shared<SubmenuBarDemo>();
});
