#pragma once

// The two-section shelving filter per channel (low shelf, then high shelf) that the stereo delays,
// the multi-tap delays and the parametric EQ run on their inputs, with coefficients and history
// kept as left/right pairs. Each section halves the level at its far end (see FxShelf.h), so
// these effects scale their wet path by 4.

#include "effects/FxTableParamDsp.h"

struct FxStereoShelves {
    float B1[2], B2[2], C1[2], C2[2], A1[2], spareA1[2], A2[2], spareA2[2];
};

struct FxStereoShelfHistory {
    float x1[2], y1[2], y2[2], spare[2];
};

constexpr float kFxTwoSectionMakeUp = 4.0f;

// "EQ LOW" (section 1) or "EQ HIGH" (section 2) of both channels at sampleOffset.
void FxPushStereoShelf(CVxfxDsp& fx, int sampleOffset, bool high, int gainDb, int corner, FxStereoShelves& k);

// Channel c (0 left, 1 right) of input x through both sections; updates the history.
inline float FxRunStereoShelves(const FxStereoShelves& k, FxStereoShelfHistory& h, int c, float x) {
    const float y1 = FxDenormalGuard(k.A1[c] * (x + k.B1[c] * h.x1[c]) + k.C1[c] * h.y1[c]);
    const float y2 = FxDenormalGuard(k.A2[c] * (y1 + k.B2[c] * h.y1[c]) + k.C2[c] * h.y2[c]);
    h.x1[c] = x;
    h.y1[c] = y1;
    h.y2[c] = y2;
    return y2;
}
