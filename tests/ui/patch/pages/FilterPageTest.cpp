// The FILTER page on the real engine: the EXCITER / RESONANCE pair as one two-way switch, mode and amount
// written apart, the knobs' texts, the refresh on any oscillator change and the fixed-oscillator columns.
#include <gtest/gtest.h>

#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/OscPageStage.h"
#include "ui/patch/pages/VMXFilterViewController.h"

namespace vx {
namespace filter_page_test {

namespace O = OscParamId;
using osc_page_test::OscPageStage;

// Four taps cover each toggle touched both while lit and while unlit. Whichever toggle is touched,
// FilterMode flips between 0 and 1, and the caption below the pair follows the mode.
TEST(FilterPage, EitherModeToggleFlipsTheModeAndTheOtherToggle) {
    OscPageStage s;
    auto* page = s.showInContainer<VMXFilterViewController>(WaveCompositContentTypeFilter);
    ASSERT_NE(page, nullptr);
    CVxHost* e = s.engine();
    const int osc = page->oscIndex();
    // Mode 0 is forced first so the table's opening step, EXCITER touched while on, starts from a
    // known state. The ASSERT below stops the run if the page did not pick it up.
    e->SetOscParam(s.part(), osc, O::FilterMode, 0);
    s.page.host.runPending();
    ASSERT_TRUE(page->excitorButton()->isOn());
    EXPECT_EQ(page->ResoLabel()->text(), "Exciter");
    // caption is both the expected label text and the message printed on a failure.
    struct Step {
        VMXToggleButton* touched;
        int mode;
        bool excitorOn;
        const char* caption;
    } steps[] = {
        {page->excitorButton(), 1, false, "Resonance"},    // EXCITER touched while on
        {page->resonanceButton(), 0, true, "Exciter"},     // RESONANCE touched while on
        {page->resonanceButton(), 1, false, "Resonance"},  // RESONANCE touched while off
        {page->excitorButton(), 0, true, "Exciter"},       // EXCITER touched while off
    };
    // Each step starts from the mode the previous one left, so the order of the array is the walk
    // 0, 1, 0, 1, 0. Shuffling it changes what every row means.
    for (const Step& step : steps) {
        s.tap(step.touched);
        EXPECT_EQ(e->GetOscParam(s.part(), osc, O::FilterMode), step.mode) << step.caption;
        EXPECT_EQ(page->excitorButton()->isOn(), step.excitorOn) << step.caption;
        // NE against excitorOn: the resonance toggle must always be the exciter's opposite, so
        // exactly one of the pair is lit.
        EXPECT_NE(page->resonanceButton()->isOn(), step.excitorOn) << step.caption;
        EXPECT_EQ(page->ResoLabel()->text(), step.caption);
    }
}

// The amount is stored before the mode, so a mode switch that reset or rewrote the amount would
// show up as a value other than 40.
TEST(FilterPage, ModeAndAmountAreWrittenApart) {
    OscPageStage s;
    auto* page = s.showInContainer<VMXFilterViewController>(WaveCompositContentTypeFilter);
    CVxHost* e = s.engine();
    const int osc = page->oscIndex();
    e->SetOscParam(s.part(), osc, O::FilterResonance, 40);
    e->SetOscParam(s.part(), osc, O::FilterMode, 1);
    s.page.host.runPending();
    // Touching the lit RESONANCE toggle goes to exciter. The knob tagged FilterResonance still
    // shows 40 after the switch.
    s.tap(page->resonanceButton());  // to exciter
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::FilterMode), 0);
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::FilterResonance), 40);
    EXPECT_EQ(page->typeKnob()->value(), 40);
    // The amount's knob turned up leaves the mode.
    const CGPoint at = test::centreInWindow(page->typeKnob());
    // An upward drag of 50 points, 0.3 s in 10 steps. It must raise only FilterResonance; the mode
    // and the lit exciter toggle stay.
    s.page.host.drag(at, CGPointMake(at.x, at.y - 50), 0.3, 10);
    s.page.host.runPending();
    EXPECT_GT(e->GetOscParam(s.part(), osc, O::FilterResonance), 40);
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::FilterMode), 0);
    EXPECT_TRUE(page->excitorButton()->isOn());
}

// Checked on the phone profile. The bipolar knobs (-127..127) print a sign on positive values, as
// in "+20" and "+127". The unipolar ones (0..99) print the bare number.
TEST(FilterPage, KnobsCarryTheEngineRangesAndSignedTextsWhereBipolar) {
    OscPageStage s(DeviceProfile::phone());
    auto* page = s.showInContainer<VMXFilterViewController>(WaveCompositContentTypeFilter);
    struct Case {
        VMXRotaryKnob* knob;
        int index, min, max, value;
        const char* text;
    } cases[] = {
        {page->cutoffKnob(), O::FilterCutoff, 0, 99, 64, "64"},
        {page->typeKnob(), O::FilterResonance, 0, 99, 9, "9"},
        {page->kbdTrkKnob(), O::FilterKeyTrack, -127, 127, 20, "+20"},
        {page->modAmt1Knob(), O::FilterModAmount1, -127, 127, -5, "-5"},
        {page->modAmt2Knob(), O::FilterModAmount2, -127, 127, 127, "+127"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.knob->tag(), c.index);
        EXPECT_EQ(c.knob->minValue(), c.min) << c.text;
        EXPECT_EQ(c.knob->maxValue(), c.max) << c.text;
        // The value goes in through the engine, not the knob, so valueText proves the page's
        // refresh path sets the text.
        s.engine()->SetOscParam(s.part(), page->oscIndex(), c.index, c.value);
        s.page.host.runPending();
        EXPECT_EQ(c.knob->valueText(), c.text);
    }
    // The source selectors are buttons, not knobs, yet carry their parameter index as tag like the
    // knobs do.
    EXPECT_EQ(page->modSrc1Button()->tag(), O::FilterModSource1);
    EXPECT_EQ(page->modSrc2Button()->tag(), O::FilterModSource2);
}

// Column A's knob is first given a value that differs from the stored cutoff: 2 if the cutoff is
// 1, otherwise 1. Only a redraw can bring the stored value back. The trigger is a change to
// oscillator D of another used part, which is neither the page's part nor its oscillator.
TEST(FilterPage, AnyOscillatorChangeRedrawsAndAChosenSourceShowsAtOnce) {
    OscPageStage s;
    auto pages = s.showInColumns<VMXFilterViewController>();
    CVxHost* e = s.engine();
    const int cutoffA = e->GetOscParam(s.part(), 0, O::FilterCutoff);
    pages[0]->cutoffKnob()->setValue(cutoffA == 1 ? 2 : 1);  // stale
    const int other = s.otherUsedPart();
    ASSERT_TRUE(e->IsPartUsed(other));
    // Fine alternates between 5 and 6, so the write always changes the stored value and always
    // notifies.
    e->SetOscParam(other, 3, O::Fine, e->GetOscParam(other, 3, O::Fine) == 5 ? 6 : 5);
    s.page.host.runPending();
    EXPECT_EQ(pages[0]->cutoffKnob()->value(), cutoffA);

    // A source chosen in the list shows at once, before the engine's notification is delivered.
    s.tap(pages[1]->modSrc1Button());
    // Lets the presentation of the source list finish before it is looked up.
    s.settle();
    auto* list = dynamic_cast<VMXTableViewController*>(pages[1]->presentedViewController());
    ASSERT_NE(list, nullptr);
    // 9 unless 9 is already stored, then 8, so the choice always differs from the stored source.
    const int want = e->GetOscParam(s.part(), 1, O::FilterModSource1) == 9 ? 8 : 9;
    list->setValue(want);
    // The delegate call is made directly. The button title is checked with no runPending in
    // between, so the title must come from the page itself, not from the engine's notification.
    pages[1]->vmxTableViewControllerValueSelected(list);
    EXPECT_EQ(pages[1]->modSrc1Button()->titleForState(UIControlStateNormal),
              VMXWaveViewController::modSourceString(want));
    EXPECT_EQ(e->GetOscParam(s.part(), 1, O::FilterModSource1), want);
}

// After the pictures, every visible subview of column A must lie inside that page's bounds. On a
// failure the subview's y origin is printed.
TEST(FilterPage, PicturesInTheContainerAndInTabColumns) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        OscPageStage s(profile);
        s.showInContainer<VMXFilterViewController>(WaveCompositContentTypeFilter);
        EXPECT_TRUE(test::writeScreen(s.page.host, "filter-page"));
    }
    OscPageStage s;
    auto pages = s.showInColumns<VMXFilterViewController>();
    EXPECT_TRUE(test::writeScreen(s.page.host, "filter-page-columns"));
    const CGRect b = pages[0]->view()->bounds();
    for (const auto& sub : pages[0]->view()->subviews())
        if (!sub->isHidden()) {
            EXPECT_TRUE(CGRectContainsRect(b, sub->frame())) << sub->frame().origin.y;
        }
}

}  // namespace filter_page_test
}  // namespace vx
