// BrowserStageController: the sound browser without the rest of the main screen, for vx_uidemo and the
// browser's own tests (the program's main screen, VMXMainViewController, opens the browser itself and is
// tested through the program). It does what the main screen does with browser requests: on
// VMXHostBrowserButtonPushed it makes a browser from the request's user info, scales it by the page scale
// into the browser's frame over its backdrop and opens it (a request while one is there closes that one
// instead); on VMXHostBrowserDidClosed it removes it. The backdrop's three buttons post the requests a
// user can make: the performance, the current part's program, oscillator A's wave.
//
//   auto stage = std::make_shared<vx::BrowserStageController>();
//   window->setRootViewController(stage);
//   vx::requestBrowser(vx::BrowserTypePatch, -1);   // stage->browser() is open
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIViewController.h"

class UIButton;

namespace vx {

class R5ProgramBrowserViewController;

class BrowserStageController : public UIViewController {
  public:
    BrowserStageController();
    ~BrowserStageController() override;

    R5ProgramBrowserViewController* browser() const { return browser_.get(); }
    // How many browsers it has made.
    int browsersMade() const { return browsersMade_; }
    // The backdrop's request buttons: performance, patch, wave.
    const std::vector<std::shared_ptr<UIButton>>& requestButtons() const { return buttons_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    void open(const Notification& request);
    void remove();

    std::shared_ptr<R5ProgramBrowserViewController> browser_;
    std::vector<std::shared_ptr<UIButton>> buttons_;
    std::vector<ObserverToken> observers_;
    int browsersMade_ = 0;
};

}  // namespace vx
