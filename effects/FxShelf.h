#pragma once

// First-order shelving coefficients for the "EQ LOW" / "EQ HIGH" parameters of several families.
// gainDb -12..12 (clamped), corner 0..29 (clamped; every caller uses kFxShelfCorner).
// The caller's section is y[n] = g * (x[n] + b * x[n-1]) + a * y[n-1] with b = q,
// a = p * -0.966796875 and g = r + 1: gain 1/2 at the far end, (1/2) * 10^(gainDb/20) at the shelf.

constexpr int kFxShelfCorner = 17;

void CalcLowShelf(float* p, float* q, float* r, int gainDb, int corner);
void CalcHighShelf(float* p, float* q, float* r, int gainDb, int corner);
