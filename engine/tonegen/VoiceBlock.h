#pragma once
// Per-sample state of four voices (the lanes of a block), stored as a structure of arrays: every
// per-voice quantity is an array of 4 entries, one per lane. Voice v lives in block v / 4, lane v % 4.
// The block is plain data: resetting a lane clears its entries and then sets the idle values.

#include <cstdint>

constexpr int kVoiceLanes = 4;
constexpr int kVoiceBlocks = 64;
constexpr int kMaxVoices = kVoiceBlocks * kVoiceLanes;  // 256

// Envelope state of a lane that means "not running".
constexpr int kEnvelopeIdle = 5;
// Rate of every idle envelope segment (fraction of a segment per update).
constexpr float kIdleEnvelopeRate = 0.0024413688f;

// A constant-zero modulation source cell: every modulation reference of an idle lane points here.
extern const float ZeroModSource;

struct VoiceBlock {
    uint32_t laneMask;  // bit n set = lane n sounding; the render routine skips clear lanes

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

    // Amplitude envelope and ENV 1.
    int ampEnvState[kVoiceLanes];
    float ampEnvRate[4][kVoiceLanes];
    float ampEnvLevel[3][kVoiceLanes];  // sustain-side levels
    int env1State[kVoiceLanes];
    float env1Rate[4][kVoiceLanes];
    float env1Level[3][kVoiceLanes];

    // Gains.
    float levelGain[kVoiceLanes];
    float vectorMixGain[kVoiceLanes];
    alignas(16) float filterInputGain[kVoiceLanes];

    // Wave slots (slot 0 and slot 1) and the two-wave mix.
    alignas(16) int slotPosition[2][kVoiceLanes];  // sample index into the wave memory
    alignas(16) float slotFraction[2][kVoiceLanes];
    alignas(16) float slotIncrement[2][kVoiceLanes];  // memory samples per engine sample
    int slotStart[2][kVoiceLanes];
    alignas(16) int slotLoopStart[2][kVoiceLanes];
    alignas(16) int slotEnd[2][kVoiceLanes];
    int slotLoops[2][kVoiceLanes];
    int slotLevelOffset[2][kVoiceLanes];  // zone level offset, pitch units
    int slotWavePitch[2][kVoiceLanes];
    alignas(16) float slotLevel[2][kVoiceLanes];  // wave level
    alignas(16) float mixValue[kVoiceLanes];      // 1 = slot 0 only, 0 = slot 1 only
    alignas(16) float mixTarget[kVoiceLanes];
    alignas(16) float mixStep[kVoiceLanes];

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

    // ---- Render state: everything the per-sample loop reads and writes, one 4-lane row per quantity, so
    // the four lanes are computed together. Slewed values are (current, target, per-sample step) rows.
    alignas(16) float filterCoef[kVoiceLanes];
    alignas(16) float filterCoefTarget[kVoiceLanes];
    alignas(16) float filterCoefStep[kVoiceLanes];
    alignas(16) float allpassCoef[kVoiceLanes];
    alignas(16) float allpassCoefTarget[kVoiceLanes];
    alignas(16) float allpassCoefStep[kVoiceLanes];
    alignas(16) float amplitude[kVoiceLanes];
    alignas(16) float amplitudeTarget[kVoiceLanes];
    alignas(16) float amplitudeStep[kVoiceLanes];
    alignas(16) float env1Output[kVoiceLanes];
    alignas(16) float env1OutputTarget[kVoiceLanes];
    alignas(16) float env1OutputStep[kVoiceLanes];
    alignas(16) float slotGain[2][kVoiceLanes];
    alignas(16) float slotGainTarget[2][kVoiceLanes];
    alignas(16) float slotGainStep[2][kVoiceLanes];
    alignas(16) float crossfadeGain[2][kVoiceLanes];
    alignas(16) float crossfadeGainTarget[2][kVoiceLanes];
    alignas(16) float crossfadeGainStep[2][kVoiceLanes];
    // Filter: stage outputs, resonance allpass state, exciter memory and gains.
    alignas(16) float filterStage[4][kVoiceLanes];
    alignas(16) float allpassState[kVoiceLanes];
    alignas(16) float exciterPrev[kVoiceLanes];
    alignas(16) float exciterDiff[kVoiceLanes];
    alignas(16) float resonanceGain[kVoiceLanes];
    alignas(16) float exciterAmount[kVoiceLanes];
    // Gains to buses A, B, C, D (C and D are 1 or 0: the bus switches as gains).
    alignas(16) float busMix[4][kVoiceLanes];
    uint32_t busCDLanes;                   // lanes that reach bus C or D
    alignas(16) int seqMode[kVoiceLanes];  // 1: two slots and the crossfade in use
    int channel[kVoiceLanes];              // oscilloscope channel: part x 4 + oscillator
    // The lanes' output of the samples of the current engine block, added to the oscilloscope channels at
    // the block's end (zero outside the block).
    alignas(16) float scopeOut[32][kVoiceLanes];
};
