// The OUTPUT page on the real engine, shown by the patch page container: its controls after loading, the
// bus switches' mask and labels, the amplifier envelope's drags and selectors, the curtain, the MOD SRC
// list and the knobs' writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/ProgramStructure.h"
#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/PatchPageStage.h"
#include "ui/patch/pages/VMXAmpPanViewController.h"

namespace vx {
namespace output_page_test {

namespace O = OscParamId;
using test::PatchPageStage;
using Output = VMXAmpPanViewController;

// An OUTPUT page stage defaulting to the tablet profile; busesLit reads the lit state of bus
// switches 0..3 in order.
struct OutputStage : PatchPageStage {
    explicit OutputStage(const DeviceProfile& profile = DeviceProfile::tablet())
        : PatchPageStage(profile, WaveCompositContentTypeOutput) {}
    Output* output() const { return content<Output>(); }
    std::vector<bool> busesLit() const {
        std::vector<bool> lit;
        for (int bus = 0; bus < 4; ++bus) lit.push_back(output()->busToggle(bus)->isOn());
        return lit;
    }
};

TEST(OutputPage, LoadsItsControlsWithAttackSelected) {
    test::EnginePage page;
    auto output = std::make_shared<Output>();
    // Loading the view without showing it reads nothing from the engine, so every knob below still
    // holds its initial 0.
    output->view();  // loaded, not shown: nothing read from the engine yet
    const struct {
        VMXRotaryKnob* knob;
        int tag;
    } knobs[] = {{output->ampVeloKnob(), O::AmpVelocityAmount}, {output->ampAtkKnob(), O::AmpAttackVelocity},
                 {output->ampKbdKnob(), O::AmpKeyboardDecay},   {output->ampMod1Knob(), O::AmpModAmount1},
                 {output->ampMod2Knob(), O::AmpModAmount2},     {output->panKbdKnob(), O::PanKeyboard},
                 {output->panVeloKnob(), O::PanVelocity}};
    // All seven knobs are tagged with their parameter index and span -127..127.
    for (const auto& k : knobs) {
        EXPECT_EQ(k.knob->tag(), k.tag);
        EXPECT_EQ(k.knob->minValue(), -127);
        EXPECT_EQ(k.knob->maxValue(), 127);
        EXPECT_EQ(k.knob->value(), 0) << k.tag;
    }
    EXPECT_EQ(output->ampMod1Button()->tag(), O::AmpModSource1);
    EXPECT_EQ(output->ampMod2Button()->tag(), O::AmpModSource2);
    const char* texts[] = {"START", "ATTACK", "DECAY", "SUSTAIN", "RELEASE"};
    // The five point selectors are tagged 0..4 with their labels, and only ATTACK is lit after
    // loading.
    for (int point = 0; point < Output::PointCount; ++point) {
        EXPECT_EQ(output->envToggle(point)->tag(), point);
        EXPECT_EQ(output->envToggle(point)->label()->text(), texts[point]);
        EXPECT_EQ(output->envToggle(point)->isOn(), point == Output::Attack) << point;
    }
    // All four bus switches carry the same tag, the mask parameter, and each reads "ON" before any
    // engine read.
    for (int bus = 0; bus < 4; ++bus) {
        EXPECT_EQ(output->busToggle(bus)->tag(), O::BusMask);
        EXPECT_EQ(output->busToggle(bus)->label()->text(), "ON");
    }
    VMXEnvelopeEditView* env = output->ampEnvelopeView();
    EXPECT_EQ(env->mode(), 3);
    EXPECT_EQ(env->point(), Output::Attack);
    // Levels run 0..99, and each of the five points has a maximum of 99.
    EXPECT_EQ(env->minLevel(), 0);
    EXPECT_EQ(env->maxLevel(), 99);
    EXPECT_EQ(env->maxLevels(), (VMXEnvelopeEditView::Values{99, 99, 99, 99, 99}));
    // The curtain is the last subview, so it is drawn above every other control.
    EXPECT_EQ(output->view()->subviews().back().get(), output->curtainView());
}

TEST(OutputPage, BusSwitchesWriteTheMaskAndTheirLabelsFollowTheEngine) {
    OutputStage s;
    Output* output = s.output();
    // Mask 1 has only bit 0 set, so only A is lit and B reads "OFF".
    s.storeOsc(0, O::BusMask, 1);
    EXPECT_EQ(s.busesLit(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(output->busBToggle()->label()->text(), "OFF");

    // Tapping B sets bit 1: 1 | 2 = 3.
    s.tap(output->busBToggle());
    EXPECT_EQ(s.oscParam(0, O::BusMask), 3);
    EXPECT_EQ(output->busBToggle()->label()->text(), "ON");

    // Switched off, a label keeps "ON" until the engine's notification has come (the flip as a touch
    // makes it, the notification still queued).
    output->busAToggle()->setIsOn(false);
    // The flip is sent as a touch would send it: the mask drops bit 0 at once (3 to 2) while the
    // label waits for runPending.
    output->busAToggle()->sendActionsForControlEvents(UIControlEventValueChanged);
    EXPECT_EQ(s.oscParam(0, O::BusMask), 2);
    EXPECT_FALSE(output->busAToggle()->isOn());
    EXPECT_EQ(output->busAToggle()->label()->text(), "ON");
    s.page.host.runPending();
    EXPECT_EQ(output->busAToggle()->label()->text(), "OFF");

    s.tap(output->busBToggle());
    // B tapped again clears bit 1, 2 to 0, and all four labels read "OFF".
    EXPECT_EQ(s.oscParam(0, O::BusMask), 0);
    for (int bus = 0; bus < 4; ++bus) EXPECT_EQ(output->busToggle(bus)->label()->text(), "OFF");
}

TEST(OutputPage, BitsAboveTheFourBusesLightNothingAndTheNextTapWritesTheFourAlone) {
    OutputStage s;
    s.storeOsc(0, O::BusMask, 0x75);  // A and C, and bits no switch shows
    // 0x75 is 0111 0101: of the low four bits only 0 and 2 are set, so A and C are lit and bits 4
    // to 6 light nothing.
    EXPECT_EQ(s.busesLit(), (std::vector<bool>{true, false, true, false}));
    s.tap(s.output()->busDToggle());
    // D adds bit 3 to A and C: 1 + 4 + 8 = 0xD; the bits 0x70 above the four buses are dropped by
    // the write.
    EXPECT_EQ(s.oscParam(0, O::BusMask), 0xD);
}

TEST(OutputPage, EnvelopeDragsWriteOnlyTheMappedLevelsAndTimes) {
    OutputStage s;
    Output* output = s.output();
    const int values[][2] = {{O::AmpLevel0, 40}, {O::AmpLevel1, 99}, {O::AmpTime1, 20}, {O::AmpLevel2, 70},
                             {O::AmpTime2, 30},  {O::AmpLevel3, 50}, {O::AmpTime3, 25}, {O::AmpTime4, 30}};
    for (const auto& v : values) s.storeOsc(0, v[0], v[1]);
    VMXEnvelopeEditView* env = output->ampEnvelopeView();
    // The fifth level, and below the first time, are compared with themselves, so only the four
    // stored levels and the four stored times are checked.
    EXPECT_EQ(env->levels(), (VMXEnvelopeEditView::Values{40, 99, 70, 50, env->levels()[4]}));
    EXPECT_EQ(env->times(), (VMXEnvelopeEditView::Values{env->times()[0], 20, 30, 25, 30}));

    // START sideways: the start has no time.
    s.oscWrites.clear();
    s.drag(env->getEnvelopeLabel(Output::Start), 40, 0);
    EXPECT_TRUE(s.oscWrites.empty());
    // START upwards: its level alone.
    s.drag(env->getEnvelopeLabel(Output::Start), 0, -20);
    ASSERT_FALSE(s.oscWrites.empty());
    // A drag writes in steps, so AmpLevel0 may appear several times, but no other index may
    // appear.
    EXPECT_TRUE(std::all_of(s.oscWrites.begin(), s.oscWrites.end(), [](int i) { return i == O::AmpLevel0; }));
    EXPECT_GT(s.oscParam(0, O::AmpLevel0), 40);
    EXPECT_EQ(env->getEnvelopeLevel(Output::Start), s.oscParam(0, O::AmpLevel0));

    // RELEASE any way: its time alone.
    s.oscWrites.clear();
    s.drag(env->getEnvelopeLabel(Output::Release), 30, -30);
    ASSERT_FALSE(s.oscWrites.empty());
    EXPECT_TRUE(std::all_of(s.oscWrites.begin(), s.oscWrites.end(), [](int i) { return i == O::AmpTime4; }));
    EXPECT_GT(s.oscParam(0, O::AmpTime4), 30);

    // DECAY: its level and its time.
    s.oscWrites.clear();
    s.drag(env->getEnvelopeLabel(Output::Decay), 15, 15);
    // Sorting and removing duplicates reduce the per-step writes to the set of indices; the
    // expected order shows that AmpTime2's index is below AmpLevel2's.
    std::sort(s.oscWrites.begin(), s.oscWrites.end());
    s.oscWrites.erase(std::unique(s.oscWrites.begin(), s.oscWrites.end()), s.oscWrites.end());
    EXPECT_EQ(s.oscWrites, (std::vector<int>{O::AmpTime2, O::AmpLevel2}));
}

TEST(OutputPage, PointSelectorsActAsARadioGroupWithTheEnvelope) {
    OutputStage s;
    Output* output = s.output();
    auto lit = [output] {
        std::vector<bool> on;
        for (int p = 0; p < Output::PointCount; ++p) on.push_back(output->envToggle(p)->isOn());
        return on;
    };
    // ATTACK is lit on a freshly shown page.
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false, false, false}));
    s.tap(output->sustainEnvToggle());
    // Touching the lit SUSTAIN again keeps it lit, like a radio group.
    s.tap(output->sustainEnvToggle());  // the lit one again
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(output->ampEnvelopeView()->point(), Output::Sustain);
    // Touching the D label in the envelope view lights the DECAY selector, which shows that the
    // selectors follow the view's selected point.
    s.tap(output->ampEnvelopeView()->getEnvelopeLabel(Output::Decay));  // touching D in the envelope
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true, false, false}));
}

TEST(OutputPage, CurtainOnlyForAPartWithoutProgramWhateverTheOscillatorCount) {
    OutputStage s;
    s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, kStructureSingle);
    // Oscillator 2 lies outside a single structure, yet the curtain stays hidden, because for this
    // page only the part's program decides it.
    ASSERT_TRUE(s.engine()->SetCurrentOsc(2));  // outside a single program's structure
    s.page.host.runPending();
    EXPECT_EQ(s.output()->oscIndex(), 2);
    EXPECT_TRUE(s.output()->curtainView()->isHidden());
    // The next part wraps after 7, so part 7 gives part 0; its program is set to -1, no program,
    // before the part is made current.
    const int used = s.part(), unused = (used + 1) % 8;
    s.engine()->SetPartParam(unused, PartParamId::Program, -1);
    s.engine()->SetCurrentPart(unused);
    s.page.host.runPending();
    EXPECT_FALSE(s.output()->curtainView()->isHidden());
    s.engine()->SetCurrentPart(used);
    s.page.host.runPending();
    EXPECT_TRUE(s.output()->curtainView()->isHidden());
}

TEST(OutputPage, KnobsAndTheModSourceListWriteThePagesOscillator) {
    OutputStage s;
    Output* output = s.output();
    ASSERT_TRUE(s.engine()->SetCurrentOsc(1));
    s.page.host.runPending();
    // Both oscillators start at 0, so any change to oscillator 0 would show that the drag wrote
    // the wrong oscillator.
    s.storeOsc(0, O::PanVelocity, 0);
    s.storeOsc(1, O::PanVelocity, 0);
    s.drag(output->panVeloKnob(), 0, -30);
    EXPECT_GT(s.oscParam(1, O::PanVelocity), 0);
    EXPECT_EQ(s.oscParam(0, O::PanVelocity), 0);

    s.storeOsc(1, O::AmpModSource1, 2);
    s.tap(output->ampMod1Button());
    s.settle(2);
    auto* list = dynamic_cast<VMXTableViewController*>(output->presentedViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tag(), O::AmpModSource1);
    EXPECT_EQ(list->value(), 2);
    // On the default tablet profile the list is 170 by 500.
    EXPECT_EQ(list->preferredContentSize(), CGSizeMake(170, 500));
    output->vmxTableViewControllerValueSelected(list);  // the marked row chosen again: nothing changes
    list->setValue(11);
    // Source 11 is written to oscillator 1, the current one, and the button's title becomes "MIDI
    // 2".
    output->vmxTableViewControllerValueSelected(list);
    s.page.host.runPending();
    EXPECT_EQ(s.oscParam(1, O::AmpModSource1), 11);
    EXPECT_EQ(output->ampMod1Button()->titleForState(UIControlStateNormal), "MIDI 2");
}

class OutputScreen : public ::testing::TestWithParam<const char*> {};

// The profile comes from the test parameter; every control gets a non-default value before the
// screen is written.
TEST_P(OutputScreen, APatchWithEveryControlSet) {
    OutputStage s(DeviceProfile::fromSetting(GetParam()));
    const int values[][2] = {{O::AmpVelocityAmount, 64},
                             {O::AmpAttackVelocity, -20},
                             {O::AmpKeyboardDecay, 30},
                             {O::AmpModSource1, 4},
                             {O::AmpModAmount1, 50},
                             {O::AmpModSource2, 9},
                             {O::PanKeyboard, -40},
                             {O::PanVelocity, 25},
                             {O::AmpLevel0, 0},
                             {O::AmpLevel1, 99},
                             {O::AmpTime1, 10},
                             {O::AmpLevel2, 75},
                             {O::AmpTime2, 30},
                             {O::AmpLevel3, 60},
                             {O::AmpTime3, 40},
                             {O::AmpTime4, 35},
                             {O::BusMask, 5}};
    for (const auto& v : values) s.storeOsc(0, v[0], v[1]);
    s.settle();
    EXPECT_TRUE(test::writeScreen(s.page.host, "output-page"));
}

// Each screen is written once with the tablet profile and once with the phone profile.
INSTANTIATE_TEST_SUITE_P(BothProfiles, OutputScreen, ::testing::Values("tablet", "phone"));

}  // namespace output_page_test
}  // namespace vx
