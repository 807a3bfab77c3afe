// Effect type 30, "Overdrive": the distortion family with this type's tables.

#include "effects/FxDistortionFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx030Dsp : public CVxfxDST2Dsp {
  public:
    CVxfx030Dsp(void* workMemory, int maxEvents) : CVxfxDST2Dsp(workMemory, maxEvents, 30) {}
};

VX_FX_TYPE_MAKER(030)
