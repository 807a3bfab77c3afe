// Effect type 16, "Ping-pong Delay": the stereo-delay family; left lane 1, right lane 0: each side reads the
// other side's line.

#include "effects/FxStereoDelayFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx016Dsp : public CVxfxFIXDLY1Dsp {
  public:
    CVxfx016Dsp(void* workMemory, int maxEvents) : CVxfxFIXDLY1Dsp(workMemory, maxEvents, 16) {
        ResetTapPointers();
    }
    void ResetTapPointers() override {
        FxStereoDelayState& s = MutableState();
        s.leftLane = s.memory + 1;
        s.rightLane = s.memory + 0;
    }
};

VX_FX_TYPE_MAKER(016)
