#pragma once
// Header and step parameters of a wave sequence, addressed by index as the editing pages use them.
// The record-level operations compare, apply and rebuild the derived fields; the engine host adds the
// part and oscillator checks and its notifications.

#include "engine/records/WaveSeqList.h"

namespace vx {

// Header parameters; index 7 does not exist.
enum class WaveSeqParamId : int {
    LoopStart = 0,      // byte 4
    LoopEnd = 1,        // byte 5
    LoopDirection = 2,  // byte 6 bit 7: 0 "FOR", 1 "B/F"
    LoopRepeats = 3,    // byte 6 bits 0-6
    StartStep = 4,      // byte 7
    ModSource = 5,      // byte 8 bits 0-6
    ModAmount = 6,      // byte 9, signed
};
constexpr int kWaveSeqParamCount = 7;

// Step parameters. Ranges: WaveBank 0..17, Coarse -24..24, Fine -99..99, Duration 1..500,
// Crossfade 0..998, Level 0..99.
enum class StepParamId : int {
    WaveBank = 0,
    WaveNumber = 1,
    Coarse = 2,
    Fine = 3,
    Duration = 4,
    Crossfade = 5,
    Level = 6,
    ModWeight = 7,
};
constexpr int kStepParamCount = 8;

constexpr int kNoParamValue = 0xFFFF;  // the answer for an address that names no parameter
constexpr int kMinStepDuration = 1;
constexpr int kMaxStepDuration = 500;  // the gate value
constexpr int kMaxWaveSeqTime = 0x7FFF;

// The raw getter of header parameter 0..6; 0xFFFF for another index.
int GetWaveSeqHeaderField(ConstWaveSeqHeader header, int index);
// The raw setter of header parameter 0..6; other indices change nothing.
void SetWaveSeqHeaderField(WaveSeqHeader header, int index, int value);

// The raw getter of step parameter 0..7; 0xFFFF for another index.
int GetStepField(ConstWaveSeqStep step, int index);
// The raw setter of step parameter 0..7: answers whether it accepted the value (a refusal changes
// nothing). Duration checks the header's total time.
bool SetStepField(WaveSeqStep step, ConstWaveSeqHeader header, int index, int value);

// Header parameter on one sequence: false when the index is not 0..6 or the value is already there;
// otherwise applies it, rebuilds loop marks, timing and weights and answers true.
bool SetWaveSeqParam(WaveSeqData seq, int index, int value);
// 0xFFFF for an index outside 0..7, 0 for index 7, else the parameter's value.
int GetWaveSeqParam(ConstWaveSeqData seq, int index);

// Step parameter of the step at position (from 0): false for an index outside 0..7, a missing step, an
// unchanged value or a refused one; otherwise applies it, rebuilds timing and weights and answers true.
bool SetStepParam(WaveSeqData seq, int position, int index, int value);
// 0xFFFF for an index outside 0..7 or a missing step, else the parameter's value.
int GetStepParam(ConstWaveSeqData seq, int position, int index);

}  // namespace vx
