#pragma once

#include "app/scale/ScaleConcept.h"

namespace tavo::vmxapp::scale {

// Raga scales: a degree's chord is its note over a fixed drone of absolute MIDI notes (RagaDroneVoicings).
// Notes 1..3 keep their pitch when octave or step changes; the drone moves with the key only.
class RagaScale : public ScaleConcept {
  public:
    int GetDegreeNote(int degree) const override { return GetIntervals()[degree]; }
    // (semitone, 36, 43, 52), Key = the semitone.
    Chord GetDegreeChord(int degree) const override;
    // One voice: the semitone plus 12 x variation. More: the semitone over the first voices - 1 drone notes
    // of the row of the variation (-4..4); no inversion.
    Chord GetVoicedChord(int degree, int variation, int voices) const override;
    const uint8_t* GetFixedNoteFlags() const override;
    const int* GetKeyboardDegreeOrder() const override { return GetDegreeOrder(); }
    const int* GetChordDegreeOrder() const override { return GetDegreeOrder(); }

    virtual const int* GetIntervals() const = 0;
    // One order for both the keyboard and the chords.
    virtual const int* GetDegreeOrder() const = 0;
};

struct RagaScaleTables {
    int intervals[7];
    int degreeOrder[7];
};

template <const RagaScaleTables& T>
class RagaScaleOf : public RagaScale {
  public:
    int GetDegreeCount() const override { return 7; }
    const int* GetIntervals() const override { return T.intervals; }
    const int* GetDegreeOrder() const override { return T.degreeOrder; }
};

extern const RagaScaleTables kRagaBhairavTables;
extern const RagaScaleTables kRagaGamanasramaTables;
extern const RagaScaleTables kRagaTodiTables;
extern const RagaScaleTables kArabicTables;

class RagaBhairavScale final : public RagaScaleOf<kRagaBhairavTables> {};
class RagaGamanasramaScale final : public RagaScaleOf<kRagaGamanasramaTables> {};
class RagaTodiScale final : public RagaScaleOf<kRagaTodiTables> {};
class ArabicScale final : public RagaScaleOf<kArabicTables> {};

}  // namespace tavo::vmxapp::scale
