// OscillatorRowsBoard: the eight part oscillator rows with the multi-oscilloscope over them, stacked in a
// scrolled column as the step-sequence screen shows them, for vx_uidemo and the rows' pictures until that
// screen exists. In the oscillator mode each part's row is one oscillator row high for each oscillator its
// program plays and the scope draws one trace per oscillator row; in the mixer mode every part has one
// row and the scope draws each part's sum.
//
//   auto board = std::make_shared<vx::OscillatorRowsBoard>(0);   // 0 oscillators, 1 mixer
//   window->setRootViewController(board);
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"
#include "ui/shared/VMXPartOscCellView2.h"

namespace vx {

class OscillatorRowsBoard : public UIViewController,
                            public UIScrollViewDelegate,
                            public VMXPartOscCellView2Delegate {
  public:
    static constexpr double kOscillatorRowHeight = 100;
    static constexpr double kLabelWidth = 170;

    explicit OscillatorRowsBoard(int mode);
    ~OscillatorRowsBoard() override;

    const std::vector<std::shared_ptr<VMXPartOscCellView2>>& rows() const { return rows_; }
    VMXMultiOscilloscopeView* oscilloscope() const { return scope_.get(); }
    UIScrollView* scrollView() const { return scroll_.get(); }
    int lastTappedChannel() const { return lastTapped_; }

    // Lays the rows out again from the engine (programs decide how many oscillator rows a part has).
    void reload();

    void vmxPartOscCellView2(UIView* box, VMXPartOscCellView2* inView, int tappedAtOsc) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    int mode_;
    int lastTapped_ = -1;
    std::shared_ptr<UIScrollView> scroll_;
    std::vector<std::shared_ptr<VMXPartOscCellView2>> rows_;
    std::shared_ptr<VMXMultiOscilloscopeView> scope_;
};

}  // namespace vx
