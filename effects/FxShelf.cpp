/*
 * Computes first-order shelving coefficients from a gain in dB and a corner index, using two
 * lookup tables. The gain is clamped to -12..12 and the corner to 0..29. The low and high shelves
 * differ only in how they form D and N from the table gain and the corner coefficient. Both then
 * hand off to one shared tail that picks a boost or cut formula by the sign of the gain and clamps
 * each result to ±kFxUnity.
 */
#include "effects/FxShelf.h"

#include "effects/FxDspMath.h"

namespace {

// 10^(-k/20) for k = 0..12 dB of cut, in steps of 1/65536.
constexpr float kShelfGain[13] = {
    0.999969482421875f, 0.891265869140625f, 0.794342041015625f, 0.70794677734375f,  0.630950927734375f,
    0.562347412109375f, 0.501190185546875f, 0.446685791015625f, 0.398101806640625f, 0.354827880859375f,
    0.31622314453125f,  0.281829833984375f, 0.251190185546875f};

// Pole/zero coefficient of each corner, in steps of 1/65536.
constexpr float kShelfCorner[30] = {
    -0.9959716796875f,  -0.9949951171875f,  -0.99359130859375f, -0.99200439453125f, -0.989990234375f,
    -0.98724365234375f, -0.98406982421875f, -0.9801025390625f,  -0.97515869140625f, -0.96832275390625f,
    -0.9605712890625f,  -0.950927734375f,   -0.9376220703125f,  -0.92266845703125f, -0.9041748046875f,
    -0.87896728515625f, -0.850830078125f,   -0.8167724609375f,  -0.77569580078125f, -0.7208251953125f,
    -0.661376953125f,   -0.59136962890625f, -0.50006103515625f, -0.4031982421875f,  -0.29052734375f,
    -0.1429443359375f,  0.01885986328125f,  0.2235107421875f,   0.509521484375f,    0.99993896484375f};

constexpr float kShelfWarp = 1.0343435f;

int ClampIndex(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Shared tail of both shelves: D and N from the gain and corner, then the three coefficients.
void ShelfCoefficients(float* p, float* q, float* r, int gainDb, float c, float d, float n) {
    // Boost (including 0 dB) and cut use different formulas. At 0 dB, g is about 1, so for the low
    // shelf d is about 2 and n about 0. That gives r ≈ -0.5, so the caller's gain r + 1 is about
    // one half.
    if (gainDb >= 0) {
        *p = n * kShelfWarp / d;
        *q = c;
        *r = 1.0f / d - 1.0f;
    } else {
        *p = c * kShelfWarp;
        *q = n / d;
        *r = d / 4.0f - 1.0f;
    }
    *p = FxClamp(*p, -kFxUnity, kFxUnity);
    *q = FxClamp(*q, -kFxUnity, kFxUnity);
    *r = FxClamp(*r, -kFxUnity, kFxUnity);
}

}  // namespace

void CalcLowShelf(float* p, float* q, float* r, int gainDb, int corner) {
    gainDb = ClampIndex(gainDb, -12, 12);
    // The table holds cut values only, so boost and cut both index it by magnitude; for example,
    // -6 and +6 both read entry 6. The sign only picks the branch in ShelfCoefficients.
    float g = kShelfGain[gainDb < 0 ? -gainDb : gainDb];
    float c = kShelfCorner[ClampIndex(corner, 0, 29)];
    // With corner 17 (c ≈ -0.8168) at 0 dB: 1 + c ≈ 0.1832 and 1 - c ≈ 1.8168, so d ≈ 2.0 and n ≈
    // 0.
    float d = g * (1.0f + c) + (1.0f - c);
    float n = g * (1.0f + c) - (1.0f - c);
    ShelfCoefficients(p, q, r, gainDb, c, d, n);
}

void CalcHighShelf(float* p, float* q, float* r, int gainDb, int corner) {
    gainDb = ClampIndex(gainDb, -12, 12);
    float g = kShelfGain[gainDb < 0 ? -gainDb : gainDb];
    float c = kShelfCorner[ClampIndex(corner, 0, 29)];
    // The high shelf swaps the roles of (1 + c) and (1 - c) and negates n relative to the low
    // shelf.
    float d = g * (1.0f - c) + (1.0f + c);
    float n = (1.0f + c) - g * (1.0f - c);
    ShelfCoefficients(p, q, r, gainDb, c, d, n);
}
