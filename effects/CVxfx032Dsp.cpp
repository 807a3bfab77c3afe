// Effect type 32, "Stereo Phaser 2": the phaser family with this type's tables.

#include "effects/FxPhaserFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx032Dsp : public CVxfxPHASERDsp {
  public:
    CVxfx032Dsp(void* workMemory, int maxEvents) : CVxfxPHASERDsp(workMemory, maxEvents, 32) {}
};

VX_FX_TYPE_MAKER(032)
