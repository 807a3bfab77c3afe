#include "ui/waveseq/panels/VMXWaveCardSelector.h"

#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "platform/graphics/ImageContext.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/shared/ScreenPage.h"
#include "ui/waveseq/panels/VMXWaveCardTables.h"
#include "ui/waveseq/select/CardTables.h"

namespace vx {

// ---- cell ----

StepWaveCardCell::StepWaveCardCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void StepWaveCardCell::initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    registerWaveCardImages();
    cardIndex_ = -1;
    highlightedTextColor_ = VMXUIFactory::toggleButtonHighlightedTextColor();
    textColor_ = UIColor::colorWithWhite(0.9, 1);
    const CGRect b = bounds();
    cardImage_ = std::make_shared<UIImageView>(CGRectMake(CGRectGetMidX(b) - 33, 5, 46, 70));
    addSubview(cardImage_);
    titleLabel_ = std::make_shared<UILabel>(
        CGRectMake(b.origin.x + 2, b.origin.y + 62, b.size.width - 4, b.size.height - 62));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 9.5));
    titleLabel_->setTextAlignment(NSTextAlignmentCenter);
    titleLabel_->setIsAccessibilityElement(true);
    titleLabel_->setAccessibilityLanguage("en-US");
    addSubview(titleLabel_);
    layer()->setCornerRadius(6);
}

void StepWaveCardCell::setCardIndex(int card) {
    if (card == cardIndex_) return;
    cardIndex_ = card;
    updateUI();
}

void StepWaveCardCell::updateUI() {
    if (!isInitialized_) return;
    if (cardIndex_ < 0) {
        setAlpha(0);
        return;
    }
    const CGRect b = bounds();
    const double x = b.origin.x, y = b.origin.y, w = b.size.width, h = b.size.height;
    // The title takes the bottom 17 pt of a square cell; the picture stands above it, centred, in the
    // proportions of a card.
    titleLabel_->setFrame(CGRectMake(x + 2, y + w - kTitleHeight, w - 4, h - (w - kTitleHeight)));
    const double t = titleLabel_->frame().origin.y - 5;
    cardImage_->setFrame(CGRectMake(x + w / 2 - 0.3285714387893677 * t, 5, 0.6571428775787354 * t, t));
    const CGSize size = cardImage_->frame().size;
    cardImage_->setImage(
        resizeImage(UIImage::imageNamed(stepCardPictureName(cardIndex_)), size.width, size.height));
    titleLabel_->setText(cardShortName(cardIndex_));
    titleLabel_->setAccessibilityLabel(cardShortName(cardIndex_));
    StepWaveBrowserSource* browser = protocol_.get();
    const bool listed = browser && browser->currentCardIndex() == cardIndex_;
    setBackgroundColor(listed ? VMXUIFactory::transparentBackgroundColor() : UIColor::clearColor());
    titleLabel_->setTextColor(listed ? highlightedTextColor_ : textColor_);
}

std::shared_ptr<UIImage> StepWaveCardCell::resizeImage(const std::shared_ptr<UIImage>& image, double width,
                                                       double height) {
    if (!image || width <= 0 || height <= 0) return nullptr;
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(width, height), false, 0);
    image->drawInRect(CGRectMake(0, 0, width, height));  // cairo filters the scaling (good quality)
    auto out = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return out;
}

// ---- strip ----

VMXWaveCardSelector::VMXWaveCardSelector(const CGRect& frame) : UIView(frame) { setupOutlets(); }

VMXWaveCardSelector::~VMXWaveCardSelector() {
    if (cardTable_) {
        cardTable_->setDataSource(nullptr);
        cardTable_->setDelegate(nullptr);
    }
}

CVxHost* VMXWaveCardSelector::host() const {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->host() : nullptr;
}

void VMXWaveCardSelector::setupOutlets() {
    const CGRect b = bounds();
    const double H = b.size.height, W = b.size.width;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSizeMake(H - 1, H - 1));
    layout->setMinimumLineSpacing(1);
    layout->setMinimumInteritemSpacing(1);
    layout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);
    cardTable_ = std::make_shared<UICollectionView>(CGRectMake(b.origin.x + H, b.origin.y, W - H, H), layout);
    cardTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    cardTable_->setBackgroundColor(UIColor::clearColor());
    cardTable_->setDataSource(this);
    cardTable_->setDelegate(this);
    cardTable_->setIndicatorStyle(UIScrollViewIndicatorStyleWhite);
    cardTable_->registerClassForCellWithReuseIdentifier<StepWaveCardCell>(kCellIdentifier);
    addSubview(cardTable_);
}

void VMXWaveCardSelector::updateUI() {
    cardTable_->setFrame(UIEdgeInsetsInsetRect(bounds(), UIEdgeInsetsMake(0, 10, 0, 10)));
    cardTable_->reloadData();
}

int VMXWaveCardSelector::collectionViewNumberOfItemsInSection(UICollectionView*, int) {
    banks_.clear();
    StepWaveBrowserSource* browser = protocol_.get();
    if (browser && browser->browserType() == BrowserTypeWaveSeqStep)
        for (int bank = 0; bank <= 20; ++bank)
            if (CVxHost::IsWaveGroupBank(bank)) banks_.push_back(bank);
    return int(banks_.size());
}

std::shared_ptr<UICollectionViewCell> VMXWaveCardSelector::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    auto cell = std::static_pointer_cast<StepWaveCardCell>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    cell->initialize();
    const int i = indexPath.item();
    cell->setProtocol(protocol_.get());
    cell->setCardIndex(i >= 0 && i < int(banks_.size()) ? banks_[size_t(i)] : 0);
    cell->updateUI();
    cell->setAlpha(1);
    return cell;
}

void VMXWaveCardSelector::collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                                 NSIndexPath indexPath) {
    auto cell =
        std::dynamic_pointer_cast<StepWaveCardCell>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell && protocol_.get()) protocol_.get()->setCurrentCardIndex(cell->cardIndex());
}

void VMXWaveCardSelector::resetScrollPosition() {
    StepWaveBrowserSource* browser = protocol_.get();
    if (!browser) return;
    const int card = browser->currentCardIndex();
    for (size_t i = 0; i < banks_.size(); ++i) {
        if (banks_[i] != card) continue;
        if (int(i) < cardTable_->numberOfItemsInSection(0)) {
            // The listed card stands third from the left, so the cards before it show.
            cardTable_->scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(std::max(0, int(i) - 2), 0),
                                                UICollectionViewScrollPositionLeft, false);
        }
        return;
    }
}

}  // namespace vx
