// VMXWaveSeqCollectionViewLayout: the step strip's layout. Steps lie side by side in one row, each as
// wide as its delegate says and pulled back over the step before it by its crossfade offset, so steps
// that crossfade overlap (the earlier one on top); a footer follows the last step. Nothing is cached:
// every query asks the delegate again.
//
//   auto layout = std::make_shared<vx::VMXWaveSeqCollectionViewLayout>();
//   layout->setDelegate(editor);                       // not owned
//   auto strip = std::make_shared<UICollectionView>(frame, layout);
//
// With widths 100, 120 and 80 and offsets 0, 20 and 10 the steps start at 0, 80 and 190 and the footer
// at 270. A step whose size is invalidSize takes no room and gets no attributes. Deleted steps shrink
// to no width as they fade; inserted ones fade in where they land.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UICollectionViewFlowLayout.h"

namespace vx {

class VMXWaveSeqCollectionViewLayoutDelegate : public UICollectionViewDelegateFlowLayout {
  public:
    // How far step i reaches back over the step before it, in points.
    virtual double collectionViewLayoutCrossfadeOffsetForItemAtIndexPath(UICollectionView* collectionView,
                                                                         UICollectionViewLayout* layout,
                                                                         NSIndexPath indexPath) = 0;
    // Before step i is placed in a pass: lets the delegate refresh the visible cell's crossfade.
    virtual void collectionViewLayoutCheckCrossfade(UICollectionView* collectionView,
                                                    UICollectionViewLayout* layout,
                                                    NSIndexPath indexPath) = 0;
    // Where the content should rest after scrolling or an update.
    virtual CGPoint collectionViewLayoutGetContentOffsetIfNeeded(UICollectionView* collectionView,
                                                                 UICollectionViewLayout* layout,
                                                                 CGPoint proposedContentOffset) = 0;
};

class VMXWaveSeqCollectionViewLayout : public UICollectionViewLayout {
  public:
    VMXWaveSeqCollectionViewLayout();

    VMXWaveSeqCollectionViewLayoutDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXWaveSeqCollectionViewLayoutDelegate* d) { delegate_ = d; }
    CGSize invalidSize() const { return invalidSize_; }
    void setInvalidSize(CGSize s) { invalidSize_ = s; }
    int64_t numberOfCells() const { return numberOfCells_; }
    const std::vector<NSIndexPath>& deleteArr() const { return deleteArr_; }
    const std::vector<NSIndexPath>& insertArr() const { return insertArr_; }
    const std::vector<double>& elementOffsets() const { return elementOffsets_; }

    void prepareLayout() override;
    CGSize collectionViewContentSize() override;
    std::vector<UICollectionViewLayoutAttributesRef> layoutAttributesForElementsInRect(
        const CGRect& rect) override;
    UICollectionViewLayoutAttributesRef layoutAttributesForItemAtIndexPath(NSIndexPath indexPath) override;
    UICollectionViewLayoutAttributesRef layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, NSIndexPath indexPath) override;
    CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposedContentOffset) override;
    void prepareForCollectionViewUpdates(const std::vector<UICollectionViewUpdateItem>& updateItems) override;
    void finalizeCollectionViewUpdates() override;
    UICollectionViewLayoutAttributesRef initialLayoutAttributesForAppearingItemAtIndexPath(
        NSIndexPath itemIndexPath) override;
    UICollectionViewLayoutAttributesRef finalLayoutAttributesForDisappearingItemAtIndexPath(
        NSIndexPath itemIndexPath) override;

  private:
    int itemCount() const;
    CGSize footerSize();
    // Places steps 0 .. count - 1 by the one rule and answers the running offset after them; `each` sees
    // every step that takes room, with its x and size.
    double placeSteps(int count, bool checkCrossfade,
                      const std::function<void(int item, double x, CGSize size)>& each);

    VMXWaveSeqCollectionViewLayoutDelegate* delegate_ = nullptr;
    CGSize invalidSize_{-1, -1};
    int64_t numberOfCells_ = 0;
    std::vector<NSIndexPath> deleteArr_, insertArr_;
    std::vector<double> elementOffsets_;
};

}  // namespace vx
