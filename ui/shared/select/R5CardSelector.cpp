/*
 * Runs the sound browser's card strip and adds a square holder view at its left for a
 * CardBoxDisplay's view. setIsDisplay3D switches between two layouts: the strip beside a visible
 * box, starting boxSide() points in, or the strip inset across the full width with the holder
 * hidden. updateUI applies the layout, points the box at the browser's current card and reloads
 * the cells. setCardvc swaps the box and moves its view into the holder.
 */
#include "ui/shared/select/R5CardSelector.h"

#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/R5CardCell.h"
#include "ui/shared/select/SelectLayout.h"

namespace vx {

namespace {
constexpr const char* kCellIdentifier = "cell";
constexpr double kTabletBoxSide = 140;
constexpr double kPhoneBoxSide = 90;

// The box side is 90 points on a phone and 140 otherwise; it sets both the box view's size and the
// strip's left offset in updateUI.
double boxSide() { return isPhoneIdiom() ? kPhoneBoxSide : kTabletBoxSide; }
}  // namespace

R5CardSelector::R5CardSelector(const CGRect& frame) : CardStripSelector(frame) { setupOutlets(); }

void R5CardSelector::setupOutlets() {
    // Two rows of cards on a tablet, one on a phone.
    setupStrip<R5CardCell>(isPhoneIdiom() ? 1 : 2, kCellIdentifier);
    // The box holder lies under the strip, which starts inside it while the box shows.
    const double H = bounds().size.height;
    // An H by H square inserted at index 0, so it lies behind the strip.
    glBaseView_ = std::make_shared<UIView>(CGRectMake(0, 0, H, H));
    insertSubviewAtIndex(glBaseView_, 0);
}

bool R5CardSelector::listsBank(int64_t browserType, int bank) const {
    // Browser types 0, 1 and 2 list every card; type 3 or any other type lists none.
    return browserType >= 0 && browserType <= 2 && isCard(bank);
}

void R5CardSelector::setCardvc(std::shared_ptr<CardBoxDisplay> cardvc) {
    // The old box's view leaves the holder before the replacement, so two boxes never stack in it.
    if (cardvc_) cardvc_->boxViewRef()->removeFromSuperview();
    cardvc_ = std::move(cardvc);
    if (!cardvc_) return;
    const double s = boxSide();
    cardvc_->setCardSize(kStripCardSize);
    // Shows bank 0's picture until updateUI names the browser's card.
    cardvc_->setCardName(cardPictureName(0));
    const std::shared_ptr<UIView>& view = cardvc_->boxViewRef();
    view->setBackgroundColor(UIColor::clearColor());
    view->setFrame(CGRectMake(0, 0, s, s));
    glBaseView_->addSubview(view);
    cardvc_->setShown(isDisplay3D_);
}

void R5CardSelector::setIsDisplay3D(bool display) {
    // Setting the same value again does not lay the strip out again.
    if (display == isDisplay3D_) return;
    isDisplay3D_ = display;
    updateUI();
}

void R5CardSelector::updateUI() {
    const CGRect b = bounds();
    if (isDisplay3D_) {
        const double e = boxSide();
        // For example, a tablet selector 700 wide puts the strip 140 in and makes it 560 wide.
        cardTable()->setFrame(CGRectMake(b.origin.x + e, b.origin.y, b.size.width - e, b.size.height));
    } else {
        placeStripInset();
    }
    glBaseView_->setHidden(!isDisplay3D_);
    if (cardvc_) {
        R5ProgramBrowserProtocol* browser = protocol();
        // With no browser the box gets an empty picture name.
        cardvc_->setCardName(browser ? cardPictureName(browser->currentCardIndex()) : "");
        cardvc_->setCardSize(kStripCardSize);
        cardvc_->setShown(isDisplay3D_);
    }
    // The reload makes the data source relist the banks for the current browser type.
    cardTable()->reloadData();
}

}  // namespace vx
