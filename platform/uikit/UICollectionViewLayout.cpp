/*
 * Builds, copies and compares layout attributes and converts between their centre and size and a
 * frame. It also gives the base layout its invalidation and its default attributes for appearing
 * and disappearing items. Those defaults read the update context set for a batch update and return
 * faded copies.
 */
#include "platform/uikit/UICollectionViewLayout.h"

#include "platform/uikit/UICollectionView.h"

const char* const UICollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
const char* const UICollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

UICollectionViewLayoutAttributesRef UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
    NSIndexPath indexPath) {
    // A cell keeps the default category and an empty kind.
    auto a = std::make_shared<UICollectionViewLayoutAttributes>();
    a->indexPath_ = indexPath;
    return a;
}

UICollectionViewLayoutAttributesRef
UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                             NSIndexPath indexPath) {
    auto a = std::make_shared<UICollectionViewLayoutAttributes>();
    a->indexPath_ = indexPath;
    a->category_ = UICollectionElementCategorySupplementaryView;
    a->kind_ = kind;
    return a;
}

UICollectionViewLayoutAttributesRef UICollectionViewLayoutAttributes::copyWithZone() const {
    return std::make_shared<UICollectionViewLayoutAttributes>(*this);
}

bool UICollectionViewLayoutAttributes::isEqual(const UICollectionViewLayoutAttributes& o) const {
    return center_ == o.center_ && size_ == o.size_ && transform_ == o.transform_ && alpha_ == o.alpha_ &&
           zIndex_ == o.zIndex_ && hidden_ == o.hidden_ && indexPath_ == o.indexPath_ &&
           category_ == o.category_ && kind_ == o.kind_;
}

CGRect UICollectionViewLayoutAttributes::frame() const {
    // A centre of (60, 40) with a size of 100 by 50 gives the frame (10, 15, 100, 50); the
    // transform is not applied.
    return CGRectMake(center_.x - size_.width / 2, center_.y - size_.height / 2, size_.width, size_.height);
}

void UICollectionViewLayoutAttributes::setFrame(const CGRect& f) {
    // Standardizing first turns a negative width or height positive, so the stored size stays
    // non-negative.
    const CGRect r = CGRectStandardize(f);
    size_ = r.size;
    center_ = {CGRectGetMidX(r), CGRectGetMidY(r)};
}

void UICollectionViewLayout::invalidateLayout() {
    valid_ = false;
    // Marks the layout stale and asks the collection view for a layout pass.
    if (collectionView_) collectionView_->setNeedsLayout();
}

UICollectionViewLayoutAttributesRef
UICollectionViewLayout::initialLayoutAttributesForAppearingItemAtIndexPath(NSIndexPath itemIndexPath) {
    if (!update_ || !update_->inserted.count(itemIndexPath)) return nullptr;
    auto a = layoutAttributesForItemAtIndexPath(itemIndexPath);
    if (!a) return nullptr;
    // Copied before fading, so the prepared attributes keep full alpha.
    a = a->copyWithZone();
    a->setAlpha(0);
    return a;
}

UICollectionViewLayoutAttributesRef
UICollectionViewLayout::finalLayoutAttributesForDisappearingItemAtIndexPath(NSIndexPath itemIndexPath) {
    if (!update_ || !update_->deleted.count(itemIndexPath)) return nullptr;
    // Deleted items come from the snapshot taken before the update, because the new layout no
    // longer holds them.
    auto it = update_->before.find(itemIndexPath);
    if (it == update_->before.end() || !it->second) return nullptr;
    auto a = it->second->copyWithZone();
    a->setAlpha(0);
    return a;
}
