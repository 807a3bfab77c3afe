// VMXMainViewController: the root of the app's only window. It composes what is always there (backdrop,
// part selector column, glass, mini keyboard, header bar, on tablets the submenu bar) and hosts one page
// at a time, made by VMXContentViewControllerFactory from the page numbers that other screens request by
// notification. On request it shows the sound browser, the full keyboard or XY pad sliding up from the
// bottom, the scale chooser popover and the ball game. The mini keyboard, the full keyboard and the scale
// chooser all play and edit the session's one play scale (R5EditBuffer::scaleHost).
//
//   auto main = std::make_shared<vx::VMXMainViewController>();   // no arguments: device and idiom are read
//   window->setRootViewController(main);                         // from the platform layer at creation
//
// Everything is driven by notifications (NavigationRequests.h) that it observes only while it is shown;
// the keyboard page, the browser and the game exist only while on screen, and no animation calls back
// into a main screen that is gone. The application's life cycle (UIApplicationNotifications.h) suspends
// and resumes the step screen's oscilloscope.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/extras/game/PongViewController.h"
#include "ui/kit/DeviceType.h"
#include "ui/shared/MainScreenFrames.h"

namespace vx {

class VMXHeaderViewController;
class VMXSubmenuViewController;
class VMXPartSelectViewController;
class R5ProgramBrowserViewController;
class R5KeyboardViewController;
class R5MiniKeyboardViewController;

class VMXMainViewController : public UIViewController,
                              public UIPopoverPresentationControllerDelegate,
                              public pongViewControllerDelegate {
  public:
    static constexpr double kTransitionSeconds = static_cast<double>(0.3f);

    VMXMainViewController();
    ~VMXMainViewController() override;

    bool keyboardViewIsOn() const { return keyboardViewIsOn_; }
    int userInterfaceIdiom() const { return userInterfaceIdiom_; }
    DeviceType device() const { return device_; }
    VMXHeaderViewController* headerViewController() const { return headerViewController_.get(); }
    VMXSubmenuViewController* submenuViewController() const { return submenuViewController_.get(); }
    R5ProgramBrowserViewController* perfBrowser() const { return perfBrowser_.get(); }
    VMXPartSelectViewController* partSelectViewController() const { return partSelectViewController_.get(); }
    UIViewController* currentPageViewController() const { return currentPageViewController_.get(); }
    R5KeyboardViewController* keyboardViewController() const { return keyboardViewController_.get(); }
    R5MiniKeyboardViewController* miniKbdViewController() const { return miniKbdViewController_.get(); }
    UIView* backgroundColorLayer() const { return backgroundColorLayer_.get(); }
    UIView* foregroundColorLayer() const { return foregroundColorLayer_.get(); }
    PongViewController* pongViewController() const { return pong_.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    bool prefersStatusBarHidden() const override { return true; }
    unsigned preferredScreenEdgesDeferringSystemGestures() const override { return UIRectEdgeBottom; }

    // The page scale and the vertical inset of the device.
    double editorViewFrameScale() const;
    double verticalInset() const;
    // Frames, for the main view's bounds now.
    CGRect mainmenuViewFrame();
    CGRect submenuViewFrame();
    CGRect calcLcdFrame();
    CGRect partSelectViewFrame();
    CGRect calcEditorFrame();
    CGRect calcBrowserViewFrame(bool wide = true);
    CGRect miniKeyboardViewFrame();
    CGSize keyboardViewSize();
    CGRect keyboardViewFrame();

    void addChild(const std::shared_ptr<UIViewController>& child);
    void setupCurrentPage(const std::shared_ptr<UIViewController>& controller, int page, int animationType);
    void disposeCurrentPages();
    void activateGL(bool active);

    // The requests.
    void screenTransitionRequested(const Notification& notification);
    void browserButtonPushed(const Notification& notification);
    void browserDidClosed(const Notification& notification);
    void appWillEnterForeground(const Notification& notification);
    void appWillResignActive(const Notification& notification) { (void)notification; }
    void appDidEnterBackground(const Notification& notification);
    void appWillTerminate(const Notification& notification);

    // The mini keyboard's buttons.
    void keyboardButtonPushed();
    void vortaPadButtonPushed();
    void scaleButtonPushed(UIControl* sender);
    void setupFullKeyboard();
    void disposeFullKeyboard();

    // The ball game.
    void startPong();
    void dismissPongViewController(PongViewController* sender) override;

    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

  private:
    MainScreenFrames frames();
    void setUpOutlets();
    void setupBackground();
    void setupPartSelector();
    void setupForeground();
    void setupMiniKeyboard();
    void setupHeaderBar();
    void setupSubmenuBar();
    void scaleView(UIView* view) const;
    void toggleFullKeyboard(int controlMode);

    bool keyboardViewIsOn_ = false;
    int userInterfaceIdiom_ = 0;
    DeviceType device_ = DeviceTypePad;
    std::shared_ptr<VMXHeaderViewController> headerViewController_;
    std::shared_ptr<VMXSubmenuViewController> submenuViewController_;
    std::shared_ptr<R5ProgramBrowserViewController> perfBrowser_;
    std::shared_ptr<VMXPartSelectViewController> partSelectViewController_;
    std::shared_ptr<UIViewController> currentPageViewController_;
    std::shared_ptr<R5KeyboardViewController> keyboardViewController_;
    std::shared_ptr<R5MiniKeyboardViewController> miniKbdViewController_;
    std::shared_ptr<PongViewController> pong_;
    std::shared_ptr<UIView> backgroundColorLayer_, foregroundColorLayer_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
