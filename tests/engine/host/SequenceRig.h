#pragma once
// A core built on its own (no host has reported a tempo) whose edit performance plays one wave sequence on
// part 0, oscillator A: saw-wave steps of a given number of clock ticks, sounding and silent in turn, looped
// endlessly; the amplitude envelope held full, the other parts muted, the effects off.

#include <gtest/gtest.h>

#include <memory>

#include "engine/host/CVxHost.h"
#include "engine/records/WaveSeqParams.h"
#include "engine/shell/CVXCore.h"

struct SequenceRig {
    static constexpr int kKey = 84;  // a period under 1 ms: a short window measures its level
    static constexpr int kInternalWaves = 10;
    static constexpr int kSawWave = 32;  // a single cycle that sustains evenly
    std::unique_ptr<CVXCore> core = std::make_unique<CVXCore>(32);

    SequenceRig(int steps, int ticks) {
        CVxHost& host = *core->host();
        EXPECT_TRUE(host.SelectPerformance(6, 9));  // one oscillator playing a single wave
        host.SetMuteMask(0xFE);
        host.SetEffectsEnabled(0, 0);
        vx::OscData osc = host.editPerformance().program(0).osc(0);
        for (size_t i = 0; i < 4; ++i) osc.setU8(vx::OscData::kAmpEnvLevels + i, 99);
        host.SetStepParam(0, 0, 0, int(vx::StepParamId::WaveBank), kInternalWaves);
        host.SetStepParam(0, 0, 0, int(vx::StepParamId::WaveNumber), kSawWave);
        host.SetStepParam(0, 0, 0, int(vx::StepParamId::Duration), ticks);
        host.SetStepParam(0, 0, 0, int(vx::StepParamId::Level), 99);
        for (int p = 1; p < steps; ++p)
            EXPECT_TRUE(host.InsertStep(0, 0, p, kInternalWaves, kSawWave, ticks, 0, p % 2 ? 0 : 99, 0, 0))
                << p;
        // The single wave looped on its one step; the loop now spans every step, endlessly.
        EXPECT_TRUE(host.SetWaveSeqParam(0, 0, int(vx::WaveSeqParamId::LoopEnd), steps - 1));
    }
    CVxHost& host() { return *core->host(); }
};
