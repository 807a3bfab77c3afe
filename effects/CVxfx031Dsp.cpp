// Effect type 31, "Stereo Phaser 1": the phaser family with this type's tables.

#include "effects/FxPhaserFamily.h"
#include "effects/FxTypeRegistry.h"

class CVxfx031Dsp : public CVxfxPHASERDsp {
  public:
    CVxfx031Dsp(void* workMemory, int maxEvents) : CVxfxPHASERDsp(workMemory, maxEvents, 31) {}
};

VX_FX_TYPE_MAKER(031)
