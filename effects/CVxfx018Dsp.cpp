// Effect type 18, "Multi-tap Delay 1": the multi-tap delay family; each side writes its own lane and reads
// its own second tap.

#include "effects/FxMultiTapFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx018Dsp : public CVxfxMTDDsp {
  public:
    CVxfx018Dsp(void* workMemory, int maxEvents) : CVxfxMTDDsp(workMemory, maxEvents, 18) {}
};

VX_FX_TYPE_MAKER(018)
