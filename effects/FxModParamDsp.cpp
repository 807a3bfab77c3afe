#include "effects/FxModParamDsp.h"

#include <cmath>

void CVxfxModParamDsp::SetParamTable(const FxParamSpec* rows, int count, float mixDefault) {
    rows_ = rows;
    rowCount_ = count < 0 ? 0 : (count > kMaxFamilyParams ? kMaxFamilyParams : count);
    mixDefault_ = mixDefault;
    ResetKeptValues();
}

void CVxfxModParamDsp::ResetKeptValues() {
    for (int k = 0; k < rowCount_; ++k) kept_[k] = FxSpecDefault(rows_[k]);
}

void CVxfxModParamDsp::SetModDefaults(int position, int source, int amount) {
    if (position < 0 || position > 3) return;
    modSourceDefault_[position] = source;
    modAmountDefault_[position] = amount;
}

const FxParamSpec* CVxfxModParamDsp::Row(int param) const {
    const int k = param - FxDspParam::FirstFamilyParam;
    if (rows_ == nullptr || k < 0 || k >= rowCount_) return nullptr;
    return &rows_[k];
}

int CVxfxModParamDsp::DefaultOf(int param) const {
    const FxParamSpec* row = Row(param);
    return row != nullptr ? row->defaultValue : 0;
}

float CVxfxModParamDsp::SetParameter(int param, int sampleOffset, float x) {
    if (param < FxDspParam::FirstFamilyParam) {
        const float r = CVxfxDsp::SetParameter(param, sampleOffset, x);
        if (param >= FxDspParam::Switch && param <= FxDspParam::Mod4Value)
            AfterCommonParam(param, sampleOffset);
        return r;
    }
    const FxParamSpec* row = Row(param);
    if (row == nullptr) return x;
    const int d = FxSpecToValue(*row, x);
    float& kept = kept_[param - FxDspParam::FirstFamilyParam];
    kept = ApplyFamilyParam(param, sampleOffset, d) ? FxSpecNormalize(*row, d) : 0.0f;
    return kept;
}

float CVxfxModParamDsp::GetParameter(int param) const {
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::GetParameter(param);
    return Row(param) != nullptr ? kept_[param - FxDspParam::FirstFamilyParam] : 0.0f;
}

float CVxfxModParamDsp::GetDefaultValue(int param) const {
    if (param == FxDspParam::Mix) return mixDefault_ / 100.0f;
    const int slot = SlotOf(param);
    if (slot >= 0 && param == FxModSourceParam(slot))
        return ValueToNormalized(param, modSourceDefault_[slot]);
    if (slot >= 0 && param == FxModAmountParam(slot))
        return ValueToNormalized(param, modAmountDefault_[slot]);
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::GetDefaultValue(param);
    const FxParamSpec* row = Row(param);
    return row != nullptr ? FxSpecDefault(*row) : 0.0f;
}

float CVxfxModParamDsp::ValueToNormalized(int param, int value) const {
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::ValueToNormalized(param, value);
    const FxParamSpec* row = Row(param);
    return row != nullptr ? FxSpecNormalize(*row, value) : 0.0f;
}

int CVxfxModParamDsp::NormalizedToValue(int param, float x) const {
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::NormalizedToValue(param, x);
    const FxParamSpec* row = Row(param);
    return row != nullptr ? FxSpecToValue(*row, x) : 0;
}

int CVxfxModParamDsp::ModAmount(int position) const {
    return NormalizedToStep(31, -15, Common().modAmount[position]);
}

int CVxfxModParamDsp::ModValue127(int position) const {
    return static_cast<int>(std::lround(Common().effectiveModValue[position] * 127.0f));
}

void CVxfxModParamDsp::SteerRamp(int k, int sampleOffset, float target) {
    FxCommonState& c = Common();
    PushFloatWrite(sampleOffset, &c.rampStep[k], FxModRampStep(target, c.rampCoefficient[k]));
}

void CVxfxModParamDsp::PushFloatLanes(int sampleOffset, float* target, float value, int lanes) {
    for (int c = 0; c < lanes; ++c) PushFloatWrite(sampleOffset, target + c, value);
}

void CVxfxModParamDsp::PushShelf(int sampleOffset, bool high, int gainDb, float* zero, float* pole,
                                 float* gain, int lanes) {
    float p, q, r;
    if (high) {
        CalcHighShelf(&p, &q, &r, gainDb, kFxShelfCorner);
    } else {
        CalcLowShelf(&p, &q, &r, gainDb, kFxShelfCorner);
    }
    PushFloatLanes(sampleOffset, zero, q, lanes);
    PushFloatLanes(sampleOffset, pole, p * -kFxPoleScale, lanes);
    PushFloatLanes(sampleOffset, gain, r + 1.0f, lanes);
}
