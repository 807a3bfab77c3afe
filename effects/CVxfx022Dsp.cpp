// Effect type 22, "Quadrature Chorus": the chorus family with this type's tables.

#include "effects/FxChorusFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx022Dsp : public CVxfxDLYDsp {
  public:
    CVxfx022Dsp(void* workMemory, int maxEvents) : CVxfxDLYDsp(workMemory, maxEvents, 22) {}
};

VX_FX_TYPE_MAKER(022)
