// Effect type 27, "Crossover Flanger": the flanger family with this type's tables.

#include "effects/FxFlangerFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx027Dsp : public CVxfxFIXDLY2Dsp {
  public:
    CVxfx027Dsp(void* workMemory, int maxEvents) : CVxfxFIXDLY2Dsp(workMemory, maxEvents, 27) {
        ResetTapPointers();
    }

    // Tap routing: crossed: the left tap reads the right line.
    void ResetTapPointers() override { SetTapRouting(false); }
};

VX_FX_TYPE_MAKER(027)
