// The step menu with real touches: a 0.5 s hold on a step's body opens INSERT, DUPLICATE and DELETE in a
// 150 x 140 popover pointing at the step; a row carries its operation out on the engine and closes the
// menu; closing it without a choice brings every step back to its resting look.
#include "EditorFixture.h"

namespace vx {
namespace {

using test::EditorFixture;
using test::StepSpec;

// Holds a finger on step s's body for 0.6 s and lifts it; answers the menu that opened.
VMXTableViewController* holdStep(EditorFixture& f, int s) {
    VMXWaveSeqStepControl* c = f.control(s);
    const CGRect shape = c->shapeLayerRect();
    const CGPoint body =
        c->convertPointToView({c->prevCrossOffset() + 12, shape.origin.y + shape.size.height * 0.6}, nullptr);
    auto& host = f.page.host;
    host.inject({host.now(), UITouchPhaseBegan, 1, body.x, body.y});
    f.settle(0.6);
    host.inject({host.now(), UITouchPhaseEnded, 1, body.x, body.y});
    f.settle(0.5);
    return dynamic_cast<VMXTableViewController*>(f.editor->presentedViewController());
}

void pickRow(EditorFixture& f, VMXTableViewController* menu, int row) {
    UITableView* table = menu->tableView();
    const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    f.page.host.tap(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    f.settle(1);
}

TEST(WaveSeqStepMenuTouches, AHeldStepOpensTheMenuAtTheStep) {
    EditorFixture f;
    f.lay({{48, 0}, {48, 8}, {48, 0}});
    f.open();
    VMXTableViewController* menu = holdStep(f, 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, f.editor->tableVC().get());
    EXPECT_EQ(menu->tag(), 1);
    EXPECT_EQ(menu->value(), -1);
    EXPECT_FALSE(menu->hasHeaderView());
    EXPECT_EQ(menu->preferredContentSize(), (CGSize{150, 140}));
    ASSERT_EQ(menu->tableView()->numberOfRowsInSection(0), 3);
    const char* titles[] = {"INSERT", "DUPLICATE", "DELETE"};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(menu->tableView()
                      ->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))
                      ->textLabel()
                      ->text(),
                  titles[row]);
    UIPopoverPresentationController* pop = menu->popoverPresentationController();
    VMXWaveSeqStepControl* held = f.control(1);
    EXPECT_EQ(pop->sourceView(), held->superview()->superview());  // the step's cell
    const CGRect shape = held->shapeLayerRect();
    EXPECT_EQ(pop->sourceRect(), CGRectMake(shape.origin.x - held->prevCrossOffset() / 2, shape.origin.y,
                                            shape.size.width - held->crossOffset(), shape.size.height));
    // The held step keeps its touched look; the others rest.
    EXPECT_DOUBLE_EQ(held->currentCellAlpha(), 1);
    EXPECT_DOUBLE_EQ(f.control(0)->currentCellAlpha(), f.control(0)->defaultCellAlpha());

    pickRow(f, menu, 1);  // DUPLICATE
    EXPECT_EQ(f.engine().GetStepCount(0, 0), 4);
    EXPECT_EQ(f.step(2, StepParamId::Crossfade), 8);
    EXPECT_EQ(f.editor->presentedViewController(), nullptr);  // the menu closed
    EXPECT_DOUBLE_EQ(f.control(1)->currentCellAlpha(), f.control(1)->defaultCellAlpha());
    EXPECT_EQ(f.editor->totalDurationLabel()->text(), "2 bars (192)");
}

TEST(WaveSeqStepMenuTouches, ClosingTheMenuWithoutAChoiceChangesNothing) {
    EditorFixture f;
    f.lay({{48}, {48}});
    f.open();
    VMXTableViewController* menu = holdStep(f, 0);
    ASSERT_NE(menu, nullptr);
    f.page.host.tap({f.page.host.window()->bounds().size.width - 20, 20});  // outside the popover
    f.settle(0.5);
    EXPECT_EQ(f.editor->presentedViewController(), nullptr);
    EXPECT_EQ(f.engine().GetStepCount(0, 0), 2);
    EXPECT_DOUBLE_EQ(f.control(0)->currentCellAlpha(), f.control(0)->defaultCellAlpha());
}

TEST(WaveSeqStepMenuTouches, AMenuLeftOpenWhenThePageGoesCallsNobody) {
    EditorFixture f;
    f.lay({{48}, {48}});
    f.open();
    std::shared_ptr<VMXTableViewController> menu = f.editor->tableVC();
    ASSERT_NE(holdStep(f, 0), nullptr);
    menu = f.editor->tableVC();
    std::weak_ptr<VMXWaveSeqEditViewController> weak = f.editor;
    f.page.host.window()->setRootViewController(nullptr);
    f.editor.reset();
    f.settle(0.5);
    EXPECT_TRUE(weak.expired());
    menu->setValue(2);
    if (auto* d = menu->delegate()) d->vmxTableViewControllerValueSelected(menu.get());  // nobody is left
    EXPECT_EQ(menu->delegate(), nullptr);
    EXPECT_EQ(f.engine().GetStepCount(0, 0), 2);
}

class StepMenuScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(StepMenuScreens, TheMenuOverAHeldStep) {
    EditorFixture f(DeviceProfile::fromSetting(GetParam()));
    f.lay({{48, 0, 99, 32}, {24, 12, 70, 120}, {36, 16, 85, 200}, {24, 0, 50, 300}});
    f.open();
    ASSERT_NE(holdStep(f, 1), nullptr);
    EXPECT_TRUE(test::writeScreen(f.page.host, "step-menu-popover"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, StepMenuScreens, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
