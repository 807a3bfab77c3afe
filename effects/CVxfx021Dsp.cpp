// Effect type 21, "Stereo Chorus": the chorus family with this type's tables.

#include "effects/FxChorusFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx021Dsp : public CVxfxDLYDsp {
  public:
    CVxfx021Dsp(void* workMemory, int maxEvents) : CVxfxDLYDsp(workMemory, maxEvents, 21) {}
};

VX_FX_TYPE_MAKER(021)
