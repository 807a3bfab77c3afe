/*
 * Supplies the modulation frame's per-type slot defaults and converts the common state's slot
 * amounts and values into the integer forms the effects use.
 */
#include "effects/FxModParamDsp.h"

#include <cmath>

void CVxfxModParamDsp::SetModDefaults(int position, int source, int amount) {
    // Positions outside 0..3 are ignored, so the two four-entry arrays are never written out of
    // range.
    if (position < 0 || position > 3) return;
    modSourceDefault_[position] = source;
    modAmountDefault_[position] = amount;
}

float CVxfxModParamDsp::GetDefaultValue(int param) const {
    const int slot = SlotOf(param);
    // A slot's source and amount parameters answer the type's preset defaults; every other
    // parameter falls back to the table frame.
    if (slot >= 0 && param == FxModSourceParam(slot))
        return ValueToNormalized(param, modSourceDefault_[slot]);
    if (slot >= 0 && param == FxModAmountParam(slot))
        return ValueToNormalized(param, modAmountDefault_[slot]);
    return CVxfxTableParamDsp::GetDefaultValue(param);
}

int CVxfxModParamDsp::ModAmount(int position) const {
    // Thirty-one steps starting at -15 give the amount range -15..15.
    return NormalizedToStep(31, -15, Common().modAmount[position]);
}

int CVxfxModParamDsp::ModValue127(int position) const {
    // Rounds to nearest, so an effective value of 0.5 gives 63.5 and then 64.
    return static_cast<int>(std::lround(Common().effectiveModValue[position] * 127.0f));
}

void CVxfxModParamDsp::SteerRamp(int k, int sampleOffset, float target) {
    FxCommonState& c = Common();
    PushFloatWrite(sampleOffset, &c.rampStep[k], FxModRampStep(target, c.rampCoefficient[k]));
}
