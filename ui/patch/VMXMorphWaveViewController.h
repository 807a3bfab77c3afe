// VMXMorphWaveViewController: the wave and level panel of one oscillator on the morph page.
//
//   auto panel = std::make_shared<VMXMorphWaveViewController>();   // initWithNibName:
//   "VMXMorphWaveViewController" panel->setOscIndex(2);                                         // before its
//   view is shown
//
// For now a labelled placeholder with the same interface: the oscillator's letter and wave name, read from
// the engine's current part when the panel appears. The editing panel replaces it.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXMorphWaveViewController : public UIViewController {
  public:
    VMXMorphWaveViewController();
    int oscIndex() const { return oscIndex_; }
    void setOscIndex(int index) { oscIndex_ = index < 0 ? 0 : (index > 3 ? 3 : index); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    int oscIndex_ = 0;
    std::shared_ptr<UIView> frame_;
    std::shared_ptr<UILabel> label_;
};

}  // namespace vx
