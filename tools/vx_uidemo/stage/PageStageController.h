// PageStageController: shows one page where the main screen puts it, on a dark backdrop, without the rest
// of the main screen, for vx_uidemo and the pages' own tests and pictures (the program's main screen,
// VMXMainViewController, shows every page itself): a wide page over the part selector's column and the
// page area, an editor page right of the selector's column, or the part selector in its column. The page
// is scaled by the device's page scale, as the main screen does.
//
//   auto stage = std::make_shared<vx::PageStageController>(page, vx::PageStageController::Place::WidePage);
//   window->setRootViewController(stage);
#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"

namespace vx {

class PageStageController : public UIViewController {
  public:
    enum class Place { WidePage, EditorPage, PartSelector };

    PageStageController(std::shared_ptr<UIViewController> page, Place place);

    UIViewController* page() const { return page_.get(); }
    // The page's frame on the stage (after scaling).
    CGRect pageFrame();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    std::shared_ptr<UIViewController> page_;
    Place place_;
};

}  // namespace vx
