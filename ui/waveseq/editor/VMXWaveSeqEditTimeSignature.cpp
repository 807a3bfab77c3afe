// The editor's time signature: the popover that a long press on the bar ruler opens, and taking its
// values into the page and the engine host's byte (beats in the upper four bits, the note-value index
// in the lower four), which outlives the page so the next editor starts with it.
#include "app/host/PageEngine.h"
#include "ui/shared/PopoverMenus.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace vx {

namespace {

constexpr double kPopoverWidth = 125, kPopoverHeight = 130;

int lowerIndexOfUnitsPerBeat(int units) {
    switch (units) {
        case 48:
            return 0;
        case 12:
            return 2;
        case 6:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

void VMXWaveSeqEditViewController::longPress(UIGestureRecognizer* recognizer) {
    if (recognizer->state() != UIGestureRecognizerStateBegan) return;
    UICollectionView* ruler = scrollBarCollectionView_.get();
    const auto path = ruler->indexPathForItemAtPoint(recognizer->locationInView(ruler));
    if (!path) return;
    auto cell = ruler->cellForItemAtIndexPath(*path);
    if (!cell) return;
    auto popover = std::make_shared<VMXTimeSignatureEditViewController>(
        timeSigTop_, lowerIndexOfUnitsPerBeat(timeSigBottom_), path);
    popover->setDelegate(this);
    timeSignaturePopover_ = popover;
    presentPopoverMenu(this, popover, cell.get(), {kPopoverWidth, kPopoverHeight}, this);
}

void VMXWaveSeqEditViewController::setTimeSignature(VMXTimeSignatureEditViewController* popover) {
    timeSigTop_ = popover->upperValue();
    timeSigBottom_ = convertTimeSigToTicks(popover->lowerValue());
    if (PageEngine* h = host())
        h->setWaveSeqTimeSignature(uint8_t((popover->upperValue() << 4) | (popover->lowerValue() & 15)));
    refreshTotalDuration();
    rulerLayout_->invalidateLayout();
    scrollBarCollectionView_->reloadData();
}

}  // namespace vx
