#pragma once
// Part 0 of an engine's edit performance playing one wave sequence on oscillator A: steps of one wave (a
// saw unless told) of a given number of clock ticks, sounding and silent in turn (one step: a steady
// tone), looped endlessly; the amplitude envelope held full, the other parts muted, the effects off. Header
// only: the engine's tests and the pages' tests share it.
//
//   vx::test::PlaySequenceOnPartZero(*page.engine(), 8, 24);   // eight one-beat steps
//   page.send({0x90, vx::test::kSequenceKey, 100});

#include <gtest/gtest.h>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"

namespace vx::test {

inline constexpr int kSequenceKey = 84;  // a period under 1 ms: a short window measures its level
inline constexpr int kInternalWaves = 10;
inline constexpr int kSawWave = 32;   // a single cycle that sustains evenly
inline constexpr int kSineWave = 35;  // one rising zero crossing a period: pitch tests count them

inline void PlaySequenceOnPartZero(CVxHost& host, int steps, int ticks, int wave = kSawWave) {
    EXPECT_TRUE(host.SelectPerformance(6, 9));  // one oscillator playing a single wave
    host.SetMuteMask(0xFE);
    host.SetEffectsEnabled(0, 0);
    vx::OscData osc = host.editPerformance().program(0).osc(0);
    for (size_t i = 0; i < 4; ++i) osc.setU8(vx::OscData::kAmpEnvLevels + i, 99);
    host.SetStepParam(0, 0, 0, int(vx::StepParamId::WaveBank), kInternalWaves);
    host.SetStepParam(0, 0, 0, int(vx::StepParamId::WaveNumber), wave);
    host.SetStepParam(0, 0, 0, int(vx::StepParamId::Duration), ticks);
    host.SetStepParam(0, 0, 0, int(vx::StepParamId::Level), 99);
    for (int p = 1; p < steps; ++p)
        EXPECT_TRUE(host.InsertStep(0, 0, p, kInternalWaves, wave, ticks, 0, p % 2 ? 0 : 99, 0, 0)) << p;
    // The single wave looped on its one step; the loop now spans every step, endlessly.
    if (steps > 1) {
        EXPECT_TRUE(host.SetWaveSeqParam(0, 0, int(vx::WaveSeqParamId::LoopEnd), steps - 1));
    }
}

// Part 0 playing a steady sine at the key's equal-tempered pitch: one sine step, no detune, transpose,
// pitch modulation or pitch ramp, equal temperament as the part's scale, and no effect in either slot (a
// modulation effect would move the pitch). Pitch tests play it.
inline void PlayPlainToneOnPartZero(CVxHost& host) {
    PlaySequenceOnPartZero(host, 1, 24, kSineWave);
    for (int slot : {1, 2}) host.SetEffectSetupParam(slot, 0);  // the FX1 and FX2 types: "No Effect"
    for (int index : {PartParamId::Transpose, PartParamId::Detune, PartParamId::Scale})
        EXPECT_TRUE(host.SetPartParam(0, index, 0) || host.GetPartParam(0, index) == 0) << index;
    for (int index : {OscParamId::Semitone, OscParamId::Fine, OscParamId::Lfo1Amount, OscParamId::Lfo2Amount,
                      OscParamId::PitchModAmount1, OscParamId::PitchModAmount2, OscParamId::PitchRampAmount})
        host.SetOscParam(0, 0, index, 0);
    host.SetOscParam(0, 0, OscParamId::PitchSlope, 50);  // a semitone a key
}

}  // namespace vx::test
