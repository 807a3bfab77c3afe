#pragma once

// Conversions between normalized parameter values (0..1) and integer steps. The engine core, the
// tone generator, the effect processor and every effect use these, so their rounding is part of
// the sound: single precision, truncation toward zero, clamped step indices.

#include "engine/base/IeeeFloatGuard.h"

// (v - min) / (max - min), not clamped.
float NormalizeValue(float v, float min, float max);

// The step of x among `steps` equal steps: truncate(steps * x) clamped to 0..steps-1, plus offset.
int NormalizedToStep(int steps, int offset, float x);

// (step - offset) clamped to 0..steps-1, divided by steps - 1.
float StepToNormalized(int step, int steps, int offset);

// As NormalizedToStep, but biased down by half a step (steps * x - 1 / (2 * steps), one fused
// multiply-add), so an exact step boundary n / steps falls into step n - 1.
int NormalizedToStepBiased(int steps, int offset, float x);
