#pragma once

#include <memory>

#include "app/scale/ScaleConcept.h"

namespace tavo::vmxapp::scale {

// The 35 play scales. The number is the scale's index in the scale host, its row in the chooser and the value
// kept in the editor state.
enum KeyboardScaleType : int {
    KeyboardScaleTypeChromatic = 0,
    KeyboardScaleTypeIonian,
    KeyboardScaleTypeDorian,
    KeyboardScaleTypePhrygian,
    KeyboardScaleTypeLydian,
    KeyboardScaleTypeMixolydian,
    KeyboardScaleTypeAeolian,
    KeyboardScaleTypeLocrian,
    KeyboardScaleTypeHarmonicMinor,
    KeyboardScaleTypeMelodicMinor,
    KeyboardScaleTypeMajorBlues,
    KeyboardScaleTypeMinorBlues,
    KeyboardScaleTypeDiminish,
    KeyboardScaleTypeCombinationDiminish,
    KeyboardScaleTypeMajorPentatonic,
    KeyboardScaleTypeMinorPentatonic,
    KeyboardScaleTypeRagaBhairav,
    KeyboardScaleTypeRagaGamanasrama,
    KeyboardScaleTypeRagaTodi,
    KeyboardScaleTypeArabic,
    KeyboardScaleTypeSpanish,
    KeyboardScaleTypeGypsy,
    KeyboardScaleTypeEgyptian,
    KeyboardScaleTypeHawaiian,
    KeyboardScaleTypeBaliIslandPelog,
    KeyboardScaleTypeJapanese,
    KeyboardScaleTypeRyukyu,
    KeyboardScaleTypeChinese,
    KeyboardScaleTypeBassLine,
    KeyboardScaleTypeWholeTone,
    KeyboardScaleTypeMinor3rd,
    KeyboardScaleTypeMajor3rd,
    KeyboardScaleTypeInterval4th,
    KeyboardScaleTypeInterval5th,
    KeyboardScaleTypeOctave,
};

inline constexpr int kKeyboardScaleTypeCount = 35;

// A new object of the scale of that type (0..34); null for any other number.
std::unique_ptr<ScaleConcept> CreateScale(int type);

// "C" .. "B" for 0..11; the index is clamped into range first.
const char* GetKeyName(int index);

// The display name of a scale type ("Chromatic" .. "Octave"); the type is clamped into 0..34 first.
const char* GetScaleTypeName(int type);

}  // namespace tavo::vmxapp::scale
