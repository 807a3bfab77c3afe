// Effect type 23, "Crossover Chorus": the chorus family with this type's tables.

#include "effects/FxChorusFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx023Dsp : public CVxfxDLYDsp {
  public:
    CVxfx023Dsp(void* workMemory, int maxEvents) : CVxfxDLYDsp(workMemory, maxEvents, 23) {}
};

VX_FX_TYPE_MAKER(023)
