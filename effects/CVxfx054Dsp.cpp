// Effect type 54, "Stereo Vocoder - Delay 1": the vocoder-with-delay family with this type's bands.

#include "effects/FxTypeRegistry.h"
#include "effects/FxVocoderDelayFamily.h"

class CVxfx054Dsp : public CVxfxVCDLYDsp {
  public:
    CVxfx054Dsp(void* workMemory, int maxEvents) : CVxfxVCDLYDsp(workMemory, maxEvents, 54) {}
};

VX_FX_TYPE_MAKER(054)
