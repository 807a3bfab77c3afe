/*
 * Builds the card strip: a square box holder at the left and a horizontally scrolling collection
 * view of card cells to its right, fed from the card list in banks_. The strip is its own data
 * source and delegate, and the destructor clears both so the collection view cannot call back into
 * a freed selector. The protocol is not owned; listBanks rebuilds banks_ from its browserType
 * whenever the table counts items and in resetScrollPosition, so the list follows the browser
 * after any reload. setIsDisplay3D and updateUI switch between the box-plus-strip layout and a
 * strip that fills the width.
 */
#include "ui/waveseq/select/R5CardSelector.h"

#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "ui/waveseq/select/CardTables.h"
#include "ui/waveseq/select/R5CardCell.h"
#include "ui/waveseq/select/R5ProgramBrowserProtocol.h"
#include "ui/waveseq/select/SelectLayout.h"

namespace vx {

namespace {
constexpr const char* kCellIdentifier = "cell";
constexpr double kTabletBoxSide = 140;
constexpr double kPhoneBoxSide = 90;
constexpr double kListInset = 10;

// The side of the card box: 90 points on a phone, 140 otherwise. In 3D mode updateUI also uses it
// as the table's left offset.
double boxSide() { return isPhoneIdiom() ? kPhoneBoxSide : kTabletBoxSide; }
}  // namespace

R5CardSelector::R5CardSelector(const CGRect& frame) : UIView(frame) { setupOutlets(); }

R5CardSelector::~R5CardSelector() {
    cardTable_->setDataSource(nullptr);
    cardTable_->setDelegate(nullptr);
}

// Lays the strip out from the bounds at construction. With H = 200 on a tablet, the cells are 99
// by 99, and two rows plus a 1-point gap take 199 points, which fits the height. The box holder is
// an H by H square at the left, and the table takes the remaining W − H.
void R5CardSelector::setupOutlets() {
    const CGRect b = bounds();
    const double H = b.size.height, W = b.size.width;
    const double rows = isPhoneIdiom() ? 1 : 2;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSizeMake(H / rows - 1, H / rows - 1));
    layout->setMinimumLineSpacing(1);
    layout->setMinimumInteritemSpacing(1);
    layout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);

    glBaseView_ = std::make_shared<UIView>(CGRectMake(0, 0, H, H));
    addSubview(glBaseView_);

    // Only the width follows later resizes; the height stays the one set at construction.
    cardTable_ = std::make_shared<UICollectionView>(CGRectMake(b.origin.x + H, b.origin.y, W - H, H), layout);
    cardTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    cardTable_->setBackgroundColor(UIColor::clearColor());
    cardTable_->setDataSource(this);
    cardTable_->setDelegate(this);
    cardTable_->setIndicatorStyle(UIScrollViewIndicatorStyleWhite);
    cardTable_->registerClassForCellWithReuseIdentifier<R5CardCell>(kCellIdentifier);
    addSubview(cardTable_);
}

void R5CardSelector::setCardvc(std::shared_ptr<CardBoxDisplay> cardvc) {
    // The old box's view leaves the holder before the new box is kept, so glBaseView_ holds at
    // most one box view. Passing null only removes the old one.
    if (cardvc_) cardvc_->boxViewRef()->removeFromSuperview();
    cardvc_ = std::move(cardvc);
    if (!cardvc_) return;
    const double s = boxSide();
    cardvc_->setCardSize(kStripCardSize);
    // A new box starts on card 0's picture until updateUI shows the browser's current card.
    cardvc_->setCardName(cardPictureName(0));
    const std::shared_ptr<UIView>& view = cardvc_->boxViewRef();
    view->setBackgroundColor(UIColor::clearColor());
    view->setFrame(CGRectMake(0, 0, s, s));
    glBaseView_->addSubview(view);
    cardvc_->setShown(isDisplay3D_);
}

void R5CardSelector::setIsDisplay3D(bool display) {
    // Lays out again only on a real change, so repeating the same value does nothing.
    if (display == isDisplay3D_) return;
    isDisplay3D_ = display;
    updateUI();
}

void R5CardSelector::updateUI() {
    const CGRect b = bounds();
    if (isDisplay3D_) {
        const double e = boxSide();
        // In 3D mode the table begins at the box side, not at H as in setupOutlets. On a phone it
        // starts at x = 90.
        cardTable_->setFrame(CGRectMake(b.origin.x + e, b.origin.y, b.size.width - e, b.size.height));
    } else {
        // List mode: the table spans the full width less 10 points on each side, and the box
        // holder is hidden.
        cardTable_->setFrame(UIEdgeInsetsInsetRect(b, UIEdgeInsetsMake(0, kListInset, 0, kListInset)));
    }
    glBaseView_->setHidden(!isDisplay3D_);
    if (cardvc_) {
        // Without a protocol the box gets an empty picture name.
        cardvc_->setCardName(protocol_ ? cardPictureName(protocol_->currentCardIndex()) : "");
        cardvc_->setCardSize(kStripCardSize);
        cardvc_->setShown(isDisplay3D_);
    }
    // The reload asks for the item count again, which rebuilds banks_.
    cardTable_->reloadData();
}

void R5CardSelector::listBanks() {
    banks_.clear();
    const int64_t type = protocol_ ? protocol_->browserType() : -1;
    // Browser types 0, 1 and 2 list every card from 0 to kCardCount − 1 in order. Any other type,
    // or no protocol (type −1), leaves the list empty.
    if (type >= 0 && type <= 2)
        for (int bank = 0; bank < kCardCount; ++bank) banks_.push_back(bank);
}

void R5CardSelector::resetScrollPosition() {
    if (!protocol_) return;
    listBanks();
    const int card = protocol_->currentCardIndex();
    for (size_t i = 0; i < banks_.size(); ++i) {
        if (banks_[i] != card) continue;
        // Nothing scrolls if the table has not yet loaded as many items as the card's position
        // needs.
        if (int(i) >= cardTable_->numberOfItemsInSection(0)) return;
        // Puts the current card third from the left. For a card at index 5, item 3 goes to the
        // left edge; cards 0 and 1 scroll to the very start.
        const int first = i < 2 ? 0 : int(i) - 2;
        // Lays the table out first so the target item has a frame to scroll to.
        cardTable_->layoutIfNeeded();
        cardTable_->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(first, 0),
                                            UICollectionViewScrollPositionLeft, false);
        return;
    }
}

int R5CardSelector::collectionViewNumberOfItemsInSection(UICollectionView*, int) {
    // Rebuilt on each count, so the cells built after this count read the same list.
    listBanks();
    return int(banks_.size());
}

std::shared_ptr<UICollectionViewCell> R5CardSelector::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    auto cell = std::static_pointer_cast<R5CardCell>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    cell->initialize();
    const size_t i = size_t(indexPath.item());
    cell->setProtocol(protocol_);
    // An index past banks_ falls back to card 0.
    cell->setCardIndex(i < banks_.size() ? banks_[i] : 0);
    cell->updateUI();
    // Reset to 1 because showNoCard may have left a reused cell and its content view at alpha 0.
    cell->setAlpha(1);
    cell->contentView()->setAlpha(1);
    return cell;
}

void R5CardSelector::collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                            NSIndexPath indexPath) {
    // The card is read from the visible cell, not from banks_. If no such cell is on screen, or
    // there is no protocol, the tap does nothing.
    auto cell = std::dynamic_pointer_cast<VMXWaveCardCell>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell && protocol_) protocol_->setCurrentCardIndex(cell->cardIndex());
}

}  // namespace vx
