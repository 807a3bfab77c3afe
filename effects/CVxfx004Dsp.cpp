// Effect type 4, "Small Room Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx004Dsp : public CVxfxREVDsp {
  public:
    CVxfx004Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 4) {}
};

VX_FX_TYPE_MAKER(004)
