/*
 * Exercises the test harness and its helpers. An FxHarness wrapped around a FakeWetDsp must start
 * with the effect's defaults, take integer parameter writes with sample offsets, pass modulation
 * values and the effects switch through, and keep the switch across Restart. The measurement
 * helpers are checked against tones and impulses whose answers are known. FxReadWav must read a
 * hand-built PCM file and report files it cannot read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "FxTestEffects.h"
#include "effects/FxDenormals.h"
#include "effects/harness/FxHarness.h"
#include "effects/harness/FxMeasure.h"
#include "effects/harness/FxWav.h"

TEST(FxHarness, PutsTheEffectIntoServiceWithDefaults) {
    FxScopedDenormalFlush flush;
    FxHarness h(std::make_unique<FakeWetDsp>(nullptr, 0));
    // Effect() hands back the base type; the cast matches the FakeWetDsp built on the line above.
    auto& fx = static_cast<FakeWetDsp&>(h.Effect());
    EXPECT_FLOAT_EQ(fx.family_, 0.25f);
    EXPECT_EQ(h.GetParam(FxDspParam::Mix), 100);
    EXPECT_FALSE(fx.IsFading());
    // The wet level ramps in from 0 after activation; Settle lets it arrive.
    EXPECT_EQ(fx.WetLevel(), 0.0f);
    h.Settle(4000);
    EXPECT_NEAR(fx.WetLevel(), 0.998f, 1e-3f);
    // Integer writes in the parameter's range; a write with an offset lands at that sample.
    EXPECT_FLOAT_EQ(h.SetParam(FxDspParam::Mix, 50), 0.5f);
    fx.traceOn = true;
    // Value 80 maps to 0.8 through ValueToNormalized, and PushFloatWrite queues it for sample 7.
    // Run calls ApplyDueWrites(i) before tracing, so sample 6 still shows the old probe and sample
    // 7 is the first to show 0.8.
    h.SetParam(FakeWetDsp::FirstFamilyParam, 80, 7);
    h.Render(FxSilence(32));
    ASSERT_EQ(fx.probeTrace.size(), 32u);
    EXPECT_NE(fx.probeTrace[6], 0.8f);
    EXPECT_FLOAT_EQ(fx.probeTrace[7], 0.8f);
    // Modulation sources go to the slots that use them.
    h.SetParam(FxDspParam::Mod3Source, 2);
    h.SetModSourceValue(2, 1.0f);
    EXPECT_EQ(fx.Common().modValue[2], 1.0f);
    h.SetEffectSwitch(true);
    EXPECT_EQ(fx.Common().switchOn, 1);
    h.Restart();
    EXPECT_EQ(fx.Common().switchOn, 1);
    EXPECT_EQ(fx.Common().modValue[2], 0.0f);  // the restarted defaults choose no source
}

TEST(FxHarness, Fx2VocoderDelayRunsNoEffect) {
    // Type 54 in slot 1 runs no effect, so the left channel comes back exactly equal to the input.
    FxHarness h(54, 1);
    EXPECT_EQ(h.Type(), 54);
    FxStereo in = FxSine(440.0, 512);
    FxStereo out = h.Render(in);
    EXPECT_EQ(out.left, in.left);
}

TEST(FxMeasure, ToneLevelAndArrival) {
    FxStereo s = FxSine(1000.0, 31250, 0.5f);
    EXPECT_NEAR(FxToneAmplitude(s.left, 1000.0, 0, 31250), 0.5, 1e-3);
    EXPECT_NEAR(FxToneAmplitude(s.left, 3000.0, 0, 31250), 0.0, 1e-3);
    // A sine of peak 0.5 has an RMS of 0.5/√2 ≈ 0.354.
    EXPECT_NEAR(FxRms(s.left), 0.5 / std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(FxPeak(s.left), 0.5f, 1e-3f);
    FxStereo i = FxImpulse(100, 1.0f, 37);
    EXPECT_EQ(FxFirstAbove(i.left, 0.5f), 37);
    // The search starts at 38, past the only nonzero sample at 37, so nothing is found and the
    // result is -1.
    EXPECT_EQ(FxFirstAbove(i.left, 0.5f, 38), -1);
    EXPECT_TRUE(FxAllFiniteWithin(FxNoise(1000, 1.0f).left));
    std::vector<float> bad = {0.0f, NAN};
    EXPECT_FALSE(FxAllFiniteWithin(bad));
    // 20·log10(0.5) ≈ −6.0206 dB.
    EXPECT_NEAR(FxToDb(0.5), -6.0206, 1e-3);
}

TEST(FxWav, ReadsPcmAndResamples) {
    // A 16-bit mono file at 62,500 Hz: read back doubled to stereo and halved in length.
    const std::string path = std::string(VX_TEST_OUT_DIR) + "/pcm16.wav";
    {
        std::ofstream f(path, std::ios::binary);
        auto put32 = [&f](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto put16 = [&f](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const int frames = 1000;
        f.write("RIFF", 4);
        // The RIFF size counts the 36 header bytes after this field plus 2 bytes per mono 16-bit
        // frame: 36 + 2000 = 2036.
        put32(36 + frames * 2);
        f.write("WAVEfmt ", 8);
        put32(16);
        put16(1);
        put16(1);
        put32(62500);
        // The byte rate is 62500 Hz × 1 channel × 2 bytes = 125000.
        put32(125000);
        put16(2);
        put16(16);
        f.write("data", 4);
        put32(frames * 2);
        for (int i = 0; i < frames; ++i) put16(static_cast<uint16_t>(static_cast<int16_t>(i * 16)));
    }
    FxStereo s;
    std::string error;
    ASSERT_TRUE(FxReadWav(path, 31250.0, &s, &error)) << error;
    ASSERT_EQ(s.size(), 500u);
    // Halving the rate makes output frame 10 come from input frame 20, whose value 20·16 is scaled
    // by 1/32768.
    EXPECT_FLOAT_EQ(s.left[10], 20 * 16 / 32768.0f);
    EXPECT_EQ(s.left, s.right);
    // Refusals are reported, not crashed on.
    const std::string junk = std::string(VX_TEST_OUT_DIR) + "/junk.wav";
    { std::ofstream(junk, std::ios::binary) << "RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f"; }
    EXPECT_FALSE(FxReadWav(junk, 31250.0, &s, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FxReadWav(std::string(VX_TEST_OUT_DIR) + "/missing.wav", 31250.0, &s, &error));
}
