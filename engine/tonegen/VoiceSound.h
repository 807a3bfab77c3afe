#pragma once
// The sound side of a voice lane: wave-sequence state, envelopes, LFOs, filter, modulation values and
// the slewed quantities the per-sample render reads. One record per voice, reset at voice start.

#include <cstdint>

// Modulation source numbers of oscillators, the mix and wave sequences.
enum ModSourceId {
  kModLinearKeyboard = 0,
  kModCenteredKeyboard = 1,
  kModLinearVelocity = 2,
  kModExpVelocity = 3,
  kModLfo1 = 4,
  kModLfo2 = 5,
  kModEnv1 = 6,
  kModAftertouch = 7,
  kModAftertouchModWheel = 8,
  kModModWheel = 9,
  kModMidi1 = 10,
  kModMidi2 = 11,
  kModPedal = 12,
  kModSourceCount = 13,
};

// Indices of the lane's modulation references.
enum LaneModRef {
  kRefLfo1Rate, kRefLfo1Depth, kRefLfo2Rate, kRefLfo2Depth,
  kRefPitch1, kRefPitch2, kRefFilter1, kRefFilter2, kRefAmp1, kRefAmp2,
  kRefMixX1, kRefMixX2, kRefMixY1, kRefMixY2, kRefCount,
};

struct LaneSound {
  // Wave sequence.
  const uint8_t* seq = nullptr;  // the oscillator's embedded WaveSeqData
  int seqMode = 0;
  int slotLink[2] = {};
  int slotKind[2] = {}, slotWave[2] = {}, slotCoarse[2] = {}, slotFine[2] = {};
  int pitchSum[2] = {}, pitchCurrent[2] = {}, pitchStart[2] = {}, pitchTarget[2] = {};
  float gainTarget[2] = {}, gain[2] = {}, gainStep[2] = {};
  float xfTarget[2] = {}, xf[2] = {}, xfStep[2] = {};
  int curLink = 0, position = 0, phase = 0, ticksLeft = 0, lastXfade = 0, stepXfade = 0, stepDuration = 0;
  int selected = 0, goingBack = 0, repeats = 0, loopStartPos = 0, loopEndPos = 0, backAndForth = 0;
  int modSource = 0, modAmount = 0;
  // Modulation-placed sequences: the steps each slot should and does hold, reload flags, the timing.
  int wantedLink[2] = {}, loadedLink[2] = {}, reload[2] = {};
  int modRange = 0, startTime = 0, totalTime = 0, wantedTime = 0, movedBack = 0;
  float xfPos = 1.0f, xfDec = 0.0f;
  // Amplitude envelope.
  int ampState = 5;
  float ampPos = 0, ampRate = 0, ampStart = 0, ampChange = 0, ampR[4] = {}, ampL[4] = {};
  float amp = 0, ampTarget = 0, ampStep = 0;
  // ENV 1.
  int envState = 5;
  float envPos = 0, envRate = 0, envStart = 0, envChange = 0, envR[4] = {}, envL[5] = {};
  float env = 0, envTarget = 0, envStep = 0;
  int envVelocityFactor = 255;
  // Filter.
  int filterMode = 0;
  float cutoffBase = 1.0f;
  float g = 0, gTarget = 0, gStep = 0, ap = 0, apTarget = 0, apStep = 0;
  float inputGain = 1.0f, resGain = 0, exAmount = 0;
  float stage[4] = {}, apState = 0, exPrev = 0, exDiff = 0;
  // LFOs.
  int lfoShape[2] = {}, lfoSync[2] = {}, lfoRate[2] = {};
  uint16_t lfoPhase[2] = {};
  int lfoDelay[2] = {}, lfoFade[2] = {}, lfoDepth[2] = {}, lfoFadeStep[2] = {}, lfoRandom[2] = {};
  // Modulation values and references.
  float mod[kModSourceCount] = {};
  const float* ref[kRefCount] = {};
  // Pitch.
  int legatoOffset = 0, rampPhase = 0, rampRate = 65535, rampAmount = 0;
  // Periodic counters (samples since the last update).
  int envCounter = 0, modCounter = 0;
  float levelGain = 1.0f, vectorGain = 1.0f;
  // Vector mix (lane of oscillator A).
  int mixSegment = -1, mixCountdown = 0, mixTime = 0, mixRepeats = 0;
  uint32_t mixX = 0, mixY = 0;
};

// Phase increments per modulation update of the LFO rates 0..99.
extern const uint16_t LfoRateTable[100];
// Pitch-ramp decay shape: 0 rising to 65,535 like 1 - e^(-x).
extern const uint16_t RampCurve[256];
