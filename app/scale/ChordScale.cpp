/*
 * Builds chords for table-driven scales. GetDegreeChord raises a degree's spread shape to the
 * degree root. GetVoicedChord gives a single note or the close shape voiced on that root. The
 * constants below fill one ChordScaleTables per scale, and the one-letter quality aliases keep
 * each row short.
 */
#include "app/scale/ChordScale.h"

namespace tavo::vmxapp::scale {

Chord ChordScale::GetDegreeChord(int degree) const {
    // The spread shape is raised by the degree's root, the same root GetVoicedChord uses.
    return RaiseChord(GetSpreadChordShape(degree), GetDegreeRoot(degree));
}

Chord ChordScale::GetVoicedChord(int degree, int variation, int voices) const {
    const int root = GetDegreeRoot(degree);
    // One voice gives just the degree's own note moved by whole octaves, keyed on the root; for
    // example, note 7 with variation 1 gives 19. More voices voice the close shape.
    if (voices == 1) return SingleNoteChord(GetDegreeNote(degree) + 12 * variation, root);
    return VoicedShapeChord(GetCloseChordShape(degree).Notes, root, variation, voices);
}

namespace {

// Short aliases so the quality row of each table fits beside its other rows.
constexpr ChordQuality M = ChordQuality::Maj7;
constexpr ChordQuality D = ChordQuality::Dom7;
constexpr ChordQuality m = ChordQuality::Min7;
constexpr ChordQuality h = ChordQuality::Min7b5;  // half-diminished
constexpr ChordQuality o = ChordQuality::Dim7;

}  // namespace

// clang-format off
// degree count, semitones, keyboard order, chord order, chord quality of each degree, and where the chords
// stand on roots other than the semitones, the degree roots.
const ChordScaleTables kHarmonicMinorTables = {7, {0, 2, 3, 5, 7, 8, 11}, {0, 4, 5, 2, 3, 1, 6},
                                               {0, 3, 4, 5, 2, 1, 6}, {m, h, M, m, D, M, o}, false, {}};
// In every table, both order rows are permutations of the degrees starting at 0, and the quality
// row has one entry per degree, matching the degree count.
const ChordScaleTables kMelodicMinorTables = {7, {0, 2, 3, 5, 7, 9, 11}, {0, 4, 5, 2, 3, 1, 6},
                                              {0, 3, 4, 5, 2, 1, 6}, {m, m, M, D, D, h, h}, false, {}};
// Tables whose flag is true list a root for each degree that can differ from its semitone; for
// example, major blues degree 2 has semitone 3 but root 5. The others leave the root list empty.
const ChordScaleTables kMajorBluesTables = {6, {0, 2, 3, 4, 7, 9}, {0, 4, 5, 3, 1, 2}, {0, 2, 4, 5, 1, 3},
                                            {D, m, D, o, D, D}, true, {0, 2, 5, 6, 7, 9}};
const ChordScaleTables kMinorBluesTables = {6, {0, 3, 5, 6, 7, 10}, {0, 4, 5, 1, 2, 3}, {0, 3, 4, 5, 1, 2},
                                            {m, h, D, m, D, D}, true, {0, 2, 3, 5, 7, 8}};
const ChordScaleTables kMajorPentatonicTables = {5, {0, 2, 4, 7, 9}, {0, 3, 4, 2, 1}, {0, 3, 4, 2, 1},
                                                 {M, m, m, D, m}, false, {}};
const ChordScaleTables kMinorPentatonicTables = {5, {0, 3, 5, 7, 10}, {0, 3, 4, 1, 2}, {0, 3, 4, 1, 2},
                                                 {m, M, m, m, D}, false, {}};
const ChordScaleTables kSpanishTables = {8, {0, 1, 3, 4, 5, 7, 8, 10}, {0, 5, 7, 2, 4, 1, 6, 3},
                                         {0, 4, 5, 7, 2, 1, 6, 3}, {D, M, D, o, m, h, M, m}, false, {}};
const ChordScaleTables kGypsyTables = {7, {0, 2, 3, 6, 7, 8, 11}, {0, 4, 5, 2, 1, 6, 3}, {0, 3, 4, 5, 1, 2, 6},
                                       {m, h, M, m, D, D, o}, true, {0, 2, 3, 5, 7, 8, 11}};
const ChordScaleTables kEgyptianTables = {5, {0, 2, 5, 7, 10}, {0, 3, 4, 2, 1}, {0, 2, 3, 4, 1},
                                          {m, m, D, m, M}, false, {}};
const ChordScaleTables kHawaiianTables = {5, {0, 2, 3, 7, 9}, {0, 3, 4, 2, 1}, {0, 3, 4, 2, 1},
                                          {m, m, M, m, h}, false, {}};
const ChordScaleTables kBaliIslandPelogTables = {5, {0, 1, 3, 7, 8}, {0, 3, 4, 2, 1}, {0, 3, 4, 2, 1},
                                                 {m, M, D, h, M}, false, {}};
const ChordScaleTables kJapaneseTables = {5, {0, 1, 5, 7, 8}, {0, 3, 4, 2, 1}, {0, 3, 4, 2, 1},
                                          {m, M, m, h, M}, false, {}};
const ChordScaleTables kRyukyuTables = {5, {0, 4, 5, 7, 11}, {0, 3, 4, 1, 2}, {0, 2, 3, 4, 1},
                                        {M, m, M, D, m}, true, {0, 4, 5, 7, 9}};
const ChordScaleTables kChineseTables = {5, {0, 4, 6, 7, 11}, {0, 3, 4, 1, 2}, {0, 3, 4, 1, 2},
                                         {M, m, h, M, m}, false, {}};
const ChordScaleTables kBassLineTables = {3, {0, 7, 10}, {0, 1, 2}, {0, 1, 2}, {m, D, m}, true, {0, 5, 7}};
// clang-format on

}  // namespace tavo::vmxapp::scale
