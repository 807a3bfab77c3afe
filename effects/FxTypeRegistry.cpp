#include "effects/FxTypeRegistry.h"

#include "effects/CVxfx000Dsp.h"

// One declaration per built type; the list is generated from the type files present.
#define VX_FX_BUILT_TYPE(n, NNN) \
    std::unique_ptr<CVxfxDsp> VxCreateFxType##NNN(void* workMemory, int maxEvents);
#include "effects/FxBuiltTypes.inc"
#undef VX_FX_BUILT_TYPE

FxDspFactory FxBuiltTypeFactory(int type) {
    switch (type) {
#define VX_FX_BUILT_TYPE(n, NNN) \
    case n:                      \
        return &VxCreateFxType##NNN;
#include "effects/FxBuiltTypes.inc"
#undef VX_FX_BUILT_TYPE
        default:
            return nullptr;
    }
}

bool IsFxTypeBuilt(int type) { return FxBuiltTypeFactory(type) != nullptr; }

std::unique_ptr<CVxfxDsp> CreateFxDsp(int type, void* workMemory, int maxEvents) {
    FxDspFactory factory = FxBuiltTypeFactory(type);
    if (factory == nullptr) return std::make_unique<CVxfx000Dsp>(workMemory, maxEvents);
    return factory(workMemory, maxEvents);
}
