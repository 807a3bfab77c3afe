// Effect type 8, "Dry Plate Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx008Dsp : public CVxfxREVDsp {
  public:
    CVxfx008Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 8) {}
};

VX_FX_TYPE_MAKER(008)
