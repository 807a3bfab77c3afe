/*
 * Checks UICollectionView against a flow layout and a custom overlapping layout, with no screen,
 * through HeadlessHost. GridFixture builds a view with Tile cells and a footer, and uses one Items
 * object as both data source and delegate. Items tags each cell it sees for the first time, so its
 * count measures cell creation, and it records delegate selections. Tests read frames from layout
 * attributes, scroll and tap through the host, and drive batch-update animations by advancing the
 * host's clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"

namespace {

// Points at or beyond deadFrom along x return nullptr, so the hit test passes over this cell to
// whatever lies beneath; the default 1e9 keeps the whole frame live.
class Tile : public UICollectionViewCell {
  public:
    explicit Tile(const CGRect& frame) : UICollectionViewCell(frame) {
        setBackgroundColor(UIColor::whiteColor());
    }
    // A cell may give up touches in part of its frame (a shape narrower than its box).
    double deadFrom = 1e9;
    UIView* hitTest(CGPoint p, UIEvent* e) override {
        if (p.x >= deadFrom) return nullptr;
        return UICollectionViewCell::hitTest(p, e);
    }
};

// count is read every time the view asks, so a test can change it before an update to control what
// the view finds afterwards.
class Items : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
  public:
    int count;
    int made = 0;
    std::vector<NSIndexPath> selected;
    explicit Items(int n) : count(n) {}
    int collectionViewNumberOfItemsInSection(UICollectionView*, int) override { return count; }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView* cv,
                                                                               NSIndexPath p) override {
        auto cell = cv->dequeueReusableCellWithReuseIdentifier("tile", p);
        // A tag of 0 marks a cell not seen before. Reused cells keep their tag, so made counts
        // distinct cells created, not calls.
        if (cell->tag() == 0) {
            ++made;
            cell->setTag(made);
        }
        return cell;
    }
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
        UICollectionView* cv, const std::string& kind, NSIndexPath p) override {
        // The kind is forwarded as given, and "Footer" must match the identifier registered in
        // GridFixture, or there is nothing to dequeue.
        return cv->dequeueReusableSupplementaryViewOfKind(kind, "Footer", p);
    }
    // Only delegate calls are recorded, so selection made in code never shows up here.
    void collectionViewDidSelectItemAtIndexPath(UICollectionView*, NSIndexPath p) override {
        selected.push_back(p);
    }
};

// Owns the host, the data and the view. The window's subview list keeps the view alive alongside
// this fixture.
struct GridFixture {
    HeadlessHost host;
    Items items;
    std::shared_ptr<UICollectionView> view;
    // items is built in the initializer list, before the body hands out its address. The closing
    // layoutIfNeeded means frames and visible cells are ready when the test body starts.
    GridFixture(int count, std::shared_ptr<UICollectionViewLayout> layout, CGRect frame) : items(count) {
        view = std::make_shared<UICollectionView>(frame, std::move(layout));
        view->registerClassForCellWithReuseIdentifier<Tile>("tile");
        view->registerClassForSupplementaryViewOfKindWithReuseIdentifier<UICollectionReusableView>(
            UICollectionElementKindSectionFooter, "Footer");
        view->setDataSource(&items);
        view->setDelegate(&items);
        host.window()->addSubview(view);
        host.window()->layoutIfNeeded();
    }
    // Members are destroyed after this body in reverse order: view, then items, then host. The
    // window still holds the view after items is gone, so the raw data source and delegate
    // pointers are cleared first.
    ~GridFixture() {
        view->setDataSource(nullptr);
        view->setDelegate(nullptr);
    }
    // Reads the layout's frame for an item in section 0, whether or not a cell for it is on
    // screen.
    CGRect frameOf(int item) {
        return view->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0))->frame();
    }
};

// The same spacing goes between lines and between items. In horizontal scrolling a line is a
// column.
std::shared_ptr<UICollectionViewFlowLayout> flow(CGSize item, double spacing,
                                                 UICollectionViewScrollDirection d) {
    auto l = std::make_shared<UICollectionViewFlowLayout>();
    l->setItemSize(item);
    l->setMinimumLineSpacing(spacing);
    l->setMinimumInteritemSpacing(spacing);
    l->setScrollDirection(d);
    return l;
}

// A column holds 3 items, since 3 * 50 + 2 * 5 = 160 <= 170, and the spare 10 points are spread
// between them. 20 items take 7 columns, 1010 points wide. Columns start at 0, 145, 290, 435 and
// 580, so five of them reach into the 600-point width: 15 cells.
TEST(CollectionView, HorizontalFlowFillsColumnsTopToBottom) {
    GridFixture f(20, flow({140, 50}, 5, UICollectionViewScrollDirectionHorizontal),
                  CGRectMake(10, 10, 600, 170));
    // Three items of 50 fit a 170-point column; the fourth starts the next column one spacing to the right.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.frameOf(i).origin.x, 0) << i;
    EXPECT_EQ(f.frameOf(0).origin.y, 0);
    EXPECT_GT(f.frameOf(1).origin.y, f.frameOf(0).origin.y + 50);
    EXPECT_EQ(CGRectGetMaxY(f.frameOf(2)), 170);
    EXPECT_EQ(f.frameOf(3), CGRectMake(145, 0, 140, 50));
    EXPECT_EQ(f.view->contentSize(), (CGSize{7 * 140 + 6 * 5, 170}));  // seven columns
    // Only the columns in view have cells.
    EXPECT_EQ(f.view->visibleCells().size(), 15u);
}

// Four tiles need 4 * 80 + 3 * 2 = 326 <= 328 and five would need 408. The 2 spare points widen
// the gaps, so the first tile starts at 0, the fourth ends at 328 and the second starts at 82 or
// later. Rows step 82. 96 items make 24 rows, 1966 tall.
TEST(CollectionView, GridOf80PointTilesIn328PointsMakesRowsOfFour) {
    GridFixture f(96, flow({80, 80}, 2, UICollectionViewScrollDirectionVertical), CGRectMake(0, 0, 328, 400));
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 4; ++col) {
            const CGRect r = f.frameOf(row * 4 + col);
            EXPECT_EQ(r.size, (CGSize{80, 80}));
            EXPECT_EQ(r.origin.y, row * 82.0) << row;
        }
    EXPECT_EQ(f.frameOf(0).origin.x, 0);
    EXPECT_EQ(CGRectGetMaxX(f.frameOf(3)), 328);
    EXPECT_GE(f.frameOf(1).origin.x, 82);
    EXPECT_EQ(f.view->contentSize(), (CGSize{328, 24 * 80 + 23 * 2}));
}

// Rows start every 82 points, so at offset 0 rows 0 to 4 meet the 400-point height: 20 cells. A
// part-scrolled view can show six rows, 24 cells, hence the allowance of 4. The scroll stays well
// inside the 10248-point content height of 125 rows.
TEST(CollectionView, ScrollingAGridReusesCellsAndATapSelectsOnce) {
    GridFixture f(500, flow({80, 80}, 2, UICollectionViewScrollDirectionVertical),
                  CGRectMake(0, 0, 328, 400));
    const size_t onScreen = f.view->visibleCells().size();
    for (double y = 0; y < 5000; y += 13) {
        f.view->setContentOffset({0, y});
        f.host.window()->layoutIfNeeded();
    }
    EXPECT_LE(f.items.made, static_cast<int>(onScreen) + 4);
    f.view->setContentOffset({0, 0});
    f.host.window()->layoutIfNeeded();
    // x 120 lies in the second column (about 82.7 to 162.7) and y 100 in row 1 (82 to 162), so the
    // item is 1 * 4 + 1 = 5.
    f.host.tap({120, 100});  // item 5: second row, second column
    EXPECT_EQ(f.items.selected, (std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(5, 0)}));
    EXPECT_TRUE(f.view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(5, 0))->isSelected());
    // Item 300 is in row 75, y 6150, with its middle at 6190; centring it in a 400-point view
    // gives an offset of 5990, which is what the check below works out.
    f.view->selectItemAtIndexPath(NSIndexPath::indexPathForItem(300, 0), false,
                                  UICollectionViewScrollPositionCenteredVertically);
    EXPECT_NEAR(f.view->contentOffset().y + 200, CGRectGetMidY(f.frameOf(300)), 0.5);
    EXPECT_EQ(f.view->indexPathsForSelectedItems(),
              (std::vector<NSIndexPath>{NSIndexPath::indexPathForItem(300, 0)}));
    EXPECT_EQ(f.items.selected.size(), 1u);  // selecting in code tells nobody
}

// Items 100 wide, each overlapping the one before by 30 points, earlier ones on top, a footer after the
// last; deleted items shrink to nothing across and inserted ones fade in (the defaults, changed).
class OverlapLayout : public UICollectionViewLayout {
  public:
    // Holds the update items from the latest batch, and how many batches were finished.
    std::vector<UICollectionViewUpdateItem> updates;
    int finalized = 0;
    // Asks the view every time, so after an update the layout sees the new count without caching
    // it.
    int count() const { return collectionView()->numberOfItemsInSection(0); }
    // Item i spans i*70 to i*70+100, overlapping the next one across 30 points, e.g. item 0 and
    // item 1 both cover 70 to 100.
    CGRect rect(int i) const { return CGRectMake(i * 70.0, 0, 100, 80); }
    // The last item ends at count*70+30, and the 60-point footer follows it.
    CGSize collectionViewContentSize() override { return {count() * 70.0 + 30 + 60, 80}; }
    UICollectionViewLayoutAttributesRef layoutAttributesForItemAtIndexPath(NSIndexPath p) override {
        auto a = UICollectionViewLayoutAttributes::layoutAttributesForCellWithIndexPath(p);
        a->setFrame(rect(p.item()));
        // 5 items give z indices 5 down to 1, so each item sits above the one after it.
        a->setZIndex(count() - p.item());
        return a;
    }
    UICollectionViewLayoutAttributesRef layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                                   NSIndexPath p) override {
        auto a = UICollectionViewLayoutAttributes::layoutAttributesForSupplementaryViewOfKind(kind, p);
        a->setFrame(CGRectMake(count() * 70.0 + 30, 0, 60, 80));
        return a;
    }
    std::vector<UICollectionViewLayoutAttributesRef> layoutAttributesForElementsInRect(
        const CGRect& r) override {
        std::vector<UICollectionViewLayoutAttributesRef> out;
        for (int i = 0; i < count(); ++i)
            if (CGRectIntersectsRect(rect(i), r))
                out.push_back(layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(i, 0)));
        // The footer is built and tested for every rect, so it appears whenever its frame meets
        // the asked-for area, not only at the end of the content.
        auto footer =
            layoutAttributesForSupplementaryViewOfKind(UICollectionElementKindSectionFooter, NSIndexPath());
        if (CGRectIntersectsRect(footer->frame(), r)) out.push_back(footer);
        return out;
    }
    void prepareForCollectionViewUpdates(const std::vector<UICollectionViewUpdateItem>& items) override {
        updates = items;
    }
    void finalizeCollectionViewUpdates() override { ++finalized; }
    UICollectionViewLayoutAttributesRef finalLayoutAttributesForDisappearingItemAtIndexPath(
        NSIndexPath p) override {
        // The base attributes may be null, which is passed on unchanged; otherwise the width
        // scales to 0 while the height stays.
        auto a = UICollectionViewLayout::finalLayoutAttributesForDisappearingItemAtIndexPath(p);
        if (!a) return nullptr;
        a->setTransform(CGAffineTransformMakeScale(0, 1));
        return a;
    }
};

// x 85 lies in item 0 (0 to 100) and item 1 (70 to 170). Item 0's z index of 5 beats item 1's 4,
// both for the geometric lookup and for the tap. With deadFrom at 70, item 0's hitTest returns
// nullptr at 85, so the tap reaches item 1. The footer starts at 5 * 70 + 30 = 380.
TEST(CollectionView, OverlappingCellsTakeTouchesByZIndexUnlessTheTopOneGivesThemUp) {
    GridFixture f(5, std::make_shared<OverlapLayout>(), CGRectMake(0, 0, 600, 80));
    EXPECT_EQ(f.view->indexPathForItemAtPoint({85, 40}), NSIndexPath::indexPathForItem(0, 0));
    f.host.tap({85, 40});
    EXPECT_EQ(f.items.selected.back(), NSIndexPath::indexPathForItem(0, 0));
    // Once item 0 gives up the part that overlaps item 1, a touch there reaches item 1 beneath.
    static_cast<Tile*>(f.view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)).get())->deadFrom =
        70;
    f.host.tap({85, 40});
    EXPECT_EQ(f.items.selected.back(), NSIndexPath::indexPathForItem(1, 0));
    // The footer follows the last item.
    UICollectionReusableView* footer =
        f.view->supplementaryViewForElementKind(UICollectionElementKindSectionFooter, NSIndexPath());
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->frame().origin.x, 5 * 70 + 30);
}

TEST(CollectionView, BatchUpdateAnimatesEachItemFromWhereItWasToWhereItGoes) {
    auto layout = std::make_shared<OverlapLayout>();
    GridFixture f(5, layout, CGRectMake(0, 0, 600, 80));
    const auto two = f.view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
    const auto one = f.view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0));
    bool done = false;
    // One delete and one insert leave 5 - 1 + 1 = 5, so the data agrees with the update and it is
    // animated rather than reloaded.
    f.items.count = 5;  // one out, one in
    f.view->performBatchUpdates(
        [&] {
            f.view->deleteItemsAtIndexPaths({NSIndexPath::indexPathForItem(1, 0)});
            f.view->insertItemsAtIndexPaths({NSIndexPath::indexPathForItem(4, 0)});
        },
        [&](bool finished) { done = finished; });
    // The layout gets both changes in one prepare call, the delete first, with before-index for
    // the delete and after-index for the insert.
    ASSERT_EQ(layout->updates.size(), 2u);
    EXPECT_EQ(layout->updates[0].updateAction(), UICollectionUpdateActionDelete);
    EXPECT_EQ(layout->updates[0].indexPathBeforeUpdate(), NSIndexPath::indexPathForItem(1, 0));
    EXPECT_EQ(layout->updates[1].updateAction(), UICollectionUpdateActionInsert);
    EXPECT_EQ(layout->updates[1].indexPathAfterUpdate(), NSIndexPath::indexPathForItem(4, 0));
    EXPECT_EQ(layout->finalized, 1);
    // Old item 2 is item 1 now and slides left; the deleted one narrows and fades; the new one fades in.
    EXPECT_EQ(f.view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)), two);
    const auto added = f.view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(4, 0));
    ASSERT_NE(added, nullptr);
    // Midway, old item 2 is sliding from x 140 toward rect(1) at 70, the deleted cell is
    // part-narrowed and part-faded, and the new cell is still fading in.
    f.host.advance(0.15);
    EXPECT_GT(two->presentationFrame().origin.x, 70);
    EXPECT_LT(two->presentationFrame().origin.x, 140);
    const LayerProps going = one->layer()->presentation();
    EXPECT_LT(going.transform.a, 1);
    EXPECT_GT(going.transform.a, 0);
    EXPECT_LT(going.opacity, 1);
    EXPECT_LT(added->layer()->presentation().opacity, 1);
    // By 0.45 s in all, the completion has run with true, the deleted cell has left the view, and
    // the moved and added cells rest at their final frame and opacity.
    f.host.advance(0.3);
    EXPECT_TRUE(done);
    EXPECT_FALSE(one->superview());
    EXPECT_EQ(two->frame(), layout->rect(1));
    EXPECT_EQ(added->alpha(), 1);
}

// The view held 5 items and one insert claims 6, but the data now says 8, so the update cannot be
// applied. The view reloads instead, logs a line containing "reloading", and calls the completion
// with false. finished starts as true, so a completion that never runs also fails the check. At 50
// points, 6 fit a row (310 <= 328), so 8 items need two rows, all within 400 points.
TEST(CollectionView, BatchUpdateThatDoesNotAddUpReloads) {
    GridFixture f(5, flow({50, 50}, 2, UICollectionViewScrollDirectionVertical), CGRectMake(0, 0, 328, 400));
    f.items.count = 8;
    bool finished = true;
    testing::internal::CaptureStderr();
    f.view->performBatchUpdates(
        [&] { f.view->insertItemsAtIndexPaths({NSIndexPath::indexPathForItem(0, 0)}); },
        [&](bool done) { finished = done; });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("reloading"), std::string::npos);
    EXPECT_FALSE(finished);
    EXPECT_EQ(f.view->numberOfItemsInSection(0), 8);
    f.host.window()->layoutIfNeeded();
    EXPECT_EQ(f.view->visibleCells().size(), 8u);
}

}  // namespace
