#include <gtest/gtest.h>

#include <cstring>

#include "effects/CVxfx000Dsp.h"
#include "effects/FxDenormals.h"
#include "effects/harness/FxHarness.h"

// "No Effect" passes its input pair through bit for bit, in both processing forms.
TEST(NoEffect, PassesAudioBitExact) {
    FxScopedDenormalFlush flush;
    FxHarness fx(0);
    FxStereo in = FxNoise(4096, 0.9f, 7);
    FxStereo out = fx.Render(in);
    ASSERT_EQ(out.size(), in.size());
    EXPECT_EQ(0, std::memcmp(out.left.data(), in.left.data(), in.size() * sizeof(float)));
    EXPECT_EQ(0, std::memcmp(out.right.data(), in.right.data(), in.size() * sizeof(float)));
}
