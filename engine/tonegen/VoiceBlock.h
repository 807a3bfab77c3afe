#pragma once
// Per-sample state of eight voices (the lanes of a block), stored as a structure of arrays: every
// per-voice quantity is a row of 8 entries, one per lane. Voice v lives in block v / 8, lane v % 8.
// The block is plain data: resetting a lane clears its entries and then sets the idle values.
//
// The rows the render loop reads and writes every sample come first, together (about 50 cache lines of
// a 10 KB block); the note state that changes only at note starts and periodic updates follows.

#include <cstdint>

constexpr int kVoiceLanes = 8;
constexpr int kVoiceBlocks = 32;
constexpr int kMaxVoices = kVoiceBlocks * kVoiceLanes;  // 256
// The lane mask of a block whose lanes all sound.
constexpr uint32_t kAllLanes = (1u << kVoiceLanes) - 1;

// A constant-zero modulation source cell: every modulation reference of an idle lane points here.
extern const float ZeroModSource;

struct VoiceBlock {
    // ---- Render state: everything the per-sample loop reads and writes, one row per quantity, so the lanes
    // are computed together. Slewed values are (current, target, per-sample step) rows.
    uint32_t laneMask;    // bit n set = lane n sounding; the render routine skips clear lanes
    uint32_t busCDLanes;  // lanes that reach bus C or D
    alignas(32) float filterCoef[kVoiceLanes];
    alignas(32) float filterCoefTarget[kVoiceLanes];
    alignas(32) float filterCoefStep[kVoiceLanes];
    alignas(32) float allpassCoef[kVoiceLanes];
    alignas(32) float allpassCoefTarget[kVoiceLanes];
    alignas(32) float allpassCoefStep[kVoiceLanes];
    alignas(32) float amplitude[kVoiceLanes];
    alignas(32) float amplitudeTarget[kVoiceLanes];
    alignas(32) float amplitudeStep[kVoiceLanes];
    alignas(32) float env1Output[kVoiceLanes];
    alignas(32) float env1OutputTarget[kVoiceLanes];
    alignas(32) float env1OutputStep[kVoiceLanes];
    alignas(32) float slotGain[2][kVoiceLanes];
    alignas(32) float slotGainTarget[2][kVoiceLanes];
    alignas(32) float slotGainStep[2][kVoiceLanes];
    alignas(32) float crossfadeGain[2][kVoiceLanes];
    alignas(32) float crossfadeGainTarget[2][kVoiceLanes];
    alignas(32) float crossfadeGainStep[2][kVoiceLanes];
    // Wave slots (slot 0 and slot 1) and the two-wave mix.
    alignas(32) int slotPosition[2][kVoiceLanes];  // sample index into the wave memory
    alignas(32) float slotFraction[2][kVoiceLanes];
    alignas(32) float slotIncrement[2][kVoiceLanes];  // memory samples per engine sample
    alignas(32) int slotEnd[2][kVoiceLanes];
    alignas(32) int slotLoopStart[2][kVoiceLanes];
    alignas(32) int slotLoops[2][kVoiceLanes];
    alignas(32) float slotLevel[2][kVoiceLanes];  // wave level
    alignas(32) int seqMode[kVoiceLanes];         // 1: two slots and the crossfade in use
    alignas(32) float mixValue[kVoiceLanes];      // 1 = slot 0 only, 0 = slot 1 only
    alignas(32) float mixTarget[kVoiceLanes];
    alignas(32) float mixStep[kVoiceLanes];
    // Filter: input gain, stage outputs, resonance allpass state, exciter memory and gains.
    alignas(32) float filterInputGain[kVoiceLanes];
    alignas(32) float filterStage[4][kVoiceLanes];
    alignas(32) float allpassState[kVoiceLanes];
    alignas(32) float exciterPrev[kVoiceLanes];
    alignas(32) float exciterDiff[kVoiceLanes];
    alignas(32) float resonanceGain[kVoiceLanes];
    alignas(32) float exciterAmount[kVoiceLanes];
    // Gains to buses A, B, C, D (C and D are 1 or 0: the bus switches as gains).
    alignas(32) float busMix[4][kVoiceLanes];

    // ---- Note state: read by the render loop only when a slot wraps (hard sync), else by note handling and
    // the periodic updates.
    // Back references of each lane's note.
    int part[kVoiceLanes];
    int osc[kVoiceLanes];
    const uint8_t* partData[kVoiceLanes];     // PartData record of the note
    const uint8_t* programData[kVoiceLanes];  // ProgramData record
    const uint8_t* oscData[kVoiceLanes];      // OscData record
    int oscCount[kVoiceLanes];                // 1, 2 or 4 oscillators in the note
    int playsOscA[kVoiceLanes];
    int sibling[4][kVoiceLanes];  // voice numbers of the note's voices, -1 none
    int key[kVoiceLanes];
    int channel[kVoiceLanes];  // oscilloscope channel: part x 4 + oscillator

    // Gains.
    float levelGain[kVoiceLanes];
    float vectorMixGain[kVoiceLanes];

    // Wave slots: what the wave set-up computed.
    int slotStart[2][kVoiceLanes];
    int slotLevelOffset[2][kVoiceLanes];  // zone level offset, pitch units
    int slotWavePitch[2][kVoiceLanes];

    // Modulation-source references (each points at a source value, ZeroModSource when unused).
    const float* modSource[8][kVoiceLanes];

    // Note state of the lanes (note handling): what the note start copied and computed.
    int velocity[kVoiceLanes];
    int muted[kVoiceLanes];
    int waveBank[kVoiceLanes];
    int waveNumber[kVoiceLanes];
    int detune[kVoiceLanes];
    int scale[kVoiceLanes];
    int rootKey[kVoiceLanes];
    int partTranspose[kVoiceLanes];
    int tuningOffset[kVoiceLanes];      // micro-tuning, pitch units
    int startPitchOffset[kVoiceLanes];  // keyboard-tracked pitch at the start (wave set-up)
    int pitchTarget[kVoiceLanes];       // tracked pitch change the lane glides to (legato)
    int centredKey[kVoiceLanes];        // 2 x key - 128
    int velocityCurve[kVoiceLanes];     // VelocityCurve[velocity]
    float busGain[2][kVoiceLanes];      // buses A and B
    uint8_t busOn[2][kVoiceLanes];      // buses C and D

    // Where the lanes' output goes: the generator's four bus accumulators.
    float* bus[4];

    // The lanes' output of the samples of the current engine block, added to the oscilloscope channels at
    // the block's end (zero outside the block): one row per sample.
    alignas(32) float scopeOut[32][kVoiceLanes];
};
