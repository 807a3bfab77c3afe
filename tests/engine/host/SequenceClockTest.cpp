// The sequence clock of a core built on its own: it follows a host tempo (tempo follow is on from
// construction), and until a host reports one it runs on the fixed tempo, so sequences never stand still.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/tonegen/CVxToneGenerator.h"
#include "tests/support/engine/SequenceRig.h"

namespace {

constexpr int kBlock = 32;

// Holds the rig's key for `samples` engine samples; returns the sample (block end) of every step change.
std::vector<long> StepChanges(SequenceRig& rig, long samples) {
    CVXCore& core = *rig.core;
    core.setBlockSize(kBlock);
    float channels[4][kBlock];
    float* outputs[4] = {channels[0], channels[1], channels[2], channels[3]};
    core.processMidiEvent(0x90, SequenceRig::kKey, 100, 0);
    std::vector<long> changes;
    int step = -1;
    for (long t = 0; t < samples; t += kBlock) {
        core.processReplacing(nullptr, outputs, kBlock);
        const int now = rig.host().GetVoiceCurrentStep(0, 0, 0);
        if (step >= 0 && now != step) changes.push_back(t + kBlock);
        step = now;
    }
    // Released and silenced, and rendered until the voice has faded out: the next note starts alone.
    core.processMidiEvent(0x80, SequenceRig::kKey, 0, 0);
    core.processMidiEvent(0xB0, 120, 0, 0);
    for (long t = 0; t < CVxToneGenerator::kEngineRate && rig.host().GetSoundingVoiceCount(0) > 0;
         t += kBlock)
        core.processReplacing(nullptr, outputs, kBlock);
    EXPECT_EQ(rig.host().GetSoundingVoiceCount(0), 0);
    return changes;
}

TEST(SequenceClock, ACoreOnItsOwnStepsAtTheFixedTempoUntilAHostReportsOne) {
    // 24 ticks are one beat: 18,000 samples at the fixed tempo (a tick every 750), 15,625 at 120 BPM.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        bool set;
        double bpm;
        double clockTempo;
        long stepSamples;
    };
    const Case cases[] = {
        {"no host tempo", false, 0.0, TempoClock::kFixedTempo, 18000},
        {"NaN", true, kNaN, TempoClock::kFixedTempo, 18000},
        {"120 BPM", true, 120.0, 120.0, 15625},
        {"0 BPM", true, 0.0, TempoClock::kFixedTempo, 18000},
    };
    SequenceRig rig(8, 24);
    const CVxToneGenerator& tg = rig.host().toneGenerator();
    ASSERT_EQ(tg.tempoFollow, 1);
    ASSERT_EQ(rig.host().GetTempo(), 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.set) rig.host().SetTempo(c.bpm);
        // The first step ends at the first clock tick after 24 ticks' worth of clock; then three whole steps.
        const std::vector<long> changes = StepChanges(rig, 4 * c.stepSamples + kBlock);
        EXPECT_EQ(tg.tempoClock().tempo(), c.clockTempo);
        ASSERT_GE(changes.size(), 3u);
        for (size_t i = 1; i < changes.size(); ++i)
            EXPECT_NEAR(double(changes[i] - changes[i - 1]), double(c.stepSamples), kBlock + 1) << i;
    }
    // A tempo that is not a number is never stored; 0 was.
    EXPECT_EQ(rig.host().GetTempo(), 0.0);
}

}  // namespace
