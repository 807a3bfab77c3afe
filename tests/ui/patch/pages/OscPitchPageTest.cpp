// The PITCH page on the real engine: its knobs' texts, the ramp's two points and their selectors, the
// wave-sequence button, the modulation-source list, the refreshes and the fixed-oscillator columns.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/OscPageStage.h"
#include "ui/patch/pages/VMXOscViewController.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace osc_pitch_page_test {

namespace O = OscParamId;
using osc_page_test::OscPageStage;

// Each case writes one parameter through the engine and delivers the queued notification. It then
// checks three things: the knob's tag is that parameter's index, its value is the raw engine
// value, and its text is the page's own formatting. For example, slope 100 reads "2.00" and -100
// reads "-2.00", bend range 0 reads "GLOBAL", 1 reads "OFF" and 13, its top, reads "12", and fine
// 7 gains a plus sign.
TEST(OscPitchPage, KnobsShowTheirParametersInTheirOwnTerms) {
    OscPageStage s;
    auto* page = s.showInContainer<VMXOscViewController>(WaveCompositContentTypePitch);
    ASSERT_NE(page, nullptr);
    struct Case {
        VMXRotaryKnob* knob;
        int index, value;
        const char* text;
    } cases[] = {
        {page->oscSlopeKnob(), O::PitchSlope, 100, "2.00"},
        {page->oscSlopeKnob(), O::PitchSlope, -100, "-2.00"},
        {page->oscBendRangeKnob(), O::BendRange, 0, "GLOBAL"},
        {page->oscBendRangeKnob(), O::BendRange, 1, "OFF"},
        {page->oscBendRangeKnob(), O::BendRange, 13, "12"},
        {page->oscSemiKnob(), O::Semitone, -24, "-24"},
        {page->oscFineKnob(), O::Fine, 7, "+7"},
        {page->modAmt2Knob(), O::PitchModAmount2, -127, "-127"},
    };
    for (const Case& c : cases) {
        s.engine()->SetOscParam(s.part(), page->oscIndex(), c.index, c.value);
        // The page redraws only when the engine's queued notification is delivered, so without
        // runPending the knob would still show the previous case's value.
        s.page.host.runPending();
        EXPECT_EQ(c.knob->tag(), c.index);
        EXPECT_EQ(c.knob->value(), c.value) << c.text;
        EXPECT_EQ(c.knob->valueText(), c.text);
    }
    // Each knob's range is the engine's.
    EXPECT_EQ(page->oscBendRangeKnob()->minValue(), 0);
    EXPECT_EQ(page->oscBendRangeKnob()->maxValue(), 13);
    EXPECT_EQ(page->oscSemiKnob()->minValue(), -24);
    EXPECT_EQ(page->oscSemiKnob()->maxValue(), 24);
}

TEST(OscPitchPage, TurningAKnobWritesItsParameterOfThePagesOscillator) {
    OscPageStage s;
    // The current oscillator is moved before the page is shown, so the page is created for
    // oscillator 1 (B) rather than A; the assertion below guards that the writes target oscillator
    // 1.
    s.engine()->SetCurrentOsc(1);
    auto* page = s.showInContainer<VMXOscViewController>(WaveCompositContentTypePitch);
    ASSERT_EQ(page->oscIndex(), 1);
    const int before = s.engine()->GetOscParam(s.part(), 1, O::PitchModAmount1);
    const CGPoint at = test::centreInWindow(page->modAmt1Knob());
    // An upward drag of 60 window points, in 10 steps over 0.3 s, must raise the amount; the test
    // only requires an increase, not a particular step size.
    s.page.host.drag(at, CGPointMake(at.x, at.y - 60), 0.3, 10);
    s.page.host.runPending();
    // Oscillator 1 is read directly, so a write that went to another oscillator would leave
    // `after` equal to `before`.
    const int after = s.engine()->GetOscParam(s.part(), 1, O::PitchModAmount1);
    EXPECT_GT(after, before);
    EXPECT_EQ(after, page->modAmt1Knob()->value());
}

TEST(OscPitchPage, RampPointsWriteOnlyTheirOwnAxis) {
    OscPageStage s;
    auto* page = s.showInContainer<VMXOscViewController>(WaveCompositContentTypePitch);
    CVxHost* e = s.engine();
    const int osc = page->oscIndex();
    // Amount 0 and time 50 leave both points away from their limits, so a stray write on either
    // axis would change a stored value that is checked below.
    e->SetOscParam(s.part(), osc, O::PitchRampAmount, 0);
    e->SetOscParam(s.part(), osc, O::PitchRampTime, 50);
    s.settle();
    VMXEnvelopeEditView* env = page->rampEditView();
    {
        OscPageStage::WriteCounter counter;
        // Each drag moves its point only along the axis the point does not own, so the counter
        // must stay at zero for the two drags in this block.
        s.dragPoint(env, VMXOscViewController::kRampTimePoint, 0, -40);   // T vertically
        s.dragPoint(env, VMXOscViewController::kRampAmountPoint, 60, 0);  // A sideways
        EXPECT_EQ(counter.writes, 0);
    }
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::PitchRampAmount), 0);
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::PitchRampTime), 50);

    // 400 points up is beyond the view, so the amount stops at its top, 127; the drag of 800
    // points down stops at -127, so the range is symmetric about zero.
    s.dragPoint(env, VMXOscViewController::kRampAmountPoint, 0, -400);  // A up to the top
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::PitchRampAmount), 127);
    s.dragPoint(env, VMXOscViewController::kRampAmountPoint, 0, 800);  // and down to the bottom
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::PitchRampAmount), -127);
    // The time is dragged within 0..99 although the engine takes 100.
    s.dragPoint(env, VMXOscViewController::kRampTimePoint, 2000, 0);
    EXPECT_EQ(e->GetOscParam(s.part(), osc, O::PitchRampTime), 99);
    // A time of 100 stored directly in the engine is still shown as 100, so the 0..99 limit
    // applies to drags alone.
    e->SetOscParam(s.part(), osc, O::PitchRampTime, 100);
    s.page.host.runPending();
    EXPECT_EQ(env->getEnvelopeTime(VMXOscViewController::kRampTimePoint), 100);
    EXPECT_TRUE(env->isDrawZeroLine());
}

TEST(OscPitchPage, RampSelectorsActAsARadioGroup) {
    OscPageStage s(DeviceProfile::phone());
    auto* page = s.showInContainer<VMXOscViewController>(WaveCompositContentTypePitch);
    // The two points apart, so a touch finds either.
    s.engine()->SetOscParam(s.part(), page->oscIndex(), O::PitchRampAmount, 100);
    s.engine()->SetOscParam(s.part(), page->oscIndex(), O::PitchRampTime, 80);
    s.settle();
    // AMOUNT is lit after loading.
    EXPECT_TRUE(page->egAmountButton()->isOn());
    EXPECT_FALSE(page->egTimeButton()->isOn());
    for (int touch = 0; touch < 2; ++touch) {  // the lit TIME touched again stays lit
        s.tap(page->egTimeButton());
        // TIME moves the view's selected point to the time point; the second pass of the loop
        // checks that touching a lit selector does not switch it off.
        EXPECT_EQ(page->rampEditView()->point(), VMXOscViewController::kRampTimePoint);
        EXPECT_TRUE(page->egTimeButton()->isOn()) << touch;
        EXPECT_FALSE(page->egAmountButton()->isOn()) << touch;
    }
    // A point touched in the view lights its selector.
    s.tap(page->rampEditView()->getEnvelopeLabel(VMXOscViewController::kRampAmountPoint));
    EXPECT_TRUE(page->egAmountButton()->isOn());
    EXPECT_FALSE(page->egTimeButton()->isOn());
}

TEST(OscPitchPage, WaveSequenceButtonMakesTheOscillatorCurrentThenAsksForTheWavePage) {
    OscPageStage s;
    auto pages = s.showInColumns<VMXOscViewController>();
    int currentWhenAsked = -1;
    std::vector<ScreenPageRequest> requests;
    // The observer captures the engine's current oscillator at the moment the request is
    // announced, which proves the oscillator was made current before the wave page was asked for,
    // not after.
    auto token = NotificationCenter::defaultCenter().addObserver(
        VMXHostScreenTransitionDidRequested, nullptr, [&](const Notification& n) {
            requests.push_back(screenPageRequestFrom(n.userInfo));
            currentWhenAsked = s.engine()->settings().currentOsc;
            EXPECT_FALSE(n.userInfo.contains(VMXHostScreenTransitionType));
        });
    // Column 1 is oscillator B; exactly one request, for the wave page, is expected.
    s.tap(pages[1]->waveSeqEditButton());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].page, ScreenPageWave);
    EXPECT_EQ(currentWhenAsked, 1);
}

TEST(OscPitchPage, RefreshesForItsOscillatorNumberOfAnyPart) {
    OscPageStage s;
    auto pages = s.showInColumns<VMXOscViewController>();
    CVxHost* e = s.engine();
    const int other = s.otherUsedPart();
    ASSERT_TRUE(e->IsPartUsed(other));
    const int semiC = e->GetOscParam(s.part(), 2, O::Semitone),
              semiD = e->GetOscParam(s.part(), 3, O::Semitone);
    // stale starts at 20 and steps down past either real value, so it always differs from both;
    // with C at 20 and D at 19 it becomes 18.
    int stale = 20;
    while (stale == semiC || stale == semiD) --stale;
    pages[2]->oscSemiKnob()->setValue(stale);
    pages[3]->oscSemiKnob()->setValue(stale);
    // Oscillator C changed on another part: C's page redraws from the current part, D's does not.
    e->SetOscParam(other, 2, O::Fine, e->GetOscParam(other, 2, O::Fine) == 33 ? 34 : 33);
    s.page.host.runPending();
    // The change came from another part, yet C's page reloads from the current part and shows
    // semiC again; D's page, whose oscillator number differs, keeps the stale value.
    EXPECT_EQ(pages[2]->oscSemiKnob()->value(), semiC);
    EXPECT_EQ(pages[3]->oscSemiKnob()->value(), stale);
}

TEST(OscPitchPage, FollowsTheCurrentOscillatorAndReconsidersItsCurtain) {
    OscPageStage s;
    CVxHost* e = s.engine();
    e->SetProgramParam(s.part(), ProgramParamId::Structure, kStructureDual);
    auto* page = s.showInContainer<VMXOscViewController>(WaveCompositContentTypePitch);
    EXPECT_TRUE(page->curtainView()->isHidden());
    e->SetOscParam(s.part(), 1, O::Semitone, 12);
    e->SetCurrentOsc(1);  // B: outside a dual program
    s.settle();
    EXPECT_EQ(page->oscIndex(), 1);
    // In a dual structure oscillators 1 and 3 are covered and 0 and 2 are not, so B raises the
    // curtain and C lowers it again.
    EXPECT_FALSE(page->curtainView()->isHidden());
    // The 12 stored only in oscillator 1 shows that the page reloaded its knobs for its new
    // oscillator.
    EXPECT_EQ(page->oscSemiKnob()->value(), 12);
    e->SetCurrentOsc(2);
    s.settle();
    EXPECT_EQ(page->oscIndex(), 2);
    EXPECT_TRUE(page->curtainView()->isHidden());
}

TEST(OscPitchPage, ModSourceListShowsTheSourceAndWritesEachChoice) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        OscPageStage s(profile);
        auto* page = s.showInContainer<VMXOscViewController>(WaveCompositContentTypePitch);
        s.engine()->SetOscParam(s.part(), page->oscIndex(), O::PitchModSource2, 12);
        s.page.host.runPending();
        // Source 12 is labelled "MOD PEDAL" on the button before the list is opened.
        EXPECT_EQ(page->modSource2Button()->titleForState(UIControlStateNormal), "MOD PEDAL");
        s.tap(page->modSource2Button());
        s.settle();
        auto* list = dynamic_cast<VMXTableViewController*>(page->presentedViewController());
        ASSERT_NE(list, nullptr) << profile.name;
        EXPECT_EQ(list->tag(), O::PitchModSource2);
        EXPECT_EQ(list->value(), 12);
        // The list's height depends on the device idiom, 500 on a tablet and 560 on a phone, while
        // its width is 170 on both.
        EXPECT_EQ(list->preferredContentSize().height, profile.idiom == UIUserInterfaceIdiomPad ? 500 : 560);
        EXPECT_EQ(list->preferredContentSize().width, 170);
        list->setValue(4);
        // The delegate method is called directly, as the list would call it when a row is chosen;
        // source 4 then reads "LFO 1".
        page->vmxTableViewControllerValueSelected(list);
        s.page.host.runPending();
        EXPECT_EQ(s.engine()->GetOscParam(s.part(), page->oscIndex(), O::PitchModSource2), 4);
        EXPECT_EQ(page->modSource2Button()->titleForState(UIControlStateNormal), "LFO 1");
        EXPECT_EQ(page->presentedViewController(), list);  // the list stays open
    }
}

TEST(OscPitchPage, PicturesInTheContainerAndInTabColumns) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        OscPageStage s(profile);
        s.showInContainer<VMXOscViewController>(WaveCompositContentTypePitch);
        EXPECT_TRUE(test::writeScreen(s.page.host, "pitch-page"));
    }
    OscPageStage s;
    auto pages = s.showInColumns<VMXOscViewController>();
    EXPECT_TRUE(test::writeScreen(s.page.host, "pitch-page-columns"));
    // Inside its column every control stays within the page.
    const CGRect b = pages[0]->view()->bounds();
    for (const auto& sub : pages[0]->view()->subviews())
        if (!sub->isHidden()) {
            EXPECT_TRUE(CGRectContainsRect(b, sub->frame())) << sub->frame().origin.y;
        }
}

}  // namespace osc_pitch_page_test
}  // namespace vx
