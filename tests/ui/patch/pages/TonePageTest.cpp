// The TONE page on the real engine, shown by the patch page container: its curtain, the current
// oscillator followed, the ramp envelope's selectors and drags, the filter mode pair, the value texts, the
// MOD SRC list, and the delayed first refresh that never reaches a page gone before it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/PatchPageStage.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/patch/pages/VMXPitchFilterViewController.h"

namespace vx {
namespace tone_page_test {

namespace O = OscParamId;
using test::PatchPageStage;
using Tone = VMXPitchFilterViewController;

// Fixture that mounts the TONE content in the patch page container for a device profile, tablet
// unless one is given; tone() returns the shown controller as Tone, so each test checks it for
// null before using it.
struct ToneStage : PatchPageStage {
    explicit ToneStage(const DeviceProfile& profile = DeviceProfile::tablet())
        : PatchPageStage(profile, WaveCompositContentTypeTone) {}
    Tone* tone() const { return content<Tone>(); }
};

TEST(TonePage, LoadsItsControlsBoundToTheOscillatorParameters) {
    ToneStage s;
    Tone* tone = s.tone();
    ASSERT_NE(tone, nullptr);
    // Expected knob, parameter tag and range per row; typeKnob is paired here with
    // FilterResonance, and the later drag and retarget tests depend on these tags.
    const struct {
        VMXRotaryKnob* knob;
        int tag, min, max;
    } knobs[] = {
        {tone->semiKnob(), O::Semitone, -24, 24},
        {tone->fineKnob(), O::Fine, -99, 99},
        {tone->slopeKnob(), O::PitchSlope, -100, 100},
        {tone->veloAmtKnob(), O::PitchRampVelocity, -127, 127},
        {tone->bendRangeKnob(), O::BendRange, 0, 13},
        {tone->pitchMod1Knob(), O::PitchModAmount1, -127, 127},
        {tone->pitchMod2Knob(), O::PitchModAmount2, -127, 127},
        {tone->cutoffKnob(), O::FilterCutoff, 0, 99},
        {tone->typeKnob(), O::FilterResonance, 0, 99},
        {tone->kbdTrackKnob(), O::FilterKeyTrack, -127, 127},
        {tone->filterMod1Knob(), O::FilterModAmount1, -127, 127},
        {tone->filterMod2Knob(), O::FilterModAmount2, -127, 127},
    };
    for (const auto& k : knobs) {
        EXPECT_EQ(k.knob->tag(), k.tag);
        // Streaming the tag into the failure message shows which row of the table failed.
        EXPECT_EQ(k.knob->minValue(), k.min) << k.tag;
        EXPECT_EQ(k.knob->maxValue(), k.max) << k.tag;
    }
    // sourceTags is indexed by modButton order (pitch 1, pitch 2, filter 1, filter 2), so the loop
    // below needs ModButtonCount to be at most four.
    const int sourceTags[] = {O::PitchModSource1, O::PitchModSource2, O::FilterModSource1,
                              O::FilterModSource2};
    for (int b = 0; b < Tone::ModButtonCount; ++b) EXPECT_EQ(tone->modButton(b)->tag(), sourceTags[b]);
    // Both mode toggles carry the same FilterMode tag, so only their on state tells them apart.
    EXPECT_EQ(tone->filterExcitorToggle()->tag(), O::FilterMode);
    EXPECT_EQ(tone->filterResonanceToggle()->tag(), O::FilterMode);
    EXPECT_EQ(tone->filterExcitorToggle()->label()->text(), "EXCITER");
    EXPECT_EQ(tone->filterResonanceToggle()->label()->text(), "RESONANCE");
    // The ramp selectors are tagged with envelope point numbers: 0 for the amount point and 2 for
    // the time point, matching the point() of 2 checked in the radio group test.
    EXPECT_EQ(tone->pitchEGAmtToggle()->tag(), 0);
    EXPECT_EQ(tone->pitchEGTimeToggle()->tag(), 2);
    // A separate controller whose view is loaded but never shown, so no refresh has run; this
    // shows the AMOUNT selector is on before any engine value is read.
    auto loaded = std::make_shared<Tone>();
    loaded->view();  // loaded, never refreshed: AMOUNT lit from the start
    EXPECT_TRUE(loaded->pitchEGAmtToggle()->isOn());
    EXPECT_FALSE(loaded->pitchEGTimeToggle()->isOn());
    // Mode 2 with levels from -127 to 127 and a zero line; this is the same range the amount drag
    // is clamped to below.
    EXPECT_EQ(tone->pitchEGView()->mode(), 2);
    EXPECT_EQ(tone->pitchEGView()->minLevel(), -127);
    EXPECT_EQ(tone->pitchEGView()->maxLevel(), 127);
    EXPECT_TRUE(tone->pitchEGView()->isDrawZeroLine());
    // The pane's look; the curtain last, over everything.
    UIView* root = tone->view();
    EXPECT_DOUBLE_EQ(root->layer()->cornerRadius(), 6);
    EXPECT_TRUE(root->clipsToBounds());
    // The curtain is the last subview, so it is drawn above every other control.
    EXPECT_EQ(root->subviews().back().get(), tone->curtainView());
    // Knobs turned by a finger write the page's oscillator.
    s.storeOsc(0, O::FilterCutoff, 50);
    s.drag(tone->cutoffKnob(), 0, -40);
    EXPECT_GT(s.oscParam(0, O::FilterCutoff), 50);
    EXPECT_EQ(tone->cutoffKnob()->value(), s.oscParam(0, O::FilterCutoff));
}

TEST(TonePage, CurtainCoversAPartWithoutProgramAndLiftsForAPartWithOne) {
    ToneStage s;
    const int used = s.part();
    // The next part wraps modulo the eight parts, so it differs from the used one; a Program of -1
    // marks it unused, which the ASSERT confirms.
    const int unused = (used + 1) % 8;
    s.engine()->SetPartParam(unused, PartParamId::Program, -1);
    ASSERT_FALSE(s.engine()->IsPartUsed(unused));
    // While the current part has a program, the curtain stays hidden.
    EXPECT_TRUE(s.tone()->curtainView()->isHidden());
    s.engine()->SetCurrentPart(unused);
    // runPending delivers the queued part change notification, and the page refreshes only then.
    s.page.host.runPending();
    UIView* curtain = s.tone()->curtainView();
    EXPECT_FALSE(curtain->isHidden());
    // Shown, the curtain is 80% opaque black and covers the whole pane.
    EXPECT_EQ(curtain->backgroundColor(), UIColor::colorWithWhite(0, 0.8));
    EXPECT_EQ(curtain->frame(), s.tone()->view()->bounds());
    s.engine()->SetCurrentPart(used);
    s.page.host.runPending();
    EXPECT_TRUE(curtain->isHidden());
}

TEST(TonePage, AnotherCurrentOscillatorRetargetsEveryControlAnimated) {
    ToneStage s;
    Tone* tone = s.tone();
    // Values go to oscillator 3 (D) while the page still edits oscillator 0. Each one differs from
    // oscillator 0's, so the checks below can see the switch.
    const int values[][2] = {{O::Semitone, -12},         {O::Fine, 33},
                             {O::PitchSlope, 50},        {O::PitchRampVelocity, 20},
                             {O::BendRange, 5},          {O::PitchModAmount1, -40},
                             {O::PitchModAmount2, 60},   {O::FilterCutoff, 21},
                             {O::FilterResonance, 77},   {O::FilterKeyTrack, -90},
                             {O::FilterModAmount1, 15},  {O::FilterModAmount2, -15},
                             {O::PitchModSource1, 4},    {O::PitchModSource2, 5},
                             {O::FilterModSource1, 6},   {O::FilterModSource2, 7},
                             {O::PitchRampAmount, -100}, {O::PitchRampTime, 42},
                             {O::FilterMode, 0}};
    for (const auto& v : values) s.storeOsc(3, v[0], v[1]);
    // Oscillator 0 gets mode 1 so the caption reads "Resonance" first; the later "Exciter" can
    // then only come from oscillator 3's stored 0.
    s.storeOsc(0, O::FilterMode, 1);
    EXPECT_EQ(tone->resoLabel()->text(), "Resonance");
    // Clearing the animations first means any animation key found after the switch was added by
    // the retarget.
    for (int k = 0; k < Tone::KnobCount; ++k) tone->knob(k)->valueCircle()->removeAllAnimations();

    ASSERT_TRUE(s.engine()->SetCurrentOsc(3));
    // SetCurrentOsc only queues the notification; the page follows once the pending work runs.
    s.page.host.runPending();
    EXPECT_EQ(tone->oscIndex(), 3);
    for (int k = 0; k < Tone::KnobCount; ++k) {
        VMXRotaryKnob* knob = tone->knob(k);
        EXPECT_EQ(knob->value(), s.oscParam(3, knob->tag())) << knob->tag();
        EXPECT_FALSE(knob->valueCircle()->animationKeys().empty()) << "animated " << knob->tag();
    }
    // These are the titles of sources 4 through 7, stored above for the four MOD SRC buttons.
    const char* titles[] = {"LFO 1", "LFO 2", "ENV 1", "AFTERTOUCH"};
    for (int b = 0; b < Tone::ModButtonCount; ++b)
        EXPECT_EQ(tone->modButton(b)->titleForState(UIControlStateNormal), titles[b]);
    // Point 0's level reflects PitchRampAmount and point 2's time reflects PitchRampTime of the
    // new oscillator.
    EXPECT_EQ(tone->pitchEGView()->getEnvelopeLevel(0), -100);
    EXPECT_EQ(tone->pitchEGView()->getEnvelopeTime(2), 42);
    EXPECT_EQ(tone->resoLabel()->text(), "Exciter");
    EXPECT_TRUE(tone->filterExcitorToggle()->isOn());
    EXPECT_FALSE(tone->filterResonanceToggle()->isOn());

    // From then on its writes go to oscillator D.
    s.tap(tone->filterResonanceToggle());
    // The tap writes to oscillator 3; oscillator 0 still holds the 1 stored before the switch.
    EXPECT_EQ(s.oscParam(3, O::FilterMode), 1);
    EXPECT_EQ(s.oscParam(0, O::FilterMode), 1);
}

TEST(TonePage, RampSelectorsActAsARadioGroupWithThePointsOfTheEnvelope) {
    ToneStage s;
    Tone* tone = s.tone();
    // An amount of 100 and a time of 80 put the A and T labels at different places in the view, so
    // a tap on one cannot land on the other.
    s.storeOsc(0, O::PitchRampAmount, 100);  // A and T apart in the view
    s.storeOsc(0, O::PitchRampTime, 80);
    EXPECT_TRUE(tone->pitchEGAmtToggle()->isOn());  // point 0 selected at load
    EXPECT_FALSE(tone->pitchEGTimeToggle()->isOn());
    // Tapping the selector that is already lit keeps it lit instead of turning it off, as in a
    // radio group.
    s.tap(tone->pitchEGAmtToggle());  // the lit one again
    EXPECT_TRUE(tone->pitchEGAmtToggle()->isOn());
    EXPECT_FALSE(tone->pitchEGTimeToggle()->isOn());
    s.tap(tone->pitchEGTimeToggle());
    // Selecting T moves the envelope view's selected point to 2.
    EXPECT_EQ(tone->pitchEGView()->point(), 2);
    EXPECT_FALSE(tone->pitchEGAmtToggle()->isOn());
    EXPECT_TRUE(tone->pitchEGTimeToggle()->isOn());
    // Touching a point in the envelope also moves the lit selector, so the selectors and the view
    // stay in step both ways.
    s.tap(tone->pitchEGView()->getEnvelopeLabel(0));  // touching A in the envelope
    EXPECT_TRUE(tone->pitchEGAmtToggle()->isOn());
    EXPECT_FALSE(tone->pitchEGTimeToggle()->isOn());
    s.tap(tone->pitchEGView()->getEnvelopeLabel(2));  // touching T
    EXPECT_FALSE(tone->pitchEGAmtToggle()->isOn());
    EXPECT_TRUE(tone->pitchEGTimeToggle()->isOn());
}

TEST(TonePage, DraggingTheRampWritesItsAmountAndTimeOnly) {
    ToneStage s;
    Tone* tone = s.tone();
    s.storeOsc(0, O::PitchRampAmount, 0);
    s.storeOsc(0, O::PitchRampTime, 50);
    UIView* a = tone->pitchEGView()->getEnvelopeLabel(0);
    UIView* t = tone->pitchEGView()->getEnvelopeLabel(2);

    // A sideways: no time for the amount point, so nothing is written.
    size_t before = s.oscWrites.size();
    s.drag(a, 60, 0);
    EXPECT_EQ(s.oscWrites.size(), before);
    EXPECT_EQ(s.oscParam(0, O::PitchRampAmount), 0);
    EXPECT_EQ(s.oscParam(0, O::PitchRampTime), 50);

    // A upwards past the top: the amount, at most 127; its last write shows in the view.
    s.drag(a, 0, -400, 20);
    // A drag far past the top clamps to 127, and the view shows the last written value.
    EXPECT_EQ(s.oscParam(0, O::PitchRampAmount), 127);
    EXPECT_EQ(tone->pitchEGView()->getEnvelopeLevel(0), 127);
    // A drag far past the bottom clamps to -127, and the time stays at 50, so the amount point
    // writes only the amount.
    s.drag(a, 0, 600, 20);
    EXPECT_EQ(s.oscParam(0, O::PitchRampAmount), -127);
    EXPECT_EQ(s.oscParam(0, O::PitchRampTime), 50);

    // T to the far right: the time, at most 99 though the parameter reaches 100.
    before = s.oscWrites.size();
    // The count must grow, so T did write. Its value clamps to 99, and the amount keeps the -127
    // from the drag above.
    s.drag(t, 800, 0, 20);
    EXPECT_GT(s.oscWrites.size(), before);
    EXPECT_EQ(s.oscParam(0, O::PitchRampTime), 99);
    EXPECT_EQ(s.oscParam(0, O::PitchRampAmount), -127);
    // A stored 100 is drawn at the right end.
    s.storeOsc(0, O::PitchRampTime, 100);
    VMXEnvelopeEditView* env = tone->pitchEGView();
    // The stored 100 is drawn with the label's centre 8 points in from the right edge, truncated
    // to whole points.
    EXPECT_EQ(CGRectGetMidX(env->getEnvelopeLabel(2)->frame()), std::trunc(env->bounds().size.width - 8));
}

TEST(TonePage, ModePairFlipsTheFilterModeAndTheCaptionFollows) {
    ToneStage s;
    Tone* tone = s.tone();
    s.storeOsc(0, O::FilterMode, 0);
    EXPECT_EQ(tone->resoLabel()->text(), "Exciter");
    EXPECT_TRUE(tone->filterExcitorToggle()->isOn());
    // Unlike the ramp selectors, a tap on the lit toggle of this pair flips the mode, here from 0
    // to 1.
    s.tap(tone->filterExcitorToggle());  // the lit one
    EXPECT_EQ(s.oscParam(0, O::FilterMode), 1);
    EXPECT_FALSE(tone->filterExcitorToggle()->isOn());
    EXPECT_TRUE(tone->filterResonanceToggle()->isOn());
    EXPECT_EQ(tone->resoLabel()->text(), "Resonance");
    s.tap(tone->filterResonanceToggle());
    EXPECT_EQ(s.oscParam(0, O::FilterMode), 0);
    EXPECT_TRUE(tone->filterExcitorToggle()->isOn());
    EXPECT_FALSE(tone->filterResonanceToggle()->isOn());
    EXPECT_EQ(tone->resoLabel()->text(), "Exciter");
}

TEST(TonePage, SlopeAndBendRangeShowTheirOwnTexts) {
    ToneStage s;
    const struct {
        int index, value;
        const char* text;
    } cases[] = {{O::PitchSlope, 100, "2.00"},
                 {O::PitchSlope, -50, "-1.00"},
                 {O::BendRange, 0, "GLOBAL"},
                 {O::BendRange, 1, "OFF"},
                 {O::BendRange, 13, "12"}};
    for (const auto& c : cases) {
        s.storeOsc(0, c.index, c.value);
        // Only the two parameters in the table are used, so the knob is chosen by index.
        VMXRotaryKnob* knob = c.index == O::PitchSlope ? s.tone()->slopeKnob() : s.tone()->bendRangeKnob();
        EXPECT_EQ(knob->valueText(), c.text) << c.value;
    }
    // The bend range label shrinks its font so a word such as GLOBAL fits the knob.
    EXPECT_TRUE(s.tone()->bendRangeKnob()->valueLabel()->adjustsFontSizeToFitWidth());
}

class ToneModSourceList : public ::testing::TestWithParam<const char*> {};

TEST_P(ToneModSourceList, ListMarksTheStoredSourceWritesEachChoiceAndStaysOpen) {
    // Runs once per profile name, given by the instantiation at the end of the file.
    ToneStage s(DeviceProfile::fromSetting(GetParam()));
    Tone* tone = s.tone();
    // Source 3 is stored first so the opened list has a marked row that is not the first one.
    s.storeOsc(0, O::FilterModSource2, 3);
    s.tap(tone->filterMod2Button());
    s.settle(2);  // presented, the stored row scrolled into view
    auto* list = dynamic_cast<VMXTableViewController*>(tone->presentedViewController());
    ASSERT_NE(list, nullptr);
    const bool phone = std::string(GetParam()) == "phone";
    // The list is 170 points wide, 560 tall on the phone and 500 on the tablet.
    EXPECT_EQ(list->preferredContentSize(), CGSizeMake(170, phone ? 560 : 500));
    EXPECT_EQ(list->tag(), O::FilterModSource2);
    EXPECT_EQ(list->value(), 3);
    // Thirteen rows, one per source value; the row index is the value written, as checked in the
    // loop below.
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 13);
    // Returning UIModalPresentationNone keeps the list a popover rather than letting UIKit adapt
    // it, the phone included.
    EXPECT_EQ(tone->adaptivePresentationStyleForPresentationController(nullptr), UIModalPresentationNone);

    UITableView* table = list->tableView();
    std::vector<int> rows;  // two rows on screen other than the stored one (the phone's window is short)
    // Only rows whose centre hit-tests into their own cell are taken, so each tap lands on a
    // visible row. cellForRowAtIndexPath yields null for rows off screen. Row 3 is skipped so each
    // tap changes the stored value.
    for (int row = 0; row < 13 && rows.size() < 2; ++row) {
        const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        const CGPoint c = table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr);
        UIView* hit = s.page.host.window()->hitTest(c, nullptr);
        UIView* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).get();
        if (row != 3 && hit && cell && hit->isDescendantOfView(cell)) rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 2u);
    for (int row : rows) {
        const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        s.page.host.tap(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        s.settle();
        // Each tap writes its row as the source and retitles the button, and the list stays
        // presented between taps.
        EXPECT_EQ(s.oscParam(0, O::FilterModSource2), row);
        EXPECT_EQ(tone->filterMod2Button()->titleForState(UIControlStateNormal), modSourceString(row));
        EXPECT_EQ(tone->presentedViewController(), list) << "still open";
    }
    // Only a tap outside the list dismisses it.
    s.tapOutside();
    EXPECT_EQ(tone->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, ToneModSourceList, ::testing::Values("tablet", "phone"));

TEST(TonePage, FirstRefreshComesATenthOfASecondAfterAppearingAndNeverAfterThePageIsGone) {
    // A bare engine page rather than ToneStage, so the controller is attached by hand and its
    // timing can be watched.
    test::EnginePage page;
    const int part = page.engine()->settings().currentPart;
    page.engine()->SetOscParam(part, 0, O::FilterCutoff, 61);
    auto holder = std::make_shared<UIViewController>();
    page.show(holder);
    auto tone = std::make_shared<Tone>();
    // The UIKit containment order: add the child, add its view, then notify it that it moved to
    // the parent.
    auto add = [&] {
        holder->addChildViewController(tone);
        holder->view()->addSubview(tone->viewRef());
        tone->didMoveToParentViewController(holder.get());
    };
    add();
    // At 0.05 s the knob still shows its loaded value; by 0.11 s the delayed refresh has read 61.
    page.host.advance(0.05);
    EXPECT_NE(tone->cutoffKnob()->value(), 61) << "the loaded state until the refresh";
    page.host.advance(0.06);
    EXPECT_EQ(tone->cutoffKnob()->value(), 61);

    // Gone from the screen before its refresh: no refresh.
    page.engine()->SetOscParam(part, 1, O::FilterCutoff, 62);
    tone->setOscIndex(1);
    tone->willMoveToParentViewController(nullptr);
    tone->view()->removeFromSuperview();
    tone->removeFromParentViewController();
    page.host.advance(0.2);
    EXPECT_EQ(tone->cutoffKnob()->value(), 61);

    // Released before its refresh: nothing is left to call (the sanitizer sees any call).
    add();
    // The weak pointer shows that nothing else owns the page after the reset, so the pending
    // refresh must find nothing to call when time advances.
    std::weak_ptr<Tone> weak = tone;
    tone->willMoveToParentViewController(nullptr);
    tone->view()->removeFromSuperview();
    tone->removeFromParentViewController();
    tone.reset();
    EXPECT_TRUE(weak.expired());
    page.host.advance(0.2);
}

class ToneScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(ToneScreen, APatchWithEveryControlSet) {
    ToneStage s(DeviceProfile::fromSetting(GetParam()));
    const int values[][2] = {{O::Semitone, 7},           {O::Fine, -12},           {O::PitchSlope, 25},
                             {O::PitchRampVelocity, 40}, {O::BendRange, 3},        {O::PitchModAmount1, 30},
                             {O::PitchModSource1, 5},    {O::PitchModSource2, 9},  {O::FilterCutoff, 72},
                             {O::FilterResonance, 35},   {O::FilterKeyTrack, 64},  {O::FilterModSource1, 6},
                             {O::FilterModAmount1, -45}, {O::FilterModSource2, 2}, {O::PitchRampAmount, 80},
                             {O::PitchRampTime, 30},     {O::FilterMode, 1}};
    // Every control on oscillator 0 gets a value, and the screen is written per profile after
    // settling.
    for (const auto& v : values) s.storeOsc(0, v[0], v[1]);
    s.settle();
    EXPECT_TRUE(test::writeScreen(s.page.host, "tone-page"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, ToneScreen, ::testing::Values("tablet", "phone"));

}  // namespace tone_page_test
}  // namespace vx
