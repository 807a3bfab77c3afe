/*
 * Builds the load meter's bars and labels once. On each tick of a repeating main-queue timer it
 * then pulls figures from the source and pushes them into the bars and texts. The timer's closure
 * holds the raw this pointer, so the timer is disposed both when the view leaves its superview and
 * in the destructor; nothing here creates it again after removal. A view without a figure source
 * never changes its bars or sets its labels' text.
 */
#include "ui/kit/AUCPULoadView.h"

#include "ui/kit/CpuLoadText.h"

namespace vx {

AUCPULoadView::AUCPULoadView(const CGRect& frame, std::shared_ptr<AUCPULoadFigureSource> figures)
    : UIView(frame), figures_(std::move(figures)) {
    setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
    // The core count is read once; with no source it stays 1.
    numOfCore_ = figures_ ? figures_->cpuCoreCount() : 1;
    setupSubviews();
    createTimer();
}

AUCPULoadView::~AUCPULoadView() {
    disposeTimer();
    releaseSubviews();
}

void AUCPULoadView::setupSubviews() {
    const CGRect bar = indicatorBarRect();
    // A dark frame 1 pt larger than the bar area on each side. It is added first so the bars draw
    // over it.
    indicatorBackgroundView_ = std::make_shared<UIView>(CGRectInset(bar, -1, -1));
    indicatorBackgroundView_->setBackgroundColor(UIColor::darkGrayColor());
    indicatorBackgroundView_->setUserInteractionEnabled(false);
    addSubview(indicatorBackgroundView_);
    auto makeBar = [&](double r, double g, double b) {
        auto indicator = std::make_shared<CPULoadIndicator>(bar);
        indicator->setColor(UIColor::colorWithRed(r, g, b, 1));
        addSubview(indicator);
        return indicator;
    };
    // The order of addSubview sets the stacking. The average bar, added last, draws over the
    // maximum bar, which draws over the CPU bar.
    indicatorCpu_ = makeBar(0.3, 0.3, 1.0);
    indicatorMax_ = makeBar(0.7, 0.2, 0.2);
    indicatorAverage_ = makeBar(0, 0.8, 0);
    // Both labels share one 14 pt strip at the top of the bounds inset by 5 and 2, so only their
    // alignment keeps them apart.
    const CGRect text = CGRectInset(bounds(), 5, 2);
    auto makeLabel = [&](const UIColor& colour, NSTextAlignment alignment) {
        auto label = std::make_shared<UILabel>(CGRectMake(text.origin.x, text.origin.y, text.size.width, 14));
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(colour);
        label->setBackgroundColor(UIColor::clearColor());
        label->setTextAlignment(alignment);
        addSubview(label);
        return label;
    };
    auLabel_ = makeLabel(UIColor::colorWithRed(0.2, 0.4, 0.2, 1), NSTextAlignmentRight);
    cpuLabel_ = makeLabel(UIColor::colorWithRed(0.2, 0.2, 1.0, 1), NSTextAlignmentLeft);
}

void AUCPULoadView::releaseSubviews() {
    for (UIView* v :
         {indicatorBackgroundView_.get(), static_cast<UIView*>(indicatorCpu_.get()),
          static_cast<UIView*>(indicatorMax_.get()), static_cast<UIView*>(indicatorAverage_.get()),
          static_cast<UIView*>(auLabel_.get()), static_cast<UIView*>(cpuLabel_.get())})
        if (v) v->removeFromSuperview();
    indicatorBackgroundView_.reset();
    indicatorCpu_.reset();
    indicatorMax_.reset();
    indicatorAverage_.reset();
    auLabel_.reset();
    cpuLabel_.reset();
}

void AUCPULoadView::createTimer() {
    // Dropping any earlier timer first keeps a repeated call from leaving two timers firing into
    // the same view.
    disposeTimer();
    timer = MainQueue::main().scheduleTimer(kRefreshInterval, true, [this](Timer&) { timerFired(); });
}

void AUCPULoadView::disposeTimer() {
    if (timer && timer->isValid()) timer->invalidate();
    timer.reset();
}

void AUCPULoadView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    if (!superview()) disposeTimer();
}

void AUCPULoadView::timerFired() {
    updateAuItems();
    updateCpuItems();
}

void AUCPULoadView::updateAuItems() {
    if (!figures_) return;
    double average = 0, maximum = 0;
    if (!figures_->audioLoad(average, maximum)) return;  // no audio output: keep the last figures
    auLoadAverage_ = average;
    auLoadMax_ = maximum;
    indicatorMax_->setValue(auLoadMax_);
    indicatorAverage_->setValue(auLoadAverage_);
    auLabel_->setText(auLoadText(auLoadAverage_));
}

void AUCPULoadView::updateCpuItems() {
    if (!figures_) return;
    cpuUsage_ = figures_->processCpuUsage();
    indicatorCpu_->setValue(cpuUsage_);
    cpuLabel_->setText(cpuUsageText(cpuUsage_));
}

CGRect AUCPULoadView::indicatorBarRect() const {
    const CGRect inset = CGRectInset(bounds(), kBarInset, kBarInset);
    // For bounds of 200 x 40, the inset rect is (4, 4, 192, 32), so the bar is (4, 28, 192, 8).
    return CGRectMake(inset.origin.x, CGRectGetMaxY(inset) - kBarHeight, inset.size.width, kBarHeight);
}

}  // namespace vx
