#include <gtest/gtest.h>

#include "effects/CVxfx.h"
#include "effects/FxDenormals.h"

namespace {

// A type switch written after a mix write with a sample offset in the same block completes for every
// type: the fade drops the queued wet-level step instead of letting it restore the wet level.
TEST(EveryRegisteredType, SwitchAfterAnOffsetMixWriteCompletes) {
    FxScopedDenormalFlush flush;
    for (int type = 1; type <= 55; ++type) {
        const int slot = type >= 54 ? 0 : 1;
        const int typeParam = slot == 0 ? FxGlobalParam::Fx1Type : FxGlobalParam::Fx2Type;
        CVxfx fx(32);
        float in[4][32] = {}, out[4][32];
        float* buses[4] = {in[0], in[1], in[2], in[3]};
        float* outs[4] = {out[0], out[1], out[2], out[3]};
        fx.SetParameterInt(FxParamGroup::Global, typeParam, type, 0);
        for (int i = 0; i < 200; ++i) fx.ProcessReplacing(buses, outs, 32);
        ASSERT_EQ(fx.CurrentType(slot), type);
        fx.SetParameterInt(slot, FxDspParam::Mix, 100, 20);
        fx.SetParameterInt(FxParamGroup::Global, typeParam, 0, 0);
        int blocks = 0;
        while (fx.IsSwitching() && blocks < 500) {
            fx.ProcessReplacing(buses, outs, 32);
            ++blocks;
        }
        EXPECT_FALSE(fx.IsSwitching()) << "type " << type;
        EXPECT_LT(blocks, 60) << "type " << type;
    }
}

}  // namespace
