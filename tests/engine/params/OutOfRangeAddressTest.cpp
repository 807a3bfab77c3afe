// Addresses outside every list: setters answer false, getters 0xFFFF, and nothing changes or is sent.

#include "ParamsTestSupport.h"

using namespace vx;

// The performance bytes, the effect setup and the queue depth are captured first and compared at
// the end, to prove that no refused call wrote, queued or notified anything. Every refused getter
// answers 0xFFFF, which is the 65535 checked below.
TEST_F(ParamsTest, EveryDispatcherRefusesAddressesOutsideItsList) {
    const auto bytes = performanceBytes();
    const EffectSetup setup = host.effectSetup();
    const int before = queued();
    // 1 << 30 checks that a very large part number is refused as well as those just outside.
    const int kBadParts[] = {-1, 8, 1 << 30};
    for (int part : kBadParts) {
        EXPECT_FALSE(host.SetPartParam(part, 2, 1));
        EXPECT_EQ(host.GetPartParam(part, 2), 0xFFFF);
        EXPECT_FALSE(host.SetProgramParam(part, 0, 1));
        EXPECT_EQ(host.GetProgramParam(part, 0), 0xFFFF);
        EXPECT_FALSE(host.SetOscParam(part, 0, 0, 1));
        EXPECT_EQ(host.GetOscParam(part, 0, 0), 0xFFFF);
        EXPECT_FALSE(host.SetWaveSeqParam(part, 0, 0, 1));
        EXPECT_EQ(host.GetWaveSeqParam(part, 0, 0), 0xFFFF);
        EXPECT_FALSE(host.SetStepParam(part, 0, 0, 0, 1));
        EXPECT_EQ(host.GetStepParam(part, 0, 0, 0), 0xFFFF);
    }
    for (int index : {-1, 18, 255}) {
        EXPECT_FALSE(host.SetPartParam(0, index, 1));
        EXPECT_EQ(host.GetPartParam(0, index), 0xFFFF);
        // GetPartRecordParam reads raw part bytes and refuses the same out-of-range indices as
        // GetPartParam.
        EXPECT_EQ(host.GetPartRecordParam(host.editPerformance().part(0).data(), index), 0xFFFF);
    }
    EXPECT_EQ(host.GetPartParam(8, 0), 65535);
    EXPECT_EQ(host.GetPartParam(0, 18), 65535);
    for (int index : {-1, 26}) {
        EXPECT_FALSE(host.SetProgramParam(0, index, 1));
        EXPECT_EQ(host.GetProgramParam(0, index), 0xFFFF);
    }
    for (int osc : {-1, 4}) {
        EXPECT_FALSE(host.SetOscParam(0, osc, 0, 1));
        EXPECT_EQ(host.GetOscParam(0, osc, 0), 0xFFFF);
    }
    for (int index : {-1, 75}) {
        EXPECT_FALSE(host.SetOscParam(0, 0, index, 1));
        EXPECT_EQ(host.GetOscParam(0, 0, index), 0xFFFF);
    }
    for (int index : {-1, 9}) {
        EXPECT_FALSE(host.SetEffectSetupParam(index, 1));
        EXPECT_EQ(host.GetEffectSetupParam(index), 0xFFFF);
    }
    // Effects outside 0 and 1, and knobs -1 and 14, are refused.
    for (auto [effect, knob] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 14}}) {
        EXPECT_FALSE(host.SetEffectKnob(effect, knob, 1));
        EXPECT_EQ(host.GetEffectKnob(effect, knob), 0xFFFF);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queued(), before);
    EXPECT_EQ(performanceBytes(), bytes);
    // The setup copy is compared byte for byte, so any field touched by a refused call would show.
    EXPECT_EQ(0, std::memcmp(&setup, &host.effectSetup(), sizeof setup));
}
