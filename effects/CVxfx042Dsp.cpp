// Effect type 42, "Delay/Flanger": the chorus family with this type's tables.

#include "effects/FxChorusFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx042Dsp : public CVxfxDLYDsp {
  public:
    CVxfx042Dsp(void* workMemory, int maxEvents) : CVxfxDLYDsp(workMemory, maxEvents, 42) {}
};

VX_FX_TYPE_MAKER(042)
