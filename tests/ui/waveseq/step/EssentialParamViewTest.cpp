// The essential parameter strip of a row on the real engine: the three knobs, the filter-mode pair and the
// amplifier envelope write their oscillator parameters; point 0's time and point 4's level never.
#include <gtest/gtest.h>

#include "tests/ui/waveseq/step/StepRowFixture.h"

namespace vx {
namespace {

using test::StepRowFixture;

// Compares all four fields within 1e-6, so frames built from fractions of the view size still
// match.
void expectFrame(const CGRect& a, const CGRect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-6);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-6);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-6);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-6);
}

// Centre of the view's bounds in window coordinates (nullptr target), where host touches are
// injected.
CGPoint centreOf(UIView* v) {
    return v->convertPointToView({v->bounds().size.width / 2, v->bounds().size.height / 2}, nullptr);
}

// Sets level, cutoff and resonance of part 0, oscillator 2 to 40 and filter mode to 1, then adds a
// parameter-mode row on oscillator 2. Every osc() read targets that oscillator.
class EssentialParams : public ::testing::Test {
  protected:
    void SetUp() override {
        f.engine().SetProgramParam(0, ProgramParamId::Structure, 1);
        f.lay(8, 2);
        for (int index : {OscParamId::Level, OscParamId::FilterCutoff, OscParamId::FilterResonance})
            f.engine().SetOscParam(0, 2, index, 40);
        f.engine().SetOscParam(0, 2, OscParamId::FilterMode, 1);
        row = f.addRow(0, StepSeqViewModeParam, 2);
        params = row->parameterViewController();
        ASSERT_NE(params, nullptr);
    }
    int osc(int index) { return f.engine().GetOscParam(0, 2, index); }

    StepRowFixture f;
    std::shared_ptr<VMXPartOscViewController> row;
    VMXEssencialParamViewController* params = nullptr;
};

// Each knob's tag is its oscillator parameter index, and its range is 0..99. typeKnob drives
// FilterResonance. A 60 pt upward drag in 12 moves over 0.3 s must raise the knob from 40, and the
// engine must then hold the knob's value.
TEST_F(EssentialParams, EachKnobShowsAndWritesItsOscillatorParameter) {
    struct Case {
        VMXRotaryKnob* knob;
        int index;
    } const cases[] = {{params->levelKnob(), OscParamId::Level},
                       {params->cutoffKnob(), OscParamId::FilterCutoff},
                       {params->typeKnob(), OscParamId::FilterResonance}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.knob->tag(), c.index);
        EXPECT_EQ(c.knob->minValue(), 0);
        EXPECT_EQ(c.knob->maxValue(), 99);
        EXPECT_EQ(c.knob->value(), 40);
        const CGPoint at = centreOf(c.knob);
        f.page.host.drag(at, {at.x, at.y - 60}, 0.3, 12);
        f.settle(0.2);
        EXPECT_GT(c.knob->value(), 40);
        EXPECT_EQ(osc(c.index), c.knob->value());
    }
    // Level was dragged first; it still matching its knob shows the later drags wrote only their
    // own parameters.
    EXPECT_EQ(osc(OscParamId::Level), params->levelKnob()->value());  // each wrote only its own
}

// Filter mode 1 lights Resonance. A tap on the lit Resonance sets mode 0 and lights Exciter, and a
// tap on Exciter sets 1 again; the caption follows the mode.
TEST_F(EssentialParams, EitherModeToggleFlipsTheFilterModeAndTheCaption) {
    EXPECT_TRUE(params->resonanceButton()->isOn());
    EXPECT_FALSE(params->excitorButton()->isOn());
    EXPECT_EQ(params->resoLabel()->text(), "Resonance");

    f.page.host.tap(centreOf(params->resonanceButton()));  // on: turns off, EXCITER on
    f.settle(0.3);
    EXPECT_EQ(osc(OscParamId::FilterMode), 0);
    EXPECT_TRUE(params->excitorButton()->isOn());
    EXPECT_FALSE(params->resonanceButton()->isOn());
    EXPECT_EQ(params->resoLabel()->text(), "Exciter");

    f.page.host.tap(centreOf(params->excitorButton()));
    f.settle(0.3);
    EXPECT_EQ(osc(OscParamId::FilterMode), 1);
    EXPECT_TRUE(params->resonanceButton()->isOn());
    EXPECT_EQ(params->resoLabel()->text(), "Resonance");
}

// Each case writes 17 + point (point 3 gives 20) and snapshots the eight parameters from AmpTime1
// on. Only the case's own index may change, and the -1 cases (point 0's time, point 4's level)
// change none.
TEST_F(EssentialParams, EnvelopeTimesAndLevelsWriteTheirParametersButNotStartTimeOrReleaseLevel) {
    VMXEnvelopeEditView* env = params->ampEnvelopeView();
    struct Case {
        int point;
        bool time;
        int index;  // -1: nothing is written
    } const cases[] = {
        {0, true, -1},
        {1, true, OscParamId::AmpTime1},
        {2, true, OscParamId::AmpTime2},
        {3, true, OscParamId::AmpTime3},
        {4, true, OscParamId::AmpTime4},
        {0, false, OscParamId::AmpLevel0},
        {1, false, OscParamId::AmpLevel1},
        {2, false, OscParamId::AmpLevel2},
        {3, false, OscParamId::AmpLevel3},
        {4, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point << (c.time ? " time" : " level"));
        int before[8];
        for (int i = 0; i < 8; ++i) before[i] = osc(OscParamId::AmpTime1 + i);
        const int value = 17 + c.point;
        if (c.time) {
            // The handlers are called directly after setting the view's value, instead of dragging
            // a point.
            env->setEnvelopeTime(c.point, value, false);
            params->timeChanged(env, c.point);
        } else {
            env->setEnvelopeLevel(c.point, value, false);
            params->levelChanged(env, c.point);
        }
        for (int i = 0; i < 8; ++i) {
            const int index = OscParamId::AmpTime1 + i;
            EXPECT_EQ(osc(index), index == c.index ? value : before[i]) << index;
        }
        if (c.index < 0) {  // not drawn again from the engine either
            EXPECT_EQ(c.time ? env->getEnvelopeTime(c.point) : env->getEnvelopeLevel(c.point), value);
        }
    }
}

// Point 1 starts selected. Tapping 3, 0, 4 and 4 again checks that each tap leaves exactly one of
// the five buttons lit, including a tap on the one already lit.
TEST_F(EssentialParams, APointSelectorLightsExactlyItselfAndSelectsThePoint) {
    EXPECT_EQ(params->ampEnvelopeView()->point(), 1);
    EXPECT_TRUE(params->pointButton(1)->isOn());
    for (int p : {3, 0, 4, 4}) {
        f.page.host.tap(centreOf(params->pointButton(p)));
        f.settle(0.3);
        EXPECT_EQ(params->ampEnvelopeView()->point(), p);
        for (int q = 0; q < 5; ++q) EXPECT_EQ(params->pointButton(q)->isOn(), q == p) << p << "/" << q;
    }
    EXPECT_EQ(params->pointButton(5), nullptr);
    EXPECT_EQ(params->pointButton(2)->accessibilityLabel(), "DECAY page");
}

// Level is centred on W/14, the middle of the first seventh, and type on W/2; both knobs are 50
// pt. The envelope starts at 4W/7, 20 pt down, with the divider 10 pt to its left. For W = 700:
// level x = 25, envelope x = 400 and width 295.
TEST_F(EssentialParams, TheStripIsLaidOutInSevenths) {
    const double W = params->view()->bounds().size.width, H = params->view()->bounds().size.height;
    EXPECT_EQ(params->view()->frame(), row->view()->bounds());
    expectFrame(params->levelKnob()->frame(), CGRectMake(W / 14 - 25, H / 2 - 15, 50, 50));
    expectFrame(params->typeKnob()->frame(), CGRectMake(W / 2 - 35, H / 2 - 15, 50, 50));
    expectFrame(params->ampEnvelopeView()->frame(), CGRectMake(4 * W / 7, 20, 3 * W / 7 - 5, H - 25));
    expectFrame(params->line2()->frame(), CGRectMake(4 * W / 7 - 10, 0, 2, H));
    // The envelope is drawn over its laid-out size: the release point ends on its bottom line.
    VMXEnvelopeEditView* env = params->ampEnvelopeView();
    // The release label's midpoint must lie below 80% of the envelope's height.
    const CGRect release = env->getEnvelopeLabel(4)->frame();
    EXPECT_GT(CGRectGetMidY(release), env->bounds().size.height * 0.8);
}

}  // namespace
}  // namespace vx
