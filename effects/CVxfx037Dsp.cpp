// Effect type 37, "Chorus - Stereo Delay": the chorus or flanger with stereo delay family with this type's
// tables.

#include "effects/FxModDelayFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx037Dsp : public CVxfxMODDLYDsp {
  public:
    CVxfx037Dsp(void* workMemory, int maxEvents) : CVxfxMODDLYDsp(workMemory, maxEvents, 37) {}
};

VX_FX_TYPE_MAKER(037)
