// Effect type 17, "Dual Mono Delay": the stereo-delay family; left lane 0, right lane 1: each side reads its
// own line.

#include "effects/FxStereoDelayFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx017Dsp : public CVxfxFIXDLY1Dsp {
  public:
    CVxfx017Dsp(void* workMemory, int maxEvents) : CVxfxFIXDLY1Dsp(workMemory, maxEvents, 17) {
        ResetTapPointers();
    }
    void ResetTapPointers() override {
        FxStereoDelayState& s = MutableState();
        s.leftLane = s.memory + 0;
        s.rightLane = s.memory + 1;
    }
};

VX_FX_TYPE_MAKER(017)
