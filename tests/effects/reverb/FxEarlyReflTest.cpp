// Early reflections (types 10..12) and gated reverbs (types 13, 14), measured from rendered output.

#include <cmath>
#include <vector>

#include "FxReverbTestKit.h"
#include "effects/FxGatedReverbFamily.h"

namespace {

class EarlyReflTest : public FxFamilyTest {};
class GatedReverbTest : public FxFamilyTest {};

// Impulse through tap 0 alone: flat input sections (1/4 of l + r), then the direct paths of the
// two diffusers and the left output allpass: gL * g1 * g2.
constexpr float kDirectPath = -0.7124f * -0.7f * -0.7f;

// Renders `in` block by block; before block b, calls before(b).
template <typename Before>
FxStereo RenderWith(FxHarness& fx, const FxStereo& in, Before before) {
    FxStereo out;
    out.resize(in.size());
    for (size_t pos = 0, b = 0; pos < in.size(); pos += FxHarness::kBlockFrames, ++b) {
        before(static_cast<int>(b));
        const float* buses[4] = {&in.left[pos], &in.right[pos], &in.left[pos], &in.right[pos]};
        fx.ProcessBlock(buses, &out.left[pos], &out.right[pos], FxHarness::kBlockFrames);
    }
    return out;
}

// A gated reverb with a short pattern (so a constant input reaches a steady output), fully wet.
void PrepareGate(FxHarness& fx) {
    fx.SetParam(20, 0);
    fx.SetParam(21, 1);
    MakeWet(fx);
}

// First sample at or after `from` that differs from out[from - 1] by more than tol.
long FirstChange(const std::vector<float>& out, size_t from, float tol) {
    for (size_t i = from; i < out.size(); ++i)
        if (std::fabs(out[i] - out[from - 1]) > tol) return static_cast<long>(i);
    return -1;
}

}  // namespace

// Tap 0 sits one sample behind the pre-delay, truncate(ms * 31.25) + 1, at the type's first gain.
TEST_F(EarlyReflTest, FirstReflectionFollowsThePreDelayAtTapZeroGain) {
    struct Case {
        int type;
        int preDelayMs;
        int decay;
        float tapGain;
    };
    const Case cases[] = {{10, 0, 40, 0.64935f}, {11, 0, 1, 0.64935f},    {12, 0, 80, 0.0065f},
                          {10, 37, 1, 0.64935f}, {11, 200, 80, 0.64935f}, {12, 113, 25, 0.0065f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " pre-delay " << c.preDelayMs);
        FxHarness fx(c.type);
        fx.SetParam(20, c.preDelayMs);
        fx.SetParam(21, c.decay);
        MakeWet(fx);
        const long arrival = static_cast<long>(c.preDelayMs * 31.25) + 1;
        FxStereo out = fx.Render(FxImpulse(arrival + 32, 0.5f));
        EXPECT_EQ(Arrival(out.left, 1e-4f), arrival);
        EXPECT_EQ(Arrival(out.right, 1e-4f), arrival);
        EXPECT_NEAR(out.left[arrival], 0.998046875f * kDirectPath * c.tapGain * 0.25f, 0.01f * c.tapGain);
    }
}

// At "DECAY TIME" 80 a change of "PRE DELAY" moves all 25 taps together: the same response, later.
TEST_F(EarlyReflTest, PreDelayMovesTheWholePattern) {
    auto response = [](int pre) {
        FxHarness fx(11);
        fx.SetParam(20, pre);
        fx.SetParam(21, 80);
        MakeWet(fx);
        return fx.Render(FxImpulse(kRate, 0.5f)).left;
    };
    std::vector<float> early = response(0), late = response(100);
    float worst = 0.0f;
    for (size_t i = 1; i + 3125 < early.size(); ++i)
        worst = std::max(worst, std::fabs(late[i + 3125] - early[i]));
    EXPECT_LT(worst, 1e-6f);
    EXPECT_LT(FxPeak(late, 1, 3125), 1e-6f);
}

// "DECAY TIME" 1: the last tap at (unsigned)(9.865 * 31.25) + 1 = 309 samples and diffusers of
// 9, 5, 2 and 2 samples: the response is over soon after; at 80 it runs to tap 24 at 24,663.
TEST_F(EarlyReflTest, DecayTimeSetsThePatternLength) {
    FxHarness shortFx(12);
    shortFx.SetParam(20, 0);
    shortFx.SetParam(21, 1);
    MakeWet(shortFx);
    FxStereo s = shortFx.Render(FxImpulse(4096, 0.5f));
    const float peak = FxPeak(s.left);
    EXPECT_GT(FxPeak(s.left, 300, 312), 0.2f * peak);
    EXPECT_LT(FxPeak(s.left, 700), 1e-4f * peak);

    FxHarness longFx(12);
    longFx.SetParam(20, 0);
    longFx.SetParam(21, 80);
    MakeWet(longFx);
    FxStereo l = longFx.Render(FxImpulse(30000, 0.5f));
    // Tap 24 (gain 0.64935) lands on a tail that has decayed since tap 23 at 23,001.
    EXPECT_GT(std::fabs(l.left[24663] - l.left[24662]), 0.02f);
}

TEST_F(EarlyReflTest, InputShelvesSetTheirGainAtTheShelfEnd) {
    auto gain = [](int db) {
        FxHarness fx(10);
        fx.SetParam(22, db);
        MakeWet(fx);
        return SteadyGainDb(fx, 20.0, 0.1f, 32768);
    };
    EXPECT_NEAR(gain(-9) - gain(0), -9.0, 0.5);
}

// Closed gate (no key down): the input never reaches the line; only the dry part is heard.
TEST_F(GatedReverbTest, ClosedGateLetsNothingThrough) {
    FxHarness fx(13);
    PrepareGate(fx);
    FxStereo out = fx.Render(FxNoise(8192, 0.5f));
    EXPECT_LT(FxPeak(out.left), 1e-5f);
}

// The key goes down at offset 10 of block 3: the gate gain starts at that sample, tap 0 carries it
// one sample later.
TEST_F(GatedReverbTest, GateOpensAtTheTriggerSample) {
    for (int offset : {0, 10, 31}) {
        FxHarness fx(13);
        PrepareGate(fx);
        FxStereo out = RenderWith(fx, Constant(512, 0.25f), [&](int b) {
            if (b == 3) fx.SetModSourceValue(6, 1.0f, offset);
        });
        EXPECT_EQ(Arrival(out.left, 1e-5f, 0), 3 * 32 + offset + 1) << offset;
    }
}

// A trigger falling below the threshold closes the gate "HOLD TIME" x 312.5 samples later, counted
// from its sample offset, across blocks and on a block boundary.
TEST_F(GatedReverbTest, GateClosesAfterTheHoldTime) {
    struct Case {
        int hold;
        int offset;
    };
    const Case cases[] = {{0, 0}, {0, 5}, {1, 7}, {2, 15}, {3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hold " << c.hold << " offset " << c.offset);
        FxHarness fx(13);
        PrepareGate(fx);
        fx.SetParam(22, c.hold);
        const int releaseBlock = 200;
        FxStereo out = RenderWith(fx, Constant(200 * 32 + 2048, 0.25f), [&](int b) {
            if (b == 0) fx.SetModSourceValue(6, 1.0f, 0);
            if (b == releaseBlock) fx.SetModSourceValue(6, 0.0f, c.offset);
        });
        const long release = releaseBlock * 32 + c.offset;
        const long close = release + static_cast<long>(c.hold * 312.5);
        ASSERT_GT(std::fabs(out.left[release - 1]), 1e-3f);
        EXPECT_EQ(FirstChange(out.left, releaseBlock * 32 - 64, 1e-4f * std::fabs(out.left[release - 1])),
                  close);
        // Closed, the gate gain decays by 0.9375 a sample and takes the tail with it.
        EXPECT_LT(FxPeak(out.left, close + 400, close + 600), 1e-5f);
    }
}

// A trigger that rises again before the pending close fires cancels it: the gate never closes.
TEST_F(GatedReverbTest, RetriggerCancelsThePendingClose) {
    FxHarness fx(14);
    PrepareGate(fx);
    fx.SetParam(22, 10);  // close 3,125 samples after the release
    FxStereo out = RenderWith(fx, Constant(400 * 32, 0.25f), [&](int b) {
        if (b == 0) fx.SetModSourceValue(6, 1.0f, 0);
        if (b == 150) fx.SetModSourceValue(6, 0.0f, 3);
        if (b == 180) fx.SetModSourceValue(6, 1.0f, 9);
    });
    EXPECT_EQ(FirstChange(out.left, 140 * 32, 1e-4f * std::fabs(out.left[140 * 32])), -1);
    EXPECT_TRUE(static_cast<CVxfxKRDsp&>(fx.Effect()).IsGateOpen());
}

// The comparison is trigger >= threshold: "THRESHOLD" 100 opens with a trigger of exactly 1.0,
// not with 126/127. Without a trigger source the trigger is 0: open only at "THRESHOLD" 0.
TEST_F(GatedReverbTest, ThresholdComparesAtOrAbove) {
    struct Case {
        int source;
        int threshold;
        float trigger;
        bool open;
    };
    const Case cases[] = {{6, 100, 1.0f, true},
                          {6, 100, 126.0f / 127.0f, false},
                          {6, 50, 0.5f, true},
                          {0, 0, 1.0f, true},
                          {0, 1, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " threshold " << c.threshold);
        FxHarness fx(13);
        PrepareGate(fx);
        fx.SetParam(8, c.source);
        fx.SetParam(23, c.threshold);
        fx.SetModSourceValue(6, c.trigger);
        FxStereo out = fx.Render(Constant(2048, 0.25f));
        EXPECT_EQ(FxPeak(out.left) > 1e-3f, c.open);
    }
}

// "HOLD TIME" changes while the gate is closed and the trigger is low schedule nothing.
TEST_F(GatedReverbTest, HoldTimeChangeWhileClosedSchedulesNothing) {
    FxHarness fx(13);
    PrepareGate(fx);
    fx.SetParam(22, 0, 4);
    fx.SetParam(22, 40, 9);
    EXPECT_EQ(static_cast<CVxfxKRDsp&>(fx.Effect()).PendingClose(), -1);
    FxStereo out = fx.Render(Constant(4096, 0.25f));
    EXPECT_LT(FxPeak(out.left), 1e-5f);
}

// The forward gated reverb keeps its reflections level; the reverse one lets them grow to the end.
TEST_F(GatedReverbTest, ReverseTypeGrowsTowardTheEndOfThePattern) {
    auto lateOverEarly = [](int type) {
        FxHarness fx(type);
        fx.SetParam(20, 0);
        fx.SetParam(21, 80);
        fx.SetModSourceValue(6, 1.0f);
        MakeWet(fx);
        FxStereo out = fx.Render(FxImpulse(25000, 0.5f, 0));
        return FxRms(out.left, 16000, 24600) / FxRms(out.left, 1, 8000);
    };
    const double forward = lateOverEarly(13), reverse = lateOverEarly(14);
    EXPECT_GT(forward, 0.3);
    EXPECT_LT(forward, 3.0);
    EXPECT_GT(reverse, 10.0);
}

// A close that falls inside a block whose write queue is full takes the place of the last queued
// write: the gate still closes on time.
TEST_F(GatedReverbTest, CloseIsNeverLostToAFullQueue) {
    FxHarness fx(13);
    PrepareGate(fx);
    fx.SetParam(22, 1);  // close 312 samples after the release: at offset 24 of the tenth block
    const int releaseBlock = 100;
    FxStereo out = RenderWith(fx, Constant(120 * 32, 0.25f), [&](int b) {
        if (b == 0) fx.SetModSourceValue(6, 1.0f, 0);
        if (b == releaseBlock) fx.SetModSourceValue(6, 0.0f, 0);
        if (b == releaseBlock + 9) {
            // Unchanged "PRE DELAY" writes (25 taps each) at offset 30 until the queue is full.
            for (int k = 0; k < 41; ++k) fx.SetParam(20, 0, 30);
            ASSERT_EQ(fx.Effect().EventQueue().count, fx.Effect().EventQueue().capacity);
        }
    });
    const long close = releaseBlock * 32 + 312;
    EXPECT_EQ(FirstChange(out.left, releaseBlock * 32, 1e-4f * std::fabs(out.left[close - 1])), close);
}
