// Effect type 9, "Spring Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx009Dsp : public CVxfxREVDsp {
  public:
    CVxfx009Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 9) {}
};

VX_FX_TYPE_MAKER(009)
