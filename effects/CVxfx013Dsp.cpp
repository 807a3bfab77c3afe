// Effect type 13, "Forward Gated Reverb": the gated-reverb family with this type's tap gains and defaults.

#include "effects/FxGatedReverbFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx013Dsp : public CVxfxKRDsp {
  public:
    CVxfx013Dsp(void* workMemory, int maxEvents) : CVxfxKRDsp(workMemory, maxEvents, 13) {}
};

VX_FX_TYPE_MAKER(013)
