/*
 * Shows eight part cells in a two-column, four-row grid, with one multi-oscilloscope spread over
 * the same area above them. While the page is shown it listens for wave, performance and patch
 * notifications and relabels every cell on each. The oscilloscope's animation runs only between
 * appearing and disappearing.
 */
#include "ui/main/performance/VMXMainWaveViewController.h"

#include "app/host/HostNotifications.h"

namespace vx {

namespace {
constexpr int kWaveParts = 8;
}

VMXMainWaveViewController::VMXMainWaveViewController() = default;

// Disposes the oscilloscope's display link along with the observer tokens.
VMXMainWaveViewController::~VMXMainWaveViewController() {
    observers_.clear();
    if (oscilloscopeView_) oscilloscopeView_->disposeDisplayLink();
}

void VMXMainWaveViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::clearColor());
    for (int part = 0; part < kWaveParts; ++part) {
        // Cell frames are placeholders; viewWillLayoutSubviews places them.
        auto cell = std::make_shared<VMXPartOscCellView>(CGRectMake(0, 0, 100, 80));
        cell->setPart(part);
        partHolderViews_.push_back(cell);
        view()->addSubview(cell);
    }
    // Added after the cells, so it is drawn over them.
    oscilloscopeView_ = std::make_shared<VMXMultiOscilloscopeView>(CGRectMake(0, 0, 300, 200));
    oscilloscopeView_->setMode(VMXMultiOscilloscopeView::kModeGrid);
    oscilloscopeView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                           UIViewAutoresizingFlexibleHeight);
    view()->addSubview(oscilloscopeView_);
}

void VMXMainWaveViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double W = b.size.width, H = b.size.height;
    for (size_t i = 0; i < partHolderViews_.size(); ++i) {
        // Even cells take the left column and odd cells the right. Example for an 800 × 600 page:
        // cells are 385 × 137.5 at x 10 or 405, with rows at y 10, 157.5, 305 and 452.5. The last
        // row ends at 590, 10 pt above the bottom, matching the oscilloscope's inset.
        const double x = i % 2 == 0 ? kMargin : W / 2 + 5;
        const double y = kMargin + double(i / 2) * (H / 4 - 2.5);
        partHolderViews_[i]->setFrame(CGRectMake(b.origin.x + x, b.origin.y + y, W / 2 - 15, H / 4 - 12.5));
    }
    oscilloscopeView_->setFrame(CGRectInset(b, kMargin, kMargin));
}

void VMXMainWaveViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    observers_.clear();
    observers_.push_back(center.addObserver(VMXHostEventWaveDidChange, nullptr,
                                            [this](const Notification& n) { waveDidChange(n); }));
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification& n) { performanceDidChange(n); }));
    // A patch picked for a part changes its name and which oscillators sound.
    observers_.push_back(center.addObserver(VMXHostEventPatchDidChange, nullptr,
                                            [this](const Notification& n) { performanceDidChange(n); }));
    // Refreshes before the first notification, so the cells show the current state.
    updateAllCells();
    oscilloscopeView_->startAnimation();
}

void VMXMainWaveViewController::viewWillDisappear(bool) {
    observers_.clear();
    // Suspended rather than disposed, so the next appearance can start it again.
    if (oscilloscopeView_) oscilloscopeView_->suspendAnimation();
}

void VMXMainWaveViewController::waveDidChange(const Notification&) { updateAllCells(); }
void VMXMainWaveViewController::performanceDidChange(const Notification&) { updateAllCells(); }

void VMXMainWaveViewController::updateAllCells() {
    for (auto& cell : partHolderViews_) cell->updateLabels();
}

}  // namespace vx
