// The effect-setup list (routing, the two types, the routing's mixes and modulation) and the fourteen
// knobs of each effect: every write is stored in the edit buffer's EffectSetup and pushed at once into the
// effect processor.

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"

using namespace vx;

namespace {

constexpr int kGlobalGroup = 2;
constexpr int kKnobUnused = -1;

// Each setup index: its EffectSetup field and the effect processor's global parameter that receives it.
struct SetupField {
    int32_t EffectSetup::*field;
    int global;
};

constexpr SetupField kSetupFields[EffectSetupParamId::Count] = {
    {&EffectSetup::Routing, 2},    {&EffectSetup::Fx1Type, 0},    {&EffectSetup::Fx2Type, 1},
    {&EffectSetup::MixC, 4},       {&EffectSetup::MixD, 8},       {&EffectSetup::ModSource3, 5},
    {&EffectSetup::ModSource4, 9}, {&EffectSetup::ModAmount3, 6}, {&EffectSetup::ModAmount4, 10},
};

// The record keeps the types biased by the stored "No Effect" code; the list reads them as type numbers.
bool IsTypeIndex(int index) {
    return index == EffectSetupParamId::Fx1Type || index == EffectSetupParamId::Fx2Type;
}

int32_t* KnobsOf(EffectSetup& s, int effect) { return effect == 0 ? s.Fx1Knobs : s.Fx2Knobs; }
const int32_t* KnobsOf(const EffectSetup& s, int effect) { return effect == 0 ? s.Fx1Knobs : s.Fx2Knobs; }

bool IsKnobAddress(int effect, int knob) {
    return unsigned(effect) <= 1u && unsigned(knob) < unsigned(kEffectKnobCount);
}

}  // namespace

int CVxHost::GetEffectSetupParam(int index) const {
    if (unsigned(index) >= unsigned(EffectSetupParamId::Count)) return kNoParamValue;
    const int stored = effectSetup_.*kSetupFields[index].field;
    return IsTypeIndex(index) ? stored - kStoredNoEffect : stored;
}

bool CVxHost::SetEffectSetupParam(int index, int value) {
    if (unsigned(index) >= unsigned(EffectSetupParamId::Count)) return false;
    if (GetEffectSetupParam(index) == value) return false;
    HostEngineLock lock(*this);
    const SetupField f = kSetupFields[index];
    effectSetup_.*f.field = IsTypeIndex(index) ? value + kStoredNoEffect : value;
    effects_.SetParameterInt(kGlobalGroup, f.global, value, 0);
    if (index == EffectSetupParamId::Routing) {
        // A routing write resets the routing's mixes and modulation in the processor: the setup follows.
        for (int i = EffectSetupParamId::MixC; i < EffectSetupParamId::Count; ++i)
            effectSetup_.*kSetupFields[i].field =
                effects_.GetParameterInt(kGlobalGroup, kSetupFields[i].global);
    } else if (IsTypeIndex(index)) {
        // The new type's defaults (the processor answers them while the switch is pending) become the knobs;
        // knobs the type does not use are cleared.
        const int effect = index == EffectSetupParamId::Fx1Type ? 0 : 1;
        int32_t* knobs = KnobsOf(effectSetup_, effect);
        for (int k = 0; k < kEffectKnobCount; ++k) {
            const int m = MapEffectKnob(value, k);
            if (m != kKnobUnused) {
                const int v = effects_.GetParameterInt(effect, m);
                if (v == knobs[k]) continue;
                knobs[k] = v;
                effects_.SetParameterInt(effect, m, v, 0);
                Notify(MasterEffectParameterDidChange, effect, m);
            } else if (knobs[k] != 0) {
                knobs[k] = 0;
                Notify(MasterEffectParameterDidChange, effect, kKnobUnused);
            }
        }
    }
    Notify(MasterEffectRoutingParameterDidChange, index);
    return true;
}

int CVxHost::GetEffectKnob(int effect, int knob) const {
    if (!IsKnobAddress(effect, knob)) return kNoParamValue;
    return KnobsOf(effectSetup_, effect)[knob];
}

bool CVxHost::SetEffectKnob(int effect, int knob, int value) {
    if (!IsKnobAddress(effect, knob)) return false;
    int32_t* knobs = KnobsOf(effectSetup_, effect);
    if (knobs[knob] == value) return false;
    HostEngineLock lock(*this);
    knobs[knob] = value;
    const int m = MapEffectKnob(
        GetEffectSetupParam(effect == 0 ? EffectSetupParamId::Fx1Type : EffectSetupParamId::Fx2Type), knob);
    if (m != kKnobUnused) effects_.SetParameterInt(effect, m, value, 0);
    Notify(MasterEffectParameterDidChange, effect, m);
    return true;
}
