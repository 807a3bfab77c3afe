// Effect type 25, "Stereo Flanger 1": the flanger family with this type's tables.

#include "effects/FxFlangerFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx025Dsp : public CVxfxFIXDLY2Dsp {
  public:
    CVxfx025Dsp(void* workMemory, int maxEvents) : CVxfxFIXDLY2Dsp(workMemory, maxEvents, 25) {
        ResetTapPointers();
    }

    // Tap routing: straight.
    void ResetTapPointers() override { SetTapRouting(true); }
};

VX_FX_TYPE_MAKER(025)
