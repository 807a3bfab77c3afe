#pragma once

#include "app/scale/ScaleConcept.h"

namespace tavo::vmxapp::scale {

// All twelve semitones; maj7 on every degree. Kept in a cycle of fifths order.
class ChromaticScale final : public ScaleConcept {
  public:
    int GetDegreeCount() const override { return 12; }
    int GetDegreeNote(int degree) const override { return degree; }
    Chord GetDegreeChord(int degree) const override;
    Chord GetVoicedChord(int degree, int variation, int voices) const override;
    const int* GetKeyboardDegreeOrder() const override;
    const int* GetChordDegreeOrder() const override;
};

// Eight-note diminished scales with dim7 on every degree; the two share everything but their semitones.
class DiminishedScaleBase : public ScaleConcept {
  public:
    int GetDegreeCount() const override { return 8; }
    int GetDegreeNote(int degree) const override { return Semitones()[degree]; }
    Chord GetDegreeChord(int degree) const override;
    Chord GetVoicedChord(int degree, int variation, int voices) const override;
    const int* GetKeyboardDegreeOrder() const override;
    const int* GetChordDegreeOrder() const override;

  protected:
    virtual const int* Semitones() const = 0;
};

// Whole step first: 0 2 3 5 6 8 9 11.
class DiminishScale final : public DiminishedScaleBase {
  protected:
    const int* Semitones() const override;
};

// Half step first: 0 1 3 4 6 7 9 10.
class CombinationDiminishScale final : public DiminishedScaleBase {
  protected:
    const int* Semitones() const override;
};

}  // namespace tavo::vmxapp::scale
