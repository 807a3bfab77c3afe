// Effect type 10, "Early Reflections 1": the early-reflection family with tap-gain pattern 0.

#include "effects/FxEarlyReflFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx010Dsp : public CVxfxERDsp {
  public:
    CVxfx010Dsp(void* workMemory, int maxEvents) : CVxfxERDsp(workMemory, maxEvents, 0) {}
};

VX_FX_TYPE_MAKER(010)
