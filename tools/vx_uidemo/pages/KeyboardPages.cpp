// vx_uidemo --page keyboard / --page xy-pad: the full keyboard page in each of its modes, docked at the
// bottom of the screen as the main screen slides it in (scaled 0.9 on the phone), on the real engine. The
// page plays the engine over the session's play scale; CLOSE takes it away as the main screen would.
#include "app/R5EditBuffer.h"
#include "platform/uikit/DeviceProfile.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/keyboard/R5KeyboardViewController.h"

namespace {

class KeyboardPageDemoScene : public UIViewController {
  public:
    explicit KeyboardPageDemoScene(int mode) : mode_(mode) {}

    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::blackColor());
        page_->setScale(R5EditBuffer::sharedInstance().scaleHost());
        addChildViewController(page_);
        const bool phone = UIDevice::currentDevice().userInterfaceIdiom() != UIUserInterfaceIdiomPad;
        const double s = phone ? 0.9 : 1.0;
        page_->view()->setTransform(CGAffineTransformMakeScale(s, s));
        view()->addSubview(page_->viewRef());
        page_->didMoveToParentViewController(this);
        page_->closeButton()->addTarget(
            this, [this](UIControl*) { page_->view()->setHidden(true); }, UIControlEventTouchUpInside);
        page_->setControlMode(mode_);
        page_->updateMode();
    }
    void viewWillLayoutSubviews() override {
        const CGRect b = view()->bounds();
        const bool phone = UIDevice::currentDevice().userInterfaceIdiom() != UIUserInterfaceIdiomPad;
        const double height = phone ? b.size.height - 44 * 0.9 : 337;
        page_->view()->setFrame(CGRectMake(b.origin.x, CGRectGetMaxY(b) - height, b.size.width, height));
    }

  private:
    int mode_;
    std::shared_ptr<vx::R5KeyboardViewController> page_ = std::make_shared<vx::R5KeyboardViewController>();
};

}  // namespace

VX_DEMO_PAGE("keyboard", [](DemoContext& context) {
    context.environment();
    return std::make_shared<KeyboardPageDemoScene>(vx::KeyboardControlModeKeyboard);
});

VX_DEMO_PAGE("xy-pad", [](DemoContext& context) {
    context.environment();
    return std::make_shared<KeyboardPageDemoScene>(vx::KeyboardControlModeXYPad);
});
