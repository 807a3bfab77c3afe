// Effect type 43, "Delay/Distortion": the delay-with-distortion family with this type's tables.

#include "effects/FxDelayDistortionFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx043Dsp : public CVxfxDSTDLYDsp {
  public:
    CVxfx043Dsp(void* workMemory, int maxEvents) : CVxfxDSTDLYDsp(workMemory, maxEvents, 43) {}
};

VX_FX_TYPE_MAKER(043)
