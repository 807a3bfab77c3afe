#pragma once

// One row of an effect type's parameter table (parameters 20 and up): integer range and default.
// Families keep one constant table per type and convert through these helpers, so every family
// quantises the same way: v = NormalizedToStep(max - min + 1, min, x), kept as NormalizeValue(v).

#include <cstdint>

#include "engine/base/ValueMapping.h"

struct FxParamSpec {
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
};

inline int FxSpecSteps(const FxParamSpec& s) { return s.maximum - s.minimum + 1; }

// Normalized x -> integer value within the row's range.
inline int FxSpecToValue(const FxParamSpec& s, float x) {
    return NormalizedToStep(FxSpecSteps(s), s.minimum, x);
}

// Integer value -> normalized (not clamped, as NormalizeValue).
inline float FxSpecNormalize(const FxParamSpec& s, int value) {
    if (s.maximum == s.minimum) return 0.0f;
    return NormalizeValue(static_cast<float>(value), static_cast<float>(s.minimum),
                          static_cast<float>(s.maximum));
}

// The normalized form of x after quantisation to the row's steps.
inline float FxSpecQuantize(const FxParamSpec& s, float x) { return FxSpecNormalize(s, FxSpecToValue(s, x)); }

inline float FxSpecDefault(const FxParamSpec& s) { return FxSpecNormalize(s, s.defaultValue); }
