#pragma once

#include "app/scale/ChordShapes.h"
#include "app/scale/ScaleConcept.h"

namespace tavo::vmxapp::scale {

// Scales whose chords are stacked from their own degrees: the church modes and the interval scales.
class DiatonicScale : public ScaleConcept {
  public:
    int GetDegreeNote(int degree) const override { return GetIntervals()[degree]; }
    // Spread shape of the degree raised by its semitone.
    Chord GetDegreeChord(int degree) const override;
    // Stacks the degrees degree + GetChordDegreeSteps()[i], then inverts.
    Chord GetVoicedChord(int degree, int variation, int voices) const override;
    const int* GetKeyboardDegreeOrder() const override { return GetKeyboardOrderTable(); }
    const int* GetChordDegreeOrder() const override { return GetChordOrderTable(); }

    virtual const int* GetIntervals() const = 0;
    virtual const int* GetKeyboardOrderTable() const = 0;
    virtual const int* GetChordOrderTable() const = 0;
    // Spread chord shape of the degree (Count 4, Key 0).
    virtual Chord GetDegreeChordShape(int degree) const = 0;
    // Four degree steps stacked by the voiced chords.
    virtual const int* GetChordDegreeSteps() const = 0;
};

// The constant tables of one diatonic scale.
struct DiatonicScaleTables {
    int degreeCount;
    int intervals[12];
    int keyboardOrder[12];
    int chordOrder[12];
    ChordShape shapes[12];
    int chordDegreeSteps[4];
};

// A diatonic scale answering from the tables T.
template <const DiatonicScaleTables& T>
class DiatonicScaleOf : public DiatonicScale {
  public:
    int GetDegreeCount() const override { return T.degreeCount; }
    const int* GetIntervals() const override { return T.intervals; }
    const int* GetKeyboardOrderTable() const override { return T.keyboardOrder; }
    const int* GetChordOrderTable() const override { return T.chordOrder; }
    Chord GetDegreeChordShape(int degree) const override { return ShapeChord(T.shapes[degree]); }
    const int* GetChordDegreeSteps() const override { return T.chordDegreeSteps; }
};

extern const DiatonicScaleTables kIonianTables;
extern const DiatonicScaleTables kDorianTables;
extern const DiatonicScaleTables kPhrygianTables;
extern const DiatonicScaleTables kLydianTables;
extern const DiatonicScaleTables kMixolydianTables;
extern const DiatonicScaleTables kAeolianTables;
extern const DiatonicScaleTables kLocrianTables;
extern const DiatonicScaleTables kWholeToneTables;
extern const DiatonicScaleTables kMinor3rdTables;
extern const DiatonicScaleTables kMajor3rdTables;
extern const DiatonicScaleTables kInterval4thTables;
extern const DiatonicScaleTables kInterval5thTables;
extern const DiatonicScaleTables kOctaveTables;

class IonianScale final : public DiatonicScaleOf<kIonianTables> {};
class DorianScale final : public DiatonicScaleOf<kDorianTables> {};
class PhrygianScale final : public DiatonicScaleOf<kPhrygianTables> {};
class LydianScale final : public DiatonicScaleOf<kLydianTables> {};
class MixolydianScale final : public DiatonicScaleOf<kMixolydianTables> {};
class AeolianScale final : public DiatonicScaleOf<kAeolianTables> {};
class LocrianScale final : public DiatonicScaleOf<kLocrianTables> {};
class WholeToneScale final : public DiatonicScaleOf<kWholeToneTables> {};
class Minor3rdScale final : public DiatonicScaleOf<kMinor3rdTables> {};
class Major3rdScale final : public DiatonicScaleOf<kMajor3rdTables> {};
class Interval4thScale final : public DiatonicScaleOf<kInterval4thTables> {};
class Interval5thScale final : public DiatonicScaleOf<kInterval5thTables> {};
class OctaveScale final : public DiatonicScaleOf<kOctaveTables> {};

}  // namespace tavo::vmxapp::scale
