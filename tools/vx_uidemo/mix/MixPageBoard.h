// MixPageBoard: the vector mix page framed as the patch page container shows it, for vx_uidemo and the
// page's pictures: on a tablet under the four oscillators' wave panels (120 pt high, 4 pt apart), on a
// phone under the 32 pt top bar's place. Children are made at each appearance and released at each
// disappearance, as the container does.
//
//   auto board = std::make_shared<vx::MixPageBoard>();
//   window->setRootViewController(board);      // or inside a PageStageController
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIViewController.h"
#include "ui/patch/mix/VMXMorphEditViewController.h"

namespace vx {

class MixPageBoard : public UIViewController {
  public:
    MixPageBoard();
    ~MixPageBoard() override;

    VMXMorphEditViewController* page() const { return page_.get(); }
    const std::vector<std::shared_ptr<UIViewController>>& panels() const { return panels_; }
    CGRect pageFrame();
    CGRect panelFrame(int osc);

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    void add(const std::shared_ptr<UIViewController>& child);
    static void remove(const std::shared_ptr<UIViewController>& child);

    std::shared_ptr<VMXMorphEditViewController> page_;
    std::vector<std::shared_ptr<UIViewController>> panels_;
};

}  // namespace vx
