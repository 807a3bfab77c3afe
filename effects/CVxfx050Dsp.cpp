// Effect type 50, "Small Vocoder 1": the four-band vocoder family with this type's bands.

#include "effects/FxTypeRegistry.h"
#include "effects/FxVocoderFamily.h"

class CVxfx050Dsp : public CVxfxVCDRDsp {
  public:
    CVxfx050Dsp(void* workMemory, int maxEvents) : CVxfxVCDRDsp(workMemory, maxEvents, 50) {}
};

VX_FX_TYPE_MAKER(050)
