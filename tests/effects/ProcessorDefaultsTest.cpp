/*
 * Builds one CVxfx and, without processing any audio, reads back the routing, slot types, global
 * mix settings, output level and output gain it starts with.
 */
#include <gtest/gtest.h>

#include "effects/CVxfx.h"
#include "effects/FxDenormals.h"

// After construction: parallel routing, "No Effect" in both slots, mix C 1 and mix D 11, level 1.
TEST(ProcessorDefaults, ConstructionState) {
    CVxfx fx(32);
    EXPECT_EQ(fx.CurrentRouting(), FxRouting::Parallel);
    EXPECT_EQ(fx.PendingRouting(), FxRouting::Parallel);
    EXPECT_FALSE(fx.IsSwitching());
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(fx.CurrentType(slot), 0);
        EXPECT_EQ(fx.PendingType(slot), 0);
    }
    EXPECT_EQ(fx.GetParameterInt(FxParamGroup::Global, FxGlobalParam::MixC), 1);
    EXPECT_EQ(fx.GetParameterInt(FxParamGroup::Global, FxGlobalParam::MixD), 11);
    EXPECT_EQ(fx.GetParameterInt(FxParamGroup::Global, FxGlobalParam::Routing), 0);
    EXPECT_FLOAT_EQ(fx.GetOutputLevel(), 1.0f);
    EXPECT_FLOAT_EQ(fx.GetOutputGain(), 1.0f);
    // With no switch pending, each of the four routing lanes targets full gain.
    for (int lane = 0; lane < 4; ++lane) EXPECT_NEAR(fx.RoutingTarget(lane), 1.0f, 1e-5f);
}
