// UICollectionView: items in sections placed by a layout (UICollectionViewLayout, e.g. the flow layout)
// in a scroll view. Only the items in view have cells; cells that scroll away go back to a pool for
// dequeueReusableCellWithReuseIdentifier. A tap selects an item (the item on top where items overlap);
// the delegate hears it. Batch updates (performBatchUpdates with inserted, deleted and reloaded items,
// numbered before the update for deletions and reloads, after it for insertions) animate each item from
// where it was to where the layout puts it now; counts that do not add up are logged and the view
// reloads instead.
//
//   auto layout = std::make_shared<UICollectionViewFlowLayout>();
//   layout->setItemSize({80, 80});
//   auto grid = std::make_shared<UICollectionView>(frame, layout);
//   grid->registerClassForCellWithReuseIdentifier<MyCell>("cell");
//   grid->setDataSource(this);                    // both cleared by the owner's destructor
//   grid->setDelegate(this);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UICollectionViewLayout.h"
#include "platform/uikit/UIScrollView.h"

// Declares the interfaces a collection view calls out to, the scroll position flags and the view
// itself. The data source must give item counts and a cell for each index path, while its section
// count defaults to one and its supplementary view to null. Every delegate method has a default:
// the highlight and select checks return true and the notifications do nothing. The view stores
// the counts it read and maps each on-screen index path to its cell. Views given up are kept in
// string-keyed pools, and new ones come from factories registered per reuse identifier.
class UICollectionView;

// Abstract, so an implementer must provide the item count and the cell for each index path; the
// section count and supplementary view have defaults.
class UICollectionViewDataSource {
  public:
    virtual ~UICollectionViewDataSource() = default;
    virtual int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) = 0;
    // Defaults to one section, so a single-section data source need only override the two pure
    // methods.
    virtual int numberOfSectionsInCollectionView(UICollectionView* collectionView) {
        (void)collectionView;
        return 1;
    }
    // Defaults to null, so a data source with no supplementary kinds need not override it.
    virtual std::shared_ptr<UICollectionReusableView>
    collectionViewViewForSupplementaryElementOfKindAtIndexPath(UICollectionView* collectionView,
                                                               const std::string& kind,
                                                               NSIndexPath indexPath) {
        (void)collectionView;
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
};

// As a UIScrollViewDelegate subclass it also receives the scroll view's calls, so one object can
// handle both scrolling and item events.
class UICollectionViewDelegate : public UIScrollViewDelegate {
  public:
    // Returning true by default lets every item highlight unless an override refuses.
    virtual bool collectionViewShouldHighlightItemAtIndexPath(UICollectionView* collectionView,
                                                              NSIndexPath indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    // Returning true by default lets every item be selected unless an override refuses.
    virtual bool collectionViewShouldSelectItemAtIndexPath(UICollectionView* collectionView,
                                                           NSIndexPath indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                        NSIndexPath indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual void collectionViewDidDeselectItemAtIndexPath(UICollectionView* collectionView,
                                                          NSIndexPath indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual void collectionViewWillDisplayCellForItemAtIndexPath(UICollectionView* collectionView,
                                                                 UICollectionViewCell* cell,
                                                                 NSIndexPath indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
    virtual void collectionViewDidEndDisplayingCellForItemAtIndexPath(UICollectionView* collectionView,
                                                                      UICollectionViewCell* cell,
                                                                      NSIndexPath indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
};

// Bit flags, so one vertical and one horizontal position can be combined with |: Top | Left is 1 |
// 8 = 9, and None is 0. The scroll and select methods take them as a plain unsigned so such
// combinations pass.
enum UICollectionViewScrollPosition : unsigned {
    UICollectionViewScrollPositionNone = 0,
    UICollectionViewScrollPositionTop = 1u << 0,
    UICollectionViewScrollPositionCenteredVertically = 1u << 1,
    UICollectionViewScrollPositionBottom = 1u << 2,
    UICollectionViewScrollPositionLeft = 1u << 3,
    UICollectionViewScrollPositionCenteredHorizontally = 1u << 4,
    UICollectionViewScrollPositionRight = 1u << 5,
};

// A scroll view subclass that draws its items' cells from the data source, asks layout_ where to
// place them, and reports selection to the delegate. Only the view's own fields hold the cells,
// counts and selection.
class UICollectionView : public UIScrollView {
  public:
    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>(const CGRect& frame)>;
    using ViewFactory = std::function<std::shared_ptr<UICollectionReusableView>(const CGRect& frame)>;

    UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> layout);
    ~UICollectionView() override;

    // Returns a borrowed pointer; layout_ keeps the layout alive.
    UICollectionViewLayout* collectionViewLayout() const { return layout_.get(); }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout);
    void setCollectionViewLayoutAnimated(std::shared_ptr<UICollectionViewLayout> layout, bool animated);
    UICollectionViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(UICollectionViewDataSource* d);  // not owned
    UICollectionViewDelegate* delegate() const { return collectionDelegate_; }
    void setDelegate(UICollectionViewDelegate* d);  // not owned; also the scroll view's delegate
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool a) { allowsMultipleSelection_ = a; }
    bool isPrefetchingEnabled() const { return prefetching_; }  // kept as data
    void setPrefetchingEnabled(bool p) { prefetching_ = p; }

    // Cells and supplementary views.
    void registerClassForCellWithReuseIdentifier(CellFactory factory, const std::string& reuseIdentifier);
    // Wraps Cell's frame constructor in a CellFactory, so Cell must be constructible from a const
    // CGRect&.
    template <class Cell>
    void registerClassForCellWithReuseIdentifier(const std::string& reuseIdentifier) {
        registerClassForCellWithReuseIdentifier([](const CGRect& f) { return std::make_shared<Cell>(f); },
                                                reuseIdentifier);
    }
    void registerClassForSupplementaryViewOfKindWithReuseIdentifier(ViewFactory factory,
                                                                    const std::string& kind,
                                                                    const std::string& reuseIdentifier);
    // Wraps View's frame constructor in a ViewFactory; the factory is stored under the pair of
    // kind and reuse identifier.
    template <class View>
    void registerClassForSupplementaryViewOfKindWithReuseIdentifier(const std::string& kind,
                                                                    const std::string& reuseIdentifier) {
        registerClassForSupplementaryViewOfKindWithReuseIdentifier(
            [](const CGRect& f) { return std::make_shared<View>(f); }, kind, reuseIdentifier);
    }
    // A cell given back by an item that left the screen, else a new one of the registered class.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const std::string& reuseIdentifier, NSIndexPath indexPath);
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const std::string& kind, const std::string& reuseIdentifier, NSIndexPath indexPath);

    // Data.
    void reloadData();
    // Reads the size of counts_, so it reports the counts as stored, not a fresh answer from the
    // data source.
    int numberOfSections() const { return static_cast<int>(counts_.size()); }
    int numberOfItemsInSection(int section) const;
    // The item and section edits called inside updates are gathered and applied together.
    // completion receives a flag saying whether the update finished.
    void performBatchUpdates(const std::function<void()>& updates,
                             std::function<void(bool finished)> completion);
    void insertItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    void reloadItemsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    // Section changes reload the view once their counts are checked.
    void insertSections(const std::vector<int>& sections);
    void deleteSections(const std::vector<int>& sections);
    void reloadSections(const std::vector<int>& sections);

    // Items on screen and geometry (content coordinates).
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(NSIndexPath indexPath) const;
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleItems() const;
    std::optional<NSIndexPath> indexPathForCell(const UICollectionViewCell* cell) const;
    // The item under a point: where items overlap, the one with the highest z index.
    std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point);
    // Asks for the attributes by index path; the return type is the layout's attribute handle, not
    // a copy owned by the caller.
    UICollectionViewLayoutAttributesRef layoutAttributesForItemAtIndexPath(NSIndexPath indexPath);
    UICollectionReusableView* supplementaryViewForElementKind(const std::string& kind,
                                                              NSIndexPath indexPath) const;
    void scrollToItemAtIndexPath(NSIndexPath indexPath, unsigned atScrollPosition, bool animated);

    // Selection (no delegate calls).
    std::vector<NSIndexPath> indexPathsForSelectedItems() const { return selected_; }
    // Takes an optional index path, while deselection requires a concrete one.
    void selectItemAtIndexPath(std::optional<NSIndexPath> indexPath, bool animated, unsigned scrollPosition);
    void deselectItemAtIndexPath(NSIndexPath indexPath, bool animated);

    void layoutSubviews() override;
    void setBounds(const CGRect& bounds) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  protected:
    // Scroll view hook that picks where a released drag settles, from the natural stopping point
    // and the release velocity.
    CGPoint targetOffsetForRelease(CGPoint naturalTarget, CGPoint velocity) override;

  private:
    using SupplementaryKey = std::pair<std::string, NSIndexPath>;
    // Holds the pending edits of one batch update: three item lists plus a flag and a net count
    // for section edits.
    struct Batch {
        std::vector<NSIndexPath> inserted, deleted, reloaded;
        bool sectionsChanged = false;
        int sectionDelta = 0;
    };
    void loadIfNeeded();
    void prepareLayoutIfNeeded();
    void readCounts();
    void tile();
    std::shared_ptr<UICollectionViewCell> makeCell(NSIndexPath p);
    std::shared_ptr<UICollectionReusableView> makeSupplementary(const std::string& kind, NSIndexPath p);
    // poolKey picks which vector in pool_ receives the view, so cells and supplementary views can
    // be kept in separate pools.
    void recycle(const std::shared_ptr<UICollectionReusableView>& view, const std::string& poolKey);
    void recycleAll();
    // Takes the Batch by value, so its lists stay independent of any later change to batch_.
    void applyBatch(Batch batch, std::function<void(bool)> completion);
    std::optional<NSIndexPath> itemOfTouch(UITouch* touch) const;
    void tapItem(NSIndexPath p);
    bool validIndexPath(NSIndexPath p) const;

    // Shared ownership, as in the example where the caller builds the layout with make_shared and
    // passes it in.
    std::shared_ptr<UICollectionViewLayout> layout_;
    // Raw pointer, not owned: the owner must clear it before the data source is destroyed.
    UICollectionViewDataSource* dataSource_ = nullptr;
    // Raw pointer, not owned, kept separately from the scroll view's own delegate pointer.
    UICollectionViewDelegate* collectionDelegate_ = nullptr;
    std::shared_ptr<UIView> backgroundView_;
    // By default one item at a time can be selected; the prefetching flag is only stored and
    // returned.
    bool allowsSelection_ = true, allowsMultipleSelection_ = false, prefetching_ = true;
    bool loaded_ = false;
    // One entry per section, so its size is numberOfSections.
    std::vector<int> counts_;
    // An ordered map, so iterating over it visits the on-screen cells in NSIndexPath order.
    std::map<NSIndexPath, std::shared_ptr<UICollectionViewCell>> visible_;
    // Keyed by kind and index path together, so a header and a footer at the same path do not
    // collide.
    std::map<SupplementaryKey, std::shared_ptr<UICollectionReusableView>> supplementary_;
    std::vector<std::shared_ptr<UICollectionReusableView>> leaving_;
    // Each key names a pool of views waiting to be dequeued; an empty or missing pool means a new
    // view is built from a factory.
    std::unordered_map<std::string, std::vector<std::shared_ptr<UICollectionReusableView>>> pool_;
    // One factory per reuse identifier; registering the same identifier again replaces the stored
    // factory.
    std::unordered_map<std::string, CellFactory> cellFactories_;
    // Keyed by the pair of kind and reuse identifier, so one identifier can serve different kinds
    // with different classes.
    std::map<std::pair<std::string, std::string>, ViewFactory> viewFactories_;
    // A vector rather than a set, returned by copy from indexPathsForSelectedItems.
    std::vector<NSIndexPath> selected_;
    std::optional<NSIndexPath> pressed_;
    int batchDepth_ = 0;
    Batch batch_;
    bool updating_ = false;  // an update's animations run: tiling leaves the moving cells alone
};
