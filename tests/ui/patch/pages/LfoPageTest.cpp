// The LFO page on the real engine inside the patch page container: the shape byte it writes, the LFO tabs
// that retarget every control, the "MOD SRC" list, the notifications that redraw it and its pictures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/HostNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/EnvLfoPageStage.h"
#include "ui/patch/pages/VMXLfoViewController.h"

namespace vx {
namespace lfo_page_test {

namespace O = OscParamId;
using env_lfo_stage::Stage;

// LFO page inside the patch page container. lfo() yields null if the container's main page is not
// an LFO page.
struct LfoStage : Stage {
    explicit LfoStage(const DeviceProfile& profile = DeviceProfile::tablet())
        : Stage(WaveCompositContentTypeLfo, profile) {}
    VMXLfoViewController* lfo() const {
        return dynamic_cast<VMXLfoViewController*>(container->mainViewController());
    }
    // The values written (index, value) while `action` runs.
    template <class Action>
    std::vector<std::pair<int, int>> writtenBy(Action action) {
        // Each entry pairs the notified index with the value read back from the engine while the
        // notification is delivered. The observer token is held until return, so the writes
        // counted are the ones made during action.
        std::vector<std::pair<int, int>> writes;
        auto token = NotificationCenter::defaultCenter().addObserver(
            VMXPartOscParameterDidChange, nullptr, [&](const Notification& n) {
                writes.push_back({n.userInfo.getInt(VMXModifiedIndex, -1), s_param(n)});
            });
        action();
        return writes;
    }
    // Reads the notified parameter of the notified oscillator in the current part. A missing
    // oscillator falls back to 0 and a missing index to -1.
    int s_param(const Notification& n) const {
        return param(n.userInfo.getInt(VMXModifiedIndex, -1), n.userInfo.getInt(VMXModifiedOsc, 0));
    }
    // Goes through a real tap, not the delegate. The row is scrolled to the middle without
    // animation, and after 0.3 s the centre of its rect, converted to window coordinates, is
    // tapped. The last 0.5 s lets the list handle the pick.
    void pickRow(VMXTableViewController* list, int row) {
        UITableView* table = list->tableView();
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionMiddle,
                                      false);
        settle(0.3);
        const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        page.host.tap(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        settle(0.5);
    }
};

// Bit 7 of the shape byte is the sync flag. A shape touch keeps that bit of the stored byte and
// puts the shape number below it. For example, 0x83 with TRI (0) touched gives 0x80, and 0x04 with
// shape 1 touched gives 0x01.
TEST(LfoPage, AShapeTouchWritesTheShapeWithTheSyncBit) {
    const struct {
        int stored;  // the shape byte before
        int shape;   // touched
        int written;
    } cases[] = {
        {0x80, 2, 0x82},  // SAW with sync on
        {0x00, 2, 0x02},  // SAW with sync off
        {0x83, 0, 0x80},  // TRI keeps the sync bit
        {0x04, 1, 0x01},
    };
    for (const auto& c : cases) {
        // A fresh stage for each case, so no lit state from the previous case carries over.
        LfoStage s;
        s.set(O::Lfo1Shape, c.stored);
        VMXLfoViewController* lfo = s.lfo();
        s.tap(lfo->shapeButton(c.shape));
        EXPECT_EQ(s.param(O::Lfo1Shape), c.written) << c.stored << " " << c.shape;
        for (int shape = 0; shape < 5; ++shape) EXPECT_EQ(lfo->shapeButton(shape)->isOn(), shape == c.shape);
        // The sync switch mirrors bit 7 of the byte just written.
        EXPECT_EQ(lfo->syncEnableButton()->isOn(), (c.written & 0x80) != 0);
    }
}

TEST(LfoPage, TheLitShapeStaysLitAndAnUnchangedByteIsNotWrittenAgain) {
    LfoStage s;
    for (int stored : {0x01, 0x81}) {
        s.set(O::Lfo1Shape, stored);
        // Shape 1 is SQUARE, so both 0x01 and 0x81 already hold it. The touch would produce the
        // same byte, so no notification may be posted.
        const auto writes = s.writtenBy([&] { s.tap(s.lfo()->squareButton()); });
        EXPECT_TRUE(writes.empty()) << stored;  // 0..255: the stored byte is no change
        EXPECT_TRUE(s.lfo()->squareButton()->isOn());
        EXPECT_EQ(s.param(O::Lfo1Shape), stored);
    }
}

// The switch flips bit 7 alone. 3 becomes 0x83 and goes back to 3, RAMP stays lit throughout, and
// the label names the state.
TEST(LfoPage, TheSyncSwitchWritesBitSevenAndNamesItsState) {
    LfoStage s;
    s.set(O::Lfo1Shape, 3);  // RAMP, sync off
    VMXLfoViewController* lfo = s.lfo();
    EXPECT_EQ(lfo->syncEnableButton()->label()->text(), "DISABLED");
    s.tap(lfo->syncEnableButton());
    EXPECT_EQ(s.param(O::Lfo1Shape), 0x83);
    EXPECT_TRUE(lfo->syncEnableButton()->isOn());
    EXPECT_EQ(lfo->syncEnableButton()->label()->text(), "ENABLED");
    EXPECT_TRUE(lfo->rampButton()->isOn());
    s.tap(lfo->syncEnableButton());
    EXPECT_EQ(s.param(O::Lfo1Shape), 3);
    EXPECT_EQ(lfo->syncEnableButton()->label()->text(), "DISABLED");
}

TEST(LfoPage, AShapeByteWithoutAShapeLightsNone) {
    LfoStage s;
    const struct {
        int byte;
        int lit;  // -1 none
        bool sync;
    } cases[] = {{0x00, 0, false}, {0x84, 4, true}, {0x05, -1, false}, {0x7F, -1, false}, {0xFF, -1, true}};
    for (const auto& c : cases) {
        s.lfo()->updateLfoShape(c.byte, false);
        for (int shape = 0; shape < 5; ++shape)
            EXPECT_EQ(s.lfo()->shapeButton(shape)->isOn(), shape == c.lit) << c.byte << " " << shape;
        EXPECT_EQ(s.lfo()->syncEnableButton()->isOn(), c.sync) << c.byte;
    }
    s.set(O::Lfo1Shape, 0x06);  // a stored byte outside the shapes, through the engine
    for (int shape = 0; shape < 5; ++shape) EXPECT_FALSE(s.lfo()->shapeButton(shape)->isOn());
}

// Every control position with its LFO 1 and LFO 2 parameter and a value for each.
struct Binding {
    // position is the knob slot shared by both LFOs. value1 and value2 differ in every row, so a
    // knob still showing the other LFO's value fails.
    int position, lfo1, lfo2;
    int value1, value2;
};
constexpr Binding kKnobBindings[] = {
    {LfoControlRate, O::Lfo1Rate, O::Lfo2Rate, 10, 80},
    {LfoControlDelay, O::Lfo1Delay, O::Lfo2Delay, 20, 70},
    {LfoControlAmount, O::Lfo1Amount, O::Lfo2Amount, 30, 120},
    {LfoControlFadeIn, O::Lfo1FadeIn, O::Lfo2FadeIn, 40, 60},
    {LfoControlDepthModAmount, O::Lfo1DepthModAmount, O::Lfo2DepthModAmount, -50, 90},
    {LfoControlRateModAmount, O::Lfo1RateModAmount, O::Lfo2RateModAmount, 60, -100},
};

// The tag is the knob's position, not a parameter index, because one knob serves LFO 1 or LFO 2.
// Amount alone among the unipolar knobs reaches 127.
TEST(LfoPage, KnobsSpanTheirParametersRanges) {
    LfoStage s;
    const struct {
        int position, min, max;
    } cases[] = {{LfoControlRate, 0, 99},
                 {LfoControlDelay, 0, 99},
                 {LfoControlAmount, 0, 127},
                 {LfoControlFadeIn, 0, 99},
                 {LfoControlDepthModAmount, -127, 127},
                 {LfoControlRateModAmount, -127, 127}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.lfo()->knob(c.position)->tag(), c.position);
        EXPECT_EQ(s.lfo()->knob(c.position)->minValue(), c.min) << c.position;
        EXPECT_EQ(s.lfo()->knob(c.position)->maxValue(), c.max) << c.position;
    }
}

TEST(LfoPage, TheLfoTwoTabRetargetsEveryControl) {
    LfoStage s;
    // Distinct values for both LFOs. The sources (1 and 2 against 9 and 12) and the shapes (0x00,
    // TRI without sync, against 0x84, shape 4 with sync) also differ, so each control shows which
    // LFO it reads.
    for (const Binding& b : kKnobBindings) {
        s.set(b.lfo1, b.value1);
        s.set(b.lfo2, b.value2);
    }
    s.set(O::Lfo1DepthModSource, 1);
    s.set(O::Lfo1RateModSource, 2);
    s.set(O::Lfo2DepthModSource, 9);
    s.set(O::Lfo2RateModSource, 12);
    s.set(O::Lfo1Shape, 0x00);
    s.set(O::Lfo2Shape, 0x84);
    VMXLfoViewController* lfo = s.lfo();
    EXPECT_TRUE(lfo->lfo1Button()->isOn());

    s.tap(lfo->lfo2Button());
    s.settle();
    EXPECT_EQ(lfo->whichLfo(), 1);
    EXPECT_TRUE(lfo->lfo2Button()->isOn());
    EXPECT_FALSE(lfo->lfo1Button()->isOn());
    for (const Binding& b : kKnobBindings) EXPECT_EQ(lfo->knob(b.position)->value(), b.value2) << b.position;
    // Source 9 reads "MOD WHEEL" and source 12 "MOD PEDAL"; for LFO 1 below, source 1 reads
    // "CENTERED KBD".
    EXPECT_EQ(lfo->depthModSource()->titleForState(UIControlStateNormal), "MOD WHEEL");
    EXPECT_EQ(lfo->rateModSource()->titleForState(UIControlStateNormal), "MOD PEDAL");
    EXPECT_TRUE(lfo->randomButton()->isOn());
    EXPECT_TRUE(lfo->syncEnableButton()->isOn());

    // Touching the lit tab again changes nothing and leaves it lit.
    s.tap(lfo->lfo2Button());
    EXPECT_EQ(lfo->whichLfo(), 1);
    EXPECT_TRUE(lfo->lfo2Button()->isOn());

    // The knobs and the shape now write LFO 2's parameters, LFO 1's stay.
    for (const Binding& b : kKnobBindings) {
        // Each knob is turned up 40 points. Every notified index must be LFO 2's parameter, and
        // LFO 1's stored value must stay as set.
        const auto writes = s.writtenBy([&] { s.turn(lfo->knob(b.position), 40); });
        ASSERT_FALSE(writes.empty()) << b.position;
        for (const auto& w : writes) EXPECT_EQ(w.first, b.lfo2) << b.position;
        EXPECT_EQ(s.param(b.lfo1), b.value1);
    }
    s.tap(lfo->triangleButton());
    // 0x84 with TRI touched gives 0x80: LFO 2's sync bit survives, and LFO 1's 0x00 is left as it
    // was.
    EXPECT_EQ(s.param(O::Lfo2Shape), 0x80);
    EXPECT_EQ(s.param(O::Lfo1Shape), 0x00);

    s.tap(lfo->lfo1Button());
    s.settle();
    EXPECT_EQ(lfo->whichLfo(), 0);
    // Back on LFO 1 the knobs show value1 again: rate 10.
    EXPECT_EQ(lfo->knob(LfoControlRate)->value(), 10);
    EXPECT_EQ(lfo->depthModSource()->titleForState(UIControlStateNormal), "CENTERED KBD");
}

// The parameter is the device setting passed to DeviceProfile::fromSetting.
class LfoSourceLists : public ::testing::TestWithParam<const char*> {};

TEST_P(LfoSourceLists, TheListOfTheLfoShownWritesItsSource) {
    LfoStage s(DeviceProfile::fromSetting(GetParam()));
    const bool tablet = std::string(GetParam()) == "tablet";
    VMXLfoViewController* lfo = s.lfo();
    s.set(O::Lfo2RateModSource, 12);
    // LFO 1's sources are recorded before any pick, to prove at the end that only LFO 2's were
    // written.
    const int lfo1Depth = s.param(O::Lfo1DepthModSource), lfo1Rate = s.param(O::Lfo1RateModSource);
    s.tap(lfo->lfo2Button());
    s.settle();
    const struct {
        UIButton* button;
        int index;  // LFO 2's parameter
    } cases[] = {{lfo->depthModSource(), O::Lfo2DepthModSource},
                 {lfo->rateModSource(), O::Lfo2RateModSource}};
    // Each list must be presented by the page, tagged with LFO 2's parameter, preselected on the
    // stored source, 170 wide, 500 tall on the tablet and 560 on the phone, with 13 rows. It stays
    // open after the pick, so it is dismissed without animation before the next button.
    for (const auto& c : cases) {
        const int stored = s.param(c.index);
        s.tap(c.button);
        s.settle();
        VMXTableViewController* list = lfo->modSourceList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(lfo->presentedViewController(), list);
        EXPECT_EQ(list->tag(), c.index);
        EXPECT_EQ(list->value(), stored);
        EXPECT_EQ(list->preferredContentSize().width, 170);
        EXPECT_EQ(list->preferredContentSize().height, tablet ? 500 : 560);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 13);
        // 3 unless 3 is stored, then 4, so every pick is a real change.
        const int choice = stored == 3 ? 4 : 3;
        s.pickRow(list, choice);
        EXPECT_EQ(s.param(c.index), choice);
        EXPECT_EQ(c.button->titleForState(UIControlStateNormal),
                  VMXWaveViewController::modSourceString(choice));
        EXPECT_EQ(lfo->presentedViewController(), list);  // the list stays open
        lfo->dismissViewControllerAnimated(false, nullptr);
        s.settle();
    }
    EXPECT_EQ(s.param(O::Lfo1DepthModSource), lfo1Depth);  // LFO 1's routings untouched
    EXPECT_EQ(s.param(O::Lfo1RateModSource), lfo1Rate);
}

INSTANTIATE_TEST_SUITE_P(Profiles, LfoSourceLists, ::testing::Values("tablet", "phone"));

TEST(LfoPage, RedrawsForAProgramLoadedIntoThePartAndFollowsTheCurrentOscillator) {
    LfoStage s;
    VMXLfoViewController* lfo = s.lfo();
    bool loadedDifferent = false;
    // Programs 0..34 are loaded until one changes LFO 1's rate, so the redraw is checked against a
    // real change. The ASSERT fails if none of the 35 does.
    for (int program = 0; program < 35 && !loadedDifferent; ++program) {
        const int before = s.param(O::Lfo1Rate);
        ASSERT_TRUE(s.engine()->LoadProgramIntoPart(s.part(), 0, program));
        s.page.host.runPending();
        loadedDifferent = s.param(O::Lfo1Rate) != before;
    }
    ASSERT_TRUE(loadedDifferent);
    s.settle();
    EXPECT_EQ(lfo->rateKnob()->value(), s.param(O::Lfo1Rate));

    // A change of another oscillator is not this page's; the current oscillator moving is.
    s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, 1);  // dual: A and C
    s.page.host.runPending();
    // B's rate is written while the page shows the current oscillator. The knob must not take it,
    // because the page only reloads when its own oscillator changes.
    s.set(O::Lfo1Rate, 77, 1);
    EXPECT_NE(lfo->rateKnob()->value(), 77);
    s.engine()->SetCurrentOsc(1);
    s.page.host.runPending();
    s.settle();
    EXPECT_EQ(lfo->oscIndex(), 1);
    EXPECT_EQ(lfo->rateKnob()->value(), 77);
    EXPECT_FALSE(lfo->curtainView()->isHidden());  // B does not sound in a dual program
}

TEST(LfoPage, AListLeftOpenCallsNoReleasedPage) {
    LfoStage s;
    // Only a weak reference is kept to the page, so the test can tell when the page is released.
    std::weak_ptr<UIViewController> weakPage = s.lfo()->shared_from_this();
    s.tap(s.lfo()->depthModSource());
    s.settle();
    ASSERT_NE(s.lfo()->modSourceList(), nullptr);
    // The list is kept alive by this shared pointer after its page is gone.
    auto list =
        std::static_pointer_cast<VMXTableViewController>(s.lfo()->modSourceList()->shared_from_this());
    const int stored = s.param(O::Lfo1DepthModSource);
    // The dismissal, the hide and the two resets drop every reference the stage holds to the page.
    // The ASSERT then proves the page is released before the row is selected.
    s.lfo()->dismissViewControllerAnimated(false, nullptr);
    s.hide();
    s.container.reset();
    s.stage.reset();
    s.page.host.runPending();
    ASSERT_TRUE(weakPage.expired());
    list->tableViewDidSelectRowAtIndexPath(list->tableView(),
                                           NSIndexPath::indexPathForRow(stored == 5 ? 6 : 5, 0));
    s.page.host.runPending();
    EXPECT_EQ(s.param(O::Lfo1DepthModSource), stored);  // nobody wrote the pick
}

// Shape 0x82 (SAW with sync), rate and amount are set so the pictures show a lit shape, the sync
// state and nonzero knobs. Both profiles are drawn, then the four tablet columns.
TEST(LfoPage, Pictures) {
    for (const char* profile : {"tablet", "phone"}) {
        LfoStage s(DeviceProfile::fromSetting(profile));
        s.set(O::Lfo1Shape, 0x82);
        s.set(O::Lfo1Rate, 64);
        s.set(O::Lfo1Amount, 100);
        s.settle();
        EXPECT_TRUE(test::writeScreen(s.page.host, "lfo-page"));
    }
    Stage columns(WaveCompositContentTypeLfo, true);
    EXPECT_TRUE(test::writeScreen(columns.page.host, "lfo-page-columns"));
}

}  // namespace lfo_page_test
}  // namespace vx
