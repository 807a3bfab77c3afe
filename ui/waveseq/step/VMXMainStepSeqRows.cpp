// The step-sequence screen's rows: which rows the engine's parts give, where each lies, and the queue of
// row controllers that only the rows near the visible part of the row area hold.
#include <algorithm>

#include "app/host/PageEngine.h"
#include "engine/host/ParamIds.h"
#include "ui/kit/VMXButton.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"
#include "ui/waveseq/step/VMXPartOscViewController.h"

namespace vx {

namespace {

// The oscillators a program's structure plays: A; A and C; A to D; none for an unknown structure.
std::vector<int> oscillatorsOfStructure(int structure) {
    // Maps a program structure to the oscillator indices its rows show. Any structure other than
    // 0, 1 or 2 gives no rows, so that part vanishes from the step screen.
    switch (structure) {
        case 0:
            return {0};
        case 1:
            return {0, 2};
        case 2:
            return {0, 1, 2, 3};
        default:
            return {};
    }
}

}  // namespace

// Rebuilds the row list from the engine. It keeps one entry per used part (of eight) and per
// oscillator of that part's structure, with parts in ascending order. The scroll bar's part cells
// stack in that same order. Before the view loads, scrollView_ is null, so only waveSeqInfo_ is
// refreshed. After that, the scroll bar, content size and row layout follow the new list.
void VMXMainStepSeqViewController::reloadData() {
    waveSeqInfo_.clear();
    if (PageEngine* h = host()) {
        for (int part = 0; part < 8; ++part) {
            if (!h->IsPartUsed(part)) continue;
            for (int osc : oscillatorsOfStructure(h->GetProgramParam(part, ProgramParamId::Structure)))
                waveSeqInfo_.push_back({part, osc, h->GetStepCount(part, osc)});
        }
    }
    if (!scrollView_) return;
    updateScrollBarContent();
    updateContentSize();
    reLayout();
    // Each row becomes an oscilloscope channel numbered part * 4 + osc. For example, part 2
    // oscillator 3 gives channel 11, so the oscilloscope traces line up with the rows.
    std::vector<int> channels;
    channels.reserve(waveSeqInfo_.size());
    for (const WaveSeqInfo& info : waveSeqInfo_) channels.push_back(info.part * 4 + info.osc);
    oscilloscopeView_->setDatasource(std::move(channels));
}

// The mixer mode always shows eight rows, one strip per part, whatever parts are in use.
int VMXMainStepSeqViewController::numberOfItems() const {
    return mode_ == StepSeqScreenModeMixer ? 8 : int(waveSeqInfo_.size());
}

// The number of rows a part takes. In the mixer mode this is always 1. In the step mode it is the
// part's oscillator count, for example 2 for structure 1 and 0 for an unused part.
// layoutScrollBarAnimated uses it to size each part cell.
int VMXMainStepSeqViewController::partSize(int part) const {
    if (mode_ == StepSeqScreenModeMixer) return 1;
    return int(std::count_if(waveSeqInfo_.begin(), waveSeqInfo_.end(),
                             [part](const WaveSeqInfo& info) { return info.part == part; }));
}

// Row height without margins, so that exactly numberOfVisibleStepGroups_ rows fill the row area.
// For example, a 400-point area on a tablet (4 groups) gives (400 - 8) / 4 = 98. contentFullHeight
// is then 100.
double VMXMainStepSeqViewController::contentHeight() const {
    const double area = scrollView_ ? scrollView_->bounds().size.height : 0;
    return (area - numberOfVisibleStepGroups_ * 2 * contentMargin()) / numberOfVisibleStepGroups_;
}

// Rows are stacked at a fixed pitch. Row r starts at contentFullHeight * r + 1 and is
// contentHeight tall. With the numbers above, row 2 spans y 201 to 299.
CGRect VMXMainStepSeqViewController::cellRect(int row) const {
    const CGRect b = scrollView_ ? scrollView_->bounds() : CGRectZero;
    return CGRectMake(b.origin.x, contentFullHeight() * row + contentMargin(), b.size.width, contentHeight());
}

// For example, a row showing part 1's oscillator C returns cellRect(1) when context is set. Rows
// out of range ignore context.
CGRect VMXMainStepSeqViewController::cellRectContext(int row, bool context) const {
    if (!context || row < 0 || row >= int(waveSeqInfo_.size())) return cellRect(row);
    return cellRect(waveSeqInfo_[row].part);
}

VMXPartOscViewController* VMXMainStepSeqViewController::rowController(int row) const {
    return row >= 0 && row < kStepSeqMaxRows ? viewControllers_[row].get() : nullptr;
}

// The vertical gap between a rect and the scroll view's bounds, whose origin follows the content
// offset. Any overlap gives 0. A rect ending at y 50 with the visible area starting at 100 gives
// 50.
double VMXMainStepSeqViewController::distanceFromVisible(const CGRect& rect) const {
    const CGRect visible = scrollView_->bounds();
    if (CGRectGetMaxY(rect) < CGRectGetMinY(visible)) return CGRectGetMinY(visible) - CGRectGetMaxY(rect);
    if (CGRectGetMinY(rect) > CGRectGetMaxY(visible)) return CGRectGetMinY(rect) - CGRectGetMaxY(visible);
    return 0;
}

// Only filled slots are returned, in slot order, not row order.
std::vector<VMXPartOscViewController*> VMXMainStepSeqViewController::allQueuedViewControllers() const {
    std::vector<VMXPartOscViewController*> rows;
    for (const auto& row : viewControllers_)
        if (row) rows.push_back(row.get());
    return rows;
}

// The play cursor only updates the rows this returns: those whose frames touch the visible bounds.
std::vector<VMXPartOscViewController*> VMXMainStepSeqViewController::visibleViewControllers() const {
    std::vector<VMXPartOscViewController*> rows;
    if (!scrollView_) return rows;
    const CGRect visible = scrollView_->bounds();
    for (const auto& row : viewControllers_)
        if (row && CGRectIntersectsRect(row->view()->frame(), visible)) rows.push_back(row.get());
    return rows;
}

// Gives slot row a controller. It keeps the slot's own controller if there is one. Otherwise it
// moves in the queued controller farthest from view, but only if that controller is more than
// kRecycleDistance (20 points) away; the slot it leaves becomes empty. Failing both, it creates
// and adds a new child controller.
VMXPartOscViewController* VMXMainStepSeqViewController::dequeueReusableViewControllerForIndexPath(int row) {
    if (viewControllers_[row]) return viewControllers_[row].get();
    int farthest = -1;
    double distance = -1;
    for (int slot = 0; slot < kStepSeqMaxRows; ++slot) {
        if (!viewControllers_[slot]) continue;
        const double d = distanceFromVisible(viewControllers_[slot]->view()->frame());
        if (d > distance) {
            distance = d;
            farthest = slot;
        }
    }
    if (farthest >= 0 && distance > kRecycleDistance) {
        std::swap(viewControllers_[farthest], viewControllers_[row]);
        return viewControllers_[row].get();
    }
    auto controller = std::make_shared<VMXPartOscViewController>();
    ++rowsCreated_;
    // The child is added to this controller, its view is put into the row area, and only then is
    // didMoveToParentViewController called.
    addChildViewController(controller);
    scrollView_->addSubview(controller->viewRef());
    controller->didMoveToParentViewController(this);
    viewControllers_[row] = controller;
    return controller.get();
}

// The row takes its view mode and accent state from the selected function button, or wave mode
// without accent when none is selected. Its part, oscillator, step count and window start come
// from waveSeqInfo_[row], so row must lie below numberOfItems.
VMXPartOscViewController* VMXMainStepSeqViewController::cellForRowAtIndexPath(int row) {
    VMXPartOscViewController* controller = dequeueReusableViewControllerForIndexPath(row);
    if (VMXButton* on = firstOnToggle()) {
        controller->setViewMode(StepSeqViewMode(on->tag()));
        controller->setIncDecMode(on->accented());
    } else {
        controller->setViewMode(StepSeqViewModeWave);
        controller->setIncDecMode(false);
    }
    const WaveSeqInfo& info = waveSeqInfo_[row];
    controller->setPartIndex(info.part);
    controller->setOscIndex(info.osc);
    controller->setNumberOfSteps(info.stepCount);
    controller->setStartStep(stepSequenceStart_);
    controller->reloadData();
    return controller;
}

// The slot is emptied before the controller is detached, so a missing controller is a no-op.
// Teardown runs in reverse of the adding order.
void VMXMainStepSeqViewController::removeRow(int slot) {
    std::shared_ptr<VMXPartOscViewController> controller = std::move(viewControllers_[slot]);
    viewControllers_[slot].reset();
    if (!controller) return;
    controller->willMoveToParentViewController(nullptr);
    controller->view()->removeFromSuperview();
    controller->removeFromParentViewController();
}

// In the step mode, every row up to the 32-slot cap gets a controller and its frame. A second pass
// then empties slots past the row count or farther than 20 points from view.
void VMXMainStepSeqViewController::reLayout() {
    if (mode_ != StepSeqScreenModeStep || !scrollView_) return;
    const int rows = std::min(numberOfItems(), kStepSeqMaxRows);
    for (int row = 0; row < rows; ++row) cellForRowAtIndexPath(row)->view()->setFrame(cellRect(row));
    for (int slot = 0; slot < kStepSeqMaxRows; ++slot) {
        if (!viewControllers_[slot]) continue;
        if (slot >= rows || distanceFromVisible(viewControllers_[slot]->view()->frame()) > kRecycleDistance)
            removeRow(slot);
    }
}

// The threshold is the same 20 points reLayout uses, so a row prepared here is not dropped right
// away by distance alone.
bool VMXMainStepSeqViewController::needToPrepareCell(int row) const {
    return !viewControllers_[row] && distanceFromVisible(cellRect(row)) < kRecycleDistance;
}

// Creates controllers only for rows that have none and have come within 20 points of view. This is
// the cheap pass run on scrolling and layout.
void VMXMainStepSeqViewController::testCells() {
    if (!scrollView_) return;
    const int rows = std::min(numberOfItems(), kStepSeqMaxRows);
    for (int row = 0; row < rows; ++row) {
        if (needToPrepareCell(row)) cellForRowAtIndexPath(row)->view()->setFrame(cellRect(row));
    }
}

}  // namespace vx
