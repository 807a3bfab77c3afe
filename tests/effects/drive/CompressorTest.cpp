// Compressor/limiter (type 49): steady gain at set thresholds and ratios, attack and release
// timing, the gate, the control sources, and control signals far above full scale.

#include <cmath>

#include "DriveTestKit.h"
#include "effects/CVxfx.h"

using namespace drive_test;

namespace {

constexpr float kProbe = 0.01f;  // DC on the own pair (buses A and B), whose gain is measured

// Control from "BUS C": the bus enters twice, and the control filter's DC gain is 256, so the
// envelope settles at c * 511/512 * sensitivity for a DC level c.
struct Rig {
    FxHarness fx{49};
    explicit Rig(int ratio, int threshold, int gate = 1, int level = 20) {
        fx.SetParam(20, 5);  // CONTROL SRC "BUS C"
        fx.SetParam(21, 100);
        fx.SetParam(22, ratio);
        fx.SetParam(23, threshold);
        fx.SetParam(24, gate);
        fx.SetParam(25, level);
        fx.SetParam(3, 100);
        fx.Settle(4096);
    }
    // The gain applied to the own pair, sample by sample, while bus C holds `control`.
    std::vector<double> Gains(float control, size_t frames) {
        FxBuses b = SilentBuses(frames);
        std::fill(b.bus[0].begin(), b.bus[0].end(), kProbe);
        std::fill(b.bus[1].begin(), b.bus[1].end(), kProbe);
        std::fill(b.bus[2].begin(), b.bus[2].end(), control);
        FxStereo out = fx.Render(b);
        const double w = kUnity;  // settled wet level
        std::vector<double> g(frames);
        for (size_t i = 0; i < frames; ++i) g[i] = (out.left[i] - (kUnity - w) * kProbe) / (w * kProbe);
        return g;
    }
};

// The documented steady state of the gain computer and the gate for an envelope env.
double SteadyGain(double env, int ratio, int threshold, int gate, int level) {
    const double r = std::min((100 - ratio) / 100.0, 0.998046875);
    const double t = std::min(threshold / 100.0, 0.998046875);
    const double g = std::min((env * r + t) / (1.0 - 0.998046875 * (0.998046875 - env)), 0.9999980926513672);
    const double open = std::max(env + (1 - gate) / 512.0, 0.0);
    const double q = std::min(4.0 * open / (1.0 - 0.966796875), 0.9999980926513672);
    return 14.0 * std::min(level / 100.0, 0.998046875) * g * q;
}

struct GainCase {
    int ratio;
    int threshold;
    float control;
    int gate;
};

class CompressorGain : public DriveTest, public ::testing::WithParamInterface<GainCase> {};

}  // namespace

TEST_P(CompressorGain, SettlesAtTheComputedReduction) {
    const GainCase c = GetParam();
    Rig rig(c.ratio, c.threshold, c.gate);
    std::vector<double> g = rig.Gains(c.control, 31250);
    const double env = c.control * 0.998046875;
    const double expected = SteadyGain(env, c.ratio, c.threshold, c.gate, 20);
    EXPECT_NEAR(g.back() / expected, 1.0, 0.01) << "expected gain " << expected;
}

// Quiet control: full make-up gain 14 * level (2.8 at level 20); louder control or a lower ratio
// setting reduce it; "COMP RATIO" 100 (r = 0) drives it down to about t; "COMP RATIO" 0 does not
// compress.
INSTANTIATE_TEST_SUITE_P(RatiosAndThresholds, CompressorGain,
                         ::testing::Values(GainCase{95, 1, 0.0064f, 0}, GainCase{95, 1, 0.1f, 1},
                                           GainCase{95, 1, 0.5f, 1}, GainCase{50, 1, 0.5f, 1},
                                           GainCase{100, 1, 0.5f, 1}, GainCase{100, 20, 0.5f, 1},
                                           GainCase{95, 10, 0.3f, 1}, GainCase{0, 1, 0.5f, 1},
                                           GainCase{70, 5, 0.9f, 1}));

// Attack and release for a control step between 0.0064 (just below the knee) and 0.5. The
// control filter (DC gain 256, dominant pole about 0.9974, 12 ms) lets the envelope rise by about
// 1/512 per sample of full control, and the gain computer follows about 1/envelope above its knee
// (envelope about 0.006): 90 % of the reduction is reached within a few milliseconds. On release
// the envelope must fall from 0.5 back to the knee, ln(83) time constants: about 55 ms.
TEST_F(DriveTest, CompressorAttackAndRelease) {
    Rig rig(95, 1);
    const float quiet = 0.0064f, loud = 0.5f;
    rig.Gains(quiet, 31250);
    std::vector<double> attack = rig.Gains(loud, 31250);
    std::vector<double> release = rig.Gains(quiet, 62500);
    auto time90 = [](const std::vector<double>& g) {
        const double from = g.front(), to = g.back();
        for (size_t i = 0; i < g.size(); ++i)
            if (std::fabs(g[i] - from) >= 0.9 * std::fabs(to - from)) return 1000.0 * i / kRate;
        return 1e9;
    };
    const double attackMs = time90(attack), releaseMs = time90(release);
    EXPECT_GT(attack.front(), 2.0 * attack.back());
    EXPECT_GT(attackMs, 1.0);
    EXPECT_LT(attackMs, 8.0);
    EXPECT_GT(releaseMs, 40.0);
    EXPECT_LT(releaseMs, 80.0);
    // The envelope keeps falling smoothly: no step larger than a few per cent of the range.
    double step = 0.0;
    for (size_t i = 1; i < release.size(); ++i) step = std::max(step, std::fabs(release[i] - release[i - 1]));
    EXPECT_LT(step, 0.01 * std::fabs(release.back() - release.front()));
}

// Below "GATE THRESH" ((v - 1) / 512 of envelope) the gate gain decays by 495/512 per sample;
// with "GATE THRESH" 1 it opens at any non-zero envelope.
TEST_F(DriveTest, CompressorGateClosesBelowItsThreshold) {
    Rig rig(95, 1, 50);
    rig.Gains(0.5f, 31250);
    std::vector<double> g = rig.Gains(0.0f, 31250);
    EXPECT_LT(std::fabs(g.back()), 1e-4);  // what is left is the wet level's rounding
    // Once the envelope is below 49/512, 20 samples shrink the gain by (495/512)^20 (the
    // compression gain rises only slowly meanwhile).
    size_t start = 0;
    for (size_t i = 1; i + 40 < g.size(); ++i) {
        if (g[i] < 0.5 * g[0]) {
            start = i + 10;
            break;
        }
    }
    ASSERT_GT(start, 0u);
    EXPECT_NEAR(g[start + 20] / g[start], std::pow(0.966796875, 20), 0.03);

    Rig open(95, 1, 1);
    EXPECT_GT(open.Gains(1e-4f, 31250).back(), 0.01);
    EXPECT_LT(std::fabs(open.Gains(0.0f, 31250).back()), 1e-4);
}

// A control signal from "BUS A" while FX2 processes buses C and D in parallel routing ducks C and
// D by the level of bus A.
TEST_F(DriveTest, CompressorDucksOtherBusesInTheProcessor) {
    auto outputLevel = [](float busA) {
        CVxfx fx(32);
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing, FxRouting::Parallel, 0);
        fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx2Type, 49, 0);
        fx.SetParameterInt(FxParamGroup::Fx2, 20, 3, 0);  // "BUS A"
        float in[4][32], out[4][32];
        float* buses[4] = {in[0], in[1], in[2], in[3]};
        float* outs[4] = {out[0], out[1], out[2], out[3]};
        double sum = 0.0;
        std::vector<float> tone = Sine(440.0, 32 * 2000, 0.05f);
        for (int b = 0; b < 2000; ++b) {
            for (int i = 0; i < 32; ++i) {
                in[0][i] = busA;
                in[1][i] = 0.0f;
                in[2][i] = in[3][i] = tone[b * 32 + i];
            }
            fx.ProcessReplacing(buses, outs, 32);
            if (b >= 1500)
                for (int i = 0; i < 32; ++i) sum += out[2][i] * out[2][i] + out[3][i] * out[3][i];
        }
        return std::sqrt(sum);
    };
    const double quietA = outputLevel(0.0064f), loudA = outputLevel(0.8f);
    EXPECT_GT(quietA, 0.0);
    EXPECT_LT(loudA, 0.25 * quietA);
}

// A control bus far above full scale would turn the gain computer's feedback factor past -1; the
// gain stays bounded and the output finite.
TEST_F(DriveTest, CompressorSurvivesControlFarAboveFullScale) {
    Rig rig(95, 1);
    FxBuses b = SilentBuses(31250);
    b.bus[0] = Sine(200.0, 31250, 0.5f);
    b.bus[1] = b.bus[0];
    std::fill(b.bus[2].begin(), b.bus[2].end(), 8.0f);
    FxStereo out = rig.fx.Render(b);
    EXPECT_TRUE(FxAllFiniteWithin(out.left));
    EXPECT_TRUE(FxAllFiniteWithin(out.right));
}
