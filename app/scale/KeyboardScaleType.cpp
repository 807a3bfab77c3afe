/*
 * Maps a scale-type number to a newly created scale object, and maps numbers to display names for
 * keys and scale types. The name table, the maker table and the header's enum share one index, so
 * an entry added or moved in one must be moved the same way in the others. CreateScale rejects
 * out-of-range numbers by returning null, while the two name lookups clamp instead.
 */
#include "app/scale/KeyboardScaleType.h"

#include <algorithm>

#include "app/scale/BaseScales.h"
#include "app/scale/ChordScale.h"
#include "app/scale/DiatonicScale.h"
#include "app/scale/RagaScale.h"

namespace tavo::vmxapp::scale {

namespace {

// Sharps only; index 0 is C.
constexpr const char* kKeyNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

constexpr const char* kScaleTypeNames[kKeyboardScaleTypeCount] = {
    "Chromatic",   "Ionian",      "Dorian",      "Phrygian",    "Lydian",      "Mixolydian", "Aeolian",
    "Locrian",     "minor Harmo", "minor Melod", "Major Blues", "minor Blues", "Diminish",   "Com.Dim",
    "Major Penta", "minor Penta", "Raga 1",      "Raga 2",      "Raga 3",      "Arabic",     "Spanish",
    "Gypsy",       "Egyptian",    "Hawaiian",    "Bali Pelog",  "Japanese",    "Ryukyu",     "Chinese",
    "Bass Line",   "Wholetone",   "minor 3rd",   "Major 3rd",   "4th",         "5th",        "Octave",
};

// One instantiation per concrete scale, so each one fits the plain function-pointer type Maker.
template <class Scale>
std::unique_ptr<ScaleConcept> Make() {
    return std::make_unique<Scale>();
}

using Maker = std::unique_ptr<ScaleConcept> (*)();

// Sized by kKeyboardScaleTypeCount; an entry left out would be value-initialized to a null
// pointer, which CreateScale would then call.
constexpr Maker kMakers[kKeyboardScaleTypeCount] = {
    Make<ChromaticScale>,       Make<IonianScale>,
    Make<DorianScale>,          Make<PhrygianScale>,
    Make<LydianScale>,          Make<MixolydianScale>,
    Make<AeolianScale>,         Make<LocrianScale>,
    Make<HarmonicMinorScale>,   Make<MelodicMinorScale>,
    Make<MajorBluesScale>,      Make<MinorBluesScale>,
    Make<DiminishScale>,        Make<CombinationDiminishScale>,
    Make<MajorPentatonicScale>, Make<MinorPentatonicScale>,
    Make<RagaBhairavScale>,     Make<RagaGamanasramaScale>,
    Make<RagaTodiScale>,        Make<ArabicScale>,
    Make<SpanishScale>,         Make<GypsyScale>,
    Make<EgyptianScale>,        Make<HawaiianScale>,
    Make<BaliIslandPelogScale>, Make<JapaneseScale>,
    Make<RyukyuScale>,          Make<ChineseScale>,
    Make<BassLineScale>,        Make<WholeToneScale>,
    Make<Minor3rdScale>,        Make<Major3rdScale>,
    Make<Interval4thScale>,     Make<Interval5thScale>,
    Make<OctaveScale>,
};

}  // namespace

// Each call returns a fresh object owned by the caller; e.g. 29 builds WholeToneScale, while 35 or
// -1 return null.
std::unique_ptr<ScaleConcept> CreateScale(int type) {
    if (type < 0 || type >= kKeyboardScaleTypeCount) return nullptr;
    return kMakers[type]();
}

// Clamps rather than wraps: 12 gives "B" and -1 gives "C".
const char* GetKeyName(int index) { return kKeyNames[std::clamp(index, 0, 11)]; }

// An out-of-range type therefore shows as "Chromatic" or "Octave".
const char* GetScaleTypeName(int type) {
    return kScaleTypeNames[std::clamp(type, 0, kKeyboardScaleTypeCount - 1)];
}

}  // namespace tavo::vmxapp::scale
