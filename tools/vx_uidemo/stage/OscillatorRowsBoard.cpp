/*
 * Stacks the eight part rows in a scroll view and lays a multi-oscilloscope over the same bounds.
 * reload sizes each row by its oscillator row count. It also gives the scope one channel per
 * visible row and matches the scope's content size and offset to the scroll view.
 * scrollViewDidScroll keeps that offset matched. The scope animates from viewWillAppear until
 * viewWillDisappear.
 */
#include "tools/vx_uidemo/stage/OscillatorRowsBoard.h"

#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {
constexpr int kParts = 8;
constexpr int kOscillators = 4;
}  // namespace

OscillatorRowsBoard::OscillatorRowsBoard(int mode) : mode_(mode) {}

// Clears the delegate because the scroll view is shared and may outlive this board. It also
// releases the scope's display link.
OscillatorRowsBoard::~OscillatorRowsBoard() {
    if (scroll_) scroll_->setDelegate(nullptr);
    if (scope_) scope_->disposeDisplayLink();
}

void OscillatorRowsBoard::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithRed(0.1, 0.13, 0.14, 1));
    scroll_ = std::make_shared<UIScrollView>(view()->bounds());
    scroll_->setDelegate(this);
    view()->addSubview(scroll_);
    for (int part = 0; part < kParts; ++part) {
        auto row = std::make_shared<VMXPartOscCellView2>(CGRectMake(0, 0, kLabelWidth, kOscillatorRowHeight));
        row->setMode(mode_);
        row->setPart(part);
        row->setDelegate(this);
        scroll_->addSubview(row);
        rows_.push_back(row);
    }
    scope_ = std::make_shared<VMXMultiOscilloscopeView>(view()->bounds());
    scope_->setMode(mode_ == VMXPartOscCellView2::kModeOscillators ? VMXMultiOscilloscopeView::kModeRows
                                                                   : VMXMultiOscilloscopeView::kModeParts);
    view()->addSubview(scope_);
}

void OscillatorRowsBoard::reload() {
    std::vector<int> channels;
    double y = 0;
    const double width = scroll_->bounds().size.width;
    for (auto& row : rows_) {
        row->updateLabels();
        const int a = row->oscillatorRows();
        row->setFrame(CGRectMake(0, y, width, a * kOscillatorRowHeight));
        row->layoutIfNeeded();
        // One scope row per visible box, from the top: the oscillator shown in that row.
        for (int r = 0; r < a; ++r) channels.push_back(row->part() * kOscillators + r * kOscillators / a);
        y += a * kOscillatorRowHeight;
    }
    scroll_->setContentSize({width, y});
    scope_->setDatasource(std::move(channels));
    scope_->setContentSize({width, y});
    // Keeps the scope drawn at the current scroll position after a relayout.
    scope_->setContentOffset(scroll_->contentOffset());
}

void OscillatorRowsBoard::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    scroll_->setFrame(b);
    scope_->setFrame(b);
    reload();
}

void OscillatorRowsBoard::viewWillAppear(bool) {
    reload();
    scope_->startAnimation();
}

void OscillatorRowsBoard::viewWillDisappear(bool) { scope_->suspendAnimation(); }

void OscillatorRowsBoard::scrollViewDidScroll(UIScrollView* scrollView) {
    scope_->setContentOffset(scrollView->contentOffset());
}

// Only records the oscillator tapped. It changes no view.
void OscillatorRowsBoard::vmxPartOscCellView2(UIView*, VMXPartOscCellView2*, int tappedAtOsc) {
    lastTapped_ = tappedAtOsc;
}

}  // namespace vx
