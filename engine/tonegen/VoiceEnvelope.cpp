// The envelope's segments and the two endings of the voice's envelopes.

#include "engine/tonegen/VoiceEnvelope.h"

#include <algorithm>
#include <cmath>

#include "engine/tonegen/ToneGeneratorTables.h"

VoiceEnvelope VoiceEnvelope::IdleLane() {
    VoiceEnvelope e;
    std::fill(std::begin(e.rates), std::end(e.rates), kIdleEnvelopeRate);
    // Indices 1 to 3 become full; L0 and L4 keep their default 0, so an idle lane rises from and
    // releases to 0.
    std::fill(e.levels + 1, e.levels + 4, 1.0f);
    return e;
}

// Reads levels[i + 1], so only the attack, decay and second decay (indices 0 to 2) may enter here.
void VoiceEnvelope::EnterSegment(EnvelopeStage segment) {
    const int i = int(segment);
    stage = segment;
    start = levels[i];
    change = levels[i + 1] - levels[i];
    rate = rates[i];
}

float VoiceEnvelope::Start(bool skipAttack) {
    EnterSegment(skipAttack ? EnvelopeStage::Decay : EnvelopeStage::Attack);
    position = 0.0f;
    return start;
}

void VoiceEnvelope::Release(float current) {
    if (stage == EnvelopeStage::Idle) return;
    stage = EnvelopeStage::Release;
    position = 0.0f;
    start = current;
    // The release runs from the output's present level, not L3, so a key lifted mid-attack
    // releases from where the output stands.
    change = levels[4] - current;
    rate = rates[3];
}

float VoiceEnvelope::SegmentLevel() const {
    if (change >= 0.0f) return start + change * position;
    // A falling segment maps position to a 256-entry curve index: position 0.5 gives index 127.
    const int i = std::clamp(int(position * 255.0f), 0, 255);
    return start + change * EnvelopeCurve[size_t(i)];
}

bool HoldLevels::ReleaseDone(const VoiceEnvelope& e, SlewedValue out) {
    const float end = e.levels[4];
    out.target = end;
    if (std::fabs(end - out.value) < 0.001f) {
        out.value = end;
        out.step = 0.0f;
    } else {
        // Each update sets a step of 0.00032 of the remaining distance per sample; always false,
        // so ENV 1 never silences its lane.
        out.step = (end - out.value) * 3.2e-04f;
    }
    return false;
}

bool HoldLevels::WhileIdle(VoiceEnvelope& e, SlewedValue out) {
    out.value = out.target = e.levels[4];
    out.step = e.change = e.position = 0.0f;
    return false;
}

void FadeToSilence::ReachSustain(const VoiceEnvelope& e, SlewedValue out) {
    const float sustain = e.levels[3];
    out.target = sustain;
    out.step = sustain >= out.value ? 0.032f : -0.032f;
}

// Below 0.001 (or not a number) the output counts as silent.
static bool FadeUnlessSilent(SlewedValue out, float step) {
    if (!(out.value >= 0.001f)) return true;
    out.target = 0.0f;
    out.step = step;
    return false;
}

bool FadeToSilence::ReleaseDone(const VoiceEnvelope&, SlewedValue out) {
    // From level 1.0 this fade takes about 3,125 samples, against about 31 at the idle step below.
    return FadeUnlessSilent(out, -0.00032f);
}

bool FadeToSilence::WhileIdle(VoiceEnvelope&, SlewedValue out) { return FadeUnlessSilent(out, -0.032f); }
