// Effect type 55, "Stereo Vocoder - Delay 2": the vocoder-with-delay family with this type's bands.

#include "effects/FxTypeRegistry.h"
#include "effects/FxVocoderDelayFamily.h"

class CVxfx055Dsp : public CVxfxVCDLYDsp {
  public:
    CVxfx055Dsp(void* workMemory, int maxEvents) : CVxfxVCDLYDsp(workMemory, maxEvents, 55) {}
};

VX_FX_TYPE_MAKER(055)
