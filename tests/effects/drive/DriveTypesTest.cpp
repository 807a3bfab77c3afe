// What every type of these families shares: registration, parameter tables and their defaults,
// bounded output on hostile input, and Process adding what ProcessReplacing stores.

#include <cmath>
#include <map>
#include <vector>

#include "DriveTestKit.h"
#include "effects/CVxfx.h"
#include "effects/CVxfx000Dsp.h"

using namespace drive_test;

namespace {

struct TypeDefaults {
    int type;
    std::vector<int> defaults;  // parameters 20..
    std::map<int, int> common;  // default values of common parameters that differ from the base's
};

const std::vector<TypeDefaults>& Table() {
    static const std::vector<TypeDefaults> t = {
        {28, {11, 80, 1, 50, 25, 1, 1}, {}},
        {29, {10, 0, 111, 5, 80, 10, 2, -12}, {{8, 5}, {9, 5}}},
        {30, {10, 0, 50, 45, 0, 20, 3, -3}, {{8, 0}, {9, 0}}},
        {33, {10, 0, 9, 4, 25, 70}, {{8, 12}}},
        {43, {5, 250, 40, 111, 50, 75, 5}, {}},
        {44, {5, 250, 40, 50, 90, 0, 15}, {}},
        {46, {5, 250, 40, 4, 25, 70}, {{8, 12}}},
        {49, {0, 100, 95, 1, 1, 20}, {}},
        {50, {0, 50, 1, 50, 0}, {{8, 0}, {9, 0}}},
        {51, {0, 50, 1, 50, 0}, {}},
        {52, {0, 50, 1, 50, 0}, {}},
        {53, {0, 50, 1, 50, 0}, {}},
        {54, {0, 50, 1, 50, 0, 10, 50, 30, 70}, {{8, 6}, {9, 8}}},
        {55, {0, 50, 1, 50, 0, 10, 50, 30, 70}, {{8, 6}, {9, 8}}},
    };
    return t;
}

class EveryDriveType : public DriveTest, public ::testing::WithParamInterface<TypeDefaults> {};

}  // namespace

TEST_P(EveryDriveType, BuiltWithTheirDefaultsAndRanges) {
    const TypeDefaults& d = GetParam();
    FxHarness fx(d.type);
    CVxfxDsp& e = fx.Effect();
    for (size_t k = 0; k < d.defaults.size(); ++k) {
        const int p = 20 + static_cast<int>(k);
        EXPECT_EQ(e.NormalizedToValue(p, e.GetDefaultValue(p)), d.defaults[k]) << "param " << p;
        EXPECT_EQ(fx.GetParam(p), d.defaults[k]) << "param " << p << " after putting into service";
        // Out-of-range writes land on the range ends.
        fx.SetParamNormalized(p, 1.5f);
        EXPECT_EQ(e.NormalizedToValue(p, e.GetParameter(p)), e.NormalizedToValue(p, 1.0f));
    }
    EXPECT_FLOAT_EQ(e.GetDefaultValue(3), 1.0f);
    for (auto [param, value] : d.common)
        EXPECT_EQ(e.NormalizedToValue(param, e.GetDefaultValue(param)), value);
    // Indices past the table are ignored and read as 0.
    const int past = 20 + static_cast<int>(d.defaults.size());
    EXPECT_FLOAT_EQ(e.SetParameter(past, 0, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(e.GetParameter(past), 0.0f);
    EXPECT_FLOAT_EQ(e.GetDefaultValue(past), 0.0f);
}

// Full-scale noise on every input and bus, every parameter at both range ends: finite, within -1..1.
TEST_P(EveryDriveType, HostileInputStaysBounded) {
    const TypeDefaults& d = GetParam();
    for (float end : {0.0f, 1.0f}) {
        FxHarness fx(d.type);
        for (size_t k = 0; k < d.defaults.size(); ++k) fx.SetParamNormalized(20 + static_cast<int>(k), end);
        fx.SetParam(3, 100);
        FxStereo n = FxNoise(20000, 1.0f, 7);
        FxBuses b;
        b.bus[0] = n.left;
        b.bus[1] = n.right;
        b.bus[2] = FxNoise(20000, 1.0f, 8).left;
        b.bus[3] = FxNoise(20000, 1.0f, 9).right;
        FxStereo out = fx.Render(b);
        EXPECT_TRUE(FxAllFiniteWithin(out.left)) << "end " << end;
        EXPECT_TRUE(FxAllFiniteWithin(out.right)) << "end " << end;
    }
}

TEST_P(EveryDriveType, ProcessAddsWhatProcessReplacingStores) {
    const int type = GetParam().type;
    FxHarness a(type), b(type);
    FxStereo n = FxNoise(4096, 0.4f, 3);
    FxBuses in = FxBusesFromStereo(n);
    in.bus[2] = FxNoise(4096, 0.4f, 4).left;
    in.bus[3] = FxNoise(4096, 0.4f, 5).left;
    for (size_t pos = 0; pos < 4096; pos += 32) {
        const float* buses[4] = {&in.bus[0][pos], &in.bus[1][pos], &in.bus[2][pos], &in.bus[3][pos]};
        float l1[32], r1[32], l2[32], r2[32];
        std::fill(l2, l2 + 32, 0.25f);
        std::fill(r2, r2 + 32, -0.25f);
        a.ProcessBlock(buses, l1, r1, 32, true);
        b.ProcessBlock(buses, l2, r2, 32, false);
        for (int i = 0; i < 32; ++i) {
            ASSERT_NEAR(l2[i], l1[i] + 0.25f, 1e-6f) << "frame " << pos + i;
            ASSERT_NEAR(r2[i], r1[i] - 0.25f, 1e-6f) << "frame " << pos + i;
        }
    }
}

// Switching away fades the wet level out in about 920 samples, as the base does.
TEST_P(EveryDriveType, FadesOutWhenSwitchedAway) {
    FxHarness fx(GetParam().type);
    fx.Settle(4096);
    fx.Effect().StartFadeOut();
    int frames = 0;
    while (!fx.Effect().IsFadedOut() && frames < 8192) {
        fx.Settle(32);
        frames += 32;
    }
    EXPECT_TRUE(fx.Effect().IsFadedOut());
    EXPECT_LE(frames, 1400);
}

INSTANTIATE_TEST_SUITE_P(AllDriveTypes, EveryDriveType, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<TypeDefaults>& i) {
                             return "Type" + std::to_string(i.param.type);
                         });

// The vocoders with delay exist in FX1 only; FX2 runs "No Effect" for them.
TEST_F(DriveTest, VocodersWithDelayOnlyInFx1) {
    CVxfx fx(32);
    for (int type : {54, 55}) {
        EXPECT_EQ(dynamic_cast<CVxfx000Dsp*>(fx.EffectObject(0, type)), nullptr) << type;
        EXPECT_NE(dynamic_cast<CVxfx000Dsp*>(fx.EffectObject(1, type)), nullptr) << type;
    }
}

// A type switch written after a mix write with a sample offset in the same block still completes:
// the fade drops the queued wet-level step instead of letting it restore the wet level.
TEST_P(EveryDriveType, SwitchAfterAnOffsetMixWriteCompletes) {
    const int type = GetParam().type;
    const int slot = type >= 54 ? 0 : 1;
    CVxfx fx(32);
    float in[4][32] = {}, out[4][32];
    float* buses[4] = {in[0], in[1], in[2], in[3]};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    fx.SetParameterInt(FxParamGroup::Global, slot == 0 ? FxGlobalParam::Fx1Type : FxGlobalParam::Fx2Type,
                       type, 0);
    for (int i = 0; i < 200; ++i) fx.ProcessReplacing(buses, outs, 32);
    ASSERT_EQ(fx.CurrentType(slot), type);
    fx.SetParameterInt(slot, FxDspParam::Mix, 100, 20);
    fx.SetParameterInt(FxParamGroup::Global, slot == 0 ? FxGlobalParam::Fx1Type : FxGlobalParam::Fx2Type, 0,
                       0);
    int blocks = 0;
    while (fx.IsSwitching() && blocks < 500) {
        fx.ProcessReplacing(buses, outs, 32);
        ++blocks;
    }
    EXPECT_FALSE(fx.IsSwitching());
    EXPECT_LT(blocks, 60);
}
