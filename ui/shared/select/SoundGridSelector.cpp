/*
 * Runs a sideways-scrolling collection view of one card's sounds as its own data source and
 * delegate. info_ holds one SoundInfo per item, listSounds refills it and reloads, and the
 * data-source methods hand each entry to a dequeued SoundGridCell. markSoundInUse asks the weak
 * browser protocol for the sound in use and selects every matching item. makeGrid, through
 * setupGrid, must run before the other methods, which use programTable_ unchecked; only the
 * destructor tests it.
 */
#include "ui/shared/select/SoundGridSelector.h"

#include <algorithm>
#include <optional>

#include "ui/shared/select/SoundGridCell.h"

namespace vx {

SoundGridSelector::~SoundGridSelector() {
    // Unhooks the grid so the collection view keeps no data source or delegate pointing at this
    // selector once it is destroyed.
    if (!programTable_) return;
    programTable_->setDataSource(nullptr);
    programTable_->setDelegate(nullptr);
}

void SoundGridSelector::makeGrid(const UIEdgeInsets& insets, const CGSize& itemSize) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize(itemSize);
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    layout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);
    programTable_ = std::make_shared<UICollectionView>(UIEdgeInsetsInsetRect(bounds(), insets), layout);
    programTable_->setAlwaysBounceHorizontal(true);
    programTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    programTable_->setBackgroundColor(UIColor::clearColor());
    programTable_->setDataSource(this);
    programTable_->setDelegate(this);
    programTable_->setIndicatorStyle(UIScrollViewIndicatorStyleWhite);
}

void SoundGridSelector::listSounds(int card, int count, int first) {
    info_.clear();
    // A negative count lists nothing: reserve gets 0 and the loop never runs. Card 3, count 4,
    // first 32 gives sounds 32, 33, 34 and 35 of card 3.
    info_.reserve(size_t(std::max(count, 0)));
    for (int k = 0; k < count; ++k) info_.push_back({false, card, first + k, 0});
    for (const NSIndexPath& p : programTable_->indexPathsForSelectedItems())
        programTable_->deselectItemAtIndexPath(p, false);
    programTable_->reloadData();
}

void SoundGridSelector::markSoundInUse(bool scroll) {
    R5ProgramBrowserProtocol* browser = protocol_.get();
    if (!browser) return;
    const int card = browser->cardIndex(), sound = browser->soundIndex();
    const int items = programTable_->numberOfItemsInSection(0);
    std::optional<NSIndexPath> first;
    // Bounded by both the list and the grid's item count, so i is a valid index in both. Every
    // match is selected, and the first is kept for scrolling.
    for (size_t i = 0; i < info_.size() && int(i) < items; ++i) {
        if (info_[i].CardIndex != card || info_[i].SoundIndex != sound) continue;
        const NSIndexPath p = NSIndexPath::indexPathForItem(int(i), 0);
        programTable_->selectItemAtIndexPath(p, false, UICollectionViewScrollPositionNone);
        if (!first) first = p;
    }
    if (!first) {
        for (const NSIndexPath& p : programTable_->indexPathsForSelectedItems())
            programTable_->deselectItemAtIndexPath(p, false);
        return;
    }
    if (scroll) {
        // Lays out pending changes first so the grid knows where the item sits before scrolling to
        // it.
        programTable_->layoutIfNeeded();
        programTable_->scrollToItemAtIndexPath(*first, UICollectionViewScrollPositionLeft, false);
    }
}

int SoundGridSelector::collectionViewNumberOfItemsInSection(UICollectionView*, int) {
    return int(info_.size());
}

std::shared_ptr<UICollectionViewCell> SoundGridSelector::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    // The cast is unchecked: it relies on setupGrid having registered a SoundGridCell subclass
    // under kCellIdentifier.
    auto cell = std::static_pointer_cast<SoundGridCell>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    cell->initialize();
    cell->setProtocol(protocol_.get());
    const size_t i = size_t(indexPath.item());
    // An index past the list gets a default SoundInfo: card 0, sound 0.
    cell->setInfo(i < info_.size() ? info_[i] : SoundInfo{});
    cell->setIsLastSelected(cell->isSelected());
    cell->setIsIndexLabelVisible(true);
    cell->updateUI();
    return cell;
}

void SoundGridSelector::collectionViewDidDeselectItemAtIndexPath(UICollectionView* collectionView,
                                                                 NSIndexPath indexPath) {
    // A deselected item may have no visible cell, so a null result is skipped.
    auto cell = std::dynamic_pointer_cast<SoundGridCell>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell) return;
    cell->setIsLastSelected(false);
    cell->updateSelection();
}

}  // namespace vx
