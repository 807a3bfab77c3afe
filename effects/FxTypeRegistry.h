#pragma once

// The effect types the processor can construct: a fixed list of all 56 in FxTypeRegistry.cpp, each entry
// naming the maker that its type file effects/CVxfx<NNN>Dsp.cpp defines with VX_FX_TYPE_MAKER(NNN). A type
// whose maker is missing (its file deleted, or its macro naming another number) fails the link; no type of
// the list ever plays "No Effect" in its place. Only a number outside 0..55 gets "No Effect".

#include <memory>

#include "effects/CVxfxDsp.h"

constexpr int kFxTypeCount = 56;

// A new object of the type; of "No Effect" for a number outside 0..55.
std::unique_ptr<CVxfxDsp> CreateFxDsp(int type, void* workMemory, int maxEvents);

// Placed once at the end of a type's .cpp file, NNN the three-digit type number: VX_FX_TYPE_MAKER(029).
// It makes the class CVxfx<NNN>Dsp.
#define VX_FX_TYPE_MAKER(NNN)                                                      \
    std::unique_ptr<CVxfxDsp> VxMakeFxType##NNN(void* workMemory, int maxEvents);  \
    std::unique_ptr<CVxfxDsp> VxMakeFxType##NNN(void* workMemory, int maxEvents) { \
        return std::make_unique<CVxfx##NNN##Dsp>(workMemory, maxEvents);           \
    }
