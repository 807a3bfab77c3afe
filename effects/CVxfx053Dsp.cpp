// Effect type 53, "Small Vocoder 4": the four-band vocoder family with this type's bands.

#include "effects/FxTypeRegistry.h"
#include "effects/FxVocoderFamily.h"

class CVxfx053Dsp : public CVxfxVCDRDsp {
  public:
    CVxfx053Dsp(void* workMemory, int maxEvents) : CVxfxVCDRDsp(workMemory, maxEvents, 53) {}
};

VX_FX_TYPE_MAKER(053)
