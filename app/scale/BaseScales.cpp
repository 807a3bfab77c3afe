/*
 * Answers for the chromatic and the two diminished scales. The chromatic scale uses each degree as
 * its own semitone, while the diminished base looks the semitone up in its subclass's Semitones
 * table and raises the dim7 shapes to it.
 */
#include "app/scale/BaseScales.h"

#include "app/scale/ChordShapes.h"

namespace tavo::vmxapp::scale {

namespace {

// Each entry is the previous one plus 7, modulo 12 (0, 7, 14 to 2, 9, ...), so all twelve degrees
// appear once.
constexpr int kChromaticOrder[12] = {0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5};
// Even degrees first, then odd ones.
constexpr int kDiminishOrder[8] = {0, 2, 4, 6, 1, 3, 5, 7};
constexpr int kDiminishSemitones[8] = {0, 2, 3, 5, 6, 8, 9, 11};
constexpr int kCombinationDiminishSemitones[8] = {0, 1, 3, 4, 6, 7, 9, 10};

}  // namespace

// The degree is the raise amount directly, since its note equals the degree.
Chord ChromaticScale::GetDegreeChord(int degree) const { return RaiseChord(ShapeChord(kSpreadMaj7), degree); }

Chord ChromaticScale::GetVoicedChord(int degree, int variation, int voices) const {
    return VoicedShapeChord(kCloseMaj7.data(), degree, variation, voices);
}

const int* ChromaticScale::GetKeyboardDegreeOrder() const { return kChromaticOrder; }
const int* ChromaticScale::GetChordDegreeOrder() const { return kChromaticOrder; }

Chord DiminishedScaleBase::GetDegreeChord(int degree) const {
    return RaiseChord(ShapeChord(kSpreadDim7), GetDegreeNote(degree));
}

Chord DiminishedScaleBase::GetVoicedChord(int degree, int variation, int voices) const {
    return VoicedShapeChord(kCloseDim7.data(), GetDegreeNote(degree), variation, voices);
}

const int* DiminishedScaleBase::GetKeyboardDegreeOrder() const { return kDiminishOrder; }
const int* DiminishedScaleBase::GetChordDegreeOrder() const { return kDiminishOrder; }

const int* DiminishScale::Semitones() const { return kDiminishSemitones; }
const int* CombinationDiminishScale::Semitones() const { return kCombinationDiminishSemitones; }

}  // namespace tavo::vmxapp::scale
