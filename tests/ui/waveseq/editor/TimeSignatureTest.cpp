// The editor's time signature: 4/4 at start, the popover that a long press on a bar cell opens, its
// buttons with their limits, the ruler that follows, and the engine host's byte that the next editor
// page reads.
#include "EditorFixture.h"

namespace vx {
namespace {

using test::EditorFixture;

// Forwards to the editor and counts the calls.
struct CountingDelegate : VMXTimeSignatureViewControllerDelegate {
    // Must point at the editor before the popover calls setTimeSignature.
    VMXTimeSignatureViewControllerDelegate* editor = nullptr;
    int calls = 0;
    void setTimeSignature(VMXTimeSignatureEditViewController* p) override {
        ++calls;
        editor->setTimeSignature(p);
    }
};

// Each test gets a fresh fixture with one 24-unit step and an open editor page.
class TimeSignature : public ::testing::Test {
  protected:
    void SetUp() override {
        f.lay({{24}});  // two bar cells, 960 pt at zoom 1: the ruler's right end is empty
        f.open();
    }
    // Holds a finger on the ruler at x for 0.6 s; answers the popover, if one opened.
    VMXTimeSignatureEditViewController* pressRuler(double x) {
        UICollectionView* ruler = f.editor->scrollBarCollectionView();
        const CGPoint p = ruler->convertPointToView({x, ruler->bounds().size.height / 2}, nullptr);
        auto& host = f.page.host;
        host.inject({host.now(), UITouchPhaseBegan, 1, p.x, p.y});
        f.settle(0.6);
        host.inject({host.now(), UITouchPhaseEnded, 1, p.x, p.y});
        f.settle(0.5);
        return dynamic_cast<VMXTimeSignatureEditViewController*>(f.editor->presentedViewController());
    }
    // Taps the button's centre, then lets the UI run for 0.1 s.
    void press(UIButton* b) {
        f.page.host.tap(
            b->convertPointToView({b->bounds().size.width / 2, b->bounds().size.height / 2}, nullptr));
        f.settle(0.1);
    }
    double barWidth() {
        auto a = f.editor->scrollBarCollectionView()->layoutAttributesForItemAtIndexPath(
            NSIndexPath::indexPathForItem(0, 0));
        // Gives -1 when the ruler has no first bar cell.
        return a ? a->frame().size.width : -1;
    }

    EditorFixture f;
};

TEST_F(TimeSignature, StartsIn4Over4With480PointBars) {
    EXPECT_EQ(f.engine().waveSeqTimeSignature(), 0x41);
    EXPECT_EQ(f.editor->timeSigTop(), 4);
    // 4 beats of 24 units make 96 units per bar. At 480 pt, a bar is 5 pt per unit.
    EXPECT_EQ(f.editor->timeSigBottom(), 24);
    EXPECT_DOUBLE_EQ(barWidth(), 480);
    // 24 units fit in less than one 96-unit bar, yet the ruler still shows two cells.
    EXPECT_EQ(f.editor->scrollBarCollectionView()->numberOfItemsInSection(0), 2);
}

TEST_F(TimeSignature, ButtonsSetBeatsAndNoteValueAndTheRulerFollows) {
    VMXTimeSignatureEditViewController* pop = pressRuler(100);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->preferredContentSize(), (CGSize{125, 130}));
    EXPECT_EQ(pop->upperNumberTextField()->text(), "4");
    EXPECT_EQ(pop->lowerNumberTextField()->text(), "4");
    CountingDelegate counter;
    counter.editor = f.editor.get();
    pop->setDelegate(&counter);

    struct Case {
        const char* what;
        int upperSteps, lowerSteps;  // presses: + increments, - decrements
        const char* upper;
        const char* lower;
        int unitsPerBar;
        uint8_t byte;
    };
    // The cases run in order on one popover, each starting from the previous result. 4 - 1 = 3 and
    // 4 -> 8 give 3 x 12 = 36. 3 + 9 = 12 and 8 -> 16 give 12 x 6 = 72. Further presses stay at 12
    // and 16. 12 - 11 = 1 and 16 -> 8 -> 4 -> 2 give 1 x 48 = 48. Further presses stay at 1 and 2.
    const Case cases[] = {
        {"3/8", -1, +1, "3", "8", 36, 0x32},
        {"12/16", +9, +1, "12", "16", 72, 0xC3},
        {"12/16 pressed past both limits", +1, +1, "12", "16", 72, 0xC3},
        {"1/2", -11, -3, "1", "2", 48, 0x10},
        {"1/2 pressed below both limits", -1, -1, "1", "2", 48, 0x10},
    };
    int presses = 0;
    for (const Case& c : cases) {
        for (int i = 0; i < std::abs(c.upperSteps); ++i, ++presses)
            press(c.upperSteps > 0 ? pop->upperIncrementButton() : pop->upperDecrementButton());
        for (int i = 0; i < std::abs(c.lowerSteps); ++i, ++presses)
            press(c.lowerSteps > 0 ? pop->lowerIncrementButton() : pop->lowerDecrementButton());
        EXPECT_EQ(pop->upperNumberTextField()->text(), c.upper) << c.what;
        EXPECT_EQ(pop->lowerNumberTextField()->text(), c.lower) << c.what;
        EXPECT_EQ(f.editor->timeSigTop() * f.editor->timeSigBottom(), c.unitsPerBar) << c.what;
        EXPECT_EQ(f.engine().waveSeqTimeSignature(), c.byte) << c.what;
        // Bar width stays 5 pt per unit at every signature.
        EXPECT_DOUBLE_EQ(barWidth(), 5.0 * c.unitsPerBar) << c.what;
    }
    EXPECT_EQ(counter.calls, presses);  // every press updates the editor, also at a limit
    // 24 units in 1/2: the ruler counts floor(24 / 48) + 2 bars and the label none.
    EXPECT_EQ(f.editor->scrollBarCollectionView()->numberOfItemsInSection(0), 2);
    // 24 units in a 48-unit bar is half a bar, so the label shows a note value rather than bars.
    EXPECT_EQ(f.editor->totalDurationLabel()->text(), "1/4 (24)");
    pop->setDelegate(f.editor.get());
}

TEST_F(TimeSignature, ALongPressOffTheBarCellsOpensNothing) {
    // Two bar cells of 480 pt end at 960, so x 1000 lies past them.
    EXPECT_EQ(pressRuler(1000), nullptr);
    EXPECT_EQ(f.editor->presentedViewController(), nullptr);
}

TEST_F(TimeSignature, TheNextEditorPageKeepsIt) {
    VMXTimeSignatureEditViewController* pop = pressRuler(100);
    ASSERT_NE(pop, nullptr);
    press(pop->upperDecrementButton());
    press(pop->lowerIncrementButton());  // 3/8
    pop->dismissViewControllerAnimated(false, nullptr);
    f.settle(0.5);
    // The new page reads the signature back from the engine: 3 x 12 = 36 units, or 180 pt per bar.
    f.open();  // a new editor page
    EXPECT_EQ(f.editor->timeSigTop(), 3);
    EXPECT_EQ(f.editor->timeSigBottom(), 12);
    EXPECT_DOUBLE_EQ(barWidth(), 180);
    // A new engine (the app started again) begins in 4/4.
    EditorFixture fresh;
    EXPECT_EQ(fresh.engine().waveSeqTimeSignature(), 0x41);
}

class TimeSignatureScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(TimeSignatureScreens, ThePopoverOverTheRuler) {
    EditorFixture f(DeviceProfile::fromSetting(GetParam()));
    f.lay({{48, 0}, {24, 8, 80, 120}, {36, 0, 60, 200}});
    f.open();
    UICollectionView* ruler = f.editor->scrollBarCollectionView();
    const CGPoint p = ruler->convertPointToView({60, ruler->bounds().size.height / 2}, nullptr);
    f.page.host.inject({f.page.host.now(), UITouchPhaseBegan, 1, p.x, p.y});
    f.settle(0.6);
    f.page.host.inject({f.page.host.now(), UITouchPhaseEnded, 1, p.x, p.y});
    f.settle(0.5);
    auto* pop = dynamic_cast<VMXTimeSignatureEditViewController*>(f.editor->presentedViewController());
    ASSERT_NE(pop, nullptr);
    // The buttons are called directly instead of tapped, so nothing depends on where the popover
    // appears on each profile.
    pop->buttonPushed(pop->upperDecrementButton());
    pop->buttonPushed(pop->lowerIncrementButton());  // 3/8
    f.settle(0.2);
    // 48 + 24 + 36 = 108 units at 36 per bar of 3/8 makes 3 bars.
    EXPECT_EQ(f.editor->totalDurationLabel()->text(), "3 bars (108)");
    EXPECT_TRUE(test::writeScreen(f.page.host, "time-signature-popover"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, TimeSignatureScreens, ::testing::Values("tablet", "phone"));

TEST(TimeSignatureTicks, UnitsPerBeatOfEachNoteValue) {
    struct Case {
        int lower, units;
    };
    // Indices 0..3 give 48, 24, 12 and 6, halving with each step. Index 1 gives 24, the value 4/4
    // shows as timeSigBottom. Both 4 and -1, outside 0..3, give 24.
    for (const Case c : {Case{0, 48}, Case{1, 24}, Case{2, 12}, Case{3, 6}, Case{4, 24}, Case{-1, 24}})
        EXPECT_EQ(VMXWaveSeqEditViewController::convertTimeSigToTicks(c.lower), c.units) << c.lower;
}

}  // namespace
}  // namespace vx
