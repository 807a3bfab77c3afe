// Effect type 39, "Delay/Hall": the delay-and-reverb family with this type's constants.

#include "effects/FxDelayReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx039Dsp : public CVxfxRVBDLYDsp {
  public:
    CVxfx039Dsp(void* workMemory, int maxEvents) : CVxfxRVBDLYDsp(workMemory, maxEvents, 39) {}
};

VX_FX_TYPE_MAKER(039)
