// Effect type 51, "Small Vocoder 2": the four-band vocoder family with this type's bands.

#include "effects/FxTypeRegistry.h"
#include "effects/FxVocoderFamily.h"

class CVxfx051Dsp : public CVxfxVCDRDsp {
  public:
    CVxfx051Dsp(void* workMemory, int maxEvents) : CVxfxVCDRDsp(workMemory, maxEvents, 51) {}
};

VX_FX_TYPE_MAKER(051)
