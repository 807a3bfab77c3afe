// Effect type 6, "Live Stage": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx006Dsp : public CVxfxREVDsp {
  public:
    CVxfx006Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 6) {}
};

VX_FX_TYPE_MAKER(006)
