// VMXMainWaveViewController: the page "WAVES", an overview of the waves the eight parts of the edit
// performance play: one cell per part in two columns and four rows, each with four oscillator boxes
// whose live waveforms the multi-oscilloscope laid over the whole page draws. A tap on a box asks for the
// wave browser of that oscillator.
//
//   auto page = std::make_shared<vx::VMXMainWaveViewController>();   // as the page factory makes it
//
// The cells follow the engine's wave, patch and performance reports while the page is shown; the
// oscilloscope runs only then.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIViewController.h"
#include "ui/main/performance/VMXPartOscCellView.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"

namespace vx {

class VMXMainWaveViewController : public UIViewController {
  public:
    static constexpr double kMargin = 10;

    VMXMainWaveViewController();  // initWithNibName: "VMXMainWaveViewController"
    ~VMXMainWaveViewController() override;

    const std::vector<std::shared_ptr<VMXPartOscCellView>>& partHolderViews() const {
        return partHolderViews_;
    }
    VMXMultiOscilloscopeView* oscilloscopeView() const { return oscilloscopeView_.get(); }

    void waveDidChange(const Notification& notification);
    void performanceDidChange(const Notification& notification);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    void updateAllCells();

    std::vector<std::shared_ptr<VMXPartOscCellView>> partHolderViews_;
    std::shared_ptr<VMXMultiOscilloscopeView> oscilloscopeView_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
