// Effect type 46, "Delay/Rotary": the rotary-speaker core with this type's tables.

#include "effects/FxRotarySpeaker.h"
#include "effects/FxTypeRegistry.h"

class CVxfx046Dsp : public CVxfxRotaryDsp {
  public:
    CVxfx046Dsp(void* workMemory, int maxEvents) : CVxfxRotaryDsp(workMemory, maxEvents, 46) {}
};

VX_FX_TYPE_MAKER(046)
