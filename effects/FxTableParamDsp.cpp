/*
 * Provides a table-driven parameter layer. Family parameters from FirstFamilyParam upward map to
 * rows of a per-type table. SetParameter converts a normalized value to an integer through the
 * row, hands it to ApplyFamilyParam, and keeps its normalized form for GetParameter. Common
 * parameters pass to the base class, and those from Switch to Mod4Value also reach
 * AfterCommonParam. Free helpers turn shelf coefficients into writes over one or more lanes.
 */
#include "effects/FxTableParamDsp.h"

#include "effects/FxShelf.h"

void CVxfxTableParamDsp::SetParamTable(const FxParamSpec* rows, int count, float mixDefault) {
    rows_ = rows;
    // Clamping the count keeps every kept_ index below kMaxFamilyParams.
    rowCount_ = count < 0 ? 0 : (count > kMaxFamilyParams ? kMaxFamilyParams : count);
    mixDefault_ = mixDefault;
    ResetKeptValues();
}

void CVxfxTableParamDsp::ResetKeptValues() {
    for (int k = 0; k < rowCount_; ++k) kept_[k] = FxSpecDefault(rows_[k]);
}

const FxParamSpec* CVxfxTableParamDsp::Row(int param) const {
    int k = param - FxDspParam::FirstFamilyParam;
    // Returns null when no table is set or the parameter lies outside the table's rows.
    if (rows_ == nullptr || k < 0 || k >= rowCount_) return nullptr;
    return &rows_[k];
}

int CVxfxTableParamDsp::DefaultOf(int param) const {
    const FxParamSpec* row = Row(param);
    return row != nullptr ? row->defaultValue : 0;
}

float CVxfxTableParamDsp::SetParameter(int param, int sampleOffset, float x) {
    if (param < FxDspParam::FirstFamilyParam) {
        // The base class handles the value first, so AfterCommonParam sees the updated modulation
        // state.
        float r = CVxfxDsp::SetParameter(param, sampleOffset, x);
        if (param >= FxDspParam::Switch && param <= FxDspParam::Mod4Value)
            AfterCommonParam(param, sampleOffset);
        return r;
    }
    const FxParamSpec* row = Row(param);
    if (row == nullptr) return x;
    int d = FxSpecToValue(*row, x);
    float& kept = kept_[param - FxDspParam::FirstFamilyParam];
    // The kept value is the normalized form of the integer actually used, or 0 if the family
    // rejected the parameter; that value is also returned.
    kept = ApplyFamilyParam(param, sampleOffset, d) ? FxSpecNormalize(*row, d) : 0.0f;
    return kept;
}

float CVxfxTableParamDsp::GetParameter(int param) const {
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::GetParameter(param);
    return Row(param) != nullptr ? kept_[param - FxDspParam::FirstFamilyParam] : 0.0f;
}

float CVxfxTableParamDsp::GetDefaultValue(int param) const {
    // The mix default is kept on a 0..100 scale; 100 gives 1.0.
    if (param == FxDspParam::Mix) return mixDefault_ / 100.0f;
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::GetDefaultValue(param);
    const FxParamSpec* row = Row(param);
    return row != nullptr ? FxSpecDefault(*row) : 0.0f;
}

float CVxfxTableParamDsp::ValueToNormalized(int param, int value) const {
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::ValueToNormalized(param, value);
    const FxParamSpec* row = Row(param);
    return row != nullptr ? FxSpecNormalize(*row, value) : 0.0f;
}

int CVxfxTableParamDsp::NormalizedToValue(int param, float x) const {
    if (param < FxDspParam::FirstFamilyParam) return CVxfxDsp::NormalizedToValue(param, x);
    const FxParamSpec* row = Row(param);
    return row != nullptr ? FxSpecToValue(*row, x) : 0;
}

void FxPushFloatLanes(CVxfxDsp& fx, int sampleOffset, float* target, float value, int lanes) {
    for (int c = 0; c < lanes; ++c) fx.PushFloatWrite(sampleOffset, target + c, value);
}

void FxPushShelf(CVxfxDsp& fx, int sampleOffset, bool high, int gainDb, int corner, float* b, float* a,
                 float* g, int lanes) {
    float p, q, r;
    if (high) {
        CalcHighShelf(&p, &q, &r, gainDb, corner);
    } else {
        CalcLowShelf(&p, &q, &r, gainDb, corner);
    }
    // Maps the coefficients to the section layout: b takes q, a takes p × -kFxPoleScale, and g
    // takes r + 1. At 0 dB, r ≈ -0.5 makes g about one half.
    FxPushFloatLanes(fx, sampleOffset, b, q, lanes);
    FxPushFloatLanes(fx, sampleOffset, a, p * -kFxPoleScale, lanes);
    FxPushFloatLanes(fx, sampleOffset, g, r + 1.0f, lanes);
}
