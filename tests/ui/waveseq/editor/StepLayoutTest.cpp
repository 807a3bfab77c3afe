// The step strip's layout with steps of given widths and crossfade offsets: each step starts where the
// previous one ends, pulled back by its offset; the footer follows the last step; a step of the invalid
// size takes no room; deleted and inserted steps get their own looks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/waveseq/editor/VMXWaveSeqCollectionViewLayout.h"

namespace vx {
namespace {

struct Step {
    double width, offset;
};

// Serves as both data source and layout delegate. A negative step width stands for the layout's
// invalid size, and every crossfade check is recorded in `checked`.
class Strip : public UICollectionViewDataSource, public VMXWaveSeqCollectionViewLayoutDelegate {
  public:
    explicit Strip(std::vector<Step> steps) : steps(std::move(steps)) {
        layout = std::make_shared<VMXWaveSeqCollectionViewLayout>();
        layout->setDelegate(this);
        // A 600 x 200 view with this layout; it is added to the host's window and laid out at
        // once, so positions can be read right after construction.
        view = std::make_shared<UICollectionView>(CGRectMake(0, 0, 600, 200), layout);
        view->registerClassForCellWithReuseIdentifier<UICollectionViewCell>("cell");
        view->setDataSource(this);
        host.window()->addSubview(view);
        host.window()->layoutIfNeeded();
    }
    // The window still holds the view after this object is gone, so the data source and delegate
    // pointers to it are cleared first.
    ~Strip() override {
        view->setDataSource(nullptr);
        layout->setDelegate(nullptr);
    }

    int collectionViewNumberOfItemsInSection(UICollectionView*, int) override { return int(steps.size()); }
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView* v,
                                                                               NSIndexPath p) override {
        return v->dequeueReusableCellWithReuseIdentifier("cell", p);
    }
    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView*, UICollectionViewLayout*,
                                                      NSIndexPath p) override {
        const double w = steps[size_t(p.item())].width;
        // A negative width in the test data asks for the layout's invalid size instead of a real
        // frame.
        return w < 0 ? layout->invalidSize() : CGSize{w, 200};
    }
    CGSize collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView*, UICollectionViewLayout*,
                                                               int) override {
        // The footer is always 60 pt wide, which is the + 60 in the content-width checks.
        return {60, 200};
    }
    double collectionViewLayoutCrossfadeOffsetForItemAtIndexPath(UICollectionView*, UICollectionViewLayout*,
                                                                 NSIndexPath p) override {
        return steps[size_t(p.item())].offset;
    }
    void collectionViewLayoutCheckCrossfade(UICollectionView*, UICollectionViewLayout*,
                                            NSIndexPath p) override {
        // Appended in the order the layout calls it, so tests can check both coverage and order.
        checked.push_back(p.item());
    }
    CGPoint collectionViewLayoutGetContentOffsetIfNeeded(UICollectionView*, UICollectionViewLayout*,
                                                         CGPoint) override {
        // Answers (12, 0) whatever offset is proposed, so any other result would show that the
        // layout ignored the delegate.
        return {12, 0};
    }

    // Left edge of an item's frame. This dereferences the attributes, so the item must have a
    // valid size.
    double x(int item) {
        return layout->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0))
            ->frame()
            .origin.x;
    }
    double footerX() {
        return layout
            ->layoutAttributesForSupplementaryViewOfKind(UICollectionElementKindSectionFooter,
                                                         NSIndexPath::indexPathForItem(0, 0))
            ->frame()
            .origin.x;
    }

    HeadlessHost host;
    std::vector<Step> steps;
    std::vector<int> checked;
    std::shared_ptr<VMXWaveSeqCollectionViewLayout> layout;
    std::shared_ptr<UICollectionView> view;
};

// Each step starts where the previous one ends, less its own offset: 0, then 100 - 20 = 80, then
// 80 + 120 - 10 = 190. The footer follows at 190 + 80 = 270, and the content is 330 wide.
TEST(StepLayout, StepsOverlapByTheirOffsetsAndTheFooterFollows) {
    Strip s({{100, 0}, {120, 20}, {80, 10}});
    EXPECT_DOUBLE_EQ(s.x(0), 0);
    EXPECT_DOUBLE_EQ(s.x(1), 80);
    EXPECT_DOUBLE_EQ(s.x(2), 190);
    EXPECT_DOUBLE_EQ(s.footerX(), 270);
    EXPECT_DOUBLE_EQ(s.layout->collectionViewContentSize().width, 270 + 60);
    EXPECT_EQ(s.layout->numberOfCells(), 3);
}

TEST(StepLayout, ARectangleOverSomeStepsStillFindsTheFooterAfterTheLast) {
    Strip s({{100, 0}, {120, 20}, {80, 10}});
    s.checked.clear();
    // The rectangle spans 250..350, which leaves out steps 0 and 1.
    const auto found = s.layout->layoutAttributesForElementsInRect(CGRectMake(250, 0, 100, 200));
    ASSERT_EQ(found.size(), 2u);  // step 2 (190..270) and the footer (270..330)
    EXPECT_EQ(found[0]->indexPath().item(), 2);
    // zIndex counts down from the step count: with three steps, item 0 gets 3 and item 2 gets 1.
    EXPECT_EQ(found[0]->zIndex(), 1);  // earlier steps lie above later ones
    EXPECT_EQ(found[1]->representedElementKind(), UICollectionElementKindSectionFooter);
    EXPECT_DOUBLE_EQ(found[1]->frame().origin.x, 270);
    // Even a query that returns only step 2 checks the crossfades of all three steps.
    EXPECT_EQ(s.checked, (std::vector<int>{0, 1, 2}));  // every step's crossfade checked, in order
    const auto all = s.layout->layoutAttributesForElementsInRect(CGRectMake(0, 0, 600, 200));
    // Three steps plus the footer.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->zIndex(), 3);
}

// Step 1 has no attributes and no width. Step 2 then starts at 100 - 10 = 90, and the footer at 90
// + 80 = 170; two steps and the footer make 3 elements.
TEST(StepLayout, AStepOfTheInvalidSizeTakesNoRoom) {
    Strip s({{100, 0}, {-1, 0}, {80, 10}});
    EXPECT_EQ(s.layout->layoutAttributesForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)), nullptr);
    EXPECT_DOUBLE_EQ(s.x(2), 90);
    EXPECT_DOUBLE_EQ(s.footerX(), 170);
    EXPECT_EQ(s.layout->layoutAttributesForElementsInRect(CGRectMake(0, 0, 600, 200)).size(), 3u);
}

// With no steps, the content is only the 60-pt footer.
TEST(StepLayout, NoStepsLeaveTheFooterAtTheStart) {
    Strip s({});
    EXPECT_DOUBLE_EQ(s.footerX(), 0);
    EXPECT_DOUBLE_EQ(s.layout->collectionViewContentSize().width, 60);
}

TEST(StepLayout, TheDelegateDecidesTheRestingOffset) {
    Strip s({{100, 0}});
    EXPECT_EQ(s.layout->targetContentOffsetForProposedContentOffset({300, 0}), (CGPoint{12, 0}));
}

// Only the items named in the update list get special attributes. The deleted item 1 ends
// transparent with its x scale near 0 and its y scale kept. The inserted item 2 starts transparent
// at its final x of 190.
TEST(StepLayout, DeletedStepsShrinkAndInsertedOnesFadeIn) {
    Strip s({{100, 0}, {120, 20}, {80, 10}});
    s.layout->prepareForCollectionViewUpdates(
        {UICollectionViewUpdateItem(NSIndexPath::indexPathForItem(1, 0), std::nullopt,
                                    UICollectionUpdateActionDelete),
         UICollectionViewUpdateItem(std::nullopt, NSIndexPath::indexPathForItem(2, 0),
                                    UICollectionUpdateActionInsert)});
    auto gone =
        s.layout->finalLayoutAttributesForDisappearingItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0));
    ASSERT_TRUE(gone);
    EXPECT_DOUBLE_EQ(gone->alpha(), 0);
    EXPECT_LT(gone->transform().a, 0.01);  // its width scaled to (nearly) nothing
    EXPECT_DOUBLE_EQ(gone->transform().d, 1);
    auto coming =
        s.layout->initialLayoutAttributesForAppearingItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0));
    ASSERT_TRUE(coming);
    EXPECT_DOUBLE_EQ(coming->alpha(), 0);
    EXPECT_DOUBLE_EQ(coming->frame().origin.x, 190);  // where it lands
    // Other items keep the standard looks.
    EXPECT_EQ(
        s.layout->finalLayoutAttributesForDisappearingItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)),
        nullptr);
    // Finalizing empties both update lists, so the next batch starts clean.
    s.layout->finalizeCollectionViewUpdates();
    EXPECT_TRUE(s.layout->deleteArr().empty());
    EXPECT_TRUE(s.layout->insertArr().empty());
}

}  // namespace
}  // namespace vx
