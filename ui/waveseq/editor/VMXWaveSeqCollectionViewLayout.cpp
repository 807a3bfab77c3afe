/*
 * Lays out the step strip on demand. Every position is recomputed by walking the steps from the
 * first, adding each width less its crossfade offset as the delegate gives them, so nothing
 * carries over between queries. The content size, the attributes for a rect, a single item's
 * attributes and the footer all use the same walk, which keeps them in agreement. During batch
 * updates, deleted and inserted paths are recorded in prepareForCollectionViewUpdates and cleared
 * in finalizeCollectionViewUpdates. The appear and disappear hooks use those lists to fade
 * inserted items in and to squeeze deleted ones.
 */
#include "ui/waveseq/editor/VMXWaveSeqCollectionViewLayout.h"

#include <algorithm>

namespace vx {

namespace {

// A deleted step's width shrinks to (nearly) nothing; a scale of exactly 0 is not drawable.
constexpr double kVanishingScale = 1e-3;

}  // namespace

VMXWaveSeqCollectionViewLayout::VMXWaveSeqCollectionViewLayout() { elementOffsets_.reserve(16); }

int VMXWaveSeqCollectionViewLayout::itemCount() const {
    UICollectionView* cv = collectionView();
    // With no view or no sections the count is 0, so every walk places nothing and only the footer
    // remains.
    return cv && cv->numberOfSections() > 0 ? cv->numberOfItemsInSection(0) : 0;
}

void VMXWaveSeqCollectionViewLayout::prepareLayout() {
    elementOffsets_.clear();
    // Nothing is precomputed here; the item count is only recorded for numberOfCells().
    numberOfCells_ = itemCount();
}

CGSize VMXWaveSeqCollectionViewLayout::footerSize() {
    UICollectionView* cv = collectionView();
    // Without a delegate or a view, the footer takes no room.
    if (!delegate_ || !cv) return {0, 0};
    return delegate_->collectionViewLayoutReferenceSizeForFooterInSection(cv, this, 0);
}

double VMXWaveSeqCollectionViewLayout::placeSteps(int count, bool checkCrossfade,
                                                  const std::function<void(int, double, CGSize)>& each) {
    UICollectionView* cv = collectionView();
    double s = 0;
    // Without a delegate or a view the walk ends at 0, so the content size and footer start
    // collapse to 0.
    if (!delegate_ || !cv) return s;
    for (int i = 0; i < count; ++i) {
        const NSIndexPath p = NSIndexPath::indexPathForItem(i, 0);
        const CGSize size = delegate_->collectionViewLayoutSizeForItemAtIndexPath(cv, this, p);
        // The offset and the crossfade check are asked for before the invalid-size test, so the
        // delegate hears about every step, including those that take no room.
        const double offset = delegate_->collectionViewLayoutCrossfadeOffsetForItemAtIndexPath(cv, this, p);
        if (checkCrossfade) delegate_->collectionViewLayoutCheckCrossfade(cv, this, p);
        if (size == invalidSize_) continue;
        // For example, with widths 50 and 60 and offsets 5 and 15, step 0 starts at -5 and s
        // becomes 45; step 1 starts at 30 and s becomes 90. A first step with an offset therefore
        // starts left of 0.
        if (each) each(i, s - offset, size);
        // The offset is subtracted both from the step's start and from the running sum, so the
        // next step begins where this one ends.
        s += size.width - offset;
    }
    return s;
}

CGSize VMXWaveSeqCollectionViewLayout::collectionViewContentSize() {
    UICollectionView* cv = collectionView();
    // The content height is the view's own height, so the strip has nothing to scroll vertically.
    const double height = cv ? cv->bounds().size.height : 0;
    return {placeSteps(itemCount(), false, nullptr) + footerSize().width, height};
}

std::vector<UICollectionViewLayoutAttributesRef>
VMXWaveSeqCollectionViewLayout::layoutAttributesForElementsInRect(const CGRect& rect) {
    std::vector<UICollectionViewLayoutAttributesRef> out;
    const int count = itemCount();
    // This is the only walk that passes checkCrossfade as true, so the delegate's crossfade
    // refresh runs for every step on each rect query.
    const double end = placeSteps(count, true, [&](int i, double x, CGSize size) {
        const CGRect frame = CGRectMake(x, 0, size.width, size.height);
        // Steps outside the rect still advance the walk; only their attributes are skipped.
        if (!CGRectIntersectsRect(frame, rect)) return;
        auto a = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(
            NSIndexPath::indexPathForItem(i, 0));
        a->setFrame(frame);
        // With 3 steps the z indices are 3, 2 and 1, so each step covers the overlapping start of
        // the step after it.
        a->setZIndex(count - i);  // the first step on top
        out.push_back(a);
    });
    const CGSize footer = footerSize();
    // The footer starts where the walk ends, after the last step's full width less its offset.
    const CGRect frame = CGRectMake(end, 0, footer.width, footer.height);
    if (CGRectIntersectsRect(frame, rect)) {
        auto a = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(
            UICollectionElementKindSectionFooter, NSIndexPath::indexPathForItem(0, 0));
        a->setFrame(frame);
        out.push_back(a);
    }
    return out;
}

UICollectionViewLayoutAttributesRef VMXWaveSeqCollectionViewLayout::layoutAttributesForItemAtIndexPath(
    NSIndexPath indexPath) {
    UICollectionView* cv = collectionView();
    // Only section 0 exists; other sections and negative items get no attributes.
    if (!delegate_ || !cv || indexPath.section() != 0 || indexPath.item() < 0) return nullptr;
    // Walking the steps before this one gives the same start as the rect query reaches, so the two
    // agree.
    const double before = placeSteps(indexPath.item(), false, nullptr);
    const CGSize size = delegate_->collectionViewLayoutSizeForItemAtIndexPath(cv, this, indexPath);
    // A step of invalidSize gets no attributes, matching the walk that skips it.
    if (size == invalidSize_) return nullptr;
    const double offset =
        delegate_->collectionViewLayoutCrossfadeOffsetForItemAtIndexPath(cv, this, indexPath);
    auto a = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(indexPath);
    a->setFrame(CGRectMake(before - offset, 0, size.width, cv->bounds().size.height));
    return a;
}

UICollectionViewLayoutAttributesRef
VMXWaveSeqCollectionViewLayout::layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                           NSIndexPath indexPath) {
    // Any other supplementary kind gets nothing.
    if (kind != UICollectionElementKindSectionFooter) return nullptr;
    const double end = placeSteps(itemCount(), false, nullptr);
    const CGSize footer = footerSize();
    auto a = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(kind, indexPath);
    a->setFrame(CGRectMake(end, 0, footer.width, footer.height));
    return a;
}

CGPoint VMXWaveSeqCollectionViewLayout::targetContentOffsetForProposedContentOffset(CGPoint proposed) {
    UICollectionView* cv = collectionView();
    // Without a delegate or a view, the proposed offset stands.
    if (!delegate_ || !cv) return proposed;
    return delegate_->collectionViewLayoutGetContentOffsetIfNeeded(cv, this, proposed);
}

void VMXWaveSeqCollectionViewLayout::prepareForCollectionViewUpdates(
    const std::vector<UICollectionViewUpdateItem>& updateItems) {
    UICollectionViewLayout::prepareForCollectionViewUpdates(updateItems);
    for (const auto& u : updateItems) {
        // Only paths that exist on their side of the update are kept: a delete's old path and an
        // insert's new path.
        if (u.updateAction() == UICollectionUpdateActionDelete && u.indexPathBeforeUpdate())
            deleteArr_.push_back(*u.indexPathBeforeUpdate());
        if (u.updateAction() == UICollectionUpdateActionInsert && u.indexPathAfterUpdate())
            insertArr_.push_back(*u.indexPathAfterUpdate());
    }
}

void VMXWaveSeqCollectionViewLayout::finalizeCollectionViewUpdates() {
    UICollectionViewLayout::finalizeCollectionViewUpdates();
    // The lists are cleared after each batch, so the next batch's animations do not act on this
    // batch's items.
    deleteArr_.clear();
    insertArr_.clear();
}

UICollectionViewLayoutAttributesRef
VMXWaveSeqCollectionViewLayout::initialLayoutAttributesForAppearingItemAtIndexPath(
    NSIndexPath itemIndexPath) {
    // Items that are not among this batch's inserts keep the base class's starting attributes.
    if (std::find(insertArr_.begin(), insertArr_.end(), itemIndexPath) == insertArr_.end())
        return UICollectionViewLayout::initialLayoutAttributesForAppearingItemAtIndexPath(itemIndexPath);
    // An inserted item starts at its final frame, fully transparent, so it fades in where it
    // lands.
    auto a = layoutAttributesForItemAtIndexPath(itemIndexPath);
    if (a) a->setAlpha(0);
    return a;
}

UICollectionViewLayoutAttributesRef
VMXWaveSeqCollectionViewLayout::finalLayoutAttributesForDisappearingItemAtIndexPath(
    NSIndexPath itemIndexPath) {
    auto a = UICollectionViewLayout::finalLayoutAttributesForDisappearingItemAtIndexPath(itemIndexPath);
    if (std::find(deleteArr_.begin(), deleteArr_.end(), itemIndexPath) == deleteArr_.end()) return a;
    // If the base class gives no attributes, the current frame is used; if that is missing too,
    // nothing is animated.
    if (!a) a = layoutAttributesForItemAtIndexPath(itemIndexPath);
    if (!a) return a;
    a->setAlpha(0);
    // The width is scaled to 1e-3 and the height is left alone, while alpha goes to 0.
    a->setTransform(CGAffineTransformMakeScale(kVanishingScale, 1));
    return a;
}

}  // namespace vx
