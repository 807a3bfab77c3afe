#pragma once

// Effect type 49, "Stereo Compressor/Limiter". A control signal, from the effect's own input pair
// or from any of the unprocessed buses A..D (input channels 4..7), is rectified and smoothed into
// an envelope; a gain computer with feedback turns it into a compression gain, a gate with its own
// threshold closes below it, and both gains, scaled by the output level, are applied to the pair.

#include <cstdint>

#include "effects/FxDriveShared.h"
#include "effects/FxFamilyDsp.h"
#include "effects/FxTableParamDsp.h"

namespace FxCompressorParam {
enum : int { ControlSource = 20, Sensitivity, Ratio, Threshold, GateThreshold, OutputLevel, Count = 6 };
}

namespace FxCompressorSource {
enum : int { Normal = 0, BusAB, BusCD, BusA, BusB, BusC, BusD };
}

struct FxCompressorState {
    uint32_t ownMask[2];     // control selection of the own left and right input
    uint32_t busMask[2][4];  // control selection of buses A..D, two sets
    float e1, e2;            // control filter memory
    float filter[2];         // control filter coefficients, 255/512 each
    float gainOffset;        // -511/512
    float ratioOffset;       // envelope offset of the ratio term (0)
    float gateTerm;          // (1 - "GATE THRESH") / 512
    float gainFeedback;      // -511/512
    float ratio;             // r
    float levelTimes14;
    float threshold;  // t
    float sensitivity;
    float controlScale;    // 1/512
    float envelopeWeight;  // 1/512
    float envelope;
    float gain;  // compression gain
    float gateGain;
};

class CVxfx049Dsp : public FxFamilyDsp<CVxfx049Dsp, CVxfxDriveDsp, FxCompressorState> {
  public:
    static constexpr float kLevelScale = 14.0f;
    static constexpr float kGateRise = 4.0f;

    CVxfx049Dsp(void* workMemory, int maxEvents);

  protected:
    bool ApplyFamilyParam(int param, int sampleOffset, int d) override;

  private:
    friend Skeleton;

    template <bool kAdd>
    VX_FX_CLONES void Run(float** inputs, float** outputs, int frames, int channel);
    void LoadTemplate();
    void PlaceLines(uint8_t* area);
    void ClearMemory();
};

extern template class FxFamilyDsp<CVxfx049Dsp, CVxfxDriveDsp, FxCompressorState>;
