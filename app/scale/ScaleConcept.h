#pragma once

#include <cstdint>

#include "app/scale/Chord.h"

namespace tavo::vmxapp::scale {

// A play scale: the degrees of one octave, their chords and the order in which degrees are kept when fewer
// steps than degrees are played. Stateless; every answer comes from constant tables. Degrees are 0-based and
// must lie below GetDegreeCount(); voices lie in 1..4.
class ScaleConcept {
  public:
    virtual ~ScaleConcept() = default;

    // Number of degrees in one octave.
    virtual int GetDegreeCount() const = 0;
    // Number of entries of Chord::Notes: 4 for every scale.
    virtual int GetChordSize() const { return 4; }
    // Semitone of the degree above the key (0..11).
    virtual int GetDegreeNote(int degree) const = 0;
    // The degree's four-note chord; Key is the chord's root semitone.
    virtual Chord GetDegreeChord(int degree) const = 0;
    // The degree's chord with 1..4 voices, inverted `variation` times (positive upwards, negative downwards).
    virtual Chord GetVoicedChord(int degree, int variation, int voices) const = 0;
    // Four flags, one per entry of Chord::Notes: 1 = the note keeps its pitch when octave or step changes.
    virtual const uint8_t* GetFixedNoteFlags() const;
    // Degrees in the order in which the keyboard keeps them (GetDegreeCount() entries).
    virtual const int* GetKeyboardDegreeOrder() const = 0;
    // Degrees in the order in which the chord pad keeps them (GetDegreeCount() entries).
    virtual const int* GetChordDegreeOrder() const = 0;
};

}  // namespace tavo::vmxapp::scale
