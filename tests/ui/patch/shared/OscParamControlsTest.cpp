// The shared pieces of the oscillator parameter pages: knobs bound by the engine's range table, the
// "MOD SRC" list, envelopes mapped to parameters, the point selectors' radio group, the curtain and the
// per-profile cell grid.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/EnginePage.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/shared/EnvelopePoints.h"
#include "ui/patch/shared/ModSourceList.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/OutletArrangement.h"

namespace vx {
namespace osc_param_controls_test {

namespace O = OscParamId;

// Stores a value (the engine refuses a value equal to the stored one, so the answer is not checked).
void store(CVxHost* engine, int part, int osc, int index, int value) {
    // The engine refuses a write equal to the stored value, so success is checked by reading back.
    // An ASSERT in a void helper ends only the helper, not the calling test.
    engine->SetOscParam(part, osc, index, value);
    ASSERT_EQ(engine->GetOscParam(part, osc, index), value) << index;
}

// A part other than `part`, made to play a program.
int otherUsedPart(CVxHost* engine, int part) {
    // The next part modulo eight is given program 3. The function returns -1 if the engine still
    // calls that part unused, which callers must check.
    const int other = (part + 1) % 8;
    engine->SetPartParam(other, PartParamId::Program, 3);
    return engine->IsPartUsed(other) ? other : -1;
}

TEST(OscParamControls, KnobTakesItsTagAndTheRangeOfItsParameter) {
    test::EnginePage page;
    const struct {
        int tag, rangeIndex;
        bool startAtZero;
        int min, max;
    } cases[] = {
        {O::Semitone, -1, false, -24, 24},     {O::BendRange, -1, false, 0, 13},
        {O::PitchSlope, -1, false, -100, 100}, {O::AmpVelocityAmount, -1, true, -127, 127},
        {3, O::Lfo1Rate, true, 0, 99},  // an LFO slot tagged by its place, ranged by LFO 1's parameter
    };
    for (const auto& c : cases) {
        auto knob = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 60, 60));
        const int before = knob->value();
        int calls = 0;
        bindOscKnob(
            knob.get(), c.tag, &calls, [&calls](UIControl*) { ++calls; }, c.startAtZero, c.rangeIndex);
        EXPECT_EQ(knob->tag(), c.tag);
        EXPECT_EQ(knob->minValue(), c.min) << c.tag;
        EXPECT_EQ(knob->maxValue(), c.max) << c.tag;
        EXPECT_EQ(knob->value(), c.startAtZero ? 0 : before) << c.tag;
        // One ValueChanged event must run the bound action exactly once per case.
        knob->sendActionsForControlEvents(UIControlEventValueChanged);
        EXPECT_EQ(calls, 1);
    }
}

TEST(OscParamControls, ValuesAndTitlesComeFromTheCurrentPartsOscillator) {
    test::EnginePage page;
    CVxHost* engine = page.engine();
    const int part = engine->settings().currentPart;
    store(engine, part, 2, O::FilterCutoff, 42);
    store(engine, part, 2, O::FilterModSource1, 9);
    store(engine, part, 1, O::FilterCutoff, 7);
    std::vector<std::shared_ptr<VMXRotaryKnob>> knobs{
        std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, 60, 60))};
    bindOscKnob(knobs[0].get(), O::FilterCutoff, nullptr, [](UIControl*) {});
    std::vector<std::shared_ptr<UIButton>> buttons{std::make_shared<UIButton>(CGRectMake(0, 0, 120, 30))};
    bindModSourceButton(buttons[0].get(), O::FilterModSource1, nullptr, [](UIControl*) {});
    EXPECT_EQ(buttons[0]->tag(), O::FilterModSource1);

    // showOscKnobs and showModSourceTitles read the given oscillator of the current part: 42 and
    // source 9's title for oscillator 2, then 7 once oscillator 1 is shown.
    showOscKnobs(2, knobs, false);
    showModSourceTitles(2, buttons);
    EXPECT_EQ(knobs[0]->value(), 42);
    EXPECT_EQ(buttons[0]->titleForState(UIControlStateNormal), "MOD WHEEL");
    showOscKnobs(1, knobs, false);
    EXPECT_EQ(knobs[0]->value(), 7);

    // Seeding 10 first makes 11 a real change, so writeOscParam can report true.
    store(engine, part, 3, O::FilterCutoff, 10);
    EXPECT_TRUE(writeOscParam(3, O::FilterCutoff, 11));
    EXPECT_EQ(engine->GetOscParam(part, 3, O::FilterCutoff), 11);
    EXPECT_EQ(readOscParam(3, O::FilterCutoff), 11);
    // Another current part is addressed from then on.
    const int other = otherUsedPart(engine, part);
    ASSERT_GE(other, 0);
    ASSERT_TRUE(engine->SetCurrentPart(other));
    // After SetCurrentPart, the same call writes to the other part, and the first part keeps its
    // 11.
    EXPECT_TRUE(writeOscParam(3, O::FilterCutoff, 12));
    EXPECT_EQ(engine->GetOscParam(other, 3, O::FilterCutoff), 12);
    EXPECT_EQ(engine->GetOscParam(part, 3, O::FilterCutoff), 11);
}

class ModSourceList : public ::testing::TestWithParam<const char*> {};

TEST_P(ModSourceList, ListsTheThirteenSourcesWithTheStoredOneMarked) {
    test::EnginePage page(DeviceProfile::fromSetting(GetParam()));
    const int part = page.engine()->settings().currentPart;
    store(page.engine(), part, 1, O::AmpModSource2, 6);
    // The delegate does nothing; only its address is compared.
    struct Delegate : VMXTableViewControllerDelegate {
        void vmxTableViewControllerValueSelected(VMXTableViewController*) override {}
    } delegate;
    auto list = makeModSourceList(1, O::AmpModSource2, &delegate);
    EXPECT_EQ(list->tag(), O::AmpModSource2);
    EXPECT_EQ(list->value(), 6);
    EXPECT_EQ(list->delegate(), &delegate);
    const bool phone = std::string(GetParam()) == "phone";
    EXPECT_EQ(list->preferredContentSize(), CGSizeMake(170, phone ? 560 : 500));
    // There is one section titled MOD SRC with thirteen rows, and row i carries value i, so a
    // tapped row index is the value written.
    ASSERT_EQ(pickerCount(list->datasource()), 1);
    const Array& rows = pickerSectionItems(list->datasource(), 0);
    ASSERT_EQ(pickerCount(rows), 13);
    EXPECT_EQ(pickerTitle(list->datasource(), 0), "MOD SRC");
    EXPECT_EQ(pickerTitle(rows, 0), "LINEAR KEYBOARD");
    EXPECT_EQ(pickerTitle(rows, 12), "MOD PEDAL");
    for (int i = 0; i < 13; ++i) EXPECT_EQ(pickerValue(rows, i), i);

    // A holder's lists forget the page when another opens and when the holder goes.
    auto holder = std::make_unique<ModSourceListHolder>();
    // Opening a second list through the holder clears the first list's delegate, and list()
    // returns the newest. Destroying the holder clears the delegate of the list still open, so no
    // list keeps a pointer to a gone page.
    const std::shared_ptr<VMXTableViewController> first = holder->open(1, O::AmpModSource2, &delegate);
    const std::shared_ptr<VMXTableViewController> second = holder->open(1, O::AmpModSource1, &delegate);
    EXPECT_EQ(first->delegate(), nullptr);
    EXPECT_EQ(second->delegate(), &delegate);
    EXPECT_EQ(holder->list(), second.get());
    holder.reset();
    EXPECT_EQ(second->delegate(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, ModSourceList, ::testing::Values("tablet", "phone"));

TEST(EnvelopePoints, ShowsAndWritesOnlyTheMappedValues) {
    test::EnginePage page;
    CVxHost* engine = page.engine();
    const int part = engine->settings().currentPart;
    // Each entry is the {level, time} parameter of one point, with -1 meaning unmapped: point 0
    // has a level only, point 1 has both, points 2 and 3 have neither, and point 4 has a time
    // only.
    constexpr EnvelopeParamMap kMap{
        {{O::AmpLevel0, -1}, {O::AmpLevel1, O::AmpTime1}, {-1, -1}, {-1, -1}, {-1, O::AmpTime4}}};
    for (auto [index, value] :
         {std::pair{O::AmpLevel0, 10}, {O::AmpLevel1, 90}, {O::AmpTime1, 20}, {O::AmpTime4, 60}})
        store(engine, part, 0, index, value);
    auto view = std::make_shared<VMXEnvelopeEditView>(CGRectMake(0, 0, 200, 100));
    view->setMode(3);
    // Unmapped point 2 gets a level of 33 to prove that showEnvelope leaves unmapped values alone.
    view->setEnvelopeLevel(2, 33, false);
    VMXEnvelopeEditView::Values levels = view->levels(), times = view->times();
    levels[0] = 10, levels[1] = 90, times[1] = 20, times[4] = 60;  // the unmapped ones stay
    showEnvelope(view.get(), kMap, 0, false);
    EXPECT_EQ(view->levels(), levels);
    EXPECT_EQ(view->times(), times);

    view->setEnvelopeTime(4, 70, false);
    view->setEnvelopeLevel(4, 5, false);
    // Only the mapped time of point 4 writes (70 to AmpTime4). The unmapped time of point 0 and
    // point 5, which lies past the map, both return false.
    EXPECT_TRUE(writeEnvelopeTime(view.get(), kMap, 0, 4));
    EXPECT_FALSE(writeEnvelopeLevel(view.get(), kMap, 0, 4));  // the release level is nobody's
    EXPECT_FALSE(writeEnvelopeTime(view.get(), kMap, 0, 0));
    EXPECT_FALSE(writeEnvelopeTime(view.get(), kMap, 0, 5));
    EXPECT_EQ(engine->GetOscParam(part, 0, O::AmpTime4), 70);

    // An address the engine does not know (oscillator 4) reads 0xFFFF and is drawn as 0.
    showEnvelope(view.get(), kMap, 4, false);
    // The mapped entries are reset to 0 rather than keeping the 90 and 60 shown before.
    EXPECT_EQ(view->levels()[1], 0);
    EXPECT_EQ(view->times()[4], 0);
}

TEST(EnvelopePoints, SelectorsLightOnlyTheSelectedPoint) {
    std::vector<std::shared_ptr<VMXToggleButton>> selectors;
    for (int point : {0, 2, 4}) {
        selectors.push_back(std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 60, 20)));
        // The selectors stand for points 0, 2 and 4; the order pushed is the order
        // showSelectedPoint indexes.
        bindEnvelopeSelector(selectors.back().get(), "P", point, nullptr, [](UIControl*) {});
    }
    const struct {
        int point;
        bool lit[3];
    } steps[] = {{2, {false, true, false}},
                 {4, {false, false, true}},
                 {1, {false, false, true}},
                 {-1, {false, false, true}},
                 {0, {true, false, false}}};
    for (const auto& s : steps) {
        showSelectedPoint(selectors, s.point);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(selectors[i]->isOn(), s.lit[i]) << s.point << " " << i;
    }
}

TEST(OscParamControls, CurtainLiesOverEverythingAndGrowsWithThePage) {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 300, 200));
    root->addSubview(std::make_shared<UIView>(CGRectMake(0, 0, 10, 10)));
    auto curtain = addCurtain(root.get());
    EXPECT_EQ(root->subviews().back().get(), curtain.get());
    EXPECT_TRUE(curtain->isHidden());
    EXPECT_EQ(curtain->frame(), CGRectMake(0, 0, 300, 200));
    EXPECT_EQ(curtain->backgroundColor(), UIColor::colorWithWhite(0, 0.8));
    // The curtain follows the root's new size with no further call.
    root->setFrame(CGRectMake(0, 0, 400, 250));
    EXPECT_EQ(curtain->frame(), CGRectMake(0, 0, 400, 250));
}

TEST(OutletArrangement, GridCellsSpanTheirGapsAndNeverTurnNegative) {
    // Cell width is (320 - 3 gaps × 8) / 4 = 74, and height is (100 - 1 gap × 4) / 2 = 48.
    const OutletGrid grid{CGRectMake(10, 20, 320, 100), 4, 2, 8, 4};  // cells 74 x 48
    const struct {
        int column, row, columnSpan, rowSpan;
        CGRect frame;
    } cases[] = {
        {0, 0, 1, 1, CGRectMake(10, 20, 74, 48)},
        {3, 1, 1, 1, CGRectMake(256, 72, 74, 48)},
        {1, 0, 2, 2, CGRectMake(92, 20, 156, 100)},
    };
    // Column 3 sits at 10 + 3 × (74 + 8) = 256 and row 1 at 20 + 48 + 4 = 72. A span of 2 covers 2
    // × 74 + 8 = 156 by 2 × 48 + 4 = 100.
    for (const auto& c : cases) EXPECT_EQ(grid.cell(c.column, c.row, c.columnSpan, c.rowSpan), c.frame);
    const OutletGrid tiny{CGRectMake(0, 0, 10, 10), 4, 4, 8, 8};
    // (10 - 3 × 8) / 4 would be negative, so the size is clamped to 0.
    EXPECT_EQ(tiny.cell(0, 0).size, CGSizeMake(0, 0));

    CGRect area = CGRectMake(0, 0, 100, 50);
    // takeTop returns the top 20 and removes 20 plus the 5-point gap from the area, leaving y 25
    // and height 25. takeLeft with no gap removes just 30.
    EXPECT_EQ(takeTop(area, 20, 5), CGRectMake(0, 0, 100, 20));
    EXPECT_EQ(area, CGRectMake(0, 25, 100, 25));
    EXPECT_EQ(takeLeft(area, 30), CGRectMake(0, 25, 30, 25));
    EXPECT_EQ(area, CGRectMake(30, 25, 70, 25));
    // Asking for 80 when only 25 remain returns the whole remainder and leaves a height of 0.
    EXPECT_EQ(takeTop(area, 80, 5), CGRectMake(30, 25, 70, 25));  // no more than there is
    EXPECT_EQ(area.size.height, 0);

    auto caption = std::make_shared<UILabel>(CGRectZero);
    auto knob = std::make_shared<UIView>(CGRectZero);
    // The caption (16) and an 80-point knob (the width) take 96 of 100, so the pair starts 2 down:
    // caption at y 2, knob at y 18.
    placeCaptionedKnob(caption.get(), knob.get(), CGRectMake(0, 0, 80, 100), 16);  // the pair centred
    EXPECT_EQ(caption->frame(), CGRectMake(0, 2, 80, 16));
    EXPECT_EQ(knob->frame(), CGRectMake(0, 18, 80, 80));
    // With the knob capped at 40, the pair is 56 tall and starts at (100 - 56) / 2 = 22; the knob
    // is centred across, at x 20.
    placeCaptionedKnob(caption.get(), knob.get(), CGRectMake(0, 0, 80, 100), 16, 40);  // at most 40
    EXPECT_EQ(caption->frame(), CGRectMake(0, 22, 80, 16));
    EXPECT_EQ(knob->frame(), CGRectMake(20, 38, 40, 40));
    placeCaptioned(caption.get(), knob.get(), CGRectMake(0, 0, 80, 40), 16, 30);
    // The control gets the full width and the 40 - 16 = 24 points left below the caption.
    EXPECT_EQ(knob->frame(), CGRectMake(0, 16, 80, 24));

    const double heights[] = {20, 30, 10};
    // The heights sum to 60, leaving 40 for two gaps of 20: rows at y 10, 10 + 20 + 20 = 50, and
    // 50 + 30 + 20 = 100.
    const std::vector<CGRect> rows = spreadRows(CGRectMake(5, 10, 50, 100), heights);  // 40 left: gaps 20
    EXPECT_EQ(rows, (std::vector<CGRect>{CGRectMake(5, 10, 50, 20), CGRectMake(5, 50, 50, 30),
                                         CGRectMake(5, 100, 50, 10)}));

    // A routing: the knob right, the button left with its middle on the knob's.
    auto button = std::make_shared<UIView>(CGRectZero);
    auto amount = std::make_shared<UILabel>(CGRectZero);
    placeModRouting(caption.get(), button.get(), amount.get(), knob.get(), CGRectMake(0, 0, 200, 80), 16, 30,
                    48, 8);
    // The 48-point knob sits at the right (200 - 48 = 152), with the 16-point amount label above
    // it at y 8. The knob's middle is at 48, so the 30-point button starts at 33, is 200 - 48 - 8
    // = 144 wide, and has its caption just above at 17.
    EXPECT_EQ(knob->frame(), CGRectMake(152, 24, 48, 48));
    EXPECT_EQ(amount->frame(), CGRectMake(152, 8, 48, 16));
    EXPECT_EQ(button->frame(), CGRectMake(0, 33, 144, 30));
    EXPECT_EQ(caption->frame(), CGRectMake(0, 17, 144, 16));
}

}  // namespace osc_param_controls_test
}  // namespace vx
