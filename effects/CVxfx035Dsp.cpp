// Effect type 35, "Quadrature Mod": the modulated pan family with this type's tables.

#include "effects/FxModPanFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx035Dsp : public CVxfxPANDsp {
  public:
    CVxfx035Dsp(void* workMemory, int maxEvents) : CVxfxPANDsp(workMemory, maxEvents, 35) {}
};

VX_FX_TYPE_MAKER(035)
