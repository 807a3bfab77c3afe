// Effect type 41, "Delay/Chorus": the chorus family with this type's tables.

#include "effects/FxChorusFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx041Dsp : public CVxfxDLYDsp {
  public:
    CVxfx041Dsp(void* workMemory, int maxEvents) : CVxfxDLYDsp(workMemory, maxEvents, 41) {}
};

VX_FX_TYPE_MAKER(041)
