// Rotary speakers (types 33, 46): the rotor rates measured from the amplitude modulation of a
// high tone, the glide between them, the separation of type 46's sides.

#include <cmath>

#include "DriveTestKit.h"
#include "effects/FxLfoTables.h"
#include "effects/FxRotarySpeaker.h"

using namespace drive_test;

namespace {

constexpr size_t kWindow = 125;  // envelope windows of 4 ms: 250 Hz
constexpr double kEnvRate = static_cast<double>(kRate) / kWindow;

// Rotor rate of an LFO rate setting: one cycle is 2^20 phase units.
double RateHz(int setting) { return FxLfoRateIncrement(setting) * static_cast<double>(kRate) / (1 << 20); }

// The envelope of the rotary output for steady noise on the rotary input (broadband, so that the
// interference of the swinging taps averages out and the rotor's amplitude modulation remains).
std::vector<float> Envelope(FxHarness& fx, size_t frames, bool rightOnly) {
    FxStereo in = FxNoise(frames, 0.3f, 21);
    if (rightOnly) std::fill(in.left.begin(), in.left.end(), 0.0f);
    FxStereo out = fx.Render(in);
    std::vector<double> rms = WindowRms(rightOnly ? out.right : out.left, kWindow);
    return std::vector<float>(rms.begin(), rms.end());
}

FxHarness& Prepare(FxHarness& fx, int slow, int fast, int acceleration) {
    fx.SetParam(24, slow);
    fx.SetParam(25, fast);
    fx.SetParam(23, acceleration);
    fx.SetParam(3, 100);
    return fx;
}

struct RateCase {
    int type;
    int slow;
    int fast;
    float rotor;  // "ROTOR MOD" value
};

class RotorRate : public DriveTest, public ::testing::WithParamInterface<RateCase> {};

}  // namespace

// The rotor turns at "SLOW" with "ROTOR MOD" 0 and, once the glide is over, at "FAST" with 127;
// with "FAST" below "SLOW" the modulation slows it down.
TEST_P(RotorRate, TurnsAtTheSetRate) {
    const RateCase c = GetParam();
    FxHarness fx(c.type);
    Prepare(fx, c.slow, c.fast, 15);
    fx.SetModSourceValue(12, c.rotor);  // the default "ROTOR MOD" source: wheel + aftertouch
    fx.Settle(31250 * 3);               // the glide takes at most about 2 s at this acceleration
    const double expected = RateHz(c.rotor > 0.5f ? c.fast : c.slow);
    const size_t frames = static_cast<size_t>(std::max(6.0 / expected, 2.0) * kRate);
    std::vector<float> env = Envelope(fx, frames, c.type == 46);
    const double measured = DominantFrequency(env, kEnvRate, 0.2, 15.0, 0.005);
    // Near its target the speed offset alternates around it by less than one acceleration step
    // (15/16 increment units here), which matters at the slowest rates.
    const double tolerance = 0.03 + (15.0 / 16.0) / FxLfoRateIncrement(c.rotor > 0.5f ? c.fast : c.slow);
    EXPECT_NEAR(measured / expected, 1.0, tolerance) << "expected " << expected << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Speeds, RotorRate,
                         ::testing::Values(RateCase{33, 25, 70, 0.0f}, RateCase{33, 25, 70, 1.0f},
                                           RateCase{46, 25, 70, 0.0f}, RateCase{46, 25, 70, 1.0f},
                                           RateCase{33, 60, 10, 1.0f}, RateCase{33, 40, 85, 0.0f}));

// The glide from slow to fast and back: one "ACCELERATION" / 16 increment step every 95 samples,
// so (fast - slow) * 16 / acceleration * 95 samples. The rate is read from the spacing of the
// envelope's maxima.
TEST_F(DriveTest, RotorGlidesAtTheSetAcceleration) {
    const int slow = 25, fast = 70, acceleration = 8;
    FxHarness fx(33);
    Prepare(fx, slow, fast, acceleration);
    fx.Settle(4096);
    const double glide = (FxLfoRateIncrement(fast) - FxLfoRateIncrement(slow)) * 16.0 / acceleration * 95.0;
    fx.SetModSourceValue(12, 1.0f);
    std::vector<float> env = Envelope(fx, static_cast<size_t>(glide + 2.0 * kRate), false);
    // Windowed rate estimates: a second before the glide ends the rotor is well below fast; from
    // the end on it turns at fast.
    auto rateBetween = [&](double fromSample, double toSample) {
        std::vector<float> part(env.begin() + static_cast<long>(fromSample / kWindow),
                                env.begin() + static_cast<long>(toSample / kWindow));
        return DominantFrequency(part, kEnvRate, 0.3, 12.0, 0.01);
    };
    const double early = rateBetween(0.15 * glide, 0.45 * glide);
    const double late = rateBetween(glide + 0.1 * kRate, glide + 1.9 * kRate);
    EXPECT_NEAR(late / RateHz(fast), 1.0, 0.06);
    EXPECT_LT(early, 0.6 * RateHz(fast));
    EXPECT_GT(early, 1.5 * RateHz(slow));
    // Halfway the rate lies halfway between (the increment grows linearly with time).
    const double mid = rateBetween(0.4 * glide, 0.6 * glide);
    const double midExpected = 0.5 * (RateHz(slow) + RateHz(fast));
    EXPECT_NEAR(mid / midExpected, 1.0, 0.2);

    // Back to slow: the same glide downwards.
    fx.SetModSourceValue(12, 0.0f);
    fx.Settle(static_cast<int>(glide) + 3125);
    std::vector<float> back = Envelope(fx, static_cast<size_t>(8.0 * kRate), false);
    EXPECT_NEAR(DominantFrequency(back, kEnvRate, 0.2, 12.0, 0.005) / RateHz(slow), 1.0, 0.04);
}

// "DEPTH" 0 swings the taps by 4 samples, 15 by 64; a deeper swing gives a wider Doppler
// deviation, seen as more energy beside a steady tone.
TEST_F(DriveTest, RotaryDepthWidensTheDoppler) {
    auto sidebands = [](int depth) {
        FxHarness fx(33);
        Prepare(fx, 25, 70, 15);
        fx.SetParam(22, depth);
        fx.SetModSourceValue(12, 1.0f);
        fx.Settle(31250 * 2);
        const double hz = 2000.0;
        FxStereo out = fx.Render(FxSine(hz, 31250, 0.3f));
        double total = FxRms(out.left, 0, out.size());
        double carrier = FxToneAmplitude(out.left, hz, 0, out.size()) / std::sqrt(2.0);
        return 1.0 - (carrier * carrier) / (total * total);
    };
    FxHarness probe(33);
    probe.SetParam(22, 0);
    EXPECT_FLOAT_EQ(static_cast<const CVxfxRotaryDsp&>(probe.Effect()).State().swingDepth, 4.0f);
    probe.SetParam(22, 15);
    EXPECT_FLOAT_EQ(static_cast<const CVxfxRotaryDsp&>(probe.Effect()).State().swingDepth, 64.0f);
    EXPECT_GT(sidebands(15), sidebands(0));
}

// Type 46: a left-only input gives an echo on the left and no rotary signal; a right-only input
// gives no echo.
TEST_F(DriveTest, DelayRotarySidesAreSeparate) {
    FxHarness fx(46);
    fx.SetParam(20, 11);
    fx.SetParam(21, 100);
    fx.SetParam(3, 100);
    fx.Settle(4096);
    FxStereo in = FxImpulse(8192, 0.5f);
    std::fill(in.right.begin(), in.right.end(), 0.0f);
    FxStereo out = fx.Render(in);
    EXPECT_EQ(FxFirstAbove(out.left, 0.1f, 1), 3126);
    EXPECT_EQ(FxPeak(out.right), 0.0f);

    fx.Restart();
    fx.SetParam(21, 100);
    fx.Settle(4096);
    FxStereo tone = FxSine(3000.0, 8192, 0.3f);
    std::fill(tone.left.begin(), tone.left.end(), 0.0f);
    out = fx.Render(tone);
    EXPECT_EQ(FxPeak(out.left), 0.0f);
    EXPECT_GT(FxPeak(out.right, 4096), 0.05f);
}
