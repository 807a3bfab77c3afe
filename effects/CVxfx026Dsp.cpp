// Effect type 26, "Stereo Flanger 2": the flanger family with this type's tables.

#include "effects/FxFlangerFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx026Dsp : public CVxfxFIXDLY2Dsp {
  public:
    CVxfx026Dsp(void* workMemory, int maxEvents) : CVxfxFIXDLY2Dsp(workMemory, maxEvents, 26) {
        ResetTapPointers();
    }

    // Tap routing: straight.
    void ResetTapPointers() override { SetTapRouting(true); }
};

VX_FX_TYPE_MAKER(026)
