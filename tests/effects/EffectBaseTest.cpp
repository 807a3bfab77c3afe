/*
 * Checks the shared base of the effect DSP classes through a FakeWetDsp on its own aligned work
 * block: the constants and defaults laid into that block, parameter quantising and read-back, the
 * mix ramp and its modulation, the queue of sample-offset parameter writes, input flushing and the
 * fade-out. The fixture allocates the block, hands it to the effect, then calls AttachWorkMemory,
 * Clear and Activate in that order before each test, and frees the block only after the effect is
 * destroyed. Further tests cover CVxfx000Dsp and FxHarness for type 0, the shelving coefficient
 * calculators measured by simulating their sections, and the mix-curve and millisecond helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "FxTestEffects.h"
#include "effects/CVxfx000Dsp.h"
#include "effects/FxDenormals.h"
#include "effects/FxShelf.h"
#include "effects/harness/FxHarness.h"
#include "effects/harness/FxMeasure.h"

namespace {

// One effect on its own block, put into service as the processor does it.
struct BaseFixture : ::testing::Test {
    // Declared first, so the denormal flush mode is in force before the effect is built and, since
    // members are destroyed in reverse order, stays in force until after it is gone.
    FxScopedDenormalFlush flush;
    void* block = CVxfxDsp::AllocateWorkMemory();
    // Built on the block from the line above, so block must stay declared before fx for it to be
    // allocated when this initializer runs.
    std::unique_ptr<FakeWetDsp> fx = std::make_unique<FakeWetDsp>(block, 1024);
    // Eight channels of 64 samples; ch points each channel at its row, and Run passes the same
    // pointers as inputs and outputs, so processing there is in place.
    float buf[8][64] = {};
    float* ch[8];

    BaseFixture() {
        for (int c = 0; c < 8; ++c) ch[c] = buf[c];
        // Clear also applies any queued writes, as WritesBeyondTheBlockAreDroppedUnlessCleared
        // shows, and Activate resets the fade flags, as the fade test shows.
        fx->AttachWorkMemory(block);
        fx->Clear();
        fx->Activate();
    }
    ~BaseFixture() override {
        // The effect is destroyed first so it never holds the block after FreeWorkMemory.
        fx.reset();
        CVxfxDsp::FreeWorkMemory(block);
    }
    // Runs `frames` samples of silence in blocks of 32, clearing the queue after each block.
    void Run(int frames) {
        while (frames > 0) {
            // Blocks of at most 32 frames: Run(70) processes 32, 32, then 6.
            int n = frames < 32 ? frames : 32;
            // Inputs are zeroed again for every block because the previous block wrote its outputs
            // into the same buffers.
            std::memset(buf, 0, sizeof buf);
            fx->ProcessReplacing(ch, ch, n, 0);
            // Drops writes whose offset lies beyond the block just processed.
            fx->ClearEventQueue();
            frames -= n;
        }
    }
    // Expected ramp step for target w: w - 0.995 w + 0.01 = 0.005 w + 0.01, so w = 0.5 gives
    // 0.0125 and w = 0 gives 0.01; 0.995 matches the rampCoefficient default checked below.
    float StepFor(float w) { return w - 0.995f * w + 0.01f; }
};

}  // namespace

TEST_F(BaseFixture, WorkMemoryIsAlignedAndHoldsConstantsAndDefaults) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    const FxConstantTable& k = fx->Constants();
    float f;
    // Constants are stored as raw 32-bit words, several per row; memcpy reads a word as a float
    // without breaking aliasing rules. 0.998046875 is 1 - 2^-9, that is 511/512.
    std::memcpy(&f, &k.bits[FxConstant::Unity][3], 4);
    EXPECT_EQ(f, 0.998046875f);
    // AbsMask clears only the sign bit of a float word.
    EXPECT_EQ(k.bits[FxConstant::AbsMask][0], 0x7FFFFFFFu);
    std::memcpy(&f, &k.bits[FxConstant::GridStep][2], 4);
    // 0.001953125 is 2^-9, the gap between Unity and 1.0.
    EXPECT_EQ(f, 0.001953125f);
    const FxCommonState& c = fx->Common();
    // 31250 Hz is the same rate the shelf simulation and millisecond conversion below assume.
    EXPECT_EQ(c.sampleRate, 31250.0f);
    EXPECT_EQ(c.reservedWord, 256);
    EXPECT_EQ(c.mix, 1.0f);
    EXPECT_EQ(c.modAmount[2], 0.5f);
    EXPECT_EQ(c.rampCoefficient[1], 0.995f);
    // The family-specific area starts 432 bytes into the work block, after the common part.
    EXPECT_EQ(fx->FamilyArea(), static_cast<uint8_t*>(block) + 432);
}

TEST_F(BaseFixture, MixParameterQuantisesAndSetsWetTarget) {
    // Normalised 1.0 is stored as mix 1.0, but the ramp target is capped at 0.998046875, the top
    // of the mix curve.
    EXPECT_EQ(fx->SetParameter(FxDspParam::Mix, 0, 1.0f), 1.0f);
    EXPECT_EQ(fx->Common().mix, 1.0f);
    EXPECT_FLOAT_EQ(fx->Common().rampStep[0], StepFor(0.998046875f));
    EXPECT_FLOAT_EQ(fx->SetParameter(FxDspParam::Mix, 0, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(fx->Common().mix, 0.5f);
    // The wet target for 0.5 comes from FxMixCurve[5]; MixCurveInterpolation expects
    // FxMixCurveAt(5.0) to be 0.5, which is where the ramp should settle below.
    EXPECT_FLOAT_EQ(fx->Common().rampStep[0], StepFor(FxMixCurve[5]));
    // 0.995^6000 is about 1e-13, so after 6000 samples the one-pole ramp sits well within 1e-4 of
    // its target.
    Run(6000);
    EXPECT_NEAR(fx->WetLevel(), 0.5f, 1e-4f);
}

TEST_F(BaseFixture, ModulationDepthRule) {
    // Amounts run -15..15 and normalise to (amount + 15) / 30, so -15 is 0.0, 0 is 0.5 and 15 is
    // 1.0. The expected depths are symmetric about 0: 8 gives 0.5, 9 jumps to 0.625, and 15
    // reaches 1.0.
    const struct {
        int amount;
        float depth;
    } cases[] = {{-15, -1.0f}, {-9, -0.625f}, {-8, -0.5f}, {0, 0.0f}, {8, 0.5f}, {9, 0.625f}, {15, 1.0f}};
    for (const auto& c : cases) {
        float x = fx->ValueToNormalized(FxDspParam::Mod1Amount, c.amount);
        EXPECT_FLOAT_EQ(fx->SetParameter(FxDspParam::Mod1Amount, 0, x), (c.amount + 15) / 30.0f);
        // MixModDepth on the effect and the free function FxModDepth must agree for every amount.
        EXPECT_FLOAT_EQ(fx->MixModDepth(), c.depth) << c.amount;
        EXPECT_FLOAT_EQ(FxModDepth(c.amount), c.depth);
    }
}

TEST_F(BaseFixture, ModulatedWetLevelIsClamped) {
    // Mix 100 with full positive modulation: 0.998046875.
    fx->SetParameter(FxDspParam::Mix, 0, 1.0f);
    // The source goes through ValueToNormalized so the stored source is exactly 1.
    fx->SetParameter(FxDspParam::Mod1Source, 0, fx->ValueToNormalized(FxDspParam::Mod1Source, 1));
    fx->SetParameter(FxDspParam::Mod1Amount, 0, 1.0f);
    fx->SetParameter(FxDspParam::Mod1Value, 0, 1.0f);
    // Mix plus full positive depth is capped at 0.998046875, so the step equals that of plain mix
    // 100.
    EXPECT_FLOAT_EQ(fx->Common().rampStep[0], StepFor(0.998046875f));
    // Mix 0 with negative modulation: 0.
    fx->SetParameter(FxDspParam::Mix, 0, 0.0f);
    // Normalised 0.0 is amount -15, depth -1.0, which would push the target below 0; it stops at
    // 0.
    fx->SetParameter(FxDspParam::Mod1Amount, 0, 0.0f);
    EXPECT_FLOAT_EQ(fx->Common().rampStep[0], StepFor(0.0f));
    // A source of 0 makes the modulation ineffective.
    fx->SetParameter(FxDspParam::Mix, 0, 0.5f);
    fx->SetParameter(FxDspParam::Mod1Amount, 0, 1.0f);
    fx->SetParameter(FxDspParam::Mod1Source, 0, 0.0f);
    // effectiveModValue is zeroed, not just skipped, so the target is plain mix 0.5.
    EXPECT_EQ(fx->Common().effectiveModValue[0], 0.0f);
    EXPECT_FLOAT_EQ(fx->Common().rampStep[0], StepFor(0.5f));
}

TEST_F(BaseFixture, CommonParametersRoundTripAndReadBack) {
    // Params 2 and 3 range 0..1 and 0..100; then four groups of source 0..14, amount -15..15 and
    // value 0..127 follow at 4..6, 8..10, 12..14 and 16..18, skipping 7, 11 and 15.
    const struct {
        int param, lo, hi;
    } ranges[] = {{2, 0, 1},    {3, 0, 100},  {4, 0, 14},    {5, -15, 15}, {6, 0, 127},
                  {8, 0, 14},   {9, -15, 15}, {10, 0, 127},  {12, 0, 14},  {13, -15, 15},
                  {14, 0, 127}, {16, 0, 14},  {17, -15, 15}, {18, 0, 127}};
    for (const auto& r : ranges) {
        for (int v = r.lo; v <= r.hi; ++v) {
            float x = fx->ValueToNormalized(r.param, v);
            float stored = fx->SetParameter(r.param, 0, x);
            // Every integer in range must survive value to normalised to SetParameter and back,
            // both from SetParameter's return and from GetParameter.
            ASSERT_EQ(fx->NormalizedToValue(r.param, stored), v) << r.param;
            ASSERT_EQ(fx->NormalizedToValue(r.param, fx->GetParameter(r.param)), v) << r.param;
        }
    }
    // Ids outside the ranges above, including negatives and 99, convert to 0 both ways and read
    // back as 0.
    for (int p : {0, 1, 7, 11, 15, 19, 21, -1, 99}) {
        EXPECT_EQ(fx->ValueToNormalized(p, 5), 0.0f);
        EXPECT_EQ(fx->NormalizedToValue(p, 0.7f), 0);
        EXPECT_EQ(fx->GetParameter(p), 0.0f);
        EXPECT_EQ(fx->SetParameter(p, 0, 0.3f), 0.3f);  // ignored, argument returned
    }
    // Defaults: mix at full, modulation amounts at 0.5 (amount 0), sources and the switch at 0.
    EXPECT_EQ(fx->GetDefaultValue(FxDspParam::Mix), 1.0f);
    EXPECT_EQ(fx->GetDefaultValue(FxDspParam::Mod3Amount), 0.5f);
    EXPECT_EQ(fx->GetDefaultValue(FxDspParam::Mod2Source), 0.0f);
    EXPECT_EQ(fx->GetDefaultValue(FxDspParam::Switch), 0.0f);
}

// A write queued with offset 5 and one with offset 3 after it: both land before sample 5.
TEST_F(BaseFixture, DeferredWritesApplyInQueueOrder) {
    // With traceOn the fake records its probe once per sample into probeTrace, hence 32 entries
    // for a 32-sample block.
    fx->traceOn = true;
    fx->SetParameter(FakeWetDsp::FirstFamilyParam, 5, 0.5f);
    // Queued after the offset-5 write, so although its offset is 3 it waits for the entry ahead of
    // it; both apply at sample 5 and the later value 0.75 wins.
    fx->SetParameter(FakeWetDsp::FirstFamilyParam, 3, 0.75f);
    std::memset(buf, 0, sizeof buf);
    fx->ProcessReplacing(ch, ch, 32, 0);
    ASSERT_EQ(fx->probeTrace.size(), 32u);
    // Samples 0 to 4 still see the initial 0.0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fx->probeTrace[i], 0.0f) << i;
    EXPECT_EQ(fx->probeTrace[5], 0.75f);
}

TEST_F(BaseFixture, WritesBeyondTheBlockAreDroppedUnlessCleared) {
    // Offset 40 lies past a 32-sample block, so processing never reaches it.
    fx->SetParameter(FakeWetDsp::FirstFamilyParam, 40, 0.5f);
    Run(32);
    EXPECT_EQ(fx->probe_, 0.0f);  // dropped by ClearEventQueue at the end of the block
    fx->SetParameter(FakeWetDsp::FirstFamilyParam, 40, 0.5f);
    fx->Clear();  // applies whatever its offset
    EXPECT_EQ(fx->probe_, 0.5f);
    // Clear empties the queue after applying it.
    EXPECT_EQ(fx->EventQueue().count, 0);
}

TEST_F(BaseFixture, FullQueueDropsFurtherWrites) {
    for (int i = 0; i < 1024; ++i) fx->SetParameter(FakeWetDsp::FirstFamilyParam, 10, 0.1f);
    EXPECT_EQ(fx->EventQueue().count, 1024);
    // The 1025th write is refused, so after Clear the probe holds 0.1 and never 0.9.
    fx->SetParameter(FakeWetDsp::FirstFamilyParam, 10, 0.9f);
    EXPECT_EQ(fx->EventQueue().count, 1024);
    fx->Clear();
    EXPECT_EQ(fx->probe_, 0.1f);
    // Offset 0 is never queued.
    fx->SetParameter(FakeWetDsp::FirstFamilyParam, 0, 0.3f);
    // Offset 0 applies at once rather than waiting for processing.
    EXPECT_EQ(fx->probe_, 0.3f);
    EXPECT_EQ(fx->EventQueue().count, 0);
}

// 2^-31 is about 4.66e-10, so plus and minus 1e-10 and the smallest denormal are zeroed while 1e-9
// is kept.
TEST_F(BaseFixture, InputFlushBelowTwoToTheMinus31) {
    std::memset(buf, 0, sizeof buf);
    buf[0][0] = 1e-10f;
    buf[1][0] = -1e-10f;
    buf[0][1] = 1e-9f;
    buf[1][1] = std::numeric_limits<float>::denorm_min();
    float out[2][64] = {};
    float* outs[8] = {out[0], out[1]};
    // Separate outputs here, so the inputs can be checked afterwards: the flush writes back into
    // the input buffers.
    fx->ProcessReplacing(ch, outs, 2, 0);
    EXPECT_EQ(buf[0][0], 0.0f);
    EXPECT_EQ(buf[1][0], 0.0f);
    EXPECT_EQ(buf[0][1], 1e-9f);
    EXPECT_EQ(buf[1][1], 0.0f);
    EXPECT_EQ(out[0][0], 0.0f);
    // FxFlushInput returns the value after flushing, here 1e-9 unchanged.
    EXPECT_EQ(FxFlushInput(&buf[0][1]), 1e-9f);
}

// After StartFadeOut from a wet level of 1.0 the effect counts as faded out after ~920 samples.
TEST_F(BaseFixture, FadeOutTakesAbout920Samples) {
    fx->SetParameter(FxDspParam::Mix, 0, 1.0f);
    // The ramp is forced to 1.0 so the fade starts from full wet without waiting for the ramp to
    // climb.
    fx->Common().rampValue[0] = 1.0f;
    fx->StartFadeOut();
    EXPECT_TRUE(fx->IsFading());
    // While fading, Mix reads back as 0.
    EXPECT_EQ(fx->GetParameter(FxDspParam::Mix), 0.0f);
    int samples = 0;
    // One sample per Run so the count is exact; the 5000 cap stops the loop if the fade never
    // ends.
    while (!fx->IsFadedOut() && samples < 5000) {
        Run(1);
        ++samples;
    }
    // One sample of slack is allowed around the expected length.
    EXPECT_GE(samples, 919);
    EXPECT_LE(samples, 920);
    EXPECT_TRUE(fx->IsSilent());
    // Activate clears both fade flags.
    fx->Activate();
    EXPECT_FALSE(fx->IsFading());
    EXPECT_FALSE(fx->IsFadedOut());
}

TEST(NoEffectBase, FadedOutRightAfterClear) {
    // No work block (nullptr): this effect is silent even at full mix and counts as faded out the
    // moment a fade starts.
    CVxfx000Dsp fx(nullptr, 16);
    fx.Clear();
    fx.Activate();
    fx.SetParameter(FxDspParam::Mix, 0, 1.0f);
    EXPECT_TRUE(fx.IsSilent());
    fx.StartFadeOut();
    EXPECT_TRUE(fx.IsFadedOut());
}

TEST(NoEffectBase, AddsIntoOutputsInProcess) {
    FxScopedDenormalFlush flush;
    // Harness for type 0; false on ProcessBlock selects the path that adds into the outputs
    // instead of replacing them.
    FxHarness h(0);
    float a[32], b[32], zero[32] = {};
    for (int i = 0; i < 32; ++i) a[i] = 0.01f * i;
    const float* buses[4] = {a, a, zero, zero};
    float outL[32], outR[32];
    for (int i = 0; i < 32; ++i) outL[i] = outR[i] = 0.25f;
    // Each output sample must be exactly 0.25 + a[i]: bus a passes into both outputs and adds onto
    // the 0.25 already there.
    h.ProcessBlock(buses, outL, outR, 32, false);
    for (int i = 0; i < 32; ++i) {
        b[i] = 0.25f + a[i];
        EXPECT_EQ(outL[i], b[i]);
        EXPECT_EQ(outR[i], b[i]);
    }
}

// Shelving sections measured by their response: y = g (x + b x1) + a y1.
namespace {
// Runs one second at 31250 Hz of a sine through the section with a = -0.966796875 p, b = q and g =
// r + 1, then measures the output tone's amplitude.
double SectionGain(float p, float q, float r, double hz) {
    double b = q, a = p * -0.966796875, g = r + 1.0;
    std::vector<float> x(31250), y(31250);
    double x1 = 0, y1 = 0;
    for (size_t n = 0; n < x.size(); ++n) {
        double in = std::sin(2.0 * M_PI * hz * n / 31250.0);
        double out = g * (in + b * x1) + a * y1;
        x1 = in;
        y1 = out;
        y[n] = static_cast<float>(out);
    }
    if (hz == 0.0) return y.back();
    // At 15625 Hz, half the rate, sampled sines are all zero, so an alternating plus and minus 1
    // input stands in; after 20000 samples the last output's magnitude is the settled gain g(1 -
    // b)/(1 + a).
    if (hz == 15625.0) {  // alternate-sign input
        x1 = y1 = 0;
        double out = 0;
        for (int n = 0; n < 20000; ++n) {
            double in = (n % 2) ? -1.0 : 1.0;
            out = g * (in + b * x1) + a * y1;
            x1 = in;
            y1 = out;
        }
        return std::fabs(out);
    }
    return FxToneAmplitude(y, hz, 15625, 31250);
}
double DcGain(float p, float q, float r) {
    // Steady state for constant input 1: y = g(1 + b) + a y, so y = g(1 + b)/(1 - a).
    double b = q, a = p * -0.966796875, g = r + 1.0;
    return g * (1.0 + b) / (1.0 - a);
}
}  // namespace

TEST(Shelf, ZeroDbIsFlatHalfGain) {
    float p, q, r;
    for (auto calc : {&CalcLowShelf, &CalcHighShelf}) {
        // 0 dB must give 0.5 at DC, at half rate and at 1 kHz, so the section carries a flat
        // factor of one half.
        calc(&p, &q, &r, 0, kFxShelfCorner);
        EXPECT_NEAR(DcGain(p, q, r), 0.5, 0.002);
        EXPECT_NEAR(SectionGain(p, q, r, 15625.0), 0.5, 0.002);
        EXPECT_NEAR(SectionGain(p, q, r, 1000.0), 0.5, 0.002);
    }
}

TEST(Shelf, PlusTwelveDbRaisesTheShelfEnd) {
    float p, q, r;
    CalcLowShelf(&p, &q, &r, 12, kFxShelfCorner);
    // +12 dB is about 3.98 times 0.5, hence 1.99 at the boosted end and 0.5 at the other.
    EXPECT_NEAR(DcGain(p, q, r), 1.99, 0.02);
    EXPECT_NEAR(SectionGain(p, q, r, 15625.0), 0.5, 0.005);
    CalcHighShelf(&p, &q, &r, 12, kFxShelfCorner);
    EXPECT_NEAR(SectionGain(p, q, r, 15625.0), 1.99, 0.03);
    EXPECT_NEAR(DcGain(p, q, r), 0.5, 0.005);
    // Cuts mirror the boosts: -12 dB gives about a quarter of the far-end gain at the shelf end.
    CalcLowShelf(&p, &q, &r, -12, kFxShelfCorner);
    // 10^(-12/20) is about 0.2512.
    EXPECT_NEAR(DcGain(p, q, r) / SectionGain(p, q, r, 15625.0), 0.2512, 0.01);
    // Out-of-range gains and corners are clamped to the tables.
    float p2, q2, r2;
    // Gain -40 and corner 99 must give the same coefficients as -12 and 29, the ends of the
    // tables.
    CalcLowShelf(&p2, &q2, &r2, -40, 99);
    CalcLowShelf(&p, &q, &r, -12, 29);
    EXPECT_EQ(p, p2);
    EXPECT_EQ(q, q2);
    EXPECT_EQ(r, r2);
    // No coefficient may exceed 0.998046875 in magnitude.
    for (float v : {p, q, r}) EXPECT_LE(std::fabs(v), 0.998046875f);
}

TEST(EffectMath, MixCurveInterpolation) {
    // The curve runs from 0 at position 0 to 0.998046875 at 10; position 0.5 expects half of
    // 0.052734375, halfway between entries 0 and 1, so lookup is linear between entries.
    EXPECT_EQ(FxMixCurveAt(0.0f), 0.0f);
    EXPECT_EQ(FxMixCurveAt(10.0f), 0.998046875f);
    EXPECT_EQ(FxMixCurveAt(5.0f), 0.5f);
    EXPECT_FLOAT_EQ(FxMixCurveAt(0.5f), 0.052734375f / 2);
    // Milliseconds to samples at 31250 Hz: 400 ms is 12500, and 0.1 ms is 3.125, giving 3.
    EXPECT_EQ(FxMsToSamples(400.0f), 12500);
    EXPECT_EQ(FxMsToSamples(0.1f), 3);
}
