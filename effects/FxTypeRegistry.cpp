#include "effects/FxTypeRegistry.h"

#include <iterator>

namespace {

using FxDspMakerFunction = std::unique_ptr<CVxfxDsp>(void* workMemory, int maxEvents);
using FxDspMaker = FxDspMakerFunction*;

}  // namespace

// Defined at the end of each type file by VX_FX_TYPE_MAKER.
FxDspMakerFunction VxMakeFxType000, VxMakeFxType001, VxMakeFxType002, VxMakeFxType003, VxMakeFxType004,
    VxMakeFxType005, VxMakeFxType006, VxMakeFxType007, VxMakeFxType008, VxMakeFxType009, VxMakeFxType010,
    VxMakeFxType011, VxMakeFxType012, VxMakeFxType013, VxMakeFxType014, VxMakeFxType015, VxMakeFxType016,
    VxMakeFxType017, VxMakeFxType018, VxMakeFxType019, VxMakeFxType020, VxMakeFxType021, VxMakeFxType022,
    VxMakeFxType023, VxMakeFxType024, VxMakeFxType025, VxMakeFxType026, VxMakeFxType027, VxMakeFxType028,
    VxMakeFxType029, VxMakeFxType030, VxMakeFxType031, VxMakeFxType032, VxMakeFxType033, VxMakeFxType034,
    VxMakeFxType035, VxMakeFxType036, VxMakeFxType037, VxMakeFxType038, VxMakeFxType039, VxMakeFxType040,
    VxMakeFxType041, VxMakeFxType042, VxMakeFxType043, VxMakeFxType044, VxMakeFxType045, VxMakeFxType046,
    VxMakeFxType047, VxMakeFxType048, VxMakeFxType049, VxMakeFxType050, VxMakeFxType051, VxMakeFxType052,
    VxMakeFxType053, VxMakeFxType054, VxMakeFxType055;

namespace {

// Type number -> maker, 0 .. 55. A type file that is missing leaves its maker undefined: the link fails.
constexpr FxDspMaker kMakers[] = {
    VxMakeFxType000,  // No Effect
    VxMakeFxType001,  // Small Hall Reverb
    VxMakeFxType002,  // Medium Hall Reverb
    VxMakeFxType003,  // Large Hall Reverb
    VxMakeFxType004,  // Small Room Reverb
    VxMakeFxType005,  // Large Room Reverb
    VxMakeFxType006,  // Live Stage
    VxMakeFxType007,  // Wet Plate Reverb
    VxMakeFxType008,  // Dry Plate Reverb
    VxMakeFxType009,  // Spring Reverb
    VxMakeFxType010,  // Early Reflections 1
    VxMakeFxType011,  // Early Reflections 2
    VxMakeFxType012,  // Early Reflections 3
    VxMakeFxType013,  // Forward Gated Reverb
    VxMakeFxType014,  // Reverse Gated Reverb
    VxMakeFxType015,  // Stereo Delay
    VxMakeFxType016,  // Ping-pong Delay
    VxMakeFxType017,  // Dual Mono Delay
    VxMakeFxType018,  // Multi-tap Delay 1
    VxMakeFxType019,  // Multi-tap Delay 2
    VxMakeFxType020,  // Multi-tap Delay 3
    VxMakeFxType021,  // Stereo Chorus
    VxMakeFxType022,  // Quadrature Chorus
    VxMakeFxType023,  // Crossover Chorus
    VxMakeFxType024,  // Stereo Harmonic Chorus
    VxMakeFxType025,  // Stereo Flanger 1
    VxMakeFxType026,  // Stereo Flanger 2
    VxMakeFxType027,  // Crossover Flanger
    VxMakeFxType028,  // Stereo Enhancer
    VxMakeFxType029,  // Distortion
    VxMakeFxType030,  // Overdrive
    VxMakeFxType031,  // Stereo Phaser 1
    VxMakeFxType032,  // Stereo Phaser 2
    VxMakeFxType033,  // Stereo Rotary Speaker
    VxMakeFxType034,  // Stereo Mod
    VxMakeFxType035,  // Quadrature Mod
    VxMakeFxType036,  // Stereo Parametric EQ
    VxMakeFxType037,  // Chorus - Stereo Delay
    VxMakeFxType038,  // Flanger - Stereo Delay
    VxMakeFxType039,  // Delay/Hall
    VxMakeFxType040,  // Delay/Room
    VxMakeFxType041,  // Delay/Chorus
    VxMakeFxType042,  // Delay/Flanger
    VxMakeFxType043,  // Delay/Distortion
    VxMakeFxType044,  // Delay/Overdrive
    VxMakeFxType045,  // Delay/Phaser
    VxMakeFxType046,  // Delay/Rotary
    VxMakeFxType047,  // Pitch Shifter
    VxMakeFxType048,  // Modulatable Pitch Shifter
    VxMakeFxType049,  // Stereo Compressor/Limiter
    VxMakeFxType050,  // Small Vocoder 1
    VxMakeFxType051,  // Small Vocoder 2
    VxMakeFxType052,  // Small Vocoder 3
    VxMakeFxType053,  // Small Vocoder 4
    VxMakeFxType054,  // Stereo Vocoder - Delay 1
    VxMakeFxType055,  // Stereo Vocoder - Delay 2
};
static_assert(std::size(kMakers) == kFxTypeCount, "one maker per effect type");

}  // namespace

std::unique_ptr<CVxfxDsp> CreateFxDsp(int type, void* workMemory, int maxEvents) {
    // The number may come from outside (a stored setting, a tool's argument): bounded here, and one
    // outside the list makes entry 0, "No Effect".
    const bool listed = type >= 0 && type < kFxTypeCount;
    return kMakers[listed ? type : 0](workMemory, maxEvents);
}
