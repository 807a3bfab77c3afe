// AUCPULoadView: a small diagnostic overlay of how hard the audio rendering and the whole process work:
// three bars along its bottom (CPU usage in blue, maximum render load in red, average render load in
// green on top) and the texts "CPU:n%" (left) and "AU:n%" (right) at its top, refreshed 30 times a
// second on the main queue.
//
//   auto meter = std::make_shared<vx::AUCPULoadView>(CGRectMake(10, 10, 200, 40), figures);
//   window->addSubview(meter);       // refreshing from creation on
//   meter->removeFromSuperview();    // stops refreshing for good, even when added again
//
// Without an audio output only the CPU figures change (the render-load bars stay as they were, empty
// at first). The view takes no touches.
#pragma once

#include <memory>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/AUCPULoadFigureSource.h"
#include "ui/kit/CPULoadIndicator.h"

namespace vx {

class AUCPULoadView : public UIView {
  public:
    static constexpr double kRefreshInterval = 1.0 / 30;
    static constexpr double kBarHeight = 8;
    static constexpr double kBarInset = 4;

    AUCPULoadView(const CGRect& frame, std::shared_ptr<AUCPULoadFigureSource> figures);
    // The system's dealloc: disposes the timer, then releases the subviews.
    ~AUCPULoadView() override;

    void createTimer();
    void disposeTimer();
    bool isRefreshing() const { return timer != nullptr; }
    void timerFired();
    void updateAuItems();
    void updateCpuItems();
    // The bottom 8 points of the bounds inset by 4.
    CGRect indicatorBarRect() const;

    int numOfCore() const { return numOfCore_; }
    double auLoadAverage() const { return auLoadAverage_; }
    double auLoadMax() const { return auLoadMax_; }
    double cpuUsage() const { return cpuUsage_; }
    UIView* indicatorBackgroundView() const { return indicatorBackgroundView_.get(); }
    CPULoadIndicator* indicatorMax() const { return indicatorMax_.get(); }
    CPULoadIndicator* indicatorAverage() const { return indicatorAverage_.get(); }
    CPULoadIndicator* indicatorCpu() const { return indicatorCpu_.get(); }
    UILabel* auLabel() const { return auLabel_.get(); }
    UILabel* cpuLabel() const { return cpuLabel_.get(); }

    // Taken off its superview: the refresh stops for good.
    void didMoveToSuperview() override;

  private:
    void setupSubviews();
    void releaseSubviews();

    std::shared_ptr<AUCPULoadFigureSource> figures_;
    int numOfCore_ = 1;
    std::shared_ptr<UIView> indicatorBackgroundView_;
    std::shared_ptr<CPULoadIndicator> indicatorMax_, indicatorAverage_, indicatorCpu_;
    std::shared_ptr<UILabel> auLabel_, cpuLabel_;
    TimerRef timer;
    double auLoadAverage_ = 0, auLoadMax_ = 0, cpuUsage_ = 0;
};

}  // namespace vx
