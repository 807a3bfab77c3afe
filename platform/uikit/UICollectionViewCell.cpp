/*
 * Views that a collection view places and recycles. A reusable view takes its size, centre,
 * transform, alpha, z position and hidden state from layout attributes. A cell adds a content view
 * over an optional background and an optional selected background. The selected background shows
 * only while the cell is selected or highlighted, and setSelected, setHighlighted and
 * setSelectedBackgroundView each work that out again through refresh.
 */
#include "platform/uikit/UICollectionViewCell.h"

void UICollectionReusableView::applyLayoutAttributes(const UICollectionViewLayoutAttributes& a) {
    // Only what changed is set: setting a value stops its running animation.
    const CGRect b = bounds();
    // Only the size is taken from the attributes; the bounds origin stays as it was.
    if (!(b.size == a.size())) setBounds(CGRectMake(b.origin.x, b.origin.y, a.size().width, a.size().height));
    if (!(center() == a.center())) setCenter(a.center());
    if (!(transform() == a.transform())) setTransform(a.transform());
    if (alpha() != a.alpha()) setAlpha(a.alpha());
    if (layer()->zPosition() != a.zIndex()) layer()->setZPosition(a.zIndex());
    if (isHidden() != a.isHidden()) setHidden(a.isHidden());
}

UICollectionViewCell::UICollectionViewCell(const CGRect& frame) : UICollectionReusableView(frame) {
    // The content view fills the cell and resizes with it, so later frame changes carry over to
    // it.
    contentView_ = std::make_shared<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
}

void UICollectionViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        backgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                             UIViewAutoresizingFlexibleHeight);
        // Index 0 puts the background beneath every other subview, including the content view.
        insertSubviewAtIndex(backgroundView_, 0);
    }
}

void UICollectionViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    if (selectedBackgroundView_) {
        selectedBackgroundView_->setFrame(bounds());
        selectedBackgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                                     UIViewAutoresizingFlexibleHeight);
        // Placed right below the content view, so it sits above a background view at index 0.
        insertSubviewBelowSubview(selectedBackgroundView_, contentView_.get());
    }
    refresh();
}

void UICollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
    refresh();
}

void UICollectionViewCell::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    refresh();
}

void UICollectionViewCell::refresh() {
    if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void UICollectionViewCell::prepareForReuse() {
    setHighlighted(false);
    setSelected(false);
}
