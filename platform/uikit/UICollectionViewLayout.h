// Collection view layouts: a layout places every item (and the supplementary views: headers, footers)
// of a collection view by handing out layout attributes: centre, size, transform, alpha, z index (a
// higher one lies above and takes the touch where items overlap), hidden. The collection view asks for
// the attributes of what lies in its visible rectangle on every layout pass, so a layout answers from
// what prepareLayout worked out or computes them as it is asked. Around a batch update it is told what
// changes (prepareForCollectionViewUpdates, finalizeCollectionViewUpdates) and may give the items that
// appear or disappear a starting or final look (by default: inserted items fade in where they land,
// deleted items fade out where they were).
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/uikit/NSIndexPath.h"

class UICollectionView;

extern const char* const UICollectionElementKindSectionHeader;
extern const char* const UICollectionElementKindSectionFooter;

enum UICollectionElementCategory {
    UICollectionElementCategoryCell = 0,
    UICollectionElementCategorySupplementaryView = 1,
    UICollectionElementCategoryDecorationView = 2,
};

class UICollectionViewLayoutAttributes {
  public:
    UICollectionViewLayoutAttributes() = default;
    virtual ~UICollectionViewLayoutAttributes() = default;
    static std::shared_ptr<UICollectionViewLayoutAttributes> layoutAttributesForCellWithIndexPath(
        NSIndexPath indexPath);
    static std::shared_ptr<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, NSIndexPath indexPath);

    // Subclasses copy their own fields too (return std::make_shared<Sub>(*this)).
    virtual std::shared_ptr<UICollectionViewLayoutAttributes> copyWithZone() const;
    virtual bool isEqual(const UICollectionViewLayoutAttributes& other) const;

    CGRect frame() const;  // from centre and size (the transform applies to the view)
    void setFrame(const CGRect& frame);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint c) { center_ = c; }
    CGSize size() const { return size_; }
    void setSize(CGSize s) { size_ = s; }
    CGRect bounds() const { return CGRectMake(0, 0, size_.width, size_.height); }
    const CGAffineTransform& transform() const { return transform_; }
    void setTransform(const CGAffineTransform& t) { transform_ = t; }
    double alpha() const { return alpha_; }
    void setAlpha(double a) { alpha_ = a; }
    int zIndex() const { return zIndex_; }
    void setZIndex(int z) { zIndex_ = z; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    NSIndexPath indexPath() const { return indexPath_; }
    void setIndexPath(NSIndexPath p) { indexPath_ = p; }
    UICollectionElementCategory representedElementCategory() const { return category_; }
    const std::string& representedElementKind() const { return kind_; }  // empty for cells

  private:
    CGPoint center_{};
    CGSize size_{};
    CGAffineTransform transform_ = CGAffineTransformIdentity;
    double alpha_ = 1;
    int zIndex_ = 0;
    bool hidden_ = false;
    NSIndexPath indexPath_;
    UICollectionElementCategory category_ = UICollectionElementCategoryCell;
    std::string kind_;
};

using UICollectionViewLayoutAttributesRef = std::shared_ptr<UICollectionViewLayoutAttributes>;

enum UICollectionUpdateAction {
    UICollectionUpdateActionInsert = 0,
    UICollectionUpdateActionDelete = 1,
    UICollectionUpdateActionReload = 2,
    UICollectionUpdateActionMove = 3,
    UICollectionUpdateActionNone = 4,
};

class UICollectionViewUpdateItem {
  public:
    UICollectionViewUpdateItem(std::optional<NSIndexPath> before, std::optional<NSIndexPath> after,
                               UICollectionUpdateAction action)
        : before_(before), after_(after), action_(action) {}
    std::optional<NSIndexPath> indexPathBeforeUpdate() const { return before_; }
    std::optional<NSIndexPath> indexPathAfterUpdate() const { return after_; }
    UICollectionUpdateAction updateAction() const { return action_; }

  private:
    std::optional<NSIndexPath> before_, after_;
    UICollectionUpdateAction action_;
};

class UICollectionViewLayout {
  public:
    UICollectionViewLayout() = default;
    virtual ~UICollectionViewLayout() = default;
    UICollectionViewLayout(const UICollectionViewLayout&) = delete;
    UICollectionViewLayout& operator=(const UICollectionViewLayout&) = delete;

    UICollectionView* collectionView() const { return collectionView_; }
    void invalidateLayout();

    virtual void prepareLayout() {}
    virtual CGSize collectionViewContentSize() { return {0, 0}; }
    virtual std::vector<UICollectionViewLayoutAttributesRef> layoutAttributesForElementsInRect(
        const CGRect& rect) {
        (void)rect;
        return {};
    }
    virtual UICollectionViewLayoutAttributesRef layoutAttributesForItemAtIndexPath(NSIndexPath indexPath) {
        (void)indexPath;
        return nullptr;
    }
    virtual UICollectionViewLayoutAttributesRef layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, NSIndexPath indexPath) {
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
    virtual bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) {
        (void)newBounds;
        return false;
    }
    // After an update or a layout change: where the content should rest.
    virtual CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposedContentOffset) {
        return proposedContentOffset;
    }
    // At the end of a drag: where the content should come to rest.
    virtual CGPoint targetContentOffsetForProposedContentOffsetWithScrollingVelocity(
        CGPoint proposedContentOffset, CGPoint velocity) {
        (void)velocity;
        return proposedContentOffset;
    }
    virtual void prepareForCollectionViewUpdates(const std::vector<UICollectionViewUpdateItem>& updateItems) {
        (void)updateItems;
    }
    virtual void finalizeCollectionViewUpdates() {}
    virtual UICollectionViewLayoutAttributesRef initialLayoutAttributesForAppearingItemAtIndexPath(
        NSIndexPath itemIndexPath);
    virtual UICollectionViewLayoutAttributesRef finalLayoutAttributesForDisappearingItemAtIndexPath(
        NSIndexPath itemIndexPath);

    // Set by the collection view.
    void setCollectionView(UICollectionView* view) { collectionView_ = view; }
    bool isValid() const { return valid_; }
    void markPrepared() { valid_ = true; }
    // What an update under way changes: the items inserted (new paths), deleted (old paths) and how the
    // deleted ones looked (for the default appearing and disappearing attributes).
    struct UpdateContext {
        std::set<NSIndexPath> inserted, deleted;
        std::unordered_map<NSIndexPath, UICollectionViewLayoutAttributesRef> before;
    };
    void setUpdateContext(std::optional<UpdateContext> context) { update_ = std::move(context); }

  private:
    UICollectionView* collectionView_ = nullptr;
    bool valid_ = false;
    std::optional<UpdateContext> update_;
};
