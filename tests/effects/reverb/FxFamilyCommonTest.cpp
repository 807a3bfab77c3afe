// Properties every reverb, delay and EQ type shares: silence stays exactly silent, random
// parameter writes keep every output finite and within +-1, decaying feedback never leaves
// subnormal values behind, Process adds what ProcessReplacing stores, delay memories are
// addressed with power-of-two masks, and parameters outside a type's table are ignored.

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "FxReverbTestKit.h"
#include "effects/CVxfx036Dsp.h"
#include "effects/FxDelayReverbFamily.h"
#include "effects/FxEarlyReflFamily.h"
#include "effects/FxGatedReverbFamily.h"
#include "effects/FxMultiTapFamily.h"
#include "effects/FxReverbFamily.h"
#include "effects/FxStereoDelayFamily.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace {

// Runs each TEST_P in this file once for every type number in AllFamilyTypes. The fixture member
// is built before the test body and destroyed after it, so denormal flushing stays on for the
// whole body unless a test overrides it locally.
class EveryType : public ::testing::TestWithParam<int> {
  protected:
    FxScopedDenormalFlush ftz_;
};

// Gives 23 instances of each EveryType test: types 1 through 20, then 36, 39 and 40.
INSTANTIATE_TEST_SUITE_P(Types, EveryType, ::testing::ValuesIn(AllFamilyTypes()));

// The float regions an effect keeps between samples: its delay memories and filter histories.
using Region = std::pair<const float*, size_t>;

// Tries each concrete effect class in turn with dynamic_cast, and the first match decides the
// regions. An effect of none of these classes returns an empty vector, which the subnormal test
// rejects with ASSERT_FALSE. Each size counts floats, not frames.
std::vector<Region> RecirculatingMemory(CVxfxDsp& fx) {
    std::vector<Region> r;
    if (auto* e = dynamic_cast<CVxfxREVDsp*>(&fx)) {
        const FxReverbState& s = e->State();
        // A multiplier of 4 counts four equal memories stored back to back as one region. {&s.x1,
        // 2} reads x1 and the float that directly follows it in the state.
        r = {{s.preDelay, CVxfxREVDsp::kPreDelayFrames},
             {s.diffuser, 4 * CVxfxREVDsp::kDiffuserFrames},
             {s.comb, 4 * CVxfxREVDsp::kCombFrames},
             {&s.x1, 2}};
    } else if (auto* e = dynamic_cast<CVxfxERDsp*>(&fx)) {
        const FxEarlyReflState& s = e->State();
        r = {{s.line, kFxReflectionLineFrames}, {s.diffuser, 4 * kFxReflectionDiffuserFrames}, {&s.x1, 2}};
    } else if (auto* e = dynamic_cast<CVxfxKRDsp*>(&fx)) {
        // The gated reverb has no comb memory, so its one extra float of recirculating state is
        // the gate gain.
        const FxGatedReverbState& s = e->State();
        r = {{s.line, kFxReflectionLineFrames},
             {s.diffuser, 4 * kFxReflectionDiffuserFrames},
             {&s.gateGain, 1}};
    } else if (auto* e = dynamic_cast<CVxfxRVBDLYDsp*>(&fx)) {
        const FxDelayReverbState& s = e->State();
        r = {{s.preDelay, CVxfxRVBDLYDsp::kPreDelayFrames},
             {s.diffuser, 4 * CVxfxRVBDLYDsp::kDiffuserFrames},
             {s.comb, 4 * CVxfxRVBDLYDsp::kCombFrames},
             {s.delay, CVxfxRVBDLYDsp::kDelayFrames},
             {&s.x1, 2}};
    } else if (auto* e = dynamic_cast<CVxfxFIXDLY1Dsp*>(&fx)) {
        const FxStereoDelayState& s = e->State();
        // Six floats starting at history.x1 cover the whole filter history. The smoothed value is
        // checked as well because it also keeps decaying between samples.
        r = {{s.memory, 2 * CVxfxFIXDLY1Dsp::kFrames}, {s.history.x1, 6}, {&s.smoothed, 1}};
    } else if (auto* e = dynamic_cast<CVxfxMTDDsp*>(&fx)) {
        const FxMultiTapState& s = e->State();
        r = {{s.memory, 2 * CVxfxMTDDsp::kFrames}, {s.history.x1, 6}};
    } else if (auto* e = dynamic_cast<CVxfx036Dsp*>(&fx)) {
        const FxParamEqState& s = e->State();
        // The parametric EQ has no delay memory, so only P and its filter history can hold tiny
        // values.
        r = {{s.P, 6}, {s.history.x1, 6}};
    }
    return r;
}

// Subnormal values, and values so small (below 2^-100) that products with them are subnormal.
size_t CountTinyValues(const std::vector<Region>& regions) {
    // Exact zeros are not counted, so a memory that has fully decayed passes. For example, 1e-31
    // counts because it is below 7.89e-31, while 1e-30 does not.
    size_t count = 0;
    for (const Region& region : regions)
        for (size_t i = 0; i < region.second; ++i) {
            const float v = std::fabs(region.first[i]);
            if (v != 0.0f && v < 7.888609052210118e-31f) ++count;
        }
    return count;
}

// Turns flush-to-zero and denormals-are-zero off while it lives, whatever the test fixture set.
class GradualUnderflow {
  public:
    // Saves the whole control register and clears only the two mode bits. The destructor writes
    // back the saved value, which restores the fixture's flush mode before the fixture itself is
    // destroyed.
    GradualUnderflow() {
#if defined(__x86_64__) || defined(__i386__)
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ & ~0x8040u);
#endif
    }
    ~GradualUnderflow() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_setcsr(saved_);
#endif
    }

  private:
    // On other platforms this stays 0 and is never used, so the test runs in the platform's
    // default mode.
    unsigned saved_ = 0;
};

// Adds 1 in unsigned arithmetic so that mask INT32_MAX gives 2^31 without signed overflow. For
// example, 1023 gives 1024, and 1024 & 1023 == 0, so it is true. 1000 gives 1001, and 1001 & 1000
// != 0, so it is false. Zero and negative masks are rejected by mask > 0.
bool IsPowerOfTwoMask(int32_t mask) {
    uint32_t size = static_cast<uint32_t>(mask) + 1u;
    return mask > 0 && (size & (size - 1u)) == 0;
}

}  // namespace

// Requires exact 0.0f rather than a small value. Any offset, noise or rounding residue from the
// fully wet path over two seconds fails the test.
TEST_P(EveryType, SilenceInGivesExactZerosOut) {
    FxHarness fx(GetParam());
    MakeWet(fx);
    FxStereo out = fx.Render(FxSilence(2 * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_EQ(out.left[i], 0.0f) << "left sample " << i;
        ASSERT_EQ(out.right[i], 0.0f) << "right sample " << i;
    }
}

// The noise fills every delay memory first. A zero peak afterwards shows that Restart clears all
// state that can reach the output.
TEST_P(EveryType, RestartAfterSoundBeginsFromSilence) {
    FxHarness fx(GetParam());
    fx.Render(FxNoise(kRate, 0.8f));
    fx.Restart();
    FxStereo out = fx.Render(FxSilence(kRate));
    EXPECT_EQ(FxPeak(out.left), 0.0f);
    EXPECT_EQ(FxPeak(out.right), 0.0f);
}

TEST_P(EveryType, RandomParameterWritesKeepOutputFiniteAndBounded) {
    const int type = GetParam();
    FxHarness fx(type);
    // Seeds depend on the type, so each type gets its own sequence and any failure can be
    // reproduced.
    std::mt19937 rng(1234u + static_cast<unsigned>(type));
    std::uniform_int_distribution<int> param(2, 31);
    // Normalized values from -0.25 to 1.25 also exercise the clamping of out-of-range writes.
    std::uniform_real_distribution<float> value(-0.25f, 1.25f);
    std::uniform_int_distribution<int> offset(-2, 40);
    std::uniform_int_distribution<int> source(0, 14);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Holds exactly 3000 blocks, so &noise.left[at] always has kBlockFrames valid samples.
    const FxStereo noise = FxNoise(FxHarness::kBlockFrames * 3000, 1.0f, 7u + static_cast<unsigned>(type));
    float outL[FxHarness::kBlockFrames], outR[FxHarness::kBlockFrames];
    for (int block = 0; block < 3000; ++block) {
        // Three random parameter writes and one modulation write land before every block.
        for (int w = 0; w < 3; ++w) fx.SetParamNormalized(param(rng), value(rng), offset(rng));
        fx.SetModSourceValue(source(rng), unit(rng), offset(rng));
        // Full-scale bursts with silences, so the feedback paths are driven to their clamps.
        const bool loud = (block / 300) % 2 == 0;
        // Blocks 0–299 are loud, 300–599 are silent, 600–899 are loud, and so on.
        const size_t at = static_cast<size_t>(block) * FxHarness::kBlockFrames;
        float zeros[FxHarness::kBlockFrames] = {};
        // Only the first two buses carry signal; the other two stay silent.
        const float* buses[4] = {loud ? &noise.left[at] : zeros, loud ? &noise.right[at] : zeros, zeros,
                                 zeros};
        fx.ProcessBlock(buses, outL, outR, FxHarness::kBlockFrames);
        for (int i = 0; i < FxHarness::kBlockFrames; ++i) {
            ASSERT_TRUE(std::isfinite(outL[i]) && std::fabs(outL[i]) <= 1.0f)
                << "block " << block << " left " << outL[i];
            ASSERT_TRUE(std::isfinite(outR[i]) && std::fabs(outR[i]) <= 1.0f)
                << "block " << block << " right " << outR[i];
        }
    }
}

// A minute of silent tail after loud input, with gradual underflow allowed: the recirculating
// memories decay to exact zeros instead of settling on subnormal or near-subnormal values (which
// would cost far more per block than steady state; the benchmark shows the timing).
TEST_P(EveryType, SilentMinuteLeavesNoSubnormalsInFeedbackMemory) {
    // Must come after the fixture's flush has been set, so that this test alone lets subnormals
    // form and become countable.
    GradualUnderflow gradual;
    FxHarness fx(GetParam());
    // Parameters 20 through 20 + count − 1 are exactly this type's table. Parameter 3 is the one
    // MakeWet uses for the mix.
    for (int p = 20; p < 20 + FamilyParamCount(GetParam()); ++p) fx.SetParamNormalized(p, 0.9f);
    fx.SetParamNormalized(3, 1.0f);
    fx.SetModSourceValue(6, 1.0f);  // key down: opens the gated reverbs
    fx.Render(FxNoise(kRate / 2, 0.9f));
    fx.SetModSourceValue(6, 0.0f);
    // Taken after the loud input, while the memories are full. The assertion makes sure the type
    // was recognised.
    std::vector<Region> memory = RecirculatingMemory(fx.Effect());
    ASSERT_FALSE(memory.empty());
    // Adds the four common ramp values, which also glide toward their targets during the silence.
    memory.push_back({fx.Effect().Common().rampValue, 4});
    size_t subnormals = 0;
    // Sums the counts after each of 60 one-second settles, so tiny values in any second fail the
    // test.
    for (int second = 0; second < 60; ++second) {
        fx.Settle(kRate);
        subnormals += CountTinyValues(memory);
    }
    EXPECT_EQ(subnormals, 0u);
}

TEST_P(EveryType, ProcessAddsWhatProcessReplacingStores) {
    // Two identical effects receive the same input: one is rendered normally, the other in adding
    // mode.
    FxHarness stored(GetParam()), added(GetParam());
    const FxStereo in = FxNoise(8192, 0.5f);
    FxStereo a = stored.Render(in);
    float outL[FxHarness::kBlockFrames], outR[FxHarness::kBlockFrames];
    for (size_t pos = 0; pos < in.size(); pos += FxHarness::kBlockFrames) {
        const float* buses[4] = {&in.left[pos], &in.right[pos], &in.left[pos], &in.right[pos]};
        // Pre-filling the outputs with 0.25 makes adding mode show up as an offset of exactly 0.25
        // on every sample.
        for (int i = 0; i < FxHarness::kBlockFrames; ++i) outL[i] = outR[i] = 0.25f;
        added.ProcessBlock(buses, outL, outR, FxHarness::kBlockFrames, false);
        for (int i = 0; i < FxHarness::kBlockFrames; ++i) {
            ASSERT_NEAR(outL[i] - 0.25f, a.left[pos + i], 1e-6f);
            ASSERT_NEAR(outR[i] - 0.25f, a.right[pos + i], 1e-6f);
        }
    }
}

TEST_P(EveryType, ParametersBeyondTheTableAreIgnored) {
    FxHarness fx(GetParam());
    CVxfxDsp& e = fx.Effect();
    // The first parameter number past this type's table; the loop checks it and the next three.
    const int first = 20 + FamilyParamCount(GetParam());
    for (int p = first; p < first + 4; ++p) {
        // The set value is reported back unchanged, but nothing is stored: reads, defaults and
        // conversions all return zero.
        EXPECT_FLOAT_EQ(e.SetParameter(p, 0, 0.3f), 0.3f) << p;
        EXPECT_EQ(e.GetParameter(p), 0.0f) << p;
        EXPECT_EQ(e.GetDefaultValue(p), 0.0f) << p;
        EXPECT_EQ(e.ValueToNormalized(p, 5), 0.0f) << p;
        EXPECT_EQ(e.NormalizedToValue(p, 0.5f), 0) << p;
    }
    // Out-of-range normalized values select the first or last step of a row.
    EXPECT_FLOAT_EQ(e.SetParameter(20, 0, 7.0f), 1.0f);
    // A normalized value of 7.0 is clamped to 1.0, so the stored value is the row's last step.
    EXPECT_EQ(fx.GetParam(20), e.NormalizedToValue(20, 1.0f));
}

// Not parameterized, so it needs its own flush guard while it loops over every type.
TEST(FamilyMemory, DelayLinesAreAddressedWithPowerOfTwoMasks) {
    FxScopedDenormalFlush ftz;
    for (int type : AllFamilyTypes()) {
        FxHarness fx(type);
        CVxfxDsp& e = fx.Effect();
        std::vector<int32_t> masks;
        if (auto* r = dynamic_cast<CVxfxREVDsp*>(&e)) {
            for (int k = 0; k < 4; ++k)
                masks.insert(masks.end(),
                             {r->State().preMask[k], r->State().diffMask[k], r->State().combMask[k]});
            // Mask + 1 equal to the frame constant proves the memory sizes themselves are powers
            // of two.
            EXPECT_EQ(r->State().preMask[0] + 1, CVxfxREVDsp::kPreDelayFrames);
            EXPECT_EQ(r->State().combMask[0] + 1, CVxfxREVDsp::kCombFrames);
        } else if (auto* r = dynamic_cast<CVxfxERDsp*>(&e)) {
            masks.insert(masks.end(), std::begin(r->State().pattern.lineMask),
                         std::end(r->State().pattern.lineMask));
            masks.insert(masks.end(), std::begin(r->State().pattern.diffMask),
                         std::end(r->State().pattern.diffMask));
            EXPECT_EQ(r->State().pattern.lineMask[0] + 1, kFxReflectionLineFrames);
        } else if (auto* r = dynamic_cast<CVxfxKRDsp*>(&e)) {
            masks.insert(masks.end(), std::begin(r->State().pattern.lineMask),
                         std::end(r->State().pattern.lineMask));
            masks.insert(masks.end(), std::begin(r->State().pattern.diffMask),
                         std::end(r->State().pattern.diffMask));
        } else if (auto* r = dynamic_cast<CVxfxRVBDLYDsp*>(&e)) {
            for (int k = 0; k < 4; ++k)
                masks.insert(masks.end(),
                             {r->State().preMask[k], r->State().diffMask[k], r->State().combMask[k]});
        } else if (auto* r = dynamic_cast<CVxfxFIXDLY1Dsp*>(&e)) {
            masks.insert(masks.end(), std::begin(r->State().masks), std::end(r->State().masks));
            EXPECT_EQ(r->State().masks[0] + 1, CVxfxFIXDLY1Dsp::kFrames);
        } else if (auto* r = dynamic_cast<CVxfxMTDDsp*>(&e)) {
            masks.insert(masks.end(), {r->State().feedbackMask, r->State().secondMask});
        } else {
            continue;  // the parametric EQ has no delay memory
        }
        // Every class that reaches this line must have contributed at least one mask.
        ASSERT_FALSE(masks.empty()) << type;
        for (int32_t m : masks) EXPECT_TRUE(IsPowerOfTwoMask(m)) << "type " << type << " mask " << m;
    }
}
