#pragma once

// The effect types the processor can construct. A type is built when its file
// effects/CVxfx<NNN>Dsp.cpp exists and ends with VX_FX_REGISTER_TYPE(NNN); the build collects those
// files into the type table (see CVxfxDsp.h, "How to add an effect type"). Types not built yet,
// and numbers outside 0..55, fall back to "No Effect".

#include <memory>

#include "effects/CVxfxDsp.h"

constexpr int kFxTypeCount = 56;

using FxDspFactory = std::unique_ptr<CVxfxDsp> (*)(void* workMemory, int maxEvents);

// The factory of a built type, or null.
FxDspFactory FxBuiltTypeFactory(int type);
bool IsFxTypeBuilt(int type);

// A new object of the type, or of "No Effect" when the type is not built.
std::unique_ptr<CVxfxDsp> CreateFxDsp(int type, void* workMemory, int maxEvents);

// Placed once at the end of a type's .cpp file, NNN the three-digit type number: VX_FX_REGISTER_TYPE(029)
#define VX_FX_REGISTER_TYPE(NNN)                                                     \
    std::unique_ptr<CVxfxDsp> VxCreateFxType##NNN(void* workMemory, int maxEvents);  \
    std::unique_ptr<CVxfxDsp> VxCreateFxType##NNN(void* workMemory, int maxEvents) { \
        return std::make_unique<CVxfx##NNN##Dsp>(workMemory, maxEvents);             \
    }
