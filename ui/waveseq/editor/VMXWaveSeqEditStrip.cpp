// The editor's step strip and bar ruler: their cells and sizes, the layout's answers, scrolling, the
// pinch zoom and the "+" that appends a step.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/host/PageEngine.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/uikit/UIClock.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"
#include "ui/waveseq/editor/VMXWaveSeqScrollBarCell.h"

namespace vx {

namespace {

UIColor barCellColor() { return UIColor::colorWithRed(0.1804, 0.2824, 0.2863, 1); }

}  // namespace

// Returns null for a negative step, when the strip is missing, or when the strip has no cell for
// that item. Steps that are scrolled out of view therefore give null, and callers must skip them.
VMXWaveSeqStepControl* VMXWaveSeqEditViewController::stepControlAt(int step) const {
    if (!waveSeqCollectionView_ || step < 0) return nullptr;
    auto cell = waveSeqCollectionView_->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(step, 0));
    auto* stepCell = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get());
    return stepCell ? stepCell->stepControl() : nullptr;
}

// Gives nullopt when the strip has no index path for the cell. The step menu then stays closed.
std::optional<int> VMXWaveSeqEditViewController::stepOfCell(VMXWaveSeqCellCollectionViewCell* cell) const {
    const auto path = waveSeqCollectionView_->indexPathForCell(cell);
    if (!path) return std::nullopt;
    return path->item();
}

// ---- cells ----

int VMXWaveSeqEditViewController::collectionViewNumberOfItemsInSection(UICollectionView* collectionView,
                                                                       int) {
    // One data source serves both views. The strip shows one item per engine step. Any other view
    // is the ruler, which gets one cell per bar.
    if (collectionView == waveSeqCollectionView_.get()) return stepCount();
    // Bars come from integer division of the total duration, plus two cells. Example: timeSigTop_
    // 4 and timeSigBottom_ 24 give 96 units per bar, and a total of 250 gives 250 / 96 = 2, so 4
    // cells. An unused part or a non-positive bar length gives a single cell.
    const int unitsPerBar = timeSigTop_ * timeSigBottom_;
    if (!partUsed() || unitsPerBar <= 0) return 1;
    return getTotalDuration() / unitsPerBar + 2;
}

// Crossfade overlaps are drawn only in Level mode. In any other mode all three values are zeroed,
// so stale overlaps from a reused cell never show. The first step has no previous crossfade.
// Offsets are widths scaled by the current zoom.
void VMXWaveSeqEditViewController::applyCrossfadeOffsets(VMXWaveSeqStepControl* c, int step) {
    const double zoom = waveSeqCollectionViewZoom_;
    if (verticalParamIndex_ != int(StepParamId::Level)) {
        c->setPrevCrossOffset(0);
        c->setCrossOffset(0);
        c->setCrossValue(0);
        return;
    }
    const int x = stepValue(step, int(StepParamId::Crossfade));
    const int prev = step > 0 ? stepValue(step - 1, int(StepParamId::Crossfade)) : 0;
    c->setPrevCrossOffset(zoom * widthFromDuration(float(prev)));
    c->setCrossOffset(zoom * widthFromDuration(float(x)));
    c->setCrossValue(x);
}

// Fills a control from the engine's values for the step. handleSliderUpdate must run first, so the
// mode and range are set before the vertical value arrives.
void VMXWaveSeqEditViewController::configureStepControl(VMXWaveSeqStepControl* c, int step) {
    c->setVerticalValue(stepValue(step, verticalParamIndex_));
    c->setHorizontalValue(stepValue(step, int(StepParamId::Duration)));
    c->setWaveStepName(waveNameOf(step), 0);  // shown again by the next timer tick
    c->setStepNumber(step + 1);
    // Step numbers appear only once the zoom reaches kStepNumberZoom. The pinch handler re-applies
    // this rule while zooming.
    c->setShouldShowStepNum(waveSeqCollectionViewZoom_ >= kStepNumberZoom);
    applyCrossfadeOffsets(c, step);
}

// Cells are reused, so every dequeue resets the delegate, the slider mode and all values. Ruler
// cells are labelled with 1-based bar numbers.
std::shared_ptr<UICollectionViewCell> VMXWaveSeqEditViewController::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    if (collectionView == waveSeqCollectionView_.get()) {
        auto cell = collectionView->dequeueReusableCellWithReuseIdentifier("VMXWaveSeqEditViewControllerCell",
                                                                           indexPath);
        if (auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get())) {
            handleSliderUpdate(step);
            step->setDelegate(this);
            configureStepControl(step->stepControl(), indexPath.item());
        }
        return cell;
    }
    auto cell = collectionView->dequeueReusableCellWithReuseIdentifier("VMXWaveSeqScrollCell", indexPath);
    if (auto* bar = dynamic_cast<VMXWaveSeqScrollBarCell*>(cell.get())) {
        bar->setName("Bar " + std::to_string(indexPath.item() + 1));
        bar->setBackgroundColor(barCellColor());
        bar->setNeedsDisplay();
    }
    return cell;
}

std::shared_ptr<UICollectionReusableView>
VMXWaveSeqEditViewController::collectionViewViewForSupplementaryElementOfKindAtIndexPath(
    UICollectionView* collectionView, const std::string& kind, NSIndexPath indexPath) {
    // Both views register a "Footer" view. The strip's footer is the "+" view, whose delegate is
    // this page. Any other footer is only made clear.
    auto view = collectionView->dequeueReusableSupplementaryViewOfKind(kind, "Footer", indexPath);
    if (auto* footer = dynamic_cast<waveseqCollectionFooterView*>(view.get()))
        footer->setDelegate(this);
    else if (view)
        view->setBackgroundColor(UIColor::clearColor());
    return view;
}

// ---- sizes ----

CGSize VMXWaveSeqEditViewController::collectionViewLayoutSizeForItemAtIndexPath(
    UICollectionView* collectionView, UICollectionViewLayout*, NSIndexPath indexPath) {
    const double zoom = waveSeqCollectionViewZoom_;
    // A ruler cell is exactly one bar wide (beats × units per beat) at the strip's zoom. This
    // keeps the bar marks aligned with the steps.
    if (collectionView != waveSeqCollectionView_.get())
        return {zoom * widthFromDuration(float(timeSigTop_ * timeSigBottom_)),
                collectionView->bounds().size.height};
    const int step = indexPath.item();
    const int d = stepValue(step, int(StepParamId::Duration));
    // A duration above kMaxStepDuration gets the layout's invalid size.
    if (d > kMaxStepDuration) return stripLayout_->invalidSize();  // takes no room
    double units = d;
    // In Level mode a step also covers half its own crossfade and half the previous one. Example:
    // duration 24, own crossfade 8, previous 4 gives 24 + 4 + 2 = 30 units, then scaled by
    // kUnitWidth and the zoom.
    if (verticalParamIndex_ == int(StepParamId::Level)) {
        const int x = stepValue(step, int(StepParamId::Crossfade));
        const int p = step > 0 ? stepValue(step - 1, int(StepParamId::Crossfade)) : 0;
        units += x / 2.0 + p / 2.0;
    }
    return {zoom * widthFromDuration(float(units)), collectionView->bounds().size.height};
}

CGSize VMXWaveSeqEditViewController::collectionViewLayoutReferenceSizeForFooterInSection(
    UICollectionView* collectionView, UICollectionViewLayout*, int) {
    // Only the strip has a footer, wide enough for the "+" button.
    if (collectionView != waveSeqCollectionView_.get()) return {0, 0};
    return {kFooterWidth, collectionView->bounds().size.height};
}

double VMXWaveSeqEditViewController::collectionViewLayoutCrossfadeOffsetForItemAtIndexPath(
    UICollectionView*, UICollectionViewLayout*, NSIndexPath indexPath) {
    const int step = indexPath.item();
    // The layout shifts each step left by the previous step's crossfade width. This applies only
    // in Level mode, and the first step never shifts.
    if (verticalParamIndex_ != int(StepParamId::Level) || step <= 0) return 0;
    return waveSeqCollectionViewZoom_ *
           widthFromDuration(float(stepValue(step - 1, int(StepParamId::Crossfade))));
}

void VMXWaveSeqEditViewController::collectionViewLayoutCheckCrossfade(UICollectionView*,
                                                                      UICollectionViewLayout*,
                                                                      NSIndexPath indexPath) {
    VMXWaveSeqStepControl* c = stepControlAt(indexPath.item());
    // Re-applies offsets only to a visible control that is in level mode.
    if (c && c->sliderMode() == VMXWaveSeqStepControl::kLevelMode) applyCrossfadeOffsets(c, indexPath.item());
}

CGPoint VMXWaveSeqEditViewController::collectionViewLayoutGetContentOffsetIfNeeded(UICollectionView*,
                                                                                   UICollectionViewLayout*,
                                                                                   CGPoint) {
    return waveSeqCollectionView_->contentOffset();  // no snapping: updates leave it where it is
}

// ---- scrolling: the ruler drives the strip ----

void VMXWaveSeqEditViewController::scrollViewDidScroll(UIScrollView*) {
    // The strip cannot scroll by itself, so the ruler's offset is copied to it. Both views share
    // this delegate, so the strip's own offset change calls back here. The equality test stops
    // that second call from setting it again.
    if (waveSeqCollectionView_ && scrollBarCollectionView_ &&
        !(waveSeqCollectionView_->contentOffset() == scrollBarCollectionView_->contentOffset()))
        waveSeqCollectionView_->setContentOffset(scrollBarCollectionView_->contentOffset());
}

// ---- pinch zoom ----

void VMXWaveSeqEditViewController::didReceivePinchGesture(UIGestureRecognizer* recognizer) {
    // The cast relies on this handler being attached only to the pinch recognizer. The visible
    // cells are read once per callback.
    auto* pinch = static_cast<UIPinchGestureRecognizer*>(recognizer);
    const auto cells = waveSeqCollectionView_->visibleCells();
    switch (pinch->state()) {
        case UIGestureRecognizerStateBegan: {
            // The zoom at the start is kept because the gesture's scale is relative to the start
            // of the pinch, not to the previous change.
            pinchStartZoom_ = waveSeqCollectionViewZoom_;
            lastPinchTime_ = CACurrentMediaTime();
            for (const auto& cell : cells)
                if (auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get())) {
                    // Cancelling touches stops the fingers of the pinch from also editing a step's
                    // value.
                    step->stepControl()->setContentsAlpha(step->stepControl()->currentCellAlpha());
                    step->stepControl()->cancelTouches();
                }
            const double x =
                waveSeqCollectionView_->contentOffset().x + waveSeqCollectionView_->bounds().size.width / 2;
            // The step under the strip's horizontal middle is remembered. Each change scrolls back
            // to it, so the pinch zooms around that step.
            centeredCellPath_ = waveSeqCollectionView_->indexPathForItemAtPoint({x, 0});
            break;
        }
        case UIGestureRecognizerStateChanged: {
            const double now = CACurrentMediaTime();
            if (now <= lastPinchTime_) return;  // no time passed since the last change
            lastPinchTime_ = now;
            resetCellsToDefaultAlpha();
            // Example: a start zoom of 1.2 and a scale of 1.5 give 1.8. A value outside
            // kMinZoom..kMaxZoom is dropped, and later changes may bring it back into range.
            const double z = pinchStartZoom_ * pinch->scale();
            if (z > kMaxZoom || z < kMinZoom) return;  // the zoom stays at its last value
            waveSeqCollectionViewZoom_ = z;
            for (const auto& cell : cells) {
                auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get());
                const auto path = waveSeqCollectionView_->indexPathForCell(cell.get());
                if (!step || !path) continue;
                VMXWaveSeqStepControl* c = step->stepControl();
                // Offsets use the crossfade values already stored in the controls, not the engine.
                // A previous step that is not visible counts as no crossfade.
                VMXWaveSeqStepControl* prev = stepControlAt(path->item() - 1);
                c->setPrevCrossOffset(z * widthFromDuration(float(prev ? prev->crossValue() : 0)));
                c->setCrossOffset(z * widthFromDuration(float(c->crossValue())));
                c->setShouldShowStepNum(z >= kStepNumberZoom);
            }
            // Menus and tooltips anchored to the old geometry are closed before both layouts are
            // rebuilt at the new zoom.
            dismissStepMenu();
            waveseqCellStoppedChanging();
            tooltipView_.reset();
            rulerLayout_->invalidateLayout();
            stripLayout_->invalidateLayout();
            double k = 0;
            // The content is scrolled only when it is wider than the page. Example: if the centred
            // step starts 600 points in at the new zoom and the strip is 400 wide, k = 600 − 200 =
            // 400. k never goes below 0.
            if (view()->bounds().size.width < stripLayout_->collectionViewContentSize().width) {
                const float upTo = centeredCellPath_ ? getDurationUpToStep(centeredCellPath_->item()) : 0;
                k = std::max(z * widthFromDuration(upTo) - waveSeqCollectionView_->bounds().size.width / 2,
                             0.0);
            }
            // The ruler is laid out at the new zoom before its offset is set. scrollViewDidScroll
            // then carries the offset to the strip.
            scrollBarCollectionView_->layoutIfNeeded();
            scrollBarCollectionView_->setContentOffset({k, 0});
            break;
        }
        case UIGestureRecognizerStateEnded:
            // The tooltip, reset during the changes, is built again only when the pinch ends
            // normally.
            setupTooltip();
            break;
        default:
            break;
    }
}

// Brings every visible step back to its resting look, both the cell and its contents.
void VMXWaveSeqEditViewController::resetCellsToDefaultAlpha() {
    for (const auto& cell : waveSeqCollectionView_->visibleCells())
        if (auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get())) {
            VMXWaveSeqStepControl* c = step->stepControl();
            c->setCurrentCellAlpha(c->defaultCellAlpha());
            c->setContentsAlpha(c->defaultCellAlpha());
        }
}

// ---- "+": append a step ----

void VMXWaveSeqEditViewController::addButtonPushed(UIButton*) {
    // n is the number of items the strip shows, and the new step is appended at that index. g is
    // the engine's step count read before the insert.
    PageEngine* h = host();
    if (!h) return;
    const int part = currentPart(), osc = int(oscIndex_);
    const int n = waveSeqCollectionView_->numberOfItemsInSection(0);
    const int g = stepCount();
    std::weak_ptr<UIViewController> weak = weak_from_this();
    waveSeqCollectionView_->performBatchUpdates(
        [&] {
            if (!h->InsertStep(part, osc, n, kNewStepBank, kNewStepWave, kNewStepDuration, 0, kNewStepLevel,
                               0, 0))
                return;  // refused: nothing changes
            // The loop end moves to the appended step, so the new step is inside the loop.
            h->SetWaveSeqParam(part, osc, int(WaveSeqParamId::LoopEnd), n);
            // If the last step held the maximum duration, it drops to the new-step duration. Both
            // the engine and any visible control are updated.
            if (n > 0 && stepValue(n - 1, int(StepParamId::Duration)) == kMaxStepDuration) {  // after a GATE
                h->SetStepParam(part, osc, n - 1, int(StepParamId::Duration), kNewStepDuration);
                if (VMXWaveSeqStepControl* c = stepControlAt(n - 1)) c->setHorizontalValue(kNewStepDuration);
            }
            waveSeqCollectionView_->insertItemsAtIndexPaths({NSIndexPath::indexPathForItem(n, 0)});
            std::vector<NSIndexPath> reload;
            // Neighbour cells are reloaded without animation, so their crossfade shapes match the
            // engine. Only indexes below the earlier count g are reloaded.
            if (n > 1) reload.push_back(NSIndexPath::indexPathForItem(n - 1, 0));
            if (n + 1 < g) reload.push_back(NSIndexPath::indexPathForItem(n + 1, 0));
            if (n + 2 < g) reload.push_back(NSIndexPath::indexPathForItem(n + 2, 0));
            if (!reload.empty())
                UIView::performWithoutAnimation(
                    [&] { waveSeqCollectionView_->reloadItemsAtIndexPaths(reload); });
        },
        [weak, this](bool) {
            // The completion may run after the page is gone. Afterwards the ruler may gain a bar,
            // the strip takes the ruler's offset again, and the step numbers and total are
            // refreshed.
            if (weak.expired()) return;
            scrollBarCollectionView_->reloadData();
            waveSeqCollectionView_->setContentOffset(scrollBarCollectionView_->contentOffset());
            updateStepNumbers();
            refreshTotalDuration();
        });
}

}  // namespace vx
