// Effect type 2, "Medium Hall Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx002Dsp : public CVxfxREVDsp {
  public:
    CVxfx002Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 2) {}
};

VX_FX_TYPE_MAKER(002)
