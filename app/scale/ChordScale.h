#pragma once

#include "app/scale/ChordShapes.h"
#include "app/scale/ScaleConcept.h"

namespace tavo::vmxapp::scale {

// Scales whose degree chords are seventh chords of a given quality on a root of their own (which may differ
// from the degree's semitone): minor, blues, pentatonic and the world scales.
class ChordScale : public ScaleConcept {
  public:
    int GetDegreeNote(int degree) const override { return GetIntervals()[degree]; }
    // Spread shape raised by the degree root; Key = the degree root.
    Chord GetDegreeChord(int degree) const override;
    // One voice: the degree's semitone plus 12 x variation. More: the close shape on the degree root,
    // inverted.
    Chord GetVoicedChord(int degree, int variation, int voices) const override;
    const int* GetKeyboardDegreeOrder() const override { return GetKeyboardOrderTable(); }
    const int* GetChordDegreeOrder() const override { return GetChordOrderTable(); }

    virtual const int* GetIntervals() const = 0;
    virtual const int* GetKeyboardOrderTable() const = 0;
    virtual const int* GetChordOrderTable() const = 0;
    // Semitone on which the degree's chord is built.
    virtual int GetDegreeRoot(int degree) const = 0;
    virtual Chord GetSpreadChordShape(int degree) const = 0;
    virtual Chord GetCloseChordShape(int degree) const = 0;
};

// The constant tables of one chord scale. A degree-root table of all zeros means: the roots are the
// semitones.
struct ChordScaleTables {
    int degreeCount;
    int intervals[12];
    int keyboardOrder[12];
    int chordOrder[12];
    ChordQuality qualities[12];
    bool hasRootTable;
    int degreeRoots[12];
};

template <const ChordScaleTables& T>
class ChordScaleOf : public ChordScale {
  public:
    int GetDegreeCount() const override { return T.degreeCount; }
    const int* GetIntervals() const override { return T.intervals; }
    const int* GetKeyboardOrderTable() const override { return T.keyboardOrder; }
    const int* GetChordOrderTable() const override { return T.chordOrder; }
    int GetDegreeRoot(int degree) const override {
        return T.hasRootTable ? T.degreeRoots[degree] : T.intervals[degree];
    }
    Chord GetSpreadChordShape(int degree) const override {
        return ShapeChord(SpreadShape(T.qualities[degree]));
    }
    Chord GetCloseChordShape(int degree) const override {
        return ShapeChord(CloseShape(T.qualities[degree]));
    }
};

extern const ChordScaleTables kHarmonicMinorTables;
extern const ChordScaleTables kMelodicMinorTables;
extern const ChordScaleTables kMajorBluesTables;
extern const ChordScaleTables kMinorBluesTables;
extern const ChordScaleTables kMajorPentatonicTables;
extern const ChordScaleTables kMinorPentatonicTables;
extern const ChordScaleTables kBaliIslandPelogTables;
extern const ChordScaleTables kChineseTables;
extern const ChordScaleTables kEgyptianTables;
extern const ChordScaleTables kGypsyTables;
extern const ChordScaleTables kHawaiianTables;
extern const ChordScaleTables kJapaneseTables;
extern const ChordScaleTables kRyukyuTables;
extern const ChordScaleTables kSpanishTables;
extern const ChordScaleTables kBassLineTables;

class HarmonicMinorScale final : public ChordScaleOf<kHarmonicMinorTables> {};
class MelodicMinorScale final : public ChordScaleOf<kMelodicMinorTables> {};
class MajorBluesScale final : public ChordScaleOf<kMajorBluesTables> {};
class MinorBluesScale final : public ChordScaleOf<kMinorBluesTables> {};
class MajorPentatonicScale final : public ChordScaleOf<kMajorPentatonicTables> {};
class MinorPentatonicScale final : public ChordScaleOf<kMinorPentatonicTables> {};
class BaliIslandPelogScale final : public ChordScaleOf<kBaliIslandPelogTables> {};
class ChineseScale final : public ChordScaleOf<kChineseTables> {};
class EgyptianScale final : public ChordScaleOf<kEgyptianTables> {};
class GypsyScale final : public ChordScaleOf<kGypsyTables> {};
class HawaiianScale final : public ChordScaleOf<kHawaiianTables> {};
class JapaneseScale final : public ChordScaleOf<kJapaneseTables> {};
class RyukyuScale final : public ChordScaleOf<kRyukyuTables> {};
class SpanishScale final : public ChordScaleOf<kSpanishTables> {};
class BassLineScale final : public ChordScaleOf<kBassLineTables> {};

}  // namespace tavo::vmxapp::scale
