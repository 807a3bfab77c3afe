// The voice envelope on its own: the stages it passes through, and the two endings (ENV 1 holds its
// levels, the amplifier fades to silence and says so).

#include <gtest/gtest.h>

#include <vector>

#include "engine/tonegen/VoiceEnvelope.h"

namespace {

// One lane's slewed output, as the render loop keeps it.
struct Output {
    float value = 0.0f, target = 0.0f, step = 0.0f;
    SlewedValue slew() { return {value, target, step}; }
};

// Rates as fractions of a segment per update; levels L0..L4.
VoiceEnvelope Shaped(std::vector<float> rates, std::vector<float> levels) {
    VoiceEnvelope e;
    for (size_t i = 0; i < 4; ++i) e.rates[i] = rates[i];
    for (size_t i = 0; i < 5; ++i) e.levels[i] = levels[i];
    return e;
}

template <class Ending>
std::vector<EnvelopeStage> StagesOver(VoiceEnvelope& e, Output& out, int updates) {
    std::vector<EnvelopeStage> stages;
    for (int i = 0; i < updates; ++i) {
        e.Advance<Ending>(out.slew());
        stages.push_back(e.stage);
    }
    return stages;
}

using S = EnvelopeStage;

TEST(VoiceEnvelope, SegmentsRunInOrderAndAZeroRateSkipsItsSegment) {
    struct Case {
        const char* what;
        std::vector<float> rates;
        bool skipAttack;
        std::vector<EnvelopeStage> stages;  // after each of four updates
    };
    const Case cases[] = {
        {"half a segment an update",
         {0.5f, 0.5f, 0.5f, 0.5f},
         false,
         {S::Attack, S::Decay, S::Decay, S::SecondDecay}},
        {"attack skipped",
         {0.5f, 0.5f, 0.5f, 0.5f},
         true,
         {S::Decay, S::SecondDecay, S::SecondDecay, S::Sustain}},
        {"a zero-rate decay passes at once",
         {1.0f, 0.0f, 0.5f, 0.5f},
         false,
         {S::SecondDecay, S::SecondDecay, S::Sustain, S::Sustain}},
        {"every rate zero: straight to the sustain",
         {1.0f, 0.0f, 0.0f, 0.5f},
         false,
         {S::Sustain, S::Sustain, S::Sustain, S::Sustain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceEnvelope e = Shaped(c.rates, {0.0f, 1.0f, 0.5f, 0.25f, 0.0f});
        Output out;
        out.value = out.target = e.Start(c.skipAttack);
        EXPECT_EQ(out.value, c.skipAttack ? 1.0f : 0.0f);
        EXPECT_EQ(StagesOver<HoldLevels>(e, out, 4), c.stages);
    }
}

TEST(VoiceEnvelope, RisingSegmentsAreLinearFallingOnesCurved) {
    VoiceEnvelope e = Shaped({0.25f, 0.25f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f, 0.0f});
    Output out;
    e.Start(false);
    e.Advance<HoldLevels>(out.slew());
    EXPECT_FLOAT_EQ(out.target, 0.25f) << "a quarter of the way up";
    EXPECT_FLOAT_EQ(out.step, 0.25f / kSlewDivisor) << "reached in 409.6 samples";
    for (int i = 0; i < 4; ++i) e.Advance<HoldLevels>(out.slew());
    ASSERT_EQ(e.stage, S::Decay);
    // A quarter of the way down the curve is more than a quarter of the fall.
    EXPECT_LT(out.target, 0.75f);
    EXPECT_GT(out.target, 0.0f);
}

// The release starts from the output's level of the moment, whatever the segment, and heads for L4.
TEST(VoiceEnvelope, ReleaseStartsWhereTheOutputIsAndIdleStaysIdle) {
    VoiceEnvelope e = Shaped({0.1f, 0.1f, 0.1f, 0.5f}, {0.0f, 1.0f, 0.5f, 0.5f, 0.2f});
    e.Start(false);
    e.Release(0.3f);
    EXPECT_EQ(e.stage, S::Release);
    EXPECT_TRUE(e.released());
    EXPECT_EQ(e.start, 0.3f);
    EXPECT_FLOAT_EQ(e.change, 0.2f - 0.3f);
    EXPECT_EQ(e.rate, 0.5f);
    VoiceEnvelope idle;
    idle.Release(0.3f);
    EXPECT_EQ(idle.stage, S::Idle) << "a voice never started is not released into life";
}

// ENV 1 after its release: glides to L4 at 1/3,125 of the distance per sample, or is set there when
// within 0.001; then holds L4.
TEST(VoiceEnvelope, Env1EndsAtItsReleaseLevel) {
    for (const float from : {0.8f, 0.2005f}) {
        SCOPED_TRACE(from);
        VoiceEnvelope e = Shaped({0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f, 0.2f});
        Output out;
        out.value = out.target = from;
        e.Start(false);
        e.Release(from);
        EXPECT_FALSE(e.Advance<HoldLevels>(out.slew()));
        EXPECT_EQ(e.stage, S::Idle);
        EXPECT_EQ(out.target, 0.2f);
        if (from > 0.5f)
            EXPECT_FLOAT_EQ(out.step, (0.2f - from) * 3.2e-04f);
        else
            EXPECT_EQ(out.value, 0.2f);
        out.value = 0.7f;
        EXPECT_FALSE(e.Advance<HoldLevels>(out.slew()));
        EXPECT_EQ(out.value, 0.2f) << "idle holds L4";
        EXPECT_EQ(out.step, 0.0f);
    }
}

// The amplifier glides into its sustain at 0.032 a sample, after the release falls at 0.00032, then at
// 0.032 while idle, and reports silence once below 0.001.
TEST(VoiceEnvelope, AmplifierFadesToSilenceAndReportsIt) {
    VoiceEnvelope e = Shaped({1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.9f, 0.6f, 0.0f});
    Output out;
    out.value = out.target = e.Start(true);
    e.Advance<FadeToSilence>(out.slew());
    e.Advance<FadeToSilence>(out.slew());
    ASSERT_EQ(e.stage, S::Sustain);
    EXPECT_EQ(out.target, 0.6f);
    EXPECT_EQ(out.step, -0.032f) << "down to the sustain";

    out.value = 0.5f;
    e.Release(out.value);
    EXPECT_FALSE(e.Advance<FadeToSilence>(out.slew()));
    EXPECT_EQ(e.stage, S::Idle);
    EXPECT_EQ(out.target, 0.0f);
    EXPECT_EQ(out.step, -0.00032f);
    out.value = 0.36f;
    EXPECT_FALSE(e.Advance<FadeToSilence>(out.slew()));
    EXPECT_EQ(out.step, -0.032f);
    out.value = 0.0005f;
    EXPECT_TRUE(e.Advance<FadeToSilence>(out.slew())) << "too small to hear: the lane may stop";

    VoiceEnvelope quiet = Shaped({1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    Output silent;
    quiet.Start(false);
    quiet.Release(0.0f);
    EXPECT_TRUE(quiet.Advance<FadeToSilence>(silent.slew())) << "a release that ends silent stops at once";
}

TEST(VoiceEnvelope, AnIdleLaneHasTheIdleRatesAndFullSustainSideLevels) {
    const VoiceEnvelope e = VoiceEnvelope::IdleLane();
    EXPECT_EQ(e.stage, S::Idle);
    for (float r : e.rates) EXPECT_EQ(r, kIdleEnvelopeRate);
    EXPECT_EQ(e.levels[0], 0.0f);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(e.levels[i], 1.0f) << i;
    EXPECT_EQ(e.levels[4], 0.0f);
}

}  // namespace
