#pragma once

// CVxfxModParamDsp: the frame of the modulation effects (choruses, flangers, phasers, modulated
// pans, harmonic chorus, delay with phaser, pitch shifters). Their parameters from 20 on are the
// table frame's rows (CVxfxTableParamDsp); this frame also answers the defaults of the modulation
// slots a type presets, and holds the small pieces these effects share: ramp steering, the widened
// modulation amount, the shelving writes with the fixed corner and the two-section shelving EQ.

#include <cmath>
#include <cstdint>

#include "effects/CVxfxDsp.h"
#include "effects/FxParamSpec.h"
#include "effects/FxShelf.h"
#include "effects/FxTableParamDsp.h"

// Shelving coefficients of one channel pair: zero b, pole a and gain g of the low and the high
// section, then the history (previous input, previous low-section and high-section outputs).
struct FxModShelfPair {
    float lowZero[2], highZero[2], lowPole[2], highPole[2], lowGain[2], highGain[2];
};
struct FxModShelfHistory {
    float x1[2], y1[2], y2[2], spare[2];
};

// Channel c through the low, then the high shelving section (each passes its far end at 1/2).
inline float FxModShelve(const FxModShelfPair& k, FxModShelfHistory& h, int c, float x) {
    const float y1 = FxModGuard(k.lowGain[c] * (x + k.lowZero[c] * h.x1[c]) + k.lowPole[c] * h.y1[c]);
    const float y2 = FxModGuard(k.highGain[c] * (y1 + k.highZero[c] * h.y1[c]) + k.highPole[c] * h.y2[c]);
    h.x1[c] = x;
    h.y1[c] = y1;
    h.y2[c] = y2;
    return y2;
}

inline float FxMin(float a, float b) { return a < b ? a : b; }

// -clamp(v / 100, -511/512, 511/512) style feedback settings: clamp(v / 100) on the unity grid.
inline float FxPercentOnGrid(int v) { return FxClamp(static_cast<float>(v) * 0.01f, -kFxUnity, kFxUnity); }

// Base-form ramp step that settles at target: (1 - coefficient) * target + 0.01.
inline float FxModRampStep(float target, float coefficient) {
    return target - coefficient * target + kFxRampOffset;
}

// A modulation amount (-15..15) widened by one beyond +-8, as the depth rule does: the ends are +-16.
inline int FxWidenedAmount(int amount) {
    return amount > 8 ? amount + 1 : (amount < -8 ? amount - 1 : amount);
}

class CVxfxModParamDsp : public CVxfxTableParamDsp {
  public:
    CVxfxModParamDsp(void* workMemory, int maxEvents) : CVxfxTableParamDsp(workMemory, maxEvents) {}

    float GetDefaultValue(int param) const override;

  protected:
    // The default source (0..14) and amount (-15..15) a type gives modulation slot `position` (0..3).
    void SetModDefaults(int position, int source, int amount);

    // The modulation slot at position 0..3: its amount -15..15, its effective value 0..1 and 0..127.
    int ModAmount(int position) const;
    float ModValue(int position) const { return Common().effectiveModValue[position]; }
    int ModValue127(int position) const;
    // The slot position (0..3) a common parameter 4..18 belongs to, -1 for others.
    static int SlotOf(int param) { return param >= 4 && param <= 18 ? (param - 4) / 4 : -1; }

    // Advances ramp k (1..3) of the common state one sample in the base form and answers it.
    float AdvanceRamp(int k) {
        FxCommonState& c = Common();
        c.rampValue[k] = FxAdvanceRamp(c.rampValue[k], c.rampCoefficient[k], c.rampStep[k]);
        return c.rampValue[k];
    }
    // Ramp k (1..3) of the common state steered to target in the base form.
    void SteerRamp(int k, int sampleOffset, float target);
    // The footswitch rule: 0 while the setting is 1 and the effect switch is off, else `on`.
    float FootswitchTarget(int footswitch, float on) const {
        return footswitch == 1 && Common().switchOn == 0 ? 0.0f : on;
    }
    // "EQ LOW" / "EQ HIGH" with corner 17 into `lanes` channels: zero = q, pole = p * -495/512, gain = r + 1.
    void PushShelf(int sampleOffset, bool high, int gainDb, float* zero, float* pole, float* gain,
                   int lanes) {
        FxPushShelf(*this, sampleOffset, high, gainDb, kFxShelfCorner, zero, pole, gain, lanes);
    }
    void PushShelf(int sampleOffset, bool high, int gainDb, FxModShelfPair& k) {
        if (high) {
            PushShelf(sampleOffset, true, gainDb, k.highZero, k.highPole, k.highGain, 2);
        } else {
            PushShelf(sampleOffset, false, gainDb, k.lowZero, k.lowPole, k.lowGain, 2);
        }
    }

  private:
    int modSourceDefault_[4] = {};
    int modAmountDefault_[4] = {};
};
