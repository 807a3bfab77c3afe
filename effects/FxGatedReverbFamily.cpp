/*
 * Implements the gated reverb: a mono sum scaled by a gate envelope is written into the reflection
 * line, and the summed taps pass through the diffuser, which is scaled by the same envelope.
 * Parameter changes and trigger changes go through EvaluateGate, which opens the gate by queuing a
 * write of the open increment at the event's sample. A close is only recorded in pendingClose_. At
 * the start of each block, Run calls SchedulePendingClose, which either counts that close down or
 * places it into the event queue in sample order.
 */
#include "effects/FxGatedReverbFamily.h"

#include <cstring>

namespace {

static_assert(sizeof(FxGatedReverbState) <= kFxReflectionStateBytes, "gated-reverb state record");

// Row 0 is used for type 13 and row 1 for type 14. The constructor picks row 1 only for type 14,
// so any other type gets row 0.
constexpr FxParamSpec kGatedParams[2][FxGatedReverbParam::Count] = {
    {{0, 200, 0}, {1, 80, 30}, {0, 80, 10}, {0, 100, 50}},    // 13 "Forward Gated Reverb"
    {{0, 200, 20}, {1, 80, 35}, {0, 80, 30}, {0, 100, 50}}};  // 14 "Reverse Gated Reverb"

constexpr int kKeySourceDefault = 6;  // FxModSource key down
constexpr int kTriggerSlot = 1;       // modulation slot 2

}  // namespace

// SetParamTable must come before ResetGate, because ResetGate reads its starting values through
// DefaultOf.
CVxfxKRDsp::CVxfxKRDsp(void* workMemory, int maxEvents, int type)
    : Skeleton(workMemory, maxEvents), pattern_(type == 14 ? 2 : 0) {
    SetParamTable(kGatedParams[type == 14 ? 1 : 0], FxGatedReverbParam::Count, 50.0f);
    PlaceState();
    ResetGate();
}

// The threshold is stored as a fraction (a default of 50 becomes 0.5). A pendingClose_ of -1 means
// that no close is scheduled.
void CVxfxKRDsp::ResetGate() {
    preDelay_ = DefaultOf(FxGatedReverbParam::PreDelay);
    decayTime_ = DefaultOf(FxGatedReverbParam::DecayTime);
    holdTime_ = static_cast<float>(DefaultOf(FxGatedReverbParam::HoldTime));
    threshold_ = static_cast<float>(DefaultOf(FxGatedReverbParam::Threshold)) * 0.01f;
    pendingClose_ = -1;
    gateOpen_ = false;
}

void CVxfxKRDsp::PlaceLines(uint8_t* area) {
    state_->line = FxReflectionLine(area);
    state_->diffuser = FxReflectionDiffuser(area);
}

void CVxfxKRDsp::ReloadSettings() { ResetGate(); }

// Only gateGain is cleared here, so the envelope restarts from silence. gateIncrement keeps
// whatever open or closed value it had.
void CVxfxKRDsp::ClearMemory() {
    FxGatedReverbState& s = *state_;
    FxClearReflectionMemory(s.line, s.diffuser);
    s.gateGain = 0.0f;
}

// The memset also zeroes n, gateGain and gateIncrement, so a freshly loaded gate starts closed.
// With the coefficient 0.9375 and the open increment 0.03125, the envelope settles at 0.03125 / (1
// - 0.9375) = 0.5.
void CVxfxKRDsp::LoadTemplate() {
    FxGatedReverbState& s = *state_;
    std::memset(&s, 0, sizeof s);
    FxLoadReflectionPattern(s.pattern, pattern_);
    s.gateCoefficient = kGateCoefficient;
}

float CVxfxKRDsp::GetDefaultValue(int param) const {
    // The trigger slot's source defaults to 6/14, about 0.429, instead of the table value.
    if (param == FxModSourceParam(kTriggerSlot)) return static_cast<float>(kKeySourceDefault) / 14.0f;
    return CVxfxTableParamDsp::GetDefaultValue(param);
}

void CVxfxKRDsp::AfterCommonParam(int param, int sampleOffset) {
    if (param == FxModSourceParam(kTriggerSlot) || param == FxModAmountParam(kTriggerSlot) ||
        param == FxModValueParam(kTriggerSlot))
        EvaluateGate(sampleOffset);
}

// Pre-delay and decay both push the taps with the two stored values, so changing one keeps the
// other. Returning false leaves any other param to the caller.
bool CVxfxKRDsp::ApplyFamilyParam(int param, int offset, int d) {
    FxGatedReverbState& s = *state_;
    switch (param) {
        case FxGatedReverbParam::PreDelay:
            preDelay_ = d;
            FxPushReflectionTaps(*this, offset, s.pattern, preDelay_, decayTime_);
            return true;
        case FxGatedReverbParam::DecayTime:
            decayTime_ = d;
            FxPushReflectionTaps(*this, offset, s.pattern, preDelay_, decayTime_);
            FxPushReflectionDiffusers(*this, offset, s.pattern, d);
            return true;
        case FxGatedReverbParam::HoldTime:
            holdTime_ = static_cast<float>(d);
            EvaluateGate(offset);
            return true;
        case FxGatedReverbParam::Threshold:
            threshold_ = static_cast<float>(d) * 0.01f;
            EvaluateGate(offset);
            return true;
        default:
            return false;
    }
}

// Opens at once (at the call's sample) when the trigger reaches the threshold; a fall below it
// schedules the close "HOLD TIME" later, counted from the start of the block about to run.
void CVxfxKRDsp::EvaluateGate(int sampleOffset) {
    // A negative offset is treated as the first sample of the block.
    const int s = sampleOffset < 0 ? 0 : sampleOffset;
    const float k = Common().effectiveModValue[kTriggerSlot];
    if (k >= threshold_ && !gateOpen_) {
        gateOpen_ = true;
        PushFloatWrite(s, &state_->gateIncrement, kOpenIncrement);
        // Reopening at or before a scheduled close cancels that close.
        if (pendingClose_ >= s) pendingClose_ = -1;
    } else if (k < threshold_ && gateOpen_) {
        gateOpen_ = false;
        // For example, a hold of 30 at sample 10 gives 10 + 30 * 312.5 = 9,385 samples.
        pendingClose_ = s + static_cast<int>(holdTime_ * kHoldSamplesPerStep);
    }
}

// Turns a pending close that falls inside this block into a deferred write in sample order.
void CVxfxKRDsp::SchedulePendingClose(int frames) {
    if (pendingClose_ < 0) return;
    const int c = pendingClose_;
    // A close beyond this block is counted down: with 128 frames, 9,385 becomes 9,257.
    if (c >= frames) {
        pendingClose_ = c - frames;
        return;
    }
    pendingClose_ = -1;
    // A close due at sample 0 is written directly, ahead of every queued write.
    if (c == 0) {
        state_->gateIncrement = 0.0f;
        return;
    }
    // The base offers appends only; the close must go before every entry due at or after c.
    FxEventQueue& q = const_cast<FxEventQueue&>(EventQueue());
    if (q.entries == nullptr || q.capacity <= 0) {
        state_->gateIncrement = 0.0f;
        return;
    }
    // If the queue is full, the last queued entry is dropped.
    if (q.count >= q.capacity) --q.count;  // sacrifice the last entry so the close is never lost
    // The scan stops at the first entry due at or after c, so the close runs before any other
    // write due at the same sample.
    int at = q.readIndex;
    while (at < q.count && q.entries[at].sampleOffset < c) ++at;
    std::memmove(&q.entries[at + 1], &q.entries[at],
                 sizeof(FxParamEvent) * static_cast<size_t>(q.count - at));
    FxParamEvent e{};
    e.sampleOffset = c;
    e.kind = kFxEventWord;
    e.target = &state_->gateIncrement;
    const float zero = 0.0f;
    // The zero is copied bit for bit into the raw word that the queue writes.
    std::memcpy(&e.word, &zero, sizeof e.word);
    q.entries[at] = e;
    ++q.count;
}

template <bool kAdd>
void CVxfxKRDsp::Run(float** inputs, float** outputs, int frames, int channel) {
    // This must run before the loop, so that ApplyDueWrites finds the close at its sample.
    SchedulePendingClose(frames);
    FxGatedReverbState& s = *state_;
    float* inL = inputs[channel];
    float* inR = inputs[channel + 1];
    float* outL = outputs[channel];
    float* outR = outputs[channel + 1];
    float* line = s.line;
    for (int i = 0; i < frames; ++i) {
        ApplyDueWrites(i);
        const float l = FxFlushInput(&inL[i]);
        const float r = FxFlushInput(&inR[i]);
        const uint32_t n = s.n;

        // The envelope follows g = 0.9375 * g + increment. While the gate is closed, it decays by
        // a factor of 0.9375 per sample.
        const float g = FxDenormalGuard(s.gateCoefficient * s.gateGain + s.gateIncrement);
        s.gateGain = g;
        line[n & static_cast<uint32_t>(s.pattern.lineMask[0])] = g * (l + r);

        float yl, yr;
        FxReflectionDiffuse(s.pattern, s.diffuser, n, FxReflectionSum(s.pattern, line, n), g, &yl, &yr);

        const float w = AdvanceWetLevel();
        FxStoreOutput<kAdd>(outL, i, FxOutputMix(l, yl, w));
        FxStoreOutput<kAdd>(outR, i, FxOutputMix(r, yr, w));
        // n wraps as an unsigned value. The line mask keeps every index inside the line.
        s.n = n - 1;
    }
}

template class FxFamilyDsp<CVxfxKRDsp, CVxfxTableParamDsp, FxGatedReverbState>;
