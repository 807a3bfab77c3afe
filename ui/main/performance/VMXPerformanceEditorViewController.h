// VMXPerformanceEditorViewController: the phone's LIST page, a plain container that shows the part
// overview (VMXPartParamsViewController) over its whole bounds on a light blue ground.
#pragma once

#include <memory>

#include "platform/uikit/UIViewController.h"
#include "ui/main/performance/VMXPartParamsViewController.h"

namespace vx {

class VMXPerformanceEditorViewController : public UIViewController {
  public:
    VMXPerformanceEditorViewController() = default;

    const std::shared_ptr<VMXPartParamsViewController>& partVc() const { return partVc_; }
    void setPartVc(std::shared_ptr<VMXPartParamsViewController> vc) { partVc_ = std::move(vc); }

    void setUpOutlets();
    void viewDidLoad() override { setUpOutlets(); }
    void viewWillLayoutSubviews() override;

  private:
    std::shared_ptr<VMXPartParamsViewController> partVc_;
};

}  // namespace vx
