// Effect type 11, "Early Reflections 2": the early-reflection family with tap-gain pattern 1.

#include "effects/FxEarlyReflFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx011Dsp : public CVxfxERDsp {
  public:
    CVxfx011Dsp(void* workMemory, int maxEvents) : CVxfxERDsp(workMemory, maxEvents, 1) {}
};

VX_FX_TYPE_MAKER(011)
