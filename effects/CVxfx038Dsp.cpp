// Effect type 38, "Flanger - Stereo Delay": the chorus or flanger with stereo delay family with this type's
// tables.

#include "effects/FxModDelayFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx038Dsp : public CVxfxMODDLYDsp {
  public:
    CVxfx038Dsp(void* workMemory, int maxEvents) : CVxfxMODDLYDsp(workMemory, maxEvents, 38) {}
};

VX_FX_TYPE_MAKER(038)
