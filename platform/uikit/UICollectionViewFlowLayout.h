// UICollectionViewFlowLayout: items in lines, line after line. Scrolling vertically, a line is a row
// filled left to right and rows run top to bottom; scrolling horizontally, a line is a column filled top
// to bottom and columns run left to right. Items of a line are at least minimumInteritemSpacing apart
// (full lines spread the room that is left between their items; the last line keeps the spacing of the
// line before, so a grid stays a grid), lines minimumLineSpacing apart, each section inside its insets
// with an optional header before it and footer after it. Sizes come from the collection view's delegate
// when it answers UICollectionViewDelegateFlowLayout, else from the layout's own properties.
#pragma once

#include <vector>

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewLayout.h"

class UICollectionViewFlowLayout;

enum UICollectionViewScrollDirection {
    UICollectionViewScrollDirectionVertical = 0,
    UICollectionViewScrollDirectionHorizontal = 1,
};

class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
  public:
    // The defaults answer the flow layout's own properties.
    virtual CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                              UICollectionViewLayout* layout,
                                                              NSIndexPath indexPath);
    virtual UIEdgeInsets collectionViewLayoutInsetForSectionAtIndex(UICollectionView* collectionView,
                                                                    UICollectionViewLayout* layout,
                                                                    int section);
    virtual double collectionViewLayoutMinimumLineSpacingForSectionAtIndex(UICollectionView* collectionView,
                                                                           UICollectionViewLayout* layout,
                                                                           int section);
    virtual double collectionViewLayoutMinimumInteritemSpacingForSectionAtIndex(
        UICollectionView* collectionView, UICollectionViewLayout* layout, int section);
    virtual CGSize collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView* collectionView,
                                                                       UICollectionViewLayout* layout,
                                                                       int section);
    virtual CGSize collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView* collectionView,
                                                                       UICollectionViewLayout* layout,
                                                                       int section);
};

class UICollectionViewFlowLayout : public UICollectionViewLayout {
  public:
    CGSize itemSize() const { return itemSize_; }
    void setItemSize(CGSize s);
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double s);
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double s);
    UICollectionViewScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(UICollectionViewScrollDirection d);
    UIEdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const UIEdgeInsets& i);
    CGSize headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(CGSize s);
    CGSize footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(CGSize s);

    void prepareLayout() override;
    CGSize collectionViewContentSize() override { return contentSize_; }
    std::vector<UICollectionViewLayoutAttributesRef> layoutAttributesForElementsInRect(
        const CGRect& rect) override;
    UICollectionViewLayoutAttributesRef layoutAttributesForItemAtIndexPath(NSIndexPath indexPath) override;
    UICollectionViewLayoutAttributesRef layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, NSIndexPath indexPath) override;
    bool shouldInvalidateLayoutForBoundsChange(const CGRect& newBounds) override;

  private:
    CGSize itemSize_{50, 50};
    double lineSpacing_ = 10, interitemSpacing_ = 10;
    UICollectionViewScrollDirection direction_ = UICollectionViewScrollDirectionVertical;
    UIEdgeInsets sectionInset_{};
    CGSize headerSize_{}, footerSize_{};
    CGSize preparedFor_{};
    CGSize contentSize_{};
    std::vector<UICollectionViewLayoutAttributesRef> all_;  // headers, items and footers in order
    std::vector<std::vector<size_t>> items_;                // per section: each item's place in all_
    std::vector<std::pair<std::string, NSIndexPath>> supplementaryKeys_;
    std::vector<size_t> supplementaryPlaces_;
};
