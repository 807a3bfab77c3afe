// Effect type 7, "Wet Plate Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx007Dsp : public CVxfxREVDsp {
  public:
    CVxfx007Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 7) {}
};

VX_FX_TYPE_MAKER(007)
