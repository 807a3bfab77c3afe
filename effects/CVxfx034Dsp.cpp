// Effect type 34, "Stereo Mod": the modulated pan family with this type's tables.

#include "effects/FxModPanFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx034Dsp : public CVxfxPANDsp {
  public:
    CVxfx034Dsp(void* workMemory, int maxEvents) : CVxfxPANDsp(workMemory, maxEvents, 34) {}
};

VX_FX_TYPE_MAKER(034)
