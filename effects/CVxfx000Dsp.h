#pragma once

// Effect type 0, "No Effect": passes the input pair through unchanged (after the input flush).
// It never advances the wet level, so after Clear it counts as silent and, once fading, as faded out.

#include "effects/CVxfxDsp.h"

class CVxfx000Dsp : public CVxfxDsp {
  public:
    CVxfx000Dsp(void* workMemory, int maxEvents) : CVxfxDsp(workMemory, maxEvents) {}

    void Process(float** inputs, float** outputs, int frames, int channel) override;
    void ProcessReplacing(float** inputs, float** outputs, int frames, int channel) override;

  private:
    template <bool kAdd>
    void PassThrough(float** inputs, float** outputs, int frames, int channel);
};
