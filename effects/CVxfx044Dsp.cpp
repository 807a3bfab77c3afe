// Effect type 44, "Delay/Overdrive": the delay-with-distortion family with this type's tables.

#include "effects/FxDelayDistortionFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx044Dsp : public CVxfxDSTDLYDsp {
  public:
    CVxfx044Dsp(void* workMemory, int maxEvents) : CVxfxDSTDLYDsp(workMemory, maxEvents, 44) {}
};

VX_FX_TYPE_MAKER(044)
