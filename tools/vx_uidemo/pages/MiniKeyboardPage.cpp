// vx_uidemo --page mini-keyboard: the mini keyboard at the bottom of an empty screen, as the main screen
// places it, playing the real engine over the session's play scale; its SCALE button opens the scale chooser
// with the strip still playable.
#include "app/R5EditBuffer.h"
#include "app/host/AppEnvironment.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/keyboard/R5MiniKeyboardViewController.h"
#include "ui/keyboard/chooser/R5ScaleChooserViewController.h"

namespace {

class MiniKeyboardScene : public UIViewController {
  public:
    explicit MiniKeyboardScene(vx::ScaleHost* scale) : scale_(scale) {}
    ~MiniKeyboardScene() override {
        if (mini_) mini_->scaleButton()->removeTarget(this, UIControlEventAllEvents);
    }

    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::colorWithWhite(0.1, 1));
        mini_ = std::make_shared<vx::R5MiniKeyboardViewController>();
        mini_->setScale(scale_);
        mini_->view()->setFrame(stripFrame());
        addChildViewController(mini_);
        view()->addSubview(mini_->viewRef());
        mini_->didMoveToParentViewController(this);
        mini_->scaleButton()->addTarget(
            this, [this](UIControl* sender) { openChooser(sender); }, UIControlEventTouchUpInside);
    }
    void viewWillLayoutSubviews() override { mini_->view()->setFrame(stripFrame()); }

  private:
    CGRect stripFrame() {
        const CGRect b = view()->bounds();
        const double h = mini_->userInterfaceIdiom() == 1 ? 103 : 72;
        return CGRectMake(0, CGRectGetMaxY(b) - h, b.size.width, h);
    }
    void openChooser(UIControl* sender) {
        auto chooser = std::make_shared<vx::R5ScaleChooserViewController>();
        chooser->setScale(scale_);
        chooser->setModalPresentationStyle(UIModalPresentationPopover);
        UIPopoverPresentationController* popover = chooser->popoverPresentationController();
        popover->setSourceView(sender);
        popover->setSourceRect(sender->bounds());
        popover->setPassthroughViews({mini_->miniKeyboardView()});
        presentViewController(chooser, true, nullptr);
    }

    vx::ScaleHost* scale_;
    std::shared_ptr<vx::R5MiniKeyboardViewController> mini_;
};

}  // namespace

VX_DEMO_PAGE("mini-keyboard", [](DemoContext& context) {
    context.environment();  // the notes play the real engine
    return std::make_shared<MiniKeyboardScene>(R5EditBuffer::sharedInstance().scaleHost());
});
