// Effect type 1, "Small Hall Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx001Dsp : public CVxfxREVDsp {
  public:
    CVxfx001Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 1) {}
};

VX_FX_TYPE_MAKER(001)
