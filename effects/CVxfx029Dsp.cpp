// Effect type 29, "Distortion": the distortion family with this type's tables.

#include "effects/FxDistortionFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx029Dsp : public CVxfxDST2Dsp {
  public:
    CVxfx029Dsp(void* workMemory, int maxEvents) : CVxfxDST2Dsp(workMemory, maxEvents, 29) {}
};

VX_FX_TYPE_MAKER(029)
