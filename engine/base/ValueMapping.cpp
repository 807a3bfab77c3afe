/*
 * Maps normalized 0..1 values onto integer steps and back in single precision; both step lookups
 * truncate through ClampedStepIndex, so a negative, NaN or oversized product lands on step 0 or
 * steps-1 before the offset is added.
 */
#include "engine/base/ValueMapping.h"

#include <cmath>

namespace {

// Truncates toward zero and clamps to 0..steps-1 without overflowing on huge or NaN inputs.
int ClampedStepIndex(float k, int steps) {
    if (!(k >= 0.0f)) return 0;  // negative or NaN
    if (k >= static_cast<float>(steps)) return steps - 1;
    int index = static_cast<int>(k);
    return index >= steps ? steps - 1 : index;
}

}  // namespace

float NormalizeValue(float v, float min, float max) { return (v - min) / (max - min); }

int NormalizedToStep(int steps, int offset, float x) {
    if (steps <= 0) return offset;
    float k = static_cast<float>(steps) * x;
    return ClampedStepIndex(k, steps) + offset;
}

float StepToNormalized(int step, int steps, int offset) {
    // Zero or one step would make the divisor steps - 1 zero.
    if (steps <= 1) return 0.0f;
    long long k = static_cast<long long>(step) - offset;
    if (k < 0) k = 0;
    if (k >= steps) k = steps - 1;
    return static_cast<float>(k) / static_cast<float>(steps - 1);
}

int NormalizedToStepBiased(int steps, int offset, float x) {
    if (steps <= 0) return offset;
    float s = static_cast<float>(steps);
    float bias = -1.0f / (2.0f * s);
    // With steps 4 and x 0.5: 4 * 0.5 - 0.125 = 1.875, so step 1, where NormalizedToStep gives 2.
    float k = std::fma(s, x, bias);
    return ClampedStepIndex(k, steps) + offset;
}
