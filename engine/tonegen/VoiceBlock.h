#pragma once
// Per-sample state of four voices (the lanes of a block), stored as a structure of arrays: every
// per-voice quantity is an array of 4 entries, one per lane. Voice v lives in block v / 4, lane v % 4.
// The block is plain data: resetting a lane clears its entries and then sets the idle values.

#include <cstdint>

constexpr int kVoiceLanes = 4;
constexpr int kVoiceBlocks = 64;
constexpr int kMaxVoices = kVoiceBlocks * kVoiceLanes; // 256

// Envelope state of a lane that means "not running".
constexpr int kEnvelopeIdle = 5;
// Rate of every idle envelope segment (fraction of a segment per update).
constexpr float kIdleEnvelopeRate = 0.0024413688f;

// A constant-zero modulation source cell: every modulation reference of an idle lane points here.
extern const float ZeroModSource;

struct VoiceBlock {
  uint32_t laneMask; // bit n set = lane n sounding; the render routine skips clear lanes

  // Back references of each lane's note.
  int part[kVoiceLanes];
  int osc[kVoiceLanes];
  const uint8_t* partData[kVoiceLanes];    // PartData record of the note
  const uint8_t* programData[kVoiceLanes]; // ProgramData record
  const uint8_t* oscData[kVoiceLanes];     // OscData record
  int oscCount[kVoiceLanes];               // 1, 2 or 4 oscillators in the note
  int playsOscA[kVoiceLanes];
  int sibling[4][kVoiceLanes];             // voice numbers of the note's voices, -1 none
  int key[kVoiceLanes];

  // Amplitude envelope and ENV 1.
  int ampEnvState[kVoiceLanes];
  float ampEnvRate[4][kVoiceLanes];
  float ampEnvLevel[3][kVoiceLanes];       // sustain-side levels
  int env1State[kVoiceLanes];
  float env1Rate[4][kVoiceLanes];
  float env1Level[3][kVoiceLanes];

  // Gains.
  float levelGain[kVoiceLanes];
  float vectorMixGain[kVoiceLanes];
  float filterInputGain[kVoiceLanes];

  // Wave slots (slot 0 and slot 1) and the two-wave mix.
  int slotPosition[2][kVoiceLanes];        // sample index into the wave memory
  float slotFraction[2][kVoiceLanes];
  float slotIncrement[2][kVoiceLanes];     // memory samples per engine sample
  int slotStart[2][kVoiceLanes];
  int slotLoopStart[2][kVoiceLanes];
  int slotEnd[2][kVoiceLanes];
  int slotLoops[2][kVoiceLanes];
  int slotLevelOffset[2][kVoiceLanes];     // zone level offset, pitch units
  int slotWavePitch[2][kVoiceLanes];
  float slotLevel[2][kVoiceLanes];         // wave level
  float mixValue[kVoiceLanes];             // 1 = slot 0 only, 0 = slot 1 only
  float mixTarget[kVoiceLanes];
  float mixStep[kVoiceLanes];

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
};
