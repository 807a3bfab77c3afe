// Effect type 3, "Large Hall Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx003Dsp : public CVxfxREVDsp {
  public:
    CVxfx003Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 3) {}
};

VX_FX_TYPE_MAKER(003)
