// Vocoders (types 50..55): band centre frequencies measured with modulator and carrier on the same
// bus, the envelope decay, the sibilance ramp, the own pair's absence from the wet signal, and the
// width, delay and echo sides of the vocoders with delay.

#include <cmath>

#include "DriveTestKit.h"
#include "effects/FxVocoderDelayFamily.h"

using namespace drive_test;

namespace {

constexpr int kBusC = 2, kBusD = 3;

// Modulator and carrier (both on "C" unless told), full sensitivities, full mix, no echo.
void MakeVocoder(FxHarness& fx, int modulator, int carrier) {
    fx.SetParam(20, modulator);
    fx.SetParam(21, 100);
    fx.SetParam(22, carrier);
    fx.SetParam(23, 100);
    fx.SetParam(24, 0);
    if (fx.Type() >= 54) fx.SetParam(28, 0);
    fx.SetParam(3, 100);
    fx.Settle(4096);
}

// Output tone amplitude for a tone at hz on bus C (modulator and carrier).
double Response(FxHarness& fx, double hz, bool right) {
    fx.Restart();
    MakeVocoder(fx, kBusC, kBusC);
    FxBuses b = SilentBuses(6000);
    b.bus[kBusC] = Sine(hz, 6000, 0.2f);
    FxStereo out = fx.Render(b);
    return TailToneAmplitude(right ? out.right : out.left, hz, 3000);
}

struct BandCase {
    int type;
    bool right;
    std::vector<double> centres;
};

class VocoderBands : public DriveTest, public ::testing::WithParamInterface<BandCase> {};

}  // namespace

// With modulator and carrier on the same bus each band's output is the band signal times its own
// envelope: the response to a tone peaks at each band's centre frequency (within 1/12 octave,
// sampled in 1/48 octave).
TEST_P(VocoderBands, ResponsePeaksAtTheBandCentres) {
    const BandCase c = GetParam();
    FxHarness fx(c.type);
    for (double centre : c.centres) {
        int best = 0;
        double bestAmp = -1.0;
        for (int k = -16; k <= 16; ++k) {
            const double a = Response(fx, centre * std::pow(2.0, k / 48.0), c.right);
            if (a > bestAmp) {
                bestAmp = a;
                best = k;
            }
        }
        EXPECT_LE(std::abs(best), 4) << "band at " << centre << " Hz peaks at "
                                     << centre * std::pow(2.0, best / 48.0) << " Hz";
        EXPECT_GT(bestAmp, 0.01) << centre << " Hz";
    }
}

// Types 54 and 55 at "STEREO WIDTH" 10: the left output carries bands 5..8, the right bands 1..4.
INSTANTIATE_TEST_SUITE_P(Centres, VocoderBands,
                         ::testing::Values(BandCase{50, false, {218, 731, 1555, 3417}},
                                           BandCase{51, false, {492, 1061, 2318, 7494}},
                                           BandCase{52, false, {220, 583, 1652, 4524}},
                                           BandCase{53, false, {311, 989, 2731, 7497}},
                                           BandCase{54, true, {218, 731, 1555, 3417}},
                                           BandCase{54, false, {492, 1061, 2318, 7494}},
                                           BandCase{55, true, {220, 583, 1652, 4524}},
                                           BandCase{55, false, {311, 989, 2731, 7497}}),
                         [](const ::testing::TestParamInfo<BandCase>& i) {
                             return "Type" + std::to_string(i.param.type) +
                                    (i.param.right ? "Right" : "Left");
                         });

// A silent modulator: every envelope decays by 255/256 per sample (-1.06 dB/ms) while the carrier
// goes on, and the output dies away.
TEST_F(DriveTest, VocoderEnvelopeDecay) {
    FxHarness fx(50);
    MakeVocoder(fx, kBusC, kBusD);
    const size_t on = 20000, total = 20000 + 6000;
    FxBuses b = SilentBuses(total);
    std::vector<float> tone = Sine(1555.0, total, 0.3f);
    for (size_t i = 0; i < on; ++i) b.bus[kBusC][i] = tone[i];
    b.bus[kBusD] = tone;
    FxStereo out = fx.Render(b);
    // RMS in 1 ms windows (whole periods of nothing in particular; 31 samples) from 20 to 60 ms
    // after the modulator stops, fitted to a line in dB.
    std::vector<double> t, db;
    for (size_t p = on + 625; p + 125 <= on + 1875; p += 125) {
        t.push_back((p - on) * 1000.0 / kRate);
        db.push_back(FxToDb(FxRms(out.left, p, p + 125)));
    }
    double mt = 0, md = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        mt += t[i];
        md += db[i];
    }
    mt /= t.size();
    md /= t.size();
    double num = 0, den = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        num += (t[i] - mt) * (db[i] - md);
        den += (t[i] - mt) * (t[i] - mt);
    }
    const double expected = 20.0 * std::log10(0.99609375) * kRate / 1000.0;
    EXPECT_NEAR(num / den / expected, 1.0, 0.08) << "slope " << num / den << " dB/ms";
    EXPECT_LT(FxPeak(out.left, total - 500), 1e-4f);
    EXPECT_GT(FxPeak(out.left, on - 2000, on), 0.05f);
}

// "SIBILANCE" 10 with no modulation: ramp 1 settles at 1/16 * 511/512 and the output carries
// -4 * S * the modulator difference of 64 samples ago.
TEST_F(DriveTest, VocoderSibilanceLevel) {
    for (int type : {50, 54}) {
        FxHarness fx(type);
        MakeVocoder(fx, kBusC, kBusD);
        if (type == 54) fx.SetParam(25, 10);
        fx.SetParam(24, 10);
        fx.Settle(8192);
        const size_t n = 8192;
        FxBuses b = SilentBuses(n);
        b.bus[kBusC] = FxNoise(n, 0.5f, 11).left;
        FxStereo out = fx.Render(b);
        const double sens = 0.998046875;
        double num = 0, den = 0;
        for (size_t j = 200; j < n; ++j) {
            const double ref = sens * (b.bus[kBusC][j - 64] - b.bus[kBusC][j - 66]);
            num += out.left[j] * ref;
            den += ref * ref;
        }
        const double sign = type == 54 ? 1.0 : -1.0;  // added to both sums in the vocoders with delay
        EXPECT_NEAR(sign * num / den / kUnity, 0.0625 * kUnity, 0.0625 * 0.01) << type;
    }
}

// The own input pair never reaches the wet signal: with the wet level at 511/512 only 511/512 - W
// of it is left.
TEST_F(DriveTest, VocoderIgnoresItsOwnPair) {
    for (int type : {51, 55}) {
        FxHarness fx(type);
        MakeVocoder(fx, kBusC, kBusD);
        FxBuses b = SilentBuses(4096);
        b.bus[0] = FxNoise(4096, 0.9f, 1).left;
        b.bus[1] = FxNoise(4096, 0.9f, 2).left;
        FxStereo out = fx.Render(b);
        EXPECT_LT(FxPeak(out.left), 1e-3f) << type;
        EXPECT_LT(FxPeak(out.right), 1e-3f) << type;
    }
}

// "STEREO WIDTH" 0: both sides carry nearly the same mix (a band-1 tone reaches the left too).
TEST_F(DriveTest, VocoderWidthZeroMixesBothSides) {
    FxHarness fx(54);
    MakeVocoder(fx, kBusC, kBusC);
    fx.SetParam(25, 0);
    FxBuses b = SilentBuses(8000);
    b.bus[kBusC] = Sine(218.0, 8000, 0.2f);
    FxStereo out = fx.Render(b);
    const double l = TailToneAmplitude(out.left, 218.0, 4000), r = TailToneAmplitude(out.right, 218.0, 4000);
    EXPECT_NEAR(FxToDb(l / r), 0.0, 1.0);

    fx.SetParam(25, 10);
    fx.Settle(4096);
    out = fx.Render(b);
    EXPECT_LT(TailToneAmplitude(out.left, 218.0, 4000), 0.3 * TailToneAmplitude(out.right, 218.0, 4000));
}

// The echo of a sum is first heard on the other side, "DELAY TIME" later, and changes sides on
// every repeat; "DELAY LEVEL" 0 keeps the echoes off the outputs.
TEST_F(DriveTest, VocoderEchoesPingPong) {
    struct Case {
        int ms;
        long frames;
    };
    for (Case c : {Case{100, 3126}, Case{1000, 31251}}) {
        FxHarness fx(54);
        MakeVocoder(fx, kBusC, kBusC);
        fx.SetParam(26, c.ms);
        fx.SetParam(27, 60);
        fx.SetParam(28, 100);
        const size_t burst = 1000, total = static_cast<size_t>(2 * c.frames + 4000);
        FxBuses b = SilentBuses(total);
        std::vector<float> tone = Sine(218.0, burst, 0.3f);
        std::copy(tone.begin(), tone.end(), b.bus[kBusC].begin());
        FxStereo out = fx.Render(b);
        // Band 1 lies in sum P, which goes right; its first echo is on the left, its second right.
        const size_t d = static_cast<size_t>(c.frames);
        EXPECT_GT(FxRms(out.right, 200, burst), 5.0 * FxRms(out.left, 200, burst)) << c.ms;
        EXPECT_GT(FxRms(out.left, d + 200, d + burst), 5.0 * FxRms(out.left, d - 1500, d - 500)) << c.ms;
        EXPECT_GT(FxRms(out.left, d + 200, d + burst), 3.0 * FxRms(out.right, d + 200, d + burst)) << c.ms;
        EXPECT_GT(FxRms(out.right, 2 * d + 200, 2 * d + burst),
                  3.0 * FxRms(out.left, 2 * d + 200, 2 * d + burst))
            << c.ms;
    }
    FxHarness zero(55);
    zero.SetParam(26, 0);
    EXPECT_EQ(static_cast<const CVxfxVCDLYDsp&>(zero.Effect()).State().delayLength, 1);

    FxHarness quiet(54);
    MakeVocoder(quiet, kBusC, kBusC);
    quiet.SetParam(26, 100);
    quiet.SetParam(27, 60);
    quiet.SetParam(28, 0);
    FxBuses b = SilentBuses(12000);
    std::vector<float> tone = Sine(218.0, 1000, 0.3f);
    std::copy(tone.begin(), tone.end(), b.bus[kBusC].begin());
    FxStereo out = quiet.Render(b);
    EXPECT_LT(FxRms(out.left, 3126 + 200, 3126 + 1000), 1e-3);
}
