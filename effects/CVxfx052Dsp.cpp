// Effect type 52, "Small Vocoder 3": the four-band vocoder family with this type's bands.

#include "effects/FxTypeRegistry.h"
#include "effects/FxVocoderFamily.h"

class CVxfx052Dsp : public CVxfxVCDRDsp {
  public:
    CVxfx052Dsp(void* workMemory, int maxEvents) : CVxfxVCDRDsp(workMemory, maxEvents, 52) {}
};

VX_FX_TYPE_MAKER(052)
