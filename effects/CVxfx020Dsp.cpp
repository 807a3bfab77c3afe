// Effect type 20, "Multi-tap Delay 3": the multi-tap delay family; each side's feedback goes into the other
// side's lane.

#include "effects/FxMultiTapFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx020Dsp : public CVxfxMTDDsp {
  public:
    CVxfx020Dsp(void* workMemory, int maxEvents) : CVxfxMTDDsp(workMemory, maxEvents, 20) {}
};

VX_FX_TYPE_MAKER(020)
