/*
 * Implements the two-slot effect processor: each slot owns one effect object per type, all sharing
 * that slot's work memory and event queue, and `current_` points at the object in service.
 * Parameter writes go to the globals or to the current effect, and are held in `cache_` while that
 * effect fades out. Each Process call picks a routing operation from the current routing and
 * prepares ramped inputs. It runs FX1 and FX2, mixes and levels the outputs, then calls
 * FinishBlock. A type or routing change only sets pending values and starts fades; FinishBlock
 * completes it once the fades have ended.
 */
#include "effects/CVxfx.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "effects/FxDspMath.h"
#include "effects/FxTypeRegistry.h"
#include "engine/base/ValueMapping.h"

namespace {

// {min, max, default} of the global parameters 0..15.
constexpr FxParamSpec kGlobalParams[FxGlobalParam::Count] = {
    {0, 55, 0},  {0, 55, 0}, {0, 1, 0},    {0, 1, 0},   {0, 11, 1}, {0, 14, 0}, {-15, 15, 0}, {0, 127, 0},
    {0, 11, 11}, {0, 14, 0}, {-15, 15, 0}, {0, 127, 0}, {0, 1, 0},  {0, 1, 0},  {0, 1, 0},    {0, 1, 0}};

// Indexed by the FxModSource values; FxModSourceName below rejects indices outside the table.
constexpr const char* kModSourceNames[FxModSource::Count] = {"NONE",   "WHEEL",  "AT",    "VEL",    "KEY",
                                                             "ENV",    "KEYDN",  "FSW",   "FSWTOG", "PEDAL",
                                                             "MIDI 1", "MIDI 2", "WH+AT", "JOY-X",  "JOY-Y"};

// A pending routing switch waits until every routing lane's current gain has fallen to this value
// or below.
constexpr float kRampThreshold = 0.01f;

// Types 54 and 55: FX2 builds "No Effect" in their place, and UpdateMixTargets zeroes the second
// gain of each mix in serial routing while FX1's pending type is one of them.
bool IsVocoderDelayType(int type) { return type == 54 || type == 55; }

// One sample step of a ramp toward its stored target.
inline void Advance(CVxfx::Ramp& r) { r.current = FxAdvanceRamp(r.current, r.coefficient, r.stored); }

}  // namespace

const char* FxModSourceName(int source) {
    if (source < 0 || source >= FxModSource::Count) return nullptr;
    return kModSourceNames[source];
}

// With the header's step formula, the ramp settles where current = a·current + (1 − a)·T, that is
// at current = T; WantedOf below inverts this to report T.
float CVxfx::RampStoredTarget(float wanted, float coefficient) {
    return (1.0f - coefficient) * wanted + kFxRampOffset;
}

CVxfx::CVxfx(int maxFrames, EffectFactory factory) {
    // 1. Routing operations, mixer state, scratch buffers.
    parallelAccumulating_ = &CVxfx::ProcessParallelAccumulating;
    serialAccumulating_ = &CVxfx::ProcessSerialAccumulating;
    parallelReplacing_ = &CVxfx::ProcessParallelReplacing;
    serialReplacing_ = &CVxfx::ProcessSerialReplacing;
    mixer_ = std::make_unique<MixerState>();
    // Every lane starts at gain 0 with a target of 0, so the later targets of 1 make the mixer
    // fade in instead of jumping.
    Ramp idle{0.0f, kFxRampCoefficient, RampStoredTarget(0.0f, kFxRampCoefficient)};
    for (Ramp& r : mixer_->routing) r = idle;
    for (Ramp& r : mixer_->mix) r = idle;
    mixer_->level = idle;
    // Clamped to 1..kMaxFrames: 0 becomes 1 and 100000 becomes 65536.
    maxFrames_ = maxFrames < 1 ? 1 : (maxFrames > kMaxFrames ? kMaxFrames : maxFrames);
    // Zero-filled block of 8 channels; buffers 4..7 later hold raw copies of buses A..D, and 0..3
    // hold gained inputs, effect outputs or per-sample mix gains.
    scratch_.reset(new float[8 * static_cast<size_t>(maxFrames_)]());
    for (int c = 0; c < 8; ++c) buffers_[c] = scratch_.get() + static_cast<size_t>(c) * maxFrames_;

    // 2. Routing serial until the defaults are applied, "No Effect" pending in both slots.
    currentRouting_ = FxRouting::Serial;
    pendingRouting_ = FxRouting::Serial;

    // 3. Effect objects, "No Effect" in service, global defaults.
    if (!factory)
        factory = [](int type, void* wm, int maxEvents) { return CreateFxDsp(type, wm, maxEvents); };
    // CreateEffects writes the global defaults, including Routing. That write starts fade-outs of
    // both slots and ramps all targets to 0, which step 5 undoes at once.
    CreateEffects(factory);

    // 4. The processor's own write queue (level and gain with a sample offset).
    queueEntries_.reset(new FxParamEvent[kQueueCapacity]());
    // The output passes apply due events from this queue, so it must be set before any Process
    // call.
    queue_.entries = queueEntries_.get();
    queue_.capacity = kQueueCapacity;

    // 5. Put the routing and both slots into service.
    ApplyRouting();
    // Puts both slots back into service, restoring the lane and mix targets zeroed by the Routing
    // default.
    ActivateEffect(0);
    ActivateEffect(1);

    // 6. Output level and gain.
    outputGain_ = 1.0f;
    SetOutputLevel(0, 1.0f);
    SetOutputGain(0, 1.0f);
}

CVxfx::~CVxfx() {
    // Per slot, the effect objects are released before the work memory they were attached to.
    for (int e = 0; e < kSlotCount; ++e) {
        for (auto& fx : effects_[e]) fx.reset();
        CVxfxDsp::FreeWorkMemory(workMemory_[e]);
    }
}

void CVxfx::CreateEffects(const EffectFactory& factory) {
    for (int e = 0; e < kSlotCount; ++e) {
        // One work memory per slot, shared by all of that slot's type objects; ActivateEffect
        // reattaches it to whichever object goes into service.
        workMemory_[e] = CVxfxDsp::AllocateWorkMemory();
        if (workMemory_[e] == nullptr) throw std::bad_alloc();
        slotQueueEntries_[e].reset(new FxParamEvent[kQueueCapacity]());
        slotQueue_[e].entries = slotQueueEntries_[e].get();
        slotQueue_[e].capacity = kQueueCapacity;
        for (int type = 0; type < kFxTypeCount; ++type) {
            // FX2 cannot run the two vocoder-delay types: its entries 54 and 55 are "No Effect".
            int made = (e == 1 && IsVocoderDelayType(type)) ? 0 : type;
            std::unique_ptr<CVxfxDsp> fx = factory(made, workMemory_[e], 0);
            // A factory that returns null for a type gets a type-0 object instead, so no entry of
            // effects_ stays empty.
            if (!fx) fx = CreateFxDsp(0, workMemory_[e], 0);
            fx->UseEventQueue(&slotQueue_[e]);
            effects_[e][type] = std::move(fx);
        }
        // The cache is seeded with type 0's defaults, which ActivateEffect then sends to the
        // effect.
        for (int p = 0; p < kSlotParamCount; ++p) cache_[e][p] = effects_[e][0]->GetDefaultValue(p);
        pendingType_[e] = 0;
        ActivateEffect(e);
    }
    // In serial routing both slots use only lanes 0 and 1, so activation leaves lanes 2 and 3
    // unset; this sets all four.
    SetAllRoutingTargets(1.0f);
    // Starts at Routing, so the two type parameters are skipped and pendingType_ stays 0 for both
    // slots.
    for (int i = FxGlobalParam::Routing; i < FxGlobalParam::Count; ++i)
        SetParameter(i, FxSpecDefault(kGlobalParams[i]));
}

// ---------------------------------------------------------------------------------------------
// Parameters

void CVxfx::SetParameter(int index, float normalized) {
    // Example: index 20 is FX1 parameter 4, and index 50 is FX2 parameter 2.
    if (index < 0 || index >= kParameterCount) return;
    if (index < FxGlobalParam::Count) {
        SetGlobalParameter(index, normalized);
    } else if (index < 16 + kSlotParamCount) {
        SetEffectParameter(0, index - 16, normalized, 0);
    } else {
        SetEffectParameter(1, index - 48, normalized, 0);
    }
}

void CVxfx::SetGlobalParameter(int i, float x) {
    const FxParamSpec& spec = kGlobalParams[i];
    // Stores the quantized value re-normalized, so GetParameter returns the step actually applied
    // rather than the raw input.
    int v = FxSpecToValue(spec, x);
    globals_[i] = FxSpecNormalize(spec, v);
    switch (i) {
        case FxGlobalParam::Fx1Type:
        case FxGlobalParam::Fx2Type: {
            // Valid because Fx1Type is 0 and Fx2Type is 1.
            int e = i;
            pendingType_[e] = v;
            current_[e]->StartFadeOut();
            // In serial routing both slots map to lanes 0 and 1, so switching FX2 also silences A
            // and B into FX1 until activation.
            SetSlotRoutingTargets(e, 0.0f);
            const CVxfxDsp* pending = effects_[e][v].get();
            // Later writes to this slot land in the cache on top of the new type's defaults.
            for (int p = 0; p < kSlotParamCount; ++p) cache_[e][p] = pending->GetDefaultValue(p);
            // ActivateEffect restores these gains through UpdateMixTargets.
            if (pendingRouting_ == FxRouting::Serial && e == 1) SetAllMixTargets(0.0f);
            break;
        }
        case FxGlobalParam::Routing: {
            pendingRouting_ = v;
            for (int e = 0; e < kSlotCount; ++e) {
                // A fading slot's cache already holds the values for its pending type, so it is
                // left alone.
                if (current_[e]->IsFading()) continue;
                for (int p = 0; p < kSlotParamCount; ++p) cache_[e][p] = current_[e]->GetParameter(p);
            }
            // Sources go back to NONE, so their values go too: a later amount write must not modulate
            // the mix with the value of a source that is no longer chosen.
            mixes_[0] = Mix{v == FxRouting::Parallel ? 1 : 11, 0, 0.0f, 0.0f};
            mixes_[1] = Mix{11, 0, 0.0f, 0.0f};
            globals_[FxGlobalParam::MixC] =
                FxSpecNormalize(kGlobalParams[FxGlobalParam::MixC], mixes_[0].setting);
            globals_[FxGlobalParam::MixD] = FxSpecNormalize(kGlobalParams[FxGlobalParam::MixD], 11);
            globals_[FxGlobalParam::MixCModSource] = 0.0f;
            globals_[FxGlobalParam::MixDModSource] = 0.0f;
            globals_[FxGlobalParam::MixCModAmount] =
                FxSpecNormalize(kGlobalParams[FxGlobalParam::MixCModAmount], 0);
            globals_[FxGlobalParam::MixDModAmount] =
                FxSpecNormalize(kGlobalParams[FxGlobalParam::MixDModAmount], 0);
            // FinishBlock applies the new routing only after both slots have faded out and all
            // four lanes have ramped down.
            current_[0]->StartFadeOut();
            current_[1]->StartFadeOut();
            SetAllMixTargets(0.0f);
            SetAllRoutingTargets(0.0f);
            break;
        }
        case FxGlobalParam::Reserved3:
            reservedValue_ = v;
            break;
        case FxGlobalParam::MixC:
        case FxGlobalParam::MixD: {
            int j = i == FxGlobalParam::MixC ? 0 : 1;
            mixes_[j].setting = v;
            UpdateMixTargets(j);
            break;
        }
        case FxGlobalParam::MixCModSource:
        case FxGlobalParam::MixDModSource: {
            int j = i == FxGlobalParam::MixCModSource ? 0 : 1;
            mixes_[j].modSource = v;
            // sourceValues_[0] stays 0, because SetModSourceValue forces source NONE to 0.
            mixes_[j].modValue = sourceValues_[v] * kFxModScale;
            UpdateMixTargets(j);
            break;
        }
        case FxGlobalParam::MixCModAmount:
        case FxGlobalParam::MixDModAmount: {
            int j = i == FxGlobalParam::MixCModAmount ? 0 : 1;
            mixes_[j].modDepth = FxModDepth(v);
            UpdateMixTargets(j);
            break;
        }
        case FxGlobalParam::MixCModValue:
        case FxGlobalParam::MixDModValue: {
            int j = i == FxGlobalParam::MixCModValue ? 0 : 1;
            // Also reached from SetModSourceValue with the raw source value, which is clamped
            // here; with no source chosen the value is 0.
            mixes_[j].modValue = mixes_[j].modSource == 0 ? 0.0f : FxClamp(x, 0.0f, 1.0f) * kFxModScale;
            UpdateMixTargets(j);
            break;
        }
        case FxGlobalParam::EffectSwitch:
            // Not forwarded to a fading effect (a footswitch setting would bring its wet level back and
            // stall the switch); activation sends the stored value anyway.
            for (int e = 0; e < kSlotCount; ++e) {
                if (!current_[e]->IsFading()) current_[e]->SetParameter(FxDspParam::Switch, 0, globals_[i]);
            }
            break;
        default:  // 13..15: stored only
            break;
    }
}

// Slot parameter write. While the slot fades, the value is only cached, and ActivateEffect sends
// it to the new type.
void CVxfx::SetEffectParameter(int e, int p, float x, int sampleOffset) {
    if (p < 0 || p >= kSlotParamCount) return;
    CVxfxDsp* fx = current_[e];
    if (fx->IsFading()) {
        cache_[e][p] = x;  // applied when the pending type goes into service
        return;
    }
    // For parameters 4, 8, 12 and 16, x chooses a modulation source s, and parameter p+2 is first
    // given that source's current value.
    if (p == 4 || p == 8 || p == 12 || p == 16) {
        int s = NormalizedToStep(FxModSource::Count, 0, x);
        fx->SetParameter(p + 2, sampleOffset, sourceValues_[s]);
    }
    fx->SetParameter(p, sampleOffset, x);
}

// Returns the live values of the current effect, including one that is fading, not the cache.
float CVxfx::GetParameter(int index) const {
    if (index < 0 || index >= kParameterCount) return 0.0f;
    if (index < FxGlobalParam::Count) return globals_[index];
    if (index < 48) return current_[0]->GetParameter(index - 16);
    return current_[1]->GetParameter(index - 48);
}

void CVxfx::SetParameterInt(int group, int param, int value, int sampleOffset) {
    if (group == FxParamGroup::Global) {
        if (param < 0 || param >= FxGlobalParam::Count) return;
        SetParameter(param, FxSpecNormalize(kGlobalParams[param], value));
        return;
    }
    if (group != FxParamGroup::Fx1 && group != FxParamGroup::Fx2) return;
    if (param < 0 || param >= kSlotParamCount) return;
    // Converted by the pending type's object, because that type's parameter ranges are the ones
    // the value will be applied under, whether it is cached or live.
    float x = effects_[group][pendingType_[group]]->ValueToNormalized(param, value);
    SetEffectParameter(group, param, x, sampleOffset);
}

int CVxfx::GetParameterInt(int group, int param) const {
    if (group == FxParamGroup::Global) {
        if (param < 0 || param >= FxGlobalParam::Count) return 0;
        return FxSpecToValue(kGlobalParams[param], globals_[param]);
    }
    if (group != FxParamGroup::Fx1 && group != FxParamGroup::Fx2) return 0;
    if (param < 0 || param >= kSlotParamCount) return 0;
    const CVxfxDsp* fx = current_[group];
    // During a fade this reports the cached value under the pending type's ranges, matching what
    // SetParameterInt stored.
    if (fx->IsFading())
        return effects_[group][pendingType_[group]]->NormalizedToValue(param, cache_[group][param]);
    return fx->NormalizedToValue(param, fx->GetParameter(param));
}

int CVxfx::GetDefaultParameterInt(int effectType, int param) const {
    if (effectType < 0 || effectType >= kFxTypeCount) return 0;
    // Read from slot 0, since FX2's entries 54 and 55 hold "No Effect" objects.
    const CVxfxDsp* fx = effects_[0][effectType].get();
    return fx->NormalizedToValue(param, fx->GetDefaultValue(param));
}

void CVxfx::SetModSourceValue(int source, int sampleOffset, float value) {
    if (source < 0 || source >= FxModSource::Count) return;
    // Source NONE always carries 0.
    float v = source == 0 ? 0.0f : value;
    sourceValues_[source] = v;
    if (mixes_[0].modSource == source) SetParameter(FxGlobalParam::MixCModValue, v);
    if (mixes_[1].modSource == source) SetParameter(FxGlobalParam::MixDModValue, v);
    for (int e = 0; e < kSlotCount; ++e) {
        CVxfxDsp* fx = current_[e];
        // Fading slots are skipped; ActivateEffect sends the stored source values when the new
        // type goes into service.
        if (fx->IsFading()) continue;
        for (int k = 0; k < 4; ++k) {
            // Each of the effect's four modulation inputs that uses this source gets the value at
            // the given sample offset.
            if (fx->GetModSource(k) == source) fx->SetParameter(FxModValueParam(k), sampleOffset, v);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Level, gain, reset

void CVxfx::SetOutputLevel(int sampleOffset, float level) {
    outputLevel_ = level;
    QueueLevelTarget(sampleOffset);
}

float CVxfx::GetOutputLevel() const { return outputLevel_; }

void CVxfx::SetOutputGain(int sampleOffset, float gain) {
    outputGain_ = gain;
    QueueLevelTarget(sampleOffset);
}

float CVxfx::GetOutputGain() const { return outputGain_; }

// Wanted level is level² · gain: level 0.5 with gain 2 gives 0.5. An offset of 0 or less sets the
// target at once. A positive offset queues the target's bits for the output pass to write into
// level.stored at that sample.
void CVxfx::QueueLevelTarget(int sampleOffset) {
    Ramp& level = mixer_->level;
    float stored = RampStoredTarget(outputLevel_ * outputLevel_ * outputGain_, level.coefficient);
    if (sampleOffset <= 0) {
        level.stored = stored;
        return;
    }
    FxParamEvent e{};
    e.sampleOffset = sampleOffset;
    e.kind = kFxEventWord;
    e.target = &level.stored;
    std::memcpy(&e.word, &stored, sizeof stored);
    FxPushEvent(queue_, e);  // dropped when full
}

void CVxfx::Reset() {
    // Queued level writes are applied before the queue is cleared, so a pending target is not
    // lost. Only the ramp current values are zeroed, so the mixer fades back in toward the kept
    // targets.
    FxApplyAllEvents(queue_);
    FxClearEvents(queue_);
    for (Ramp& r : mixer_->routing) r.current = 0.0f;
    for (Ramp& r : mixer_->mix) r.current = 0.0f;
    mixer_->level.current = 0.0f;
    current_[0]->Clear();
    current_[1]->Clear();
}

// ---------------------------------------------------------------------------------------------
// Switching

void CVxfx::ActivateEffect(int e) {
    int type = pendingType_[e];
    CVxfxDsp* fx = effects_[e][type].get();
    current_[e] = fx;
    currentType_[e] = type;
    // The slot's work memory is shared by all its type objects, so the object going into service
    // must be attached to it again.
    fx->AttachWorkMemory(workMemory_[e]);
    fx->Clear();
    fx->Activate();
    fx->SetParameter(FxDspParam::Switch, 0, globals_[FxGlobalParam::EffectSwitch]);
    // Cached values are sent from FxDspParam::Mix upward; lower indices are not restored from the
    // cache.
    for (int p = FxDspParam::Mix; p < kSlotParamCount; ++p) fx->SetParameter(p, 0, cache_[e][p]);
    for (int k = 0; k < 4; ++k) {
        int s = fx->GetModSource(k);
        if (s >= 0 && s < FxModSource::Count) fx->SetParameter(FxModValueParam(k), 0, sourceValues_[s]);
    }
    // Re-derives both mixes, since the vocoder-delay rule and the effect in service may have
    // changed.
    SetSlotRoutingTargets(e, 1.0f);
    UpdateMixTargets(0);
    UpdateMixTargets(1);
}

void CVxfx::ApplyRouting() {
    currentRouting_ = pendingRouting_;
    SetAllRoutingTargets(1.0f);
    UpdateMixTargets(0);
    UpdateMixTargets(1);
}

// Setting 0 gives gains of 0 and 0. Otherwise the curve index is setting − 1, capped at 10
// (setting 11 uses index 10). The modulated gain g is clamped to 0..kFxUnity, and mix j gets ramps
// 2j = unity − g and 2j+1 = g.
void CVxfx::UpdateMixTargets(int j) {
    const Mix& m = mixes_[j];
    float first = 0.0f;
    float second = 0.0f;
    if (m.setting > 0) {
        int index = m.setting > 11 ? 10 : m.setting - 1;
        float g = FxClamp(FxMixCurve[index] + m.modDepth * m.modValue, 0.0f, kFxUnity);
        first = kFxUnity - g;
        second = g;
        if (IsVocoderDelayType(pendingType_[0]) && currentRouting_ == FxRouting::Serial) second = 0.0f;
    }
    mixer_->mix[2 * j].stored = RampStoredTarget(first, mixer_->mix[2 * j].coefficient);
    mixer_->mix[2 * j + 1].stored = RampStoredTarget(second, mixer_->mix[2 * j + 1].coefficient);
}

void CVxfx::SetSlotRoutingTargets(int e, float wanted) {
    // Parallel: slot e owns lanes 2e and 2e+1 (FX2 uses lanes 2 and 3). Serial: both slots use
    // lanes 0 and 1.
    int first = currentRouting_ == FxRouting::Parallel ? 2 * e : 0;
    for (int lane = first; lane < first + 2; ++lane)
        mixer_->routing[lane].stored = RampStoredTarget(wanted, mixer_->routing[lane].coefficient);
}

void CVxfx::SetAllRoutingTargets(float wanted) {
    for (Ramp& r : mixer_->routing) r.stored = RampStoredTarget(wanted, r.coefficient);
}

void CVxfx::SetAllMixTargets(float wanted) {
    for (Ramp& r : mixer_->mix) r.stored = RampStoredTarget(wanted, r.coefficient);
}

void CVxfx::FinishBlock() {
    // Events not consumed by this block are discarded, so sample offsets only count within the
    // current block.
    current_[0]->ClearEventQueue();
    current_[1]->ClearEventQueue();
    FxClearEvents(queue_);  // writes not yet due are dropped
    // During a routing switch, slots are not activated one at a time: both wait for the lanes to
    // ramp down and for both fades to end, then the routing and both slots change together.
    if (pendingRouting_ != currentRouting_) {
        for (const Ramp& r : mixer_->routing) {
            if (r.current > kRampThreshold) return;
        }
        if (current_[0]->IsFadedOut() && current_[1]->IsFadedOut()) {
            ApplyRouting();
            ActivateEffect(0);
            ActivateEffect(1);
        }
        return;
    }
    for (int e = 0; e < kSlotCount; ++e) {
        // Outside a routing switch, each slot whose old effect has faded out puts its pending type
        // into service.
        if (current_[e]->IsFadedOut()) ActivateEffect(e);
    }
}

// ---------------------------------------------------------------------------------------------
// Processing

void CVxfx::Process(float** buses, float** outputs, int frames) { Run(buses, outputs, frames, false); }

void CVxfx::ProcessReplacing(float** buses, float** outputs, int frames) {
    Run(buses, outputs, frames, true);
}

void CVxfx::Run(float** buses, float** outputs, int frames, bool replacing) {
    if (frames <= 0 || buses == nullptr || outputs == nullptr) return;
    // Blocks longer than maxFrames_ are cut; the replacing form zeroes the tail, and the
    // accumulating form leaves it as it was.
    int n = frames > maxFrames_ ? maxFrames_ : frames;
    bool serial = currentRouting_ == FxRouting::Serial;
    // The routing in service chooses the operation; a pending routing takes effect only through
    // FinishBlock.
    RoutingOperation op = replacing ? (serial ? serialReplacing_ : parallelReplacing_)
                                    : (serial ? serialAccumulating_ : parallelAccumulating_);
    (this->*op)(buses, outputs, n);
    if (replacing && n < frames) {
        for (int c = 0; c < 4; ++c) std::memset(outputs[c] + n, 0, sizeof(float) * (frames - n));
    }
    FinishBlock();
}

// The sample loops step their ramps in local copies, written back after the loop: the buffers' stores
// could otherwise alias the ramps and make each step wait for the previous one's store.
void CVxfx::PrepareInputs(float** buses, int frames, bool serial) {
    // Raw buses go to buffers 4..7. In parallel, all four gained buses go to 0..3. In serial, only
    // A and B are gained, and 2 and 3 are left for the mix gains.
    Ramp g[4];
    std::copy(mixer_->routing, mixer_->routing + 4, g);
    float* b[8];
    for (int c = 0; c < 8; ++c) b[c] = buffers_[c];
    for (int n = 0; n < frames; ++n) {
        float a = buses[0][n], bb = buses[1][n], c = buses[2][n], d = buses[3][n];
        b[4][n] = a;
        b[5][n] = bb;
        b[6][n] = c;
        b[7][n] = d;
        // All four routing ramps advance on each sample, even when serial leaves lanes 2 and 3
        // unused.
        for (int lane = 0; lane < 4; ++lane) Advance(g[lane]);
        b[0][n] = g[0].current * a;
        b[1][n] = g[1].current * bb;
        if (!serial) {
            b[2][n] = g[2].current * c;
            b[3][n] = g[3].current * d;
        }
    }
    std::copy(g, g + 4, mixer_->routing);
}

template <bool kAdd>
void CVxfx::ProcessParallel(float** buses, float** outputs, int frames) {
    // FX1 runs in place on buffers 0 and 1. FX2 reads buffers 2 and 3 and writes output channels 3
    // and 4, which the loop then reads back as f2l and f2r.
    PrepareInputs(buses, frames, false);
    current_[0]->ProcessReplacing(buffers_, buffers_, frames, 0);
    if constexpr (kAdd) {
        current_[1]->Process(buffers_, outputs, frames, 2);  // adds into outputs 3 and 4
    } else {
        current_[1]->ProcessReplacing(buffers_, outputs, frames, 2);
    }
    Ramp* k = mixer_->mix;
    Ramp& level = mixer_->level;
    float gain = outputGain_;
    for (int n = 0; n < frames; ++n) {
        // Due events are applied before the level ramp steps, so a level write at offset n already
        // affects sample n.
        FxApplyDueEvents(queue_, n);
        for (int i = 0; i < 4; ++i) Advance(k[i]);
        Advance(level);
        float L = level.current;
        float f1l = buffers_[0][n], f1r = buffers_[1][n];
        // FX2's output (in the accumulating form: what the outputs held plus FX2's output).
        float f2l = outputs[2][n], f2r = outputs[3][n];
        // Left output is FX1 left plus FX2 left scaled by k0 plus FX2 right scaled by k2; the
        // right output uses k1 and k3.
        float left = FxClampUnit(L * (f1l + k[0].current * f2l + k[2].current * f2r));
        float right = FxClampUnit(L * (f1r + k[1].current * f2l + k[3].current * f2r));
        if constexpr (kAdd) {
            outputs[0][n] += left;
            outputs[1][n] += right;
        } else {
            outputs[0][n] = left;
            outputs[1][n] = right;
        }
        // FX2's channels go out scaled by the output gain alone, without the level ramp.
        outputs[2][n] = FxClampUnit(gain * f2l);
        outputs[3][n] = FxClampUnit(gain * f2r);
    }
}

// FX1, then the mix of C and D into FX2's input, then FX2, then the output pass. The mix gains k0
// and k2 of each sample are kept in buffers 2 and 3 for the output pass.
template <bool kAdd>
void CVxfx::ProcessSerial(float** buses, float** outputs, int frames) {
    PrepareInputs(buses, frames, true);
    float** b = buffers_;
    // FX1 runs in place on buffers 0 and 1; the loop then adds k1·C and k3·D to its output to form
    // FX2's input.
    current_[0]->ProcessReplacing(b, b, frames, 0);
    Ramp k[4];
    std::copy(mixer_->mix, mixer_->mix + 4, k);
    for (int n = 0; n < frames; ++n) {
        for (int i = 0; i < 4; ++i) Advance(k[i]);
        b[2][n] = k[0].current;
        b[3][n] = k[2].current;
        b[0][n] = FxClampUnit(b[0][n] + k[1].current * b[6][n]);
        b[1][n] = FxClampUnit(b[1][n] + k[3].current * b[7][n]);
    }
    std::copy(k, k + 4, mixer_->mix);
    // FX2 runs in place, so buffers 0 and 1 then hold its output.
    current_[1]->ProcessReplacing(b, b, frames, 0);
    Ramp& level = mixer_->level;
    float gain = outputGain_;
    for (int n = 0; n < frames; ++n) {
        FxApplyDueEvents(queue_, n);
        Advance(level);
        float L = level.current;
        float c = b[6][n], d = b[7][n];
        // Main outputs are L·(FX2 + k0·C) and L·(FX2 + k2·D); outputs 3 and 4 carry the raw C and
        // D scaled by the output gain.
        float out[4] = {FxClampUnit(L * (b[0][n] + b[2][n] * c)), FxClampUnit(L * (b[1][n] + b[3][n] * d)),
                        FxClampUnit(gain * c), FxClampUnit(gain * d)};
        for (int ch = 0; ch < 4; ++ch) {
            if constexpr (kAdd) {
                outputs[ch][n] += out[ch];
            } else {
                outputs[ch][n] = out[ch];
            }
        }
    }
}

// The four wrappers give each template instance a plain member-function address for the routing
// operation pointers.
void CVxfx::ProcessParallelAccumulating(float** buses, float** outputs, int frames) {
    ProcessParallel<true>(buses, outputs, frames);
}

void CVxfx::ProcessSerialAccumulating(float** buses, float** outputs, int frames) {
    ProcessSerial<true>(buses, outputs, frames);
}

void CVxfx::ProcessParallelReplacing(float** buses, float** outputs, int frames) {
    ProcessParallel<false>(buses, outputs, frames);
}

void CVxfx::ProcessSerialReplacing(float** buses, float** outputs, int frames) {
    ProcessSerial<false>(buses, outputs, frames);
}

// ---------------------------------------------------------------------------------------------
// Inspection

int CVxfx::PendingType(int slot) const { return slot == 0 || slot == 1 ? pendingType_[slot] : 0; }

// Differs from PendingType while a type switch is fading.
int CVxfx::CurrentType(int slot) const { return slot == 0 || slot == 1 ? currentType_[slot] : 0; }

bool CVxfx::IsSwitching() const {
    // True while a routing switch waits or either slot's old effect is still fading.
    return pendingRouting_ != currentRouting_ || current_[0]->IsFading() || current_[1]->IsFading();
}

CVxfxDsp* CVxfx::CurrentEffect(int slot) const { return slot == 0 || slot == 1 ? current_[slot] : nullptr; }

CVxfxDsp* CVxfx::EffectObject(int slot, int type) const {
    if ((slot != 0 && slot != 1) || type < 0 || type >= kFxTypeCount) return nullptr;
    return effects_[slot][type].get();
}

int CVxfx::MixSetting(int mix) const { return mix == 0 || mix == 1 ? mixes_[mix].setting : 0; }

// Inverse of RampStoredTarget: stored (1 − a)·T + offset maps back to T.
static float WantedOf(const CVxfx::Ramp& r) { return (r.stored - kFxRampOffset) / (1.0f - r.coefficient); }

float CVxfx::RoutingGain(int lane) const {
    return lane >= 0 && lane < 4 ? mixer_->routing[lane].current : 0.0f;
}
float CVxfx::RoutingTarget(int lane) const {
    // Reports the wanted value T, not the stored ramp input.
    return lane >= 0 && lane < 4 ? WantedOf(mixer_->routing[lane]) : 0.0f;
}
float CVxfx::MixGain(int k) const { return k >= 0 && k < 4 ? mixer_->mix[k].current : 0.0f; }
float CVxfx::MixTarget(int k) const { return k >= 0 && k < 4 ? WantedOf(mixer_->mix[k]) : 0.0f; }
float CVxfx::OutputLevelRamp() const { return mixer_->level.current; }
float CVxfx::OutputLevelTarget() const { return WantedOf(mixer_->level); }

float CVxfx::ModSourceValue(int source) const {
    // Reports the last value given to SetModSourceValue; 0 for source NONE and for out-of-range
    // indices.
    return source >= 0 && source < FxModSource::Count ? sourceValues_[source] : 0.0f;
}

float CVxfx::CachedParameter(int slot, int param) const {
    // Out-of-range slots or parameters read as 0.
    if ((slot != 0 && slot != 1) || param < 0 || param >= kSlotParamCount) return 0.0f;
    return cache_[slot][param];
}
