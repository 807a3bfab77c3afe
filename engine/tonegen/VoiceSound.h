#pragma once
// The sound side of a voice lane: wave-sequence state, envelopes, LFOs, filter, modulation values. One
// record per voice, reset at voice start. What the per-sample render reads lives in the lane's VoiceBlock
// rows; LaneRender names one lane's entries of those rows for the periodic (per-lane) code.

#include <cstdint>
#include <initializer_list>

#include "engine/tonegen/VoiceBlock.h"
#include "engine/tonegen/VoiceEnvelope.h"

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
    kRefLfo1Rate,
    kRefLfo1Depth,
    kRefLfo2Rate,
    kRefLfo2Depth,
    kRefPitch1,
    kRefPitch2,
    kRefFilter1,
    kRefFilter2,
    kRefAmp1,
    kRefAmp2,
    kRefMixX1,
    kRefMixX2,
    kRefMixY1,
    kRefMixY2,
    kRefCount,
};

struct LaneSound {
    // Wave sequence.
    const uint8_t* seq = nullptr;  // the oscillator's embedded WaveSeqData
    int slotLink[2] = {};
    int slotKind[2] = {}, slotWave[2] = {}, slotCoarse[2] = {}, slotFine[2] = {};
    int pitchSum[2] = {}, pitchCurrent[2] = {}, pitchStart[2] = {}, pitchTarget[2] = {};
    int curLink = 0, position = 0, phase = 0, ticksLeft = 0, lastXfade = 0, stepXfade = 0, stepDuration = 0;
    int selected = 0, goingBack = 0, repeats = 0, loopStartPos = 0, loopEndPos = 0, backAndForth = 0;
    int modSource = 0, modAmount = 0;
    // Modulation-placed sequences: the steps each slot should and does hold, reload flags, the timing.
    int wantedLink[2] = {}, loadedLink[2] = {}, reload[2] = {};
    int modRange = 0, startTime = 0, totalTime = 0, wantedTime = 0, movedBack = 0;
    float xfPos = 1.0f, xfDec = 0.0f;
    // The amplitude envelope (its L4 stays 0: the release falls to silence) and ENV 1 with its velocity
    // factor 0..255.
    VoiceEnvelope ampEnv, env1;
    int env1VelocityFactor = 255;
    // Filter.
    int filterMode = 0;
    float cutoffBase = 1.0f;
    // LFOs.
    int lfoShape[2] = {}, lfoSync[2] = {}, lfoRate[2] = {};
    uint16_t lfoPhase[2] = {};
    int lfoDelay[2] = {}, lfoFade[2] = {}, lfoDepth[2] = {}, lfoFadeStep[2] = {}, lfoRandom[2] = {};
    // Modulation values and references.
    float mod[kModSourceCount] = {};
    const float* ref[kRefCount] = {};
    // Pitch.
    int legatoOffset = 0, rampPhase = 0, rampRate = 65535, rampAmount = 0;
    int legatoStart = 0, legatoTarget = 0;  // the legato glide: from, to (the lane's pitch target)
    // The render-clock samples of the lane's next envelope and modulation updates: each falls every 434,
    // respectively 1,302 samples counted from the voice start.
    int64_t envDue = 0, modDue = 0;
    float levelGain = 1.0f, vectorGain = 1.0f;
    // Vector mix (lane of oscillator A).
    int mixSegment = -1, mixCountdown = 0, mixTime = 0, mixRepeats = 0;
    uint32_t mixX = 0, mixY = 0;
};

// Phase increments per modulation update of the LFO rates 0..99.
extern const uint16_t LfoRateTable[100];
// Pitch-ramp decay shape: 0 rising to 65,535 like 1 - e^(-x).
extern const uint16_t RampCurve[256];

// One lane's entries of a block's 2- or 4-row quantity, indexed by slot or stage.
struct LaneRows {
    float (*rows)[kVoiceLanes];
    int lane;
    float& operator[](int i) const { return rows[i][lane]; }
};

// References to one lane's render state in its VoiceBlock.
struct LaneRender {
    SlewedValue g;                        // filter coefficient
    SlewedValue ap;                       // resonance allpass coefficient
    SlewedValue amp;                      // amplitude
    SlewedValue env;                      // ENV 1 output
    LaneRows gain, gainTarget, gainStep;  // slot gains
    LaneRows xf, xfTarget, xfStep;        // slot crossfade gains
    LaneRows stage;                       // the four filter stages
    float &apState, &exPrev, &exDiff, &inputGain, &resGain, &exAmount;
    int& seqMode;

    LaneRender(VoiceBlock& b, int l)
        : g{b.filterCoef[l], b.filterCoefTarget[l], b.filterCoefStep[l]},
          ap{b.allpassCoef[l], b.allpassCoefTarget[l], b.allpassCoefStep[l]},
          amp{b.amplitude[l], b.amplitudeTarget[l], b.amplitudeStep[l]},
          env{b.env1Output[l], b.env1OutputTarget[l], b.env1OutputStep[l]},
          gain{b.slotGain, l},
          gainTarget{b.slotGainTarget, l},
          gainStep{b.slotGainStep, l},
          xf{b.crossfadeGain, l},
          xfTarget{b.crossfadeGainTarget, l},
          xfStep{b.crossfadeGainStep, l},
          stage{b.filterStage, l},
          apState(b.allpassState[l]),
          exPrev(b.exciterPrev[l]),
          exDiff(b.exciterDiff[l]),
          inputGain(b.filterInputGain[l]),
          resGain(b.resonanceGain[l]),
          exAmount(b.exciterAmount[l]),
          seqMode(b.seqMode[l]) {}

    SlewedValue slotGain(int slot) const { return {gain[slot], gainTarget[slot], gainStep[slot]}; }

    // The values a starting voice begins from: everything 0, input gain 1.
    void Reset() {
        for (const SlewedValue& v : {g, ap, amp, env}) v.value = v.target = v.step = 0.0f;
        for (int i = 0; i < 2; ++i)
            gain[i] = gainTarget[i] = gainStep[i] = xf[i] = xfTarget[i] = xfStep[i] = 0.0f;
        for (int i = 0; i < 4; ++i) stage[i] = 0.0f;
        apState = exPrev = exDiff = resGain = exAmount = 0.0f;
        inputGain = 1.0f;
        seqMode = 0;
    }
};
