// vx_uidemo --page information-screen: a stand-in main screen whose INFO button opens the information
// screen as the header bar does (a popover on the tablet, the whole window on the phone); the hidden
// trigger on the version text closes it and starts the ball game over the screen, as the main screen
// does. vx_uidemo --page ball-game starts with the game.
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/extras/game/PongViewController.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/kit/VMXUIFactory.h"

namespace {

class InformationDemoScreen : public UIViewController, public vx::pongViewControllerDelegate {
  public:
    // startWithGame_ only decides what the first appearance opens: true starts the game, false
    // presents the information screen.
    explicit InformationDemoScreen(bool startWithGame) : startWithGame_(startWithGame) {}

    void viewDidLoad() override {
        UIView* root = view();
        root->setBackgroundColor(UIColor::colorWithRed(0.09, 0.12, 0.13, 1));
        const CGSize size = root->bounds().size;
        // The button is placed 70 points in from the right edge and is 60 wide, so it keeps a
        // 10-point margin. On a 375-wide view it spans x 305 to 365.
        infoButton_ =
            vx::VMXUIFactory::generateTitledButtonAt(CGRectMake(size.width - 70, 8, 60, 30), "INFO", 14);
        infoButton_->addTarget(
            this, [this](UIControl*) { presentInformation(); }, UIControlEventTouchUpInside);
        root->addSubview(infoButton_);
        auto hint = vx::VMXUIFactory::generateFunctionLabelAt(
            CGRectMake(20, size.height / 2 - 30, size.width - 40, 60),
            "INFO opens the information screen. Touch its version text to play the ball game.",
            NSTextAlignmentCenter);
        hint->setNumberOfLines(2);
        root->addSubview(hint);
        // The returned token is kept in pongRequests_. A kPongButtonPushedNotification from any
        // sender starts the game, and startPong ignores it while a game is already running.
        pongRequests_ = vx::NotificationCenter::defaultCenter().addObserver(
            vx::kPongButtonPushedNotification, nullptr, [this](const vx::Notification&) { startPong(); });
    }

    // started_ limits this to the first appearance, so coming back after the information screen is
    // dismissed opens nothing again.
    void viewDidAppear(bool) override {
        if (started_) return;
        started_ = true;
        if (startWithGame_)
            startPong();
        else
            presentInformation();
    }

    // Undoes startPong step by step and then releases game_. Clearing game_ lets startPong's guard
    // accept the next request.
    void dismissPongViewController(vx::PongViewController* sender) override {
        sender->setDelegate(nullptr);
        sender->view()->removeFromSuperview();
        sender->removeFromParentViewController();
        game_.reset();
        view()->setNeedsDisplay();
    }

  private:
    void presentInformation() {
        // While anything is presented, further INFO taps or notifications do nothing, so
        // presentations never stack.
        if (presentedViewController()) return;
        auto info = std::make_shared<vx::TAInfoViewController>();
        auto navigation = std::make_shared<UINavigationController>(info);
        // On the tablet, the navigation controller becomes a 350x560 popover anchored to the INFO
        // button's bounds. On the phone it covers the window, and a Done button dismisses it
        // through a raw pointer to the navigation controller.
        if (UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad) {
            info->setPreferredContentSize({350, 560});
            navigation->setModalPresentationStyle(UIModalPresentationPopover);
            UIPopoverPresentationController* pop = navigation->popoverPresentationController();
            pop->setSourceView(infoButton_.get());
            pop->setSourceRect(infoButton_->bounds());
            pop->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
            pop->setBackgroundColor(vx::UIColorTavo::popoverBackgroundColor());
        } else {
            UINavigationController* nav = navigation.get();
            info->navigationItem()->setLeftBarButtonItem(std::make_shared<UIBarButtonItem>(
                UIBarButtonSystemItemDone,
                [nav](UIBarButtonItem*) { nav->dismissViewControllerAnimated(true, nullptr); }));
        }
        presentViewController(navigation, true, nullptr);
    }

    void startPong() {
        // Only one game runs at a time.
        if (game_) return;
        game_ = std::make_shared<vx::PongViewController>();
        game_->setDelegate(this);
        // Child containment order: add the child, insert its view, then call
        // didMoveToParentViewController.
        addChildViewController(game_);
        view()->addSubview(game_->viewRef());
        game_->didMoveToParentViewController(this);
    }

    bool startWithGame_;
    bool started_ = false;
    std::shared_ptr<UIButton> infoButton_;
    std::shared_ptr<vx::PongViewController> game_;
    vx::ObserverToken pongRequests_;
};

}  // namespace

// Opens with the information screen on first appearance; environment() is called before the screen
// is built.
VX_DEMO_PAGE("information-screen", [](DemoContext& context) {
    context.environment();
    return std::make_shared<InformationDemoScreen>(false);
});

// The same screen, but it starts the ball game on first appearance instead.
VX_DEMO_PAGE("ball-game", [](DemoContext& context) {
    context.environment();  // the game plays the real engine
    return std::make_shared<InformationDemoScreen>(true);
});
