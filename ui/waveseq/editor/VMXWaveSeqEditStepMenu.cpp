// The step menu of the editor: a long press on a step offers INSERT (a new default step after it),
// DUPLICATE (a copy after it) and DELETE; the strip animates the change and the loop end follows an
// insertion at or before it.
#include <memory>

#include "app/host/PageEngine.h"
#include "engine/records/WaveSeqParams.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/shared/PopoverMenus.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace vx {

void VMXWaveSeqEditViewController::controlLongPressFired(VMXWaveSeqCellCollectionViewCell* cell) {
    // Every other step returns to its resting look; the pressed one keeps its touched look.
    for (const auto& other : waveSeqCollectionView_->visibleCells()) {
        auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(other.get());
        if (!step || step == cell) continue;
        VMXWaveSeqStepControl* c = step->stepControl();
        c->setCurrentCellAlpha(c->defaultCellAlpha());
        c->setContentsAlpha(c->defaultCellAlpha());
    }
    const auto row = stepOfCell(cell);
    if (row) presentStepMenu(cell, *row);
}

bool VMXWaveSeqEditViewController::insertStepAfter(int r, StepMenuChoice choice) {
    PageEngine* h = host();
    if (!h) return false;
    const int p = currentPart(), o = int(oscIndex_);
    bool inserted = false;
    if (choice == StepMenuChoice::Insert) {
        inserted =
            h->InsertStep(p, o, r + 1, kNewStepBank, kNewStepWave, kNewStepDuration, 0, kNewStepLevel, 0, 0);
    } else {
        auto value = [&](StepParamId id) { return stepValue(r, int(id)); };
        inserted =
            h->InsertStep(p, o, r + 1, value(StepParamId::WaveBank), value(StepParamId::WaveNumber),
                          value(StepParamId::Duration), value(StepParamId::Crossfade),
                          value(StepParamId::Level), value(StepParamId::Coarse), value(StepParamId::Fine));
    }
    if (!inserted) return false;  // refused: the strip stays as it was
    const int loopEnd = h->GetWaveSeqParam(p, o, int(WaveSeqParamId::LoopEnd));
    if (loopEnd >= r) h->SetWaveSeqParam(p, o, int(WaveSeqParamId::LoopEnd), loopEnd + 1);
    return true;
}

void VMXWaveSeqEditViewController::presentStepMenu(VMXWaveSeqCellCollectionViewCell* cell, int step) {
    auto menu = std::make_shared<VMXTableViewController>(
        pickerList("", {{"INSERT", int(StepMenuChoice::Insert)},
                        {"DUPLICATE", int(StepMenuChoice::Duplicate)},
                        {"DELETE", int(StepMenuChoice::Delete)}}),
        step);
    menu->setDelegate(this);
    menu->setHasHeaderView(false);
    menu->setValue(-1);  // no row marked
    // The arrow points at the step's own part of the cell (without the crossfade overlaps).
    const VMXWaveSeqStepControl* s = cell->stepControl();
    const CGRect shape = s->shapeLayerRect();
    const CGRect source = CGRectMake(shape.origin.x - s->prevCrossOffset() / 2, shape.origin.y,
                                     shape.size.width - s->crossOffset(), shape.size.height);
    tableVC_ = menu;
    presentPopoverMenu(this, menu, cell, {kStepMenuWidth, kStepMenuHeight}, this, source);
}

void VMXWaveSeqEditViewController::vmxTableViewControllerValueSelected(VMXTableViewController* menu) {
    const int choice = menu->value();
    if (choice < int(StepMenuChoice::Insert) || choice > int(StepMenuChoice::Delete)) return;
    performStepMenuChoice(StepMenuChoice(choice), menu->tag());
}

void VMXWaveSeqEditViewController::vmxTableViewControllerWasDismissed(VMXTableViewController*) {
    resetCellsToDefaultAlpha();
}

void VMXWaveSeqEditViewController::dismissStepMenu() {
    if (tableVC_ && tableVC_->presentingViewController())
        tableVC_->dismissViewControllerAnimated(true, nullptr);
}

void VMXWaveSeqEditViewController::performStepMenuChoice(StepMenuChoice choice, int r) {
    PageEngine* h = host();
    if (!h) return;
    resetCellsToDefaultAlpha();
    const int before = stepCount();
    // Whether the strip's items follow the engine's steps; set by the update, read when it has finished.
    auto changed = std::make_shared<bool>(false);
    std::weak_ptr<UIViewController> weak = weak_from_this();
    waveSeqCollectionView_->performBatchUpdates(
        [&] {
            if (choice == StepMenuChoice::Delete) {
                h->DeleteStep(currentPart(), int(oscIndex_), r);
                *changed = stepCount() == before - 1;
                if (*changed)
                    waveSeqCollectionView_->deleteItemsAtIndexPaths({NSIndexPath::indexPathForItem(r, 0)});
                return;
            }
            *changed = insertStepAfter(r, choice);
            if (*changed)
                waveSeqCollectionView_->insertItemsAtIndexPaths({NSIndexPath::indexPathForItem(r + 1, 0)});
        },
        [weak, this, choice, r, changed](bool) {
            if (weak.expired()) return;
            stepMenuUpdateFinished(choice, r, *changed);
        });
    if (choice == StepMenuChoice::Delete && !*changed) waveSeqCollectionView_->reloadData();
    refreshTotalDuration();
    dismissStepMenu();
}

void VMXWaveSeqEditViewController::stepMenuUpdateFinished(StepMenuChoice choice, int r, bool changed) {
    // The neighbours redraw with the engine's values, without animation.
    const int count = waveSeqCollectionView_->numberOfItemsInSection(0);
    std::vector<NSIndexPath> reload;
    auto add = [&](int item, bool when) {
        if (when && item >= 0 && item < count) reload.push_back(NSIndexPath::indexPathForItem(item, 0));
    };
    if (choice == StepMenuChoice::Delete) {
        add(r - 1, r > 1);
        add(r, true);
        add(r + 1, true);
    } else if (changed) {
        add(r + 1, true);
        add(r, r > 0);
        add(r + 2, true);
        add(r + 3, true);
    }
    if (!reload.empty())
        UIView::performWithoutAnimation([&] { waveSeqCollectionView_->reloadItemsAtIndexPaths(reload); });
    scrollBarCollectionView_->reloadData();
    waveSeqCollectionView_->setContentOffset(scrollBarCollectionView_->contentOffset());
    updateStepNumbers();
}

}  // namespace vx
