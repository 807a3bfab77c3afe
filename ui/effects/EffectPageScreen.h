// EffectPageScreen: shows a page where the main screen shows the effect page (child controller, scaled by
// the page scale, at effectPageFrame()), on the screen's dark backdrop. It stands in for the main screen
// until the app's own main screen hosts the page, for vx_uidemo and the page's tests.
//
//   auto screen = std::make_shared<vx::EffectPageScreen>(std::make_shared<VMXMasterEffectiViewController>());
//   window->setRootViewController(screen);
#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"

namespace vx {

class EffectPageScreen : public UIViewController {
  public:
    explicit EffectPageScreen(std::shared_ptr<UIViewController> page);
    ~EffectPageScreen() override;

    UIViewController* page() const { return page_.get(); }
    void viewDidLoad() override;

  private:
    std::shared_ptr<UIViewController> page_;
};

}  // namespace vx
