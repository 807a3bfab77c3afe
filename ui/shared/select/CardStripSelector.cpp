/*
 * Builds and runs a sideways-scrolling collection of square card cells for a browser held weakly
 * in protocol_. makeStrip sizes the items from the view's height and row count and makes this
 * object the table's data source and delegate. Each time the table asks for its item count, banks_
 * is rebuilt from the subclass's listsBank, and each cell is given banks_[i]. A tap only passes
 * the tapped cell's card index back to the browser. resetScrollPosition rebuilds the list and
 * scrolls so the browser's current card sits two items in.
 */
#include "ui/shared/select/CardStripSelector.h"

#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/VMXWaveCardCell.h"

namespace vx {

namespace {
// The gap in points between cards in both directions, also taken off each card's side so the rows
// fit: with H = 100 and 2 rows, each side is 100 / 2 - 1 = 49.
constexpr double kCardSpacing = 1;
// The left and right margin used by placeStripInset.
constexpr double kStripInset = 10;
}  // namespace

CardStripSelector::~CardStripSelector() {
    // cardTable_ stays null until makeStrip has run, so there is nothing to detach; otherwise the
    // shared table is detached so, if something else keeps it alive, it never calls back into this
    // object.
    if (!cardTable_) return;
    cardTable_->setDataSource(nullptr);
    cardTable_->setDelegate(nullptr);
}

void CardStripSelector::makeStrip(int rows, const char* identifier) {
    identifier_ = identifier;
    const CGRect b = bounds();
    const double H = b.size.height, W = b.size.width;
    const double side = H / rows - kCardSpacing;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSizeMake(side, side));
    layout->setMinimumLineSpacing(kCardSpacing);
    layout->setMinimumInteritemSpacing(kCardSpacing);
    layout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);
    // The table starts H points from the left, leaving an H by H square free for a subclass, and
    // is W - H wide; the flexible width keeps the right edge on the selector's edge as the
    // selector resizes.
    cardTable_ = std::make_shared<UICollectionView>(CGRectMake(b.origin.x + H, b.origin.y, W - H, H), layout);
    cardTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    cardTable_->setBackgroundColor(UIColor::clearColor());
    cardTable_->setDataSource(this);
    cardTable_->setDelegate(this);
    cardTable_->setIndicatorStyle(UIScrollViewIndicatorStyleWhite);
}

void CardStripSelector::placeStripInset() {
    // Replaces the frame makeStrip set: the whole bounds less 10 points at the left and right, at
    // full height.
    cardTable_->setFrame(UIEdgeInsetsInsetRect(bounds(), UIEdgeInsetsMake(0, kStripInset, 0, kStripInset)));
}

void CardStripSelector::listBanks() {
    // Cleared first so repeated calls never add duplicates; with no browser the list stays empty
    // and the strip shows no cards.
    banks_.clear();
    R5ProgramBrowserProtocol* browser = protocol_.get();
    if (!browser) return;
    const int64_t type = browser->browserType();
    // Walks bank numbers 0..20 in order, so banks_ stays ascending; the subclass decides which
    // banks are kept.
    for (int bank = 0; bank < kCardCount; ++bank)
        if (listsBank(type, bank)) banks_.push_back(bank);
}

void CardStripSelector::resetScrollPosition() {
    R5ProgramBrowserProtocol* browser = protocol_.get();
    if (!browser) return;
    listBanks();
    const int card = browser->currentCardIndex();
    for (size_t i = 0; i < banks_.size(); ++i) {
        if (banks_[i] != card) continue;
        // The scroll is skipped when the table reports fewer items than this list position.
        if (int(i) >= cardTable_->numberOfItemsInSection(0)) return;
        // The listed card stands third from the left, so the cards before it show.
        const int first = i < 2 ? 0 : int(i) - 2;
        // Lays the table out first so the scroll uses the current item positions.
        cardTable_->layoutIfNeeded();
        cardTable_->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(first, 0),
                                            UICollectionViewScrollPositionLeft, false);
        return;
    }
}

int CardStripSelector::collectionViewNumberOfItemsInSection(UICollectionView*, int) {
    // Rebuilding the list here keeps banks_ in step with the browser type on every reload, so the
    // cells read the same list the count came from.
    listBanks();
    return int(banks_.size());
}

std::shared_ptr<UICollectionViewCell> CardStripSelector::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    auto cell = std::static_pointer_cast<VMXWaveCardCell>(
        collectionView->dequeueReusableCellWithReuseIdentifier(identifier_, indexPath));
    // Cells are reused, so each one is initialized again before it is filled.
    cell->initialize();
    const size_t i = size_t(indexPath.item());
    cell->setProtocol(protocol_.get());
    // An index past the list falls back to bank 0.
    cell->setCardIndex(i < banks_.size() ? banks_[i] : 0);
    cell->updateUI();
    // Resets alpha, because a reused cell may have been hidden earlier (R5CardCell::showNoCard
    // sets both alphas to 0).
    cell->setAlpha(1);
    cell->contentView()->setAlpha(1);
    return cell;
}

void CardStripSelector::collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                               NSIndexPath indexPath) {
    // The cast gives null for a cell that is not loaded or is of another class, and then nothing
    // is sent.
    auto cell = std::dynamic_pointer_cast<VMXWaveCardCell>(collectionView->cellForItemAtIndexPath(indexPath));
    R5ProgramBrowserProtocol* browser = protocol_.get();
    if (cell && browser) browser->setCurrentCardIndex(cell->cardIndex());
}

}  // namespace vx
