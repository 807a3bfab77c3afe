#include <gtest/gtest.h>

#include <cmath>

#include "effects/CVxfx.h"
#include "effects/FxDenormals.h"

// With the processor's own types: switching FX1 from "No Effect" to "Small Hall Reverb" puts the reverb
// into service within a few blocks with its default parameters, plus a knob written during the fade.
TEST(ProcessorWithItsTypes, TypeSwitchBringsDefaultsAndFadeWrites) {
    FxScopedDenormalFlush flush;
    constexpr int type = 1;

    CVxfx fx(32);
    float in[4][32] = {}, out[4][32];
    float* buses[4] = {in[0], in[1], in[2], in[3]};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    fx.SetParameterInt(FxParamGroup::Global, FxGlobalParam::Fx1Type, type, 0);
    const int mix = fx.GetDefaultParameterInt(type, FxDspParam::Mix);
    const int written = mix > 0 ? mix - 1 : 1;
    fx.SetParameterInt(FxParamGroup::Fx1, FxDspParam::Mix, written, 0);
    int blocks = 0;
    while (fx.IsSwitching() && blocks < 100) {
        fx.ProcessReplacing(buses, outs, 32);
        ++blocks;
    }
    EXPECT_LE(blocks, 3);
    EXPECT_EQ(fx.CurrentType(0), type);
    EXPECT_EQ(fx.GetParameterInt(FxParamGroup::Fx1, FxDspParam::Mix), written);
    for (int p = FxDspParam::Mix + 1; p < 32; ++p)
        EXPECT_EQ(fx.GetParameterInt(FxParamGroup::Fx1, p), fx.GetDefaultParameterInt(type, p))
            << "param " << p;
    // Silence in stays bounded and finite while the type runs.
    for (int b = 0; b < 200; ++b) {
        fx.ProcessReplacing(buses, outs, 32);
        for (int c = 0; c < 4; ++c)
            for (int n = 0; n < 32; ++n) ASSERT_LE(std::fabs(out[c][n]), 1.0f);
    }
}
