// Effect type 14, "Reverse Gated Reverb": the gated-reverb family with this type's tap gains and defaults.

#include "effects/FxGatedReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx014Dsp : public CVxfxKRDsp {
  public:
    CVxfx014Dsp(void* workMemory, int maxEvents) : CVxfxKRDsp(workMemory, maxEvents, 14) {}
};

VX_FX_TYPE_MAKER(014)
