// Effect type 33, "Stereo Rotary Speaker": the rotary-speaker core with this type's tables.

#include "effects/FxRotarySpeaker.h"
#include "effects/FxTypeRegistry.h"

class CVxfx033Dsp : public CVxfxRotaryDsp {
  public:
    CVxfx033Dsp(void* workMemory, int maxEvents) : CVxfxRotaryDsp(workMemory, maxEvents, 33) {}
};

VX_FX_TYPE_MAKER(033)
