// The effect parameter editor against a recording delegate, in both device profiles: what each slot shows
// for an effect type, what a touch reports, where captions and slots go, and the diagram's boxes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "tests/support/EnginePage.h"
#include "ui/effects/FxEditor.h"
#include "ui/effects/FxPathBackView.h"
#include "ui/effects/FxPathBoxes.h"
#include "ui/effects/FxPathColors.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

// Answers knob reads from `values`, giving 0 for any index not in the map. It appends every write
// and every source-button push in call order, so a test can compare exactly what the editor
// reported and in what sequence.
class RecordingDelegate : public FxEditorDelegate {
  public:
    int getFxKnobValue(FxEditor*, int index) override {
        // Every lookup is counted, so `OutOfRangeTypesLeaveTheDisplayAlone` can prove the editor
        // asked the delegate nothing.
        ++reads;
        auto it = values.find(index);
        return it == values.end() ? 0 : it->second;
    }
    void setFxKnobValue(FxEditor*, int index, int to) override { writes.emplace_back(index, to); }
    // Each push is tagged with the list it asks for, so `SourceButtonsAskForTheirList` can compare
    // the pair of list and knob number in one check.
    void editorModSrcButtonPushed(UIButton*, int index) override { pushes.emplace_back("mod", index); }
    void vocoderSrcButtonPushed(UIButton*, int index) override { pushes.emplace_back("vocoder", index); }
    void compressorSrcButtonPushed(UIButton*, int index) override {
        pushes.emplace_back("compressor", index);
    }

    std::map<int, int> values;
    std::vector<std::pair<int, int>> writes;
    std::vector<std::pair<std::string, int>> pushes;
    int reads = 0;
};

// An editor at its final size in the window, in the profile the test names.
class Editor : public ::testing::TestWithParam<const char*> {
  protected:
    // `host` is declared before `editor`, so the profile exists when the editor is built; the
    // layout tests show the editor's layout following the host's profile. The frame depends on
    // `pad()`. The editor is put in the window and given the delegate before `runPending`, so the
    // tests read frames and values after the host has run its pending work.
    Editor()
        : host(DeviceProfile::fromSetting(GetParam())),
          editor(std::make_shared<FxEditor>(pad() ? CGRectMake(8, 300, 1008, 240)
                                                  : CGRectMake(352, 6, 383, 289))) {
        host.window()->addSubview(editor);
        editor->setDelegate(&delegate);
        host.runPending();
    }
    // The delegate is detached in the destructor body, before any member, `delegate` included, is
    // destroyed.
    ~Editor() override { editor->setDelegate(nullptr); }
    // Only the exact name "tablet" selects the tablet layout; any other parameter gives the phone
    // layout.
    bool pad() const { return std::string(GetParam()) == "tablet"; }
    // The slot that shows a knob number for the current type.
    int slotOf(int knobIndex) const {
        for (int slot = 0; slot < FxEditor::kSlotCount; ++slot) {
            const FxParamDescriptor d = GetFxParamDescriptor(editor->fxType(), slot, pad());
            if (d.visible && d.knobIndex == knobIndex) return slot;
        }
        ADD_FAILURE() << "knob " << knobIndex << " not shown";
        return 0;
    }
    HeadlessHost host;
    RecordingDelegate delegate;
    std::shared_ptr<FxEditor> editor;
};

TEST_P(Editor, NoEffectEmptiesEverySlotAndShowsTheCover) {
    // Setting a real type first hides the cover, so it is the switch to type 0 that must show it
    // again.
    editor->setFxType(16);
    EXPECT_TRUE(editor->blankView()->isHidden());
    editor->setFxType(0);
    for (int slot = 0; slot < FxEditor::kSlotCount; ++slot) {
        EXPECT_TRUE(editor->knob(slot)->isHidden()) << slot;
        EXPECT_TRUE(editor->toggle(slot)->isHidden()) << slot;
        EXPECT_TRUE(editor->button(slot)->isHidden()) << slot;
        // Captions and units are emptied as well as the controls hidden, so no text from type 16
        // is left behind.
        EXPECT_EQ(editor->cap(slot)->text(), "") << slot;
        EXPECT_EQ(editor->unit(slot)->text(), "") << slot;
    }
    EXPECT_FALSE(editor->blankView()->isHidden());
    // The diagram's boxes are hidden too, not only the slots.
    for (int box = 0; box < FxEditor::kPathLabelCount; ++box) EXPECT_TRUE(editor->path(box)->isHidden());
}

TEST_P(Editor, KnobsTakeRangeFormatterAndTheDelegatesValue) {
    // Knob 13 is given a negative value to show that a signed range reaches the knob unchanged:
    // -40 lies within its minimum of -100.
    delegate.values = {{6, 320}, {7, 21}, {13, -40}};
    editor->setFxType(16);  // stereo delay group
    VMXRotaryKnob* time = editor->knob(slotOf(6));
    EXPECT_FALSE(time->isHidden());
    EXPECT_EQ(time->minValue(), 0);
    EXPECT_EQ(time->maxValue(), 500);
    EXPECT_EQ(time->value(), 320);
    // Knob 6 has no formatter and shows its number with the unit "ms". Knob 7 uses the editor's
    // shared delay-factor formatter, compared by pointer, so it must be the same object the editor
    // holds.
    EXPECT_EQ(time->_formatter(), nullptr);
    EXPECT_EQ(editor->cap(slotOf(6))->text(), "DELAY TIME");
    EXPECT_EQ(editor->unit(slotOf(6))->text(), "ms");
    VMXRotaryKnob* factor = editor->knob(slotOf(7));
    EXPECT_EQ(factor->_formatter(), editor->format(kFxFormatDelayFactor));
    EXPECT_EQ(factor->value(), 21);
    VMXRotaryKnob* feedback = editor->knob(slotOf(13));
    EXPECT_EQ(feedback->minValue(), -100);
    EXPECT_EQ(feedback->value(), -40);
    // Each slot holds a knob, a toggle and a button; for this knob only the knob is shown.
    EXPECT_TRUE(editor->toggle(slotOf(13))->isHidden());
    EXPECT_TRUE(editor->button(slotOf(13))->isHidden());
}

TEST_P(Editor, TurningAKnobWritesItsKnobNumber) {
    delegate.values = {{6, 100}};
    editor->setFxType(15);
    VMXRotaryKnob* time = editor->knob(slotOf(6));
    const CGPoint c = test::centreInWindow(time);
    // Drags 120 points upward from the knob's centre over 0.6 s in 12 steps; an upward drag must
    // raise the value above its starting 100.
    host.drag(c, CGPointMake(c.x, c.y - 120), 0.6, 12);
    ASSERT_FALSE(delegate.writes.empty());
    EXPECT_GT(time->value(), 100);
    // Every write carries knob number 6, not the slot, and stays within the knob's 0 to 500 range.
    for (const auto& [knob, value] : delegate.writes) {
        EXPECT_EQ(knob, 6);
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 500);
    }
    // The last write equals what the knob shows, so the engine and the display end in agreement.
    EXPECT_EQ(delegate.writes.back().second, time->value());
}

TEST_P(Editor, SwitchesShowTheStoredValueAndWriteTheirState) {
    delegate.values = {{1, 1}};
    editor->setFxType(21);  // chorus: FOOTSWITCH on knob 1
    VMXToggleButton* footswitch = editor->toggle(slotOf(1));
    EXPECT_FALSE(footswitch->isHidden());
    EXPECT_TRUE(editor->knob(slotOf(1))->isHidden());
    EXPECT_TRUE(footswitch->isOn());
    delegate.values[1] = 0;  // another performance: the switch follows the engine
    // Setting the same type again re-reads the delegate, which is how the switch picks up a
    // changed stored value.
    editor->setFxType(21);
    EXPECT_FALSE(footswitch->isOn());
    // Each tap writes once: from off, the first tap writes 1 and the second writes 0.
    host.tap(test::centreInWindow(footswitch));
    ASSERT_EQ(delegate.writes.size(), 1u);
    EXPECT_EQ(delegate.writes[0], std::make_pair(1, 1));
    host.tap(test::centreInWindow(footswitch));
    EXPECT_EQ(delegate.writes.back(), std::make_pair(1, 0));
    delegate.values = {{1, 1}};
    editor->setFxType(25);  // flanger: the FOOTSWITCH of kind 1 behaves alike
    // Type 25 is shown through the same toggle control, and it reads its stored value the same
    // way.
    EXPECT_TRUE(editor->toggle(slotOf(1))->isOn());
}

TEST_P(Editor, SourceButtonsNameTheirValue) {
    const struct {
        int type, knob, value;
        const char* title;
    } cases[] = {
        {16, 4, 8, "FSW\nTOG"}, {16, 4, 7, "FSW"},    {16, 4, 14, "JOY-Y"},   {16, 4, 15, ""},
        {16, 4, -1, ""},        {49, 0, 0, "NORMAL"}, {49, 0, 6, "BUS D"},    {49, 0, 7, ""},
        {50, 0, 2, "C"},        {50, 2, 4, ""},       {50, 5, 8, "FSW\nTOG"}, {55, 5, 13, "JOY-X"},
        {55, 0, 3, "D"},        {13, 2, 1, "WHEEL"},
    };
    for (const auto& c : cases) {
        // The map is replaced for each case, so only the knob under test has a value and every
        // other knob reads 0.
        delegate.values = {{c.knob, c.value}};
        editor->setFxType(c.type);
        UIButton* button = editor->button(slotOf(c.knob));
        EXPECT_FALSE(button->isHidden());
        // The title follows the stored value. For type 16, knob 4, the values 7, 8 and 14 give the
        // titles in the table, while 15 and -1 give an empty title with the button still shown.
        EXPECT_EQ(button->titleForState(UIControlStateNormal), c.title)
            << "type " << c.type << " knob " << c.knob << " value " << c.value;
    }
}

TEST_P(Editor, SourceButtonsAskForTheirList) {
    const struct {
        int type, knob;
        const char* list;
    } cases[] = {
        {16, 4, "mod"},     {16, 10, "mod"}, {36, 3, "mod"}, {49, 0, "compressor"}, {50, 0, "vocoder"},
        {52, 2, "vocoder"}, {53, 5, "mod"},  {54, 5, "mod"}, {55, 2, "vocoder"},
    };
    for (const auto& c : cases) {
        // Pushes are cleared per case, so each tap must produce exactly one push, carrying the
        // knob number rather than the slot.
        delegate.pushes.clear();
        editor->setFxType(c.type);
        host.tap(test::centreInWindow(editor->button(slotOf(c.knob))));
        ASSERT_EQ(delegate.pushes.size(), 1u) << "type " << c.type;
        EXPECT_EQ(delegate.pushes[0], std::make_pair(std::string(c.list), c.knob)) << "type " << c.type;
    }
}

TEST_P(Editor, CaptionsFollowTheirState) {
    editor->setFxType(16);
    // The delay-time modulation button's caption runs over its amount knob, whose own caption is hidden.
    const int button = slotOf(4), amount = slotOf(5);
    // A button whose caption spans a pair gets a caption starting 20 points above it, 12 high, and
    // 2 × width + 36 wide; for example, a 50-point button gets a 136-point caption that covers the
    // amount knob beside it.
    const CGRect b = editor->button(button)->frame();
    EXPECT_EQ(editor->cap(button)->frame(),
              CGRectMake(b.origin.x, b.origin.y - 20, 2 * b.size.width + 36, 12));
    EXPECT_FALSE(editor->cap(button)->isHidden());
    EXPECT_EQ(editor->cap(button)->text(), "DELAY TIME MOD");
    EXPECT_TRUE(editor->cap(amount)->isHidden());
    // The two-line caption of the delay factor, and a one-line caption.
    const CGRect f = editor->knob(slotOf(7))->frame();
    // A two-line caption sits 18 points left of the knob and 30 above it, is 24 high, and is 36
    // wider than the knob; a 50-point knob gets an 86-point caption.
    EXPECT_EQ(editor->cap(slotOf(7))->frame(),
              CGRectMake(f.origin.x - 18, f.origin.y - 30, f.size.width + 36, 24));
    EXPECT_EQ(editor->cap(slotOf(7))->text(), "L/R DELAY\nFACTOR");
    const CGRect t = editor->knob(slotOf(6))->frame();
    EXPECT_EQ(editor->cap(slotOf(6))->frame(),
              CGRectMake(t.origin.x - 18, t.origin.y - 20, t.size.width + 36, 12));
    // The caption's accessibility label is its text.
    EXPECT_EQ(editor->cap(slotOf(6))->accessibilityLabel(), "DELAY TIME");
    // A type whose same slot holds a plain knob shows that caption again.
    editor->setFxType(15);
    editor->setFxType(1);
    for (int slot = 0; slot < FxEditor::kSlotCount; ++slot) {
        const int state = GetFxParamLabelState(1, slot, pad());
        EXPECT_EQ(editor->cap(slot)->isHidden(), state == 3) << slot;
    }
}

TEST_P(Editor, OutOfRangeTypesLeaveTheDisplayAlone) {
    delegate.values = {{6, 250}};
    editor->setFxType(16);
    // Reads and the caption are snapshot after a valid type, so any later read or change can only
    // come from the out-of-range types.
    const int reads = delegate.reads, timeSlot = slotOf(6);
    const std::string caption = editor->cap(0)->text();
    // The tables map 56 and 1000 to the last group and -1 to group 0, yet the editor ignores these
    // types entirely, so its range check is separate from the tables' clamping.
    for (int type : {56, -1, 1000}) {
        editor->setFxType(type);
        EXPECT_EQ(editor->cap(0)->text(), caption);
        EXPECT_TRUE(editor->blankView()->isHidden());
        EXPECT_EQ(editor->knob(timeSlot)->value(), 250);
    }
    EXPECT_EQ(delegate.reads, reads);
}

TEST_P(Editor, WithoutADelegateReadsZeroAndReportsNothing) {
    // Clearing the delegate means knob reads give 0 and taps reach no one, so the recorder must
    // stay empty.
    editor->setDelegate(nullptr);
    editor->setFxType(21);
    EXPECT_EQ(editor->knob(slotOf(3))->value(), 0);
    host.tap(test::centreInWindow(editor->toggle(slotOf(1))));
    host.tap(test::centreInWindow(editor->button(slotOf(6))));
    EXPECT_TRUE(delegate.writes.empty());
    EXPECT_TRUE(delegate.pushes.empty());
}

// Each `TEST_P` runs once per profile, named by its parameter.
INSTANTIATE_TEST_SUITE_P(BothProfiles, Editor, ::testing::Values("tablet", "phone"));

TEST(EditorLayout, TabletDiagramOnTheLeftAndSixColumnsOfSlots) {
    HeadlessHost host(DeviceProfile::tablet());
    // The editor is built before it joins a window, so these frames come from the constructor
    // alone.
    auto editor = std::make_shared<FxEditor>(CGRectMake(0, 0, 1000, 240));
    EXPECT_EQ(editor->userIdiom(), 1);
    ASSERT_NE(editor->leftView(), nullptr);
    EXPECT_EQ(editor->leftView()->frame(), CGRectMake(0, 0, 265, 240));
    EXPECT_EQ(editor->rightView()->frame(), CGRectMake(255, 0, 735, 240));
    EXPECT_EQ(editor->blankView()->frame(), CGRectMake(8, 8, 984, 224));
    EXPECT_EQ(editor->blurEffectView()->frame(), CGRectMake(0, 0, 1000, 240));
    // Slot 11 is row 1, column 5 of six columns: (615.6 − 139.6) / 5 gives a column step of 95.2,
    // and 152 − 46 gives a row step of 106. Slot 3's unit checks the same step, since 139.6 + 3 ×
    // 95.2 = 425.2, and it sits 48 points below the knob's top.
    EXPECT_EQ(editor->knob(0)->frame(), CGRectMake(139.6, 46, 50, 50));
    EXPECT_EQ(editor->knob(11)->frame(), CGRectMake(615.6, 152, 50, 50));
    EXPECT_EQ(editor->toggle(6)->frame(), CGRectMake(139.6, 152 + 12.5, 20, 20));
    EXPECT_EQ(editor->unit(3)->frame(), CGRectMake(425.2, 46 + 48, 50, 12));
    for (int box = 0; box < FxEditor::kPathLabelCount; ++box)
        EXPECT_EQ(editor->path(box)->superview(), editor->leftView());
    // Every slot and caption of the tablet layout lies inside the editor.
    for (int slot = 0; slot < FxEditor::kSlotCount; ++slot)
        for (int state = 0; state < 3; ++state) {
            // Places a throwaway label for each of the three caption states at every slot,
            // converts it from the right view to editor coordinates, and requires it to lie inside
            // the editor.
            UILabel probe;
            FxEditor::updateLabelFrame(&probe, state, editor->knob(slot)->frame());
            const CGRect shown = editor->rightView()->convertRectToView(probe.frame(), editor.get());
            // State 2 spans two columns, so in the last column (slot % 6 == 5) it would overrun;
            // the tables never put a pair there.
            if (state == 2 && slot % 6 == 5) continue;  // a pair never starts in the last column
            EXPECT_TRUE(CGRectContainsRect(editor->bounds(), shown)) << slot << "/" << state;
        }
}

TEST(EditorLayout, PhoneSlotsAreCentredOnceAndThenFloat) {
    HeadlessHost host(DeviceProfile::phone());
    auto editor = std::make_shared<FxEditor>(CGRectMake(0, 0, 400, 300));
    // On the phone there is no left view, and the diagram's boxes are not in any view hierarchy.
    EXPECT_EQ(editor->leftView(), nullptr);
    EXPECT_EQ(editor->path(0)->superview(), nullptr);
    EXPECT_EQ(editor->rightView()->frame(), CGRectMake(-10, 0, 400, 300));
    for (int slot = 0; slot < FxEditor::kSlotCount; ++slot) {
        // Four columns of 100 points with knobs centred: slot 5 is row 1, column 1, so its frame
        // is (125, 137, 50, 50).
        const int r = slot / 4, c = slot % 4;
        EXPECT_EQ(editor->knob(slot)->frame(), CGRectMake(c * 100 + 50 - 25, r * 100 + 50 - 13, 50, 50))
            << slot;
    }
    // Once in the window and resized, layout moves knobs away from their first centred frames, as
    // slot 5's position shows, while keeping their 50-point size.
    host.window()->addSubview(editor);
    editor->setFrame(CGRectMake(0, 0, 480, 360));
    editor->layoutIfNeeded();
    const CGRect moved = editor->knob(5)->frame();
    EXPECT_EQ(moved.size, CGSizeMake(50, 50));
    EXPECT_GT(moved.origin.x, 125);
    EXPECT_GT(moved.origin.y, 137);
    // Slots 0 and 4 share column 0 and must stay vertically aligned after the move.
    EXPECT_NEAR(CGRectGetMidX(editor->knob(0)->frame()) - CGRectGetMidX(editor->knob(4)->frame()), 0, 1e-9);
}

TEST(EditorDiagram, BoxesLightWhileOnOrAlwaysLit) {
    HeadlessHost host(DeviceProfile::tablet());
    auto editor = std::make_shared<FxEditor>(CGRectMake(0, 0, 1000, 240));
    editor->setFxType(16);
    const UIColor lit = fxPathHighlightColor(), unlit = VMXUIFactory::subgroupHeaderColor();
    // For type 16, the first two boxes are marked always lit in the box table, so box 0 is lit
    // while the effect is off.
    EXPECT_EQ(editor->path(0)->backgroundColor(), lit);  // "EQ", always lit
    EXPECT_EQ(editor->path(2)->backgroundColor(), unlit);
    EXPECT_EQ(editor->leftView()->modLineColor(), unlit);
    // Turning the effect on lights every box and the modulation line.
    editor->setIsOn(true);
    for (int box = 0; box < 6; ++box) {
        EXPECT_EQ(editor->path(box)->backgroundColor(), lit) << box;
        // Box frames and labels come from the type's row of `kFxPathBoxes`.
        EXPECT_EQ(editor->path(box)->frame(), kFxPathBoxes[16][box].frame) << box;
        EXPECT_EQ(editor->path(box)->text(), kFxPathBoxes[16][box].label) << box;
    }
    // Type 16 has six visible boxes, so box 6 stays hidden.
    EXPECT_TRUE(editor->path(6)->isHidden());
    EXPECT_EQ(editor->leftView()->modLineColor(), lit);
    EXPECT_EQ(editor->leftView()->fxType(), 16);
    // Type 50 has a single box, so boxes 1 onward are hidden; the diagram view follows the new
    // type.
    editor->setFxType(50);
    EXPECT_FALSE(editor->path(0)->isHidden());
    EXPECT_EQ(editor->path(0)->text(), "VOCODER");
    for (int box = 1; box < FxEditor::kPathLabelCount; ++box)
        EXPECT_TRUE(editor->path(box)->isHidden()) << box;
    EXPECT_EQ(editor->leftView()->fxType(), 50);
}

}  // namespace
}  // namespace vx
