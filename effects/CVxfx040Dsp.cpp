// Effect type 40, "Delay/Room": the delay-and-reverb family with this type's constants.

#include "effects/FxDelayReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx040Dsp : public CVxfxRVBDLYDsp {
  public:
    CVxfx040Dsp(void* workMemory, int maxEvents) : CVxfxRVBDLYDsp(workMemory, maxEvents, 40) {}
};

VX_FX_TYPE_MAKER(040)
