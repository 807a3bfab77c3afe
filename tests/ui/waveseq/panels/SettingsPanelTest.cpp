// The settings panel over the wave-sequence editor, on the real engine with scripted touches: the step
// knobs over the sequence's steps shown from 1, the loop kept in order under the finger, the repeats and
// direction texts, the "MOD SRC" list, and the oscillator it follows.
#include <gtest/gtest.h>

#include "tests/ui/waveseq/editor/EditorFixture.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXWaveParamNames.h"

namespace vx {
namespace {

using test::EditorFixture;
using test::StepSpec;

// Fixture that builds an editor on a device profile (tablet unless one is given); `panel` stays
// null until open() or a test fetches the panel itself.
class SettingsPanel : public ::testing::Test {
  protected:
    explicit SettingsPanel(const DeviceProfile& profile = DeviceProfile::tablet()) : f(profile) {}
    // Lays `steps` steps of StepSpec{24}, opens the editor, pushes the other-parameter button with
    // no sender and settles half a second so the panel can appear before it is fetched. A failed
    // ASSERT_NE ends only open(), not the calling test.
    void open(int steps) {
        f.lay(std::vector<StepSpec>(size_t(steps), StepSpec{24}));
        f.open();
        f.editor->otherParamButtonPushed(nullptr);
        f.settle(0.5);
        panel = f.editor->otherParamVc();
        ASSERT_NE(panel, nullptr);
    }
    // Writes a wave-sequence parameter of part 0 straight into the engine for oscillator `osc`,
    // then runs the host's pending work so the change reaches the UI before the next check.
    void setHeader(WaveSeqParamId id, int value, int osc = 0) {
        f.engine().SetWaveSeqParam(0, osc, int(id), value);
        f.page.host.runPending();
    }
    // Reads what the knob shows, not its numeric value, so one-based steps and words such as "INF"
    // can be compared.
    std::string text(VMXRotaryKnob* knob) { return knob->valueLabel()->text(); }

    EditorFixture f;
    VMXWaveSeqOtherParamViewController* panel = nullptr;
};

// The values are written before open() so the panel reads them when it loads. With eight steps
// each step knob runs 0..7 and shows value + 1, so start step 2 reads "3" and loop end 7 reads
// "8".
TEST_F(SettingsPanel, EightStepsGiveTheStepKnobsZeroToSevenShownFromOne) {
    f.lay(std::vector<StepSpec>(8, StepSpec{24}));
    setHeader(WaveSeqParamId::StartStep, 2);
    setHeader(WaveSeqParamId::LoopStart, 1);
    setHeader(WaveSeqParamId::LoopEnd, 7);
    // Mod amount is signed over -127..127 and is shown as the plain number, with no one-based
    // offset.
    setHeader(WaveSeqParamId::ModAmount, -20);
    f.open();
    f.editor->otherParamButtonPushed(nullptr);
    f.settle(0.5);
    panel = f.editor->otherParamVc();
    ASSERT_NE(panel, nullptr);
    struct Case {
        VMXRotaryKnob* knob;
        int min, max, value;
        const char* shown;
    } const cases[] = {
        {panel->startStepKnob(), 0, 7, 2, "3"},       {panel->loopStartKnob(), 0, 7, 1, "2"},
        {panel->loopEndKnob(), 0, 7, 7, "8"},         {panel->repeatsKnob(), 0, 127, 127, "INF"},
        {panel->modAmtKnob(), -127, 127, -20, "-20"},
    };
    // Each expectation carries the knob's tag so a failure names the knob.
    for (const Case& c : cases) {
        EXPECT_EQ(c.knob->minValue(), c.min) << c.knob->tag();
        EXPECT_EQ(c.knob->maxValue(), c.max) << c.knob->tag();
        EXPECT_EQ(c.knob->value(), c.value) << c.knob->tag();
        EXPECT_EQ(text(c.knob), c.shown) << c.knob->tag();
    }
    EXPECT_EQ(panel->loopDirButton()->currentTitle(), "FOR");
    // The title is compared with whatever source the engine holds, so this check fixes no
    // particular source.
    EXPECT_EQ(panel->modSrcButton()->currentTitle(), modSourceString(f.waveSeq(WaveSeqParamId::ModSource)));
}

// A finger drags one loop knob past the other: the knob stops at the other's value, which is written,
// while the finger is still down; the knob then follows the finger again from there.
TEST_F(SettingsPanel, ALoopKnobDraggedPastTheOtherStopsThereWhileTheFingerStays) {
    // Both cases start from loop start 3 and loop end 5, so each knob stops on the other's value.
    struct Case {
        const char* what;
        bool end;     // the loop-end knob moves (down), else the loop-start knob (up)
        int stopsAt;  // the other knob's value
    } const cases[] = {{"loop end down", true, 3}, {"loop start up", false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own fixture, because the drag rewrites the loop; the class member
        // `f` is not used here.
        EditorFixture g;
        g.lay(std::vector<StepSpec>(8, StepSpec{24}));
        g.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::LoopStart), 3);
        g.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::LoopEnd), 5);
        g.open();
        g.editor->otherParamButtonPushed(nullptr);
        g.settle(0.5);
        VMXWaveSeqOtherParamViewController* p = g.editor->otherParamVc();
        VMXRotaryKnob* knob = c.end ? p->loopEndKnob() : p->loopStartKnob();
        const CGPoint from = test::centreInWindow(knob);
        auto& host = g.page.host;
        host.inject({host.now(), UITouchPhaseBegan, 1, from.x, from.y});
        // Window y grows downward, so +1 moves the finger down.
        const double direction = c.end ? 1 : -1;  // down lowers, up raises
        // Thirty moves of 20 pt over one second, 600 pt in all, take the finger far past the
        // two-step gap between the knobs.
        for (int i = 1; i <= 30; ++i) {
            host.advance(1.0 / 30);
            host.inject({host.now(), UITouchPhaseMoved, 1, from.x, from.y + direction * 20 * i});
        }
        // Checked before the lift: the clamp must hold while the finger is still down.
        EXPECT_TRUE(knob->isTrackingFinger());
        EXPECT_EQ(knob->value(), c.stopsAt);
        EXPECT_EQ(g.waveSeq(c.end ? WaveSeqParamId::LoopEnd : WaveSeqParamId::LoopStart), c.stopsAt);
        EXPECT_EQ(g.waveSeq(WaveSeqParamId::LoopStart), c.stopsAt);  // the loop is one step now
        EXPECT_EQ(g.waveSeq(WaveSeqParamId::LoopEnd), c.stopsAt);
        // The finger lifts 600 pt away. After settling, the engine's loop must still have start at
        // or below end.
        host.inject({host.now(), UITouchPhaseEnded, 1, from.x, from.y + direction * 600});
        g.settle(0.2);
        EXPECT_LE(g.waveSeq(WaveSeqParamId::LoopStart), g.waveSeq(WaveSeqParamId::LoopEnd));
    }
}

// Repeats show 0 as "OFF", 1..126 as the number and 127 as "INF". updateUI() redraws the panel
// from the engine after each write.
TEST_F(SettingsPanel, RepeatsReadOffNumbersAndInf) {
    open(4);
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, "OFF"}, {1, "1"}, {126, "126"}, {127, "INF"}};
    for (const auto& c : cases) {
        setHeader(WaveSeqParamId::LoopRepeats, c.value);
        panel->updateUI();
        EXPECT_EQ(text(panel->repeatsKnob()), c.shown) << c.value;
    }
}

// Each tap flips the loop direction between 0 ("FOR") and 1 ("B/F"), both in the engine and in the
// button title.
TEST_F(SettingsPanel, TheDirectionButtonTogglesForwardAndBackAndForth) {
    open(4);
    UIButton* button = panel->loopDirButton();
    f.tapAt(test::centreInWindow(button));
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopDirection), 1);
    EXPECT_EQ(button->currentTitle(), "B/F");
    f.tapAt(test::centreInWindow(button));
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopDirection), 0);
    EXPECT_EQ(button->currentTitle(), "FOR");
}

// Parameterised by a device-profile setting name. It is run for "tablet" and "phone".
class ModSourceList : public ::testing::TestWithParam<const char*> {};

TEST_P(ModSourceList, ListsThirteenSourcesMarksTheOneInUseAndStaysOpenAfterAChoice) {
    const DeviceProfile profile = DeviceProfile::fromSetting(GetParam());
    EditorFixture f(profile);
    f.lay({{24}, {24}});
    // Source 9 is written before opening; the button then reads "MOD WHEEL".
    f.engine().SetWaveSeqParam(0, 0, int(WaveSeqParamId::ModSource), 9);
    f.open();
    f.editor->otherParamButtonPushed(nullptr);
    f.settle(0.5);
    VMXWaveSeqOtherParamViewController* panel = f.editor->otherParamVc();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->modSrcButton()->currentTitle(), "MOD WHEEL");
    // The list fades in (0.2 s) and then scrolls its choice to the middle (0.3 s): a frame more for both.
    f.tapAt(test::centreInWindow(panel->modSrcButton()), 0.55);
    auto* list = dynamic_cast<VMXTableViewController*>(panel->presentedViewController());
    ASSERT_NE(list, nullptr);
    // The list carries tag 5, and its value marks the source in use (9).
    EXPECT_EQ(list->tag(), 5);
    EXPECT_EQ(list->value(), 9);
    const Array& sections = list->datasource();
    // One section, "MOD SRC", holds 13 rows. Row i is titled modSourceString(i) and has value i,
    // so a row's index is its source number.
    ASSERT_EQ(pickerCount(sections), 1);
    EXPECT_EQ(pickerTitle(sections, 0), "MOD SRC");
    const Array& rows = pickerSectionItems(sections, 0);
    ASSERT_EQ(pickerCount(rows), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(pickerTitle(rows, i), modSourceString(i));
        EXPECT_EQ(pickerValue(rows, i), i);
    }
    // Any idiom other than pad counts as phone. Width is 170 on both; height is 560 on phone and
    // 500 on pad.
    const bool phone = profile.idiom != UIUserInterfaceIdiomPad;
    EXPECT_EQ(list->preferredContentSize().width, 170);
    EXPECT_EQ(list->preferredContentSize().height, phone ? 560 : 500);

    UITableView* table = list->tableView();
    // Row 10's rect is taken in table coordinates and converted to window coordinates (nullptr)
    // for the tap. It writes source 10, titled "MIDI 1".
    const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(10, 0));
    f.tapAt(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::ModSource), 10);
    EXPECT_EQ(panel->modSrcButton()->currentTitle(), "MIDI 1");
    EXPECT_EQ(panel->presentedViewController(), list) << "the list stays open";

    // The panel closes with its list still open: a later choice, if the list is still shown, reaches
    // nobody.
    std::shared_ptr<VMXTableViewController> keep = panel->modSourceList();
    f.editor->dismissOtherVc();
    f.settle(0.5);
    ASSERT_EQ(f.editor->otherParamVc(), nullptr);
    EXPECT_EQ(keep->delegate(), nullptr);
    // The tap is tried only if the list is still in a window. Either way, the source must stay 10.
    if (keep->isViewLoaded() && keep->view()->window()) {
        UITableView* t = keep->tableView();
        const CGRect r2 = t->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(11, 0));
        f.tapAt(t->convertPointToView({CGRectGetMidX(r2), CGRectGetMidY(r2)}, nullptr));
    }
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::ModSource), 10);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ModSourceList, ::testing::Values("tablet", "phone"));

// Oscillator 0 gets three steps and oscillator 2 five, so loop-end maximum 2 versus 4 shows which
// one the panel follows. Start step 3 is written only on oscillator 2.
TEST_F(SettingsPanel, ACurrentOscillatorChangeRetargetsThePanel) {
    f.engine().SetProgramParam(0, ProgramParamId::Structure, 1);  // oscillators A and C
    f.lay({{24}, {24}, {24}}, 0);
    f.lay({{24}, {24}, {24}, {24}, {24}}, 2);
    f.engine().SetWaveSeqParam(0, 2, int(WaveSeqParamId::StartStep), 3);
    f.open();
    f.editor->otherParamButtonPushed(nullptr);
    f.settle(0.5);
    panel = f.editor->otherParamVc();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->loopEndKnob()->maxValue(), 2);
    f.engine().SetCurrentOsc(2);
    f.settle(0.5);
    EXPECT_EQ(panel->oscIndex(), 2);
    EXPECT_EQ(panel->loopEndKnob()->maxValue(), 4);
    EXPECT_EQ(panel->startStepKnob()->value(), 3);
    // After retargeting, the direction tap must land on oscillator 2 and leave oscillator 0 at 0.
    f.tapAt(test::centreInWindow(panel->loopDirButton()));
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopDirection, 2), 1);
    EXPECT_EQ(f.waveSeq(WaveSeqParamId::LoopDirection, 0), 0);
}

}  // namespace
}  // namespace vx
