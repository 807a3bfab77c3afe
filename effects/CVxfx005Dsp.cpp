// Effect type 5, "Large Room Reverb": the reverb family with this type's constant tables.

#include "effects/FxReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx005Dsp : public CVxfxREVDsp {
  public:
    CVxfx005Dsp(void* workMemory, int maxEvents) : CVxfxREVDsp(workMemory, maxEvents, 5) {}
};

VX_FX_TYPE_MAKER(005)
