#pragma once
// The envelope of a voice lane: the amplitude envelope and ENV 1 are both a VoiceEnvelope. Four rates
// R1..R4 and five levels L0..L4 make three segments, a sustain and a release:
//
//   Attack (L0 -> L1) -> Decay (L1 -> L2) -> SecondDecay (L2 -> L3) -> Sustain (holds L3)
//   Release (from the level of the moment towards L4, at R4) -> Idle
//
// The envelope advances once per envelope update (every 434 samples of its lane) and sets where its output
// heads; the render loop slews the output there sample by sample. Rising segments are linear, falling ones
// follow EnvelopeCurve; a segment whose rate is 0 is skipped at once.
//
// The two envelopes part only where the segments stop, which the ending given to Advance decides:
//   HoldLevels     ENV 1: the sustain holds the level reached; after the release it glides to L4 and stays.
//   FadeToSilence  the amplifier (its L4 is 0): it glides into the sustain, and after the release and while
//                  idle it fades out; Advance answers true once the output is too small to hear, and the
//                  caller silences the lane.
//
//   VoiceEnvelope& amp = sound.ampEnv;
//   if (amp.Advance<FadeToSilence>(render.amp)) LaneSilent(voice);

#include "engine/tonegen/SlewedValue.h"

enum class EnvelopeStage : int {
    Attack = 0,       // L0 -> L1 at R1
    Decay = 1,        // L1 -> L2 at R2
    SecondDecay = 2,  // L2 -> L3 at R3
    Sustain = 3,      // holds L3 until released
    Release = 4,      // towards L4 at R4
    Idle = 5,         // ENV 1: at L4; the amplifier: fading to silence or silent
};

// The rate of every envelope segment of an idle lane (fraction of a segment per update).
constexpr float kIdleEnvelopeRate = 0.0024413688f;

struct VoiceEnvelope {
    EnvelopeStage stage = EnvelopeStage::Idle;
    float position = 0.0f;  // 0..1 through the running segment
    float rate = 0.0f;      // position gained per update
    float start = 0.0f;     // the running segment's start level
    float change = 0.0f;    // and its level change
    float rates[4] = {};    // R1..R4
    float levels[5] = {};   // L0..L4

    // An idle lane's envelope: every rate the idle rate, L1..L3 full.
    static VoiceEnvelope IdleLane();

    // Voice start: the attack from L0 towards L1, or, when the attack is skipped, the decay from L1. Answers
    // the level the output starts at.
    float Start(bool skipAttack);
    // From the output's level of the moment towards L4 at R4; an idle envelope stays idle.
    void Release(float current);
    // Released or idle: the key is up (or the voice was killed).
    bool released() const { return stage >= EnvelopeStage::Release; }
    // The level of the running segment at its position.
    float SegmentLevel() const;

    // One envelope update of the output `out`; true when an ending reports the output silent.
    template <class Ending>
    bool Advance(SlewedValue out);

  private:
    // Enters the attack, decay or second decay: from its first level towards the next at its rate.
    void EnterSegment(EnvelopeStage segment);
};

// ENV 1: holds what it reaches; after the release it glides to L4 (at once when within 0.001).
struct HoldLevels {
    static void ReachSustain(const VoiceEnvelope&, SlewedValue) {}
    static bool ReleaseDone(const VoiceEnvelope& e, SlewedValue out);
    static bool WhileIdle(VoiceEnvelope& e, SlewedValue out);
};

// The amplifier: 0.032 a sample into the sustain level; after the release 0.00032 a sample towards 0, and
// while idle 0.032 a sample; silent once below 0.001.
struct FadeToSilence {
    static void ReachSustain(const VoiceEnvelope& e, SlewedValue out);
    static bool ReleaseDone(const VoiceEnvelope& e, SlewedValue out);
    static bool WhileIdle(VoiceEnvelope& e, SlewedValue out);
};

template <class Ending>
bool VoiceEnvelope::Advance(SlewedValue out) {
    // A segment ends when its position is within one rate unit (1/65,535) of 1: the fastest rate
    // (65,534/65,535) ends it in one update, the slowest (24/65,535) in 2,731.
    constexpr float kSegmentEnd = 65534.0f / 65535.0f;
    if (stage == EnvelopeStage::Idle) return Ending::WhileIdle(*this, out);
    if (stage == EnvelopeStage::Sustain) return false;
    position += rate;
    while (position >= kSegmentEnd) {
        position = 0.0f;
        switch (stage) {
            case EnvelopeStage::Attack:
                EnterSegment(EnvelopeStage::Decay);
                break;
            case EnvelopeStage::Decay:
                EnterSegment(EnvelopeStage::SecondDecay);
                break;
            case EnvelopeStage::SecondDecay:
                stage = EnvelopeStage::Sustain;
                Ending::ReachSustain(*this, out);
                return false;
            default:  // the release is done
                stage = EnvelopeStage::Idle;
                return Ending::ReleaseDone(*this, out);
        }
        if (rate <= 0.0f) position = 1.0f;  // a zero rate skips its segment
    }
    const float level = SegmentLevel();
    out.target = level;
    out.step = (level - out.value) / kSlewDivisor;
    return false;
}
