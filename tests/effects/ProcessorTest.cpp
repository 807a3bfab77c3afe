#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FxTestEffects.h"
#include "effects/CVxfx.h"
#include "effects/CVxfx000Dsp.h"
#include "effects/FxDenormals.h"
#include "engine/base/ValueMapping.h"

namespace {

constexpr float kUnity = 0.998046875f;
constexpr int kBlock = 32;

// A processor whose types 1..53 are FakeWetDsp (type 29 a footswitch effect), type 0 "No Effect".
struct ProcessorFixture : ::testing::Test {
    FxScopedDenormalFlush flush;
    std::unique_ptr<CVxfx> fx;
    float in[4][kBlock];
    float out[4][kBlock];
    float* buses[4];
    float* outs[4];

    static std::unique_ptr<CVxfxDsp> Make(int type, void* wm, int maxEvents) {
        if (type == 0) return std::make_unique<CVxfx000Dsp>(wm, maxEvents);
        if (type == 29) return std::make_unique<FootswitchDsp>(wm, maxEvents, type);
        return std::make_unique<FakeWetDsp>(wm, maxEvents, type);
    }

    ProcessorFixture() {
        fx = std::make_unique<CVxfx>(kBlock, &Make);
        for (int c = 0; c < 4; ++c) {
            buses[c] = in[c];
            outs[c] = out[c];
        }
        SetBuses(0.0f, 0.0f, 0.0f, 0.0f);
    }
    void SetBuses(float a, float b, float c, float d) {
        const float v[4] = {a, b, c, d};
        for (int ch = 0; ch < 4; ++ch)
            for (int n = 0; n < kBlock; ++n) in[ch][n] = v[ch];
    }
    void Blocks(int count) {
        for (int i = 0; i < count; ++i) fx->ProcessReplacing(buses, outs, kBlock);
    }
    // Runs blocks until no switch is pending; returns the number of blocks (or -1 after 1000).
    int BlocksUntilSwitched() {
        for (int i = 1; i <= 1000; ++i) {
            Blocks(1);
            if (!fx->IsSwitching()) return i;
        }
        return -1;
    }
    FakeWetDsp* Current(int slot) { return dynamic_cast<FakeWetDsp*>(fx->CurrentEffect(slot)); }
    void SetGlobal(int param, int value) { fx->SetParameterInt(FxParamGroup::Global, param, value, 0); }
    float Last(int ch) const { return out[ch][kBlock - 1]; }
};

}  // namespace

// No Effect in both slots, parallel: out1 = L (A + k0 C + k2 D) with mix C 1 and mix D 11.
TEST_F(ProcessorFixture, ParallelRoutingFormula) {
    SetBuses(0.1f, 0.2f, 0.3f, 0.4f);
    Blocks(200);
    EXPECT_NEAR(fx->MixGain(0), kUnity, 1e-4f);
    EXPECT_NEAR(fx->MixGain(1), 0.0f, 1e-4f);
    EXPECT_NEAR(fx->MixGain(2), 0.0f, 1e-4f);
    EXPECT_NEAR(fx->MixGain(3), kUnity, 1e-4f);
    EXPECT_NEAR(Last(0), 0.1f + kUnity * 0.3f, 1e-4f);
    EXPECT_NEAR(Last(1), 0.2f + kUnity * 0.4f, 1e-4f);
    // Outputs 3 and 4: FX2's output times the output gain, not touched by the level.
    fx->SetOutputLevel(0, 0.5f);
    fx->SetOutputGain(0, 2.0f);
    Blocks(200);
    EXPECT_NEAR(fx->OutputLevelRamp(), 0.5f, 1e-4f);
    EXPECT_NEAR(Last(0), 0.5f * (0.1f + kUnity * 0.3f), 1e-4f);
    EXPECT_NEAR(Last(2), 0.6f, 1e-4f);
    EXPECT_NEAR(Last(3), 0.8f, 1e-4f);
    SetBuses(0.1f, 0.2f, 0.7f, -0.9f);
    Blocks(1);
    EXPECT_EQ(Last(2), 1.0f);  // clamped
    EXPECT_EQ(Last(3), -1.0f);
}

TEST_F(ProcessorFixture, SerialRoutingFormula) {
    SetGlobal(FxGlobalParam::Routing, FxRouting::Serial);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    EXPECT_EQ(fx->CurrentRouting(), FxRouting::Serial);
    EXPECT_EQ(fx->MixSetting(0), 11);
    EXPECT_EQ(fx->MixSetting(1), 11);
    SetGlobal(FxGlobalParam::MixC, 6);  // g = 0.5: half of C to FX2, half dry
    SetGlobal(FxGlobalParam::MixD, 0);  // D muted
    SetBuses(0.1f, 0.2f, 0.3f, 0.4f);
    Blocks(300);
    const float g = FxMixCurve[5];
    // FX2 input = A + k1 C; main out = FX2 out + k0 C.
    EXPECT_NEAR(Last(0), (0.1f + g * 0.3f) + (kUnity - g) * 0.3f, 1e-4f);
    EXPECT_NEAR(Last(1), 0.2f, 1e-4f);
    // Outputs 3 and 4 carry C and D times the output gain, whatever the level.
    EXPECT_NEAR(Last(2), 0.3f, 1e-5f);
    EXPECT_NEAR(Last(3), 0.4f, 1e-5f);
    fx->SetOutputGain(0, 2.0f);
    fx->SetOutputLevel(0, 0.25f);
    Blocks(300);
    EXPECT_NEAR(Last(0), 0.125f * ((0.1f + g * 0.3f) + (kUnity - g) * 0.3f), 1e-4f);
    EXPECT_NEAR(Last(2), 0.6f, 1e-5f);
    EXPECT_NEAR(Last(3), 0.8f, 1e-5f);
}

TEST_F(ProcessorFixture, RoutingWritesResetTheMixes) {
    SetGlobal(FxGlobalParam::MixC, 4);
    SetGlobal(FxGlobalParam::MixCModSource, 3);
    SetGlobal(FxGlobalParam::MixCModAmount, -7);
    SetGlobal(FxGlobalParam::MixD, 2);
    Blocks(10);
    // The same routing again still resets and crossfades through silence.
    SetGlobal(FxGlobalParam::Routing, FxRouting::Parallel);
    EXPECT_EQ(fx->MixSetting(0), 1);
    EXPECT_EQ(fx->MixSetting(1), 11);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Global, FxGlobalParam::MixCModSource), 0);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Global, FxGlobalParam::MixCModAmount), 0);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Global, FxGlobalParam::MixC), 1);
    EXPECT_TRUE(fx->CurrentEffect(0)->IsFading());
    EXPECT_TRUE(fx->CurrentEffect(1)->IsFading());
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(fx->RoutingTarget(i), 0.0f, 1e-5f);
        EXPECT_NEAR(fx->MixTarget(i), 0.0f, 1e-5f);
    }
    ASSERT_GT(BlocksUntilSwitched(), 0);
    SetGlobal(FxGlobalParam::Routing, FxRouting::Serial);
    EXPECT_EQ(fx->MixSetting(0), 11);
    EXPECT_EQ(fx->MixSetting(1), 11);
}

TEST_F(ProcessorFixture, MixSettingsAndModulation) {
    SetGlobal(FxGlobalParam::MixC, 0);
    EXPECT_NEAR(fx->MixTarget(0), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->MixTarget(1), 0.0f, 1e-6f);
    SetGlobal(FxGlobalParam::MixC, 11);
    EXPECT_NEAR(fx->MixTarget(0), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->MixTarget(1), kUnity, 1e-6f);
    // Amount 9 (depth 0.625) from the wheel at 1.0 raises mix C's gain by 0.625 * 0.9921875.
    SetGlobal(FxGlobalParam::MixC, 4);
    const float base = FxMixCurve[3];
    EXPECT_NEAR(fx->MixTarget(1), base, 1e-5f);
    SetGlobal(FxGlobalParam::MixCModSource, FxModSource::Wheel);
    SetGlobal(FxGlobalParam::MixCModAmount, 9);
    fx->SetModSourceValue(FxModSource::Wheel, 0, 1.0f);
    EXPECT_NEAR(fx->MixTarget(1), base + 0.625f * 0.9921875f, 1e-5f);
    EXPECT_NEAR(fx->MixTarget(0), kUnity - (base + 0.625f * 0.9921875f), 1e-5f);
    // A source value arriving before the source is chosen is picked up when it is chosen.
    fx->SetModSourceValue(FxModSource::Pedal, 0, 0.5f);
    SetGlobal(FxGlobalParam::MixDModSource, FxModSource::Pedal);
    SetGlobal(FxGlobalParam::MixDModAmount, -15);
    SetGlobal(FxGlobalParam::MixD, 6);
    EXPECT_NEAR(fx->MixTarget(3), FxMixCurve[5] - 0.5f * 0.9921875f, 1e-5f);
    // Clamped to 0..511/512.
    fx->SetModSourceValue(FxModSource::Pedal, 0, 1.0f);
    EXPECT_NEAR(fx->MixTarget(3), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->MixTarget(2), kUnity, 1e-6f);
}

// A routing write sets the mix sources back to NONE; the old source's value must not linger.
TEST_F(ProcessorFixture, RoutingResetLeavesNoStaleMixModulation) {
    SetGlobal(FxGlobalParam::MixCModSource, FxModSource::Wheel);
    fx->SetModSourceValue(FxModSource::Wheel, 0, 1.0f);
    SetGlobal(FxGlobalParam::MixCModAmount, 9);
    EXPECT_NEAR(fx->MixTarget(1), 0.625f * 0.9921875f, 1e-5f);
    SetGlobal(FxGlobalParam::Routing, FxRouting::Parallel);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    SetGlobal(FxGlobalParam::MixCModAmount, 9);
    EXPECT_NEAR(fx->MixTarget(1), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->MixTarget(0), kUnity, 1e-6f);
}

TEST_F(ProcessorFixture, VocoderDelayInFx1KeepsCAndDOutOfFx2) {
    SetGlobal(FxGlobalParam::Routing, FxRouting::Serial);
    fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, 54, 0);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    SetGlobal(FxGlobalParam::MixC, 6);
    SetGlobal(FxGlobalParam::MixD, 6);
    EXPECT_NEAR(fx->MixTarget(1), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->MixTarget(3), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->MixTarget(0), kUnity - FxMixCurve[5], 1e-6f);  // dry share still to the output
    EXPECT_NEAR(fx->MixTarget(2), kUnity - FxMixCurve[5], 1e-6f);
}

TEST(ProcessorSlots, Fx2VocoderDelayTypesAreNoEffect) {
    CVxfx fx(32, [](int type, void* wm, int maxEvents) -> std::unique_ptr<CVxfxDsp> {
        if (type == 0) return std::make_unique<CVxfx000Dsp>(wm, maxEvents);
        return std::make_unique<FakeWetDsp>(wm, maxEvents, type);
    });
    EXPECT_NE(dynamic_cast<FakeWetDsp*>(fx.EffectObject(0, 54)), nullptr);
    EXPECT_NE(dynamic_cast<FakeWetDsp*>(fx.EffectObject(0, 55)), nullptr);
    EXPECT_NE(dynamic_cast<CVxfx000Dsp*>(fx.EffectObject(1, 54)), nullptr);
    EXPECT_NE(dynamic_cast<CVxfx000Dsp*>(fx.EffectObject(1, 55)), nullptr);
    EXPECT_NE(dynamic_cast<FakeWetDsp*>(fx.EffectObject(1, 53)), nullptr);
    EXPECT_EQ(fx.EffectObject(2, 0), nullptr);
    EXPECT_EQ(fx.EffectObject(0, 56), nullptr);
}

// An effect that never finishes fading, to hold the routing gains at target 0.
class StuckDsp : public CVxfx000Dsp {
  public:
    using CVxfx000Dsp::CVxfx000Dsp;
    bool IsFadedOut() const override { return false; }
};

// A routing gain ramping from 1 to 0 passes 0.01 after ~920 samples and settles near 9.3e-8;
// after Reset a lane whose target is 0 stays at exactly 0.
TEST(ProcessorRamps, RoutingGainTimingFloorAndReset) {
    FxScopedDenormalFlush flush;
    CVxfx p(1, [](int, void* wm, int maxEvents) -> std::unique_ptr<CVxfxDsp> {
        return std::make_unique<StuckDsp>(wm, maxEvents);
    });
    float a = 0.5f, zero = 0.0f, o[4];
    float* bus[4] = {&a, &zero, &zero, &zero};
    float* ob[4] = {&o[0], &o[1], &o[2], &o[3]};
    for (int i = 0; i < 3000; ++i) p.ProcessReplacing(bus, ob, 1);
    ASSERT_NEAR(p.RoutingGain(0), 1.0f, 2e-5f);
    p.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing, FxRouting::Serial, 0);
    int samples = 0;
    while (p.RoutingGain(0) > 0.01f && samples < 5000) {
        p.ProcessReplacing(bus, ob, 1);
        ++samples;
    }
    EXPECT_GE(samples, 919);
    EXPECT_LE(samples, 920);
    for (int i = 0; i < 20000; ++i) p.ProcessReplacing(bus, ob, 1);
    EXPECT_TRUE(p.IsSwitching());
    EXPECT_GT(p.RoutingGain(0), 5e-8f);
    EXPECT_LT(p.RoutingGain(0), 1.2e-7f);
    p.Reset();
    for (int i = 0; i < 1000; ++i) p.ProcessReplacing(bus, ob, 1);
    EXPECT_EQ(p.RoutingGain(0), 0.0f);
    EXPECT_EQ(p.MixGain(0), 0.0f);
}

TEST_F(ProcessorFixture, OutputLevelIsLevelSquaredTimesGain) {
    fx->SetOutputGain(0, 2.0f);
    fx->SetOutputLevel(0, 0.5f);
    EXPECT_NEAR(fx->OutputLevelTarget(), 0.5f, 1e-5f);
    Blocks(200);
    EXPECT_NEAR(fx->OutputLevelRamp(), 0.5f, 1e-4f);
    EXPECT_EQ(fx->GetOutputLevel(), 0.5f);
    EXPECT_EQ(fx->GetOutputGain(), 2.0f);
}

// A level write with a sample offset takes effect at that sample of the next block.
TEST_F(ProcessorFixture, QueuedLevelWriteLandsOnItsSample) {
    SetBuses(0.5f, 0.5f, 0.0f, 0.0f);
    Blocks(300);
    fx->SetOutputLevel(16, 0.0f);
    Blocks(1);
    for (int n = 1; n < 16; ++n) EXPECT_EQ(out[0][n], out[0][0]) << n;
    EXPECT_LT(out[0][16], out[0][15]);
    // A write due after the end of the block is dropped (the stored level changes, the ramp not).
    Blocks(300);
    fx->SetOutputLevel(0, 1.0f);
    Blocks(300);
    fx->SetOutputLevel(40, 0.0f);
    Blocks(1);
    EXPECT_NEAR(fx->OutputLevelTarget(), 1.0f, 1e-5f);
    EXPECT_EQ(fx->GetOutputLevel(), 0.0f);
    // Reset applies a queued write whatever its offset.
    fx->SetOutputLevel(20, 0.5f);
    fx->Reset();
    EXPECT_NEAR(fx->OutputLevelTarget(), 0.25f, 1e-5f);
    EXPECT_EQ(fx->OutputLevelRamp(), 0.0f);
}

TEST_F(ProcessorFixture, FullProcessorQueueDropsFurtherLevelWrites) {
    for (int i = 0; i < 1024; ++i) fx->SetOutputLevel(5, 0.5f);
    fx->SetOutputLevel(5, 0.0f);  // the 1025th: dropped
    Blocks(1);
    EXPECT_NEAR(fx->OutputLevelTarget(), 0.25f, 1e-5f);
}

TEST_F(ProcessorFixture, TypeSwitchUsesCacheAndCompletes) {
    fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, 3, 0);
    EXPECT_EQ(fx->PendingType(0), 3);
    EXPECT_EQ(fx->CurrentType(0), 0);
    EXPECT_TRUE(fx->IsSwitching());
    EXPECT_NEAR(fx->RoutingTarget(0), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->RoutingTarget(1), 0.0f, 1e-6f);
    EXPECT_NEAR(fx->RoutingTarget(2), 1.0f, 1e-5f);
    // The new type's defaults are cached; a knob written during the fade goes to the cache.
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Fx1, 20), 25);
    fx->SetParameterInt(FxParamGroup::Fx1, 20, 60, 0);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Fx1, 20), 60);
    EXPECT_FLOAT_EQ(fx->CachedParameter(0, 20), 0.6f);
    EXPECT_EQ(BlocksUntilSwitched(), 1);  // "No Effect" is faded out at once
    EXPECT_EQ(fx->CurrentType(0), 3);
    ASSERT_NE(Current(0), nullptr);
    EXPECT_EQ(Current(0)->type_, 3);
    EXPECT_FLOAT_EQ(Current(0)->family_, 0.6f);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Fx1, 20), 60);
    EXPECT_NEAR(fx->RoutingTarget(0), 1.0f, 1e-5f);
    // Away from a type with its wet level up: the fade takes about 920 samples.
    Blocks(100);
    fx->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, 4, 0);
    int blocks = BlocksUntilSwitched();
    EXPECT_GE(blocks, 28);
    EXPECT_LE(blocks, 30);
    EXPECT_EQ(Current(0)->type_, 4);
    EXPECT_EQ(Current(0)->activations, 1);
}

TEST_F(ProcessorFixture, RoutingSwitchActivatesBothSlotsTogether) {
    SetGlobal(FxGlobalParam::Fx1Type, 3);
    SetGlobal(FxGlobalParam::Fx2Type, 5);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    fx->SetParameterInt(FxParamGroup::Fx1, 20, 70, 0);
    fx->SetParameterInt(FxParamGroup::Fx2, 20, 10, 0);
    Blocks(100);
    FakeWetDsp* one = Current(0);
    FakeWetDsp* two = Current(1);
    int before1 = one->activations, before2 = two->activations;
    SetGlobal(FxGlobalParam::Routing, FxRouting::Serial);
    EXPECT_EQ(fx->PendingRouting(), FxRouting::Serial);
    EXPECT_EQ(fx->CurrentRouting(), FxRouting::Parallel);
    int blocks = BlocksUntilSwitched();
    EXPECT_GE(blocks, 28);
    EXPECT_LE(blocks, 31);
    EXPECT_EQ(fx->CurrentRouting(), FxRouting::Serial);
    EXPECT_EQ(one->activations, before1 + 1);
    EXPECT_EQ(two->activations, before2 + 1);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Fx1, 20), 70);  // kept through the cache
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Fx2, 20), 10);
    for (int lane = 0; lane < 4; ++lane) EXPECT_NEAR(fx->RoutingTarget(lane), 1.0f, 1e-5f);
}

// Ruling: the effects switch is not forwarded to a fading effect, so a footswitch effect cannot
// bring its wet level back and stall the switch; the new type receives the switch on activation.
TEST_F(ProcessorFixture, EffectSwitchDuringFadeDoesNotStallTheSwitch) {
    SetGlobal(FxGlobalParam::Fx1Type, 29);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    SetGlobal(FxGlobalParam::EffectSwitch, 1);
    Blocks(100);
    EXPECT_EQ(Current(0)->Common().switchOn, 1);
    SetGlobal(FxGlobalParam::Fx1Type, 3);
    for (int i = 0; i < 40; ++i) {
        SetGlobal(FxGlobalParam::EffectSwitch, i % 2);
        Blocks(1);
    }
    EXPECT_FALSE(fx->IsSwitching());
    EXPECT_EQ(fx->CurrentType(0), 3);
    SetGlobal(FxGlobalParam::EffectSwitch, 1);
    EXPECT_EQ(Current(0)->Common().switchOn, 1);
    // A routing switch completes the same way.
    SetGlobal(FxGlobalParam::Fx2Type, 29);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    SetGlobal(FxGlobalParam::Routing, FxRouting::Serial);
    for (int i = 0; i < 40; ++i) {
        SetGlobal(FxGlobalParam::EffectSwitch, (i + 1) % 2);
        Blocks(1);
    }
    EXPECT_FALSE(fx->IsSwitching());
    EXPECT_EQ(fx->CurrentRouting(), FxRouting::Serial);
}

TEST_F(ProcessorFixture, ParameterSpaceAddressing) {
    SetGlobal(FxGlobalParam::Fx1Type, 3);
    SetGlobal(FxGlobalParam::Fx2Type, 5);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    fx->SetParameter(16 + 20, 0.4f);
    fx->SetParameter(48 + 20, 0.9f);
    EXPECT_FLOAT_EQ(Current(0)->family_, 0.4f);
    EXPECT_FLOAT_EQ(Current(1)->family_, 0.9f);
    EXPECT_FLOAT_EQ(fx->GetParameter(16 + 20), 0.4f);
    EXPECT_FLOAT_EQ(fx->GetParameter(48 + 20), 0.9f);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Fx2, 20), 90);
    fx->SetParameter(80, 1.0f);
    fx->SetParameter(-1, 1.0f);
    EXPECT_EQ(fx->GetParameter(80), 0.0f);
    EXPECT_EQ(fx->GetParameter(-3), 0.0f);
    EXPECT_EQ(fx->GetParameterInt(3, 0), 0);
    EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Fx1, 32), 0);
    EXPECT_EQ(fx->GetDefaultParameterInt(3, 20), 25);
    EXPECT_EQ(fx->GetDefaultParameterInt(0, FxDspParam::Mix), 100);
    EXPECT_EQ(fx->GetDefaultParameterInt(70, 3), 0);
    // Every global value round-trips through the integer interface; outside values are clamped.
    const int ranges[16][2] = {{0, 55}, {0, 55}, {0, 1},    {0, 1},   {0, 11}, {0, 14}, {-15, 15}, {0, 127},
                               {0, 11}, {0, 14}, {-15, 15}, {0, 127}, {0, 1},  {0, 1},  {0, 1},    {0, 1}};
    for (int g : {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15}) {
        for (int v = ranges[g][0]; v <= ranges[g][1]; ++v) {
            SetGlobal(g, v);
            ASSERT_EQ(fx->GetParameterInt(FxParamGroup::Global, g), v) << g;
        }
        SetGlobal(g, ranges[g][1] + 50);
        EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Global, g), ranges[g][1]);
        SetGlobal(g, ranges[g][0] - 50);
        EXPECT_EQ(fx->GetParameterInt(FxParamGroup::Global, g), ranges[g][0]);
    }
}

TEST_F(ProcessorFixture, ModulationSourcesReachTheEffects) {
    SetGlobal(FxGlobalParam::Fx1Type, 3);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    fx->SetModSourceValue(FxModSource::Velocity, 0, 0.5f);
    // Choosing a source first hands the effect that source's current value.
    fx->SetParameterInt(FxParamGroup::Fx1, FxDspParam::Mod2Source, FxModSource::Velocity, 0);
    EXPECT_NEAR(Current(0)->Common().modValue[1], 64.0f / 127.0f, 1e-6f);
    fx->SetModSourceValue(FxModSource::Velocity, 0, 1.0f);
    EXPECT_EQ(Current(0)->Common().modValue[1], 1.0f);
    EXPECT_EQ(Current(0)->Common().effectiveModValue[1], 1.0f);
    EXPECT_EQ(fx->ModSourceValue(FxModSource::Velocity), 1.0f);
    // Source 0 always reads 0.
    fx->SetModSourceValue(FxModSource::None, 0, 1.0f);
    EXPECT_EQ(fx->ModSourceValue(FxModSource::None), 0.0f);
    fx->SetModSourceValue(15, 0, 1.0f);  // ignored
    // With an offset, what the sample loop reads (here the wet-level step of slot 1) changes at that
    // sample of the next block.
    fx->SetParameterInt(FxParamGroup::Fx1, FxDspParam::Mix, 50, 0);
    fx->SetParameterInt(FxParamGroup::Fx1, FxDspParam::Mod1Source, FxModSource::Velocity, 0);
    fx->SetParameterInt(FxParamGroup::Fx1, FxDspParam::Mod1Amount, 15, 0);
    const float modulated = Current(0)->Common().rampStep[0];
    fx->SetModSourceValue(FxModSource::Velocity, 10, 0.0f);
    EXPECT_EQ(Current(0)->EventQueue().count, 1);
    EXPECT_EQ(Current(0)->Common().rampStep[0], modulated);
    Blocks(1);
    EXPECT_FLOAT_EQ(Current(0)->Common().rampStep[0], 0.5f - 0.995f * 0.5f + 0.01f);
    // The new type gets the current source values on activation.
    fx->SetModSourceValue(FxModSource::Velocity, 0, 1.0f);
    SetGlobal(FxGlobalParam::Fx1Type, 4);
    fx->SetParameterInt(FxParamGroup::Fx1, FxDspParam::Mod1Source, FxModSource::Velocity, 0);
    ASSERT_GT(BlocksUntilSwitched(), 0);
    EXPECT_EQ(Current(0)->Common().modSource[0], FxModSource::Velocity);
    EXPECT_EQ(Current(0)->Common().modValue[0], 1.0f);
}

// The accumulating form adds the same results into what the outputs hold.
TEST(ProcessorForms, AccumulatingAddsTheReplacingResult) {
    FxScopedDenormalFlush flush;
    for (int routing : {FxRouting::Parallel, FxRouting::Serial}) {
        CVxfx a(32), b(32);
        for (CVxfx* p : {&a, &b}) {
            p->SetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing, routing, 0);
            p->SetParameterInt(FxParamGroup::Global, FxGlobalParam::MixC, 5, 0);
        }
        float in[4][32], ra[4][32], rb[4][32];
        float* bus[4] = {in[0], in[1], in[2], in[3]};
        float* oa[4] = {ra[0], ra[1], ra[2], ra[3]};
        float* ob[4] = {rb[0], rb[1], rb[2], rb[3]};
        float silence[32] = {}, sink[4][32];
        float* quiet[4] = {silence, silence, silence, silence};
        float* sinks[4] = {sink[0], sink[1], sink[2], sink[3]};
        for (int i = 0; i < 3; ++i) {  // let the routing switch complete
            a.ProcessReplacing(quiet, sinks, 32);
            b.ProcessReplacing(quiet, sinks, 32);
        }
        for (int block = 0; block < 100; ++block) {
            for (int c = 0; c < 4; ++c)
                for (int n = 0; n < 32; ++n) in[c][n] = 0.2f * std::sin(0.01f * (block * 32 + n) * (c + 1));
            for (int c = 0; c < 4; ++c)
                for (int n = 0; n < 32; ++n) {
                    ra[c][n] = 0.0f;
                    rb[c][n] = routing == FxRouting::Serial ? 0.125f : 0.0f;
                }
            a.ProcessReplacing(bus, oa, 32);
            b.Process(bus, ob, 32);
            for (int c = 0; c < 4; ++c)
                for (int n = 0; n < 32; ++n) {
                    float base = routing == FxRouting::Serial ? 0.125f : 0.0f;
                    ASSERT_NEAR(rb[c][n] - base, ra[c][n], 1e-6f)
                        << routing << " " << c << " " << n << " " << block;
                }
        }
    }
}

TEST(ProcessorForms, OverlongCallsProcessTheScratchSizeAndZeroTheRest) {
    CVxfx p(16);
    float in[4][40], o[4][40];
    for (auto& ch : in)
        for (float& v : ch) v = 0.25f;
    for (auto& ch : o)
        for (float& v : ch) v = 9.0f;
    float* bus[4] = {in[0], in[1], in[2], in[3]};
    float* ob[4] = {o[0], o[1], o[2], o[3]};
    p.ProcessReplacing(bus, ob, 40);
    for (int c = 0; c < 4; ++c) {
        for (int n = 0; n < 16; ++n) EXPECT_NE(o[c][n], 9.0f);
        for (int n = 16; n < 40; ++n) EXPECT_EQ(o[c][n], 0.0f);
    }
}
