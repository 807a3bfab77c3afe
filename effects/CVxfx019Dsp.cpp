// Effect type 19, "Multi-tap Delay 2": the multi-tap delay family; each output takes its second tap from the
// other side's lane.

#include "effects/FxMultiTapFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx019Dsp : public CVxfxMTDDsp {
  public:
    CVxfx019Dsp(void* workMemory, int maxEvents) : CVxfxMTDDsp(workMemory, maxEvents, 19) {}
};

VX_FX_TYPE_MAKER(019)
