// Effect type 12, "Early Reflections 3": the early-reflection family with tap-gain pattern 2.

#include "effects/FxEarlyReflFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx012Dsp : public CVxfxERDsp {
  public:
    CVxfx012Dsp(void* workMemory, int maxEvents) : CVxfxERDsp(workMemory, maxEvents, 2) {}
};

VX_FX_TYPE_MAKER(012)
