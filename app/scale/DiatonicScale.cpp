/*
 * Builds the degree and voiced chords of the church-mode and interval scales, and defines their
 * constant tables. A degree chord is the table's spread shape raised by the degree's semitone. A
 * voiced chord stacks the degrees picked by the step table, lifting a note an octave each time the
 * stack wraps past the last degree, and then inverts the stack. DiatonicScaleOf answers every
 * virtual query by indexing these tables.
 */
#include "app/scale/DiatonicScale.h"

namespace tavo::vmxapp::scale {

// Example: Dorian degree 1 (semitone 2, spread Min7) gives {2,17,9,24} with Key 2.
Chord DiatonicScale::GetDegreeChord(int degree) const {
    return RaiseChord(GetDegreeChordShape(degree), GetDegreeNote(degree));
}

// Example: Ionian degree 5 with steps {0,2,4,6} gives s = 5, 7, 9, 11, so the notes are 9, 0+12,
// 4+12, 7+12 = {9,12,16,19} before inversion, with Key 9.
Chord DiatonicScale::GetVoicedChord(int degree, int variation, int voices) const {
    const int n = GetDegreeCount();
    const int* intervals = GetIntervals();
    const int* steps = GetChordDegreeSteps();
    int templ[4] = {0, 0, 0, 0};
    for (int i = 0; i < voices; ++i) {
        // s % n picks the degree within the octave and s / n counts the octaves it wrapped; both
        // stay non-negative for valid degrees.
        const int s = degree + steps[i];
        templ[i] = intervals[s % n] + 12 * (s / n);
    }
    // Key is set afterwards because InvertChord leaves it 0.
    Chord chord = InvertChord(templ, voices, variation);
    chord.Key = GetDegreeNote(degree);
    return chord;
}

namespace {

// One-letter aliases of the spread shapes keep each table entry below on one or two lines.
constexpr ChordShape M = kSpreadMaj7;
constexpr ChordShape D = kSpreadDom7;
constexpr ChordShape m = kSpreadMin7;
constexpr ChordShape h = kSpreadMin7b5;  // half-diminished
constexpr ChordShape o = kSpreadDim7;
// Fixed shapes of the interval scales, in the order root first.
constexpr ChordShape kTenthAugTwelfth = {0, 16, 20, 12};
constexpr ChordShape kEleventhTwelfth = {0, 17, 19, 12};
// Used by the fifth scale, one shape per degree.
constexpr ChordShape kStackedFifths = {0, 7, 14, 21};
constexpr ChordShape kStackedOctaves = {0, 12, 24, 36};

}  // namespace

// clang-format off
// degree count, semitones, keyboard order, chord order, spread shape of each degree, stacked degree steps
// (stacked thirds of the scale for the modes and the whole-tone scale, neighbouring degrees for the others).
const DiatonicScaleTables kIonianTables = {7, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 2, 1, 6, 3},
                                           {0, 3, 4, 5, 2, 1, 6}, {M, m, m, M, D, m, h}, {0, 2, 4, 6}};
const DiatonicScaleTables kDorianTables = {7, {0, 2, 3, 5, 7, 9, 10}, {0, 4, 6, 2, 3, 1, 5},
                                           {0, 3, 4, 6, 2, 1, 5}, {m, m, M, D, m, h, M}, {0, 2, 4, 6}};
const DiatonicScaleTables kPhrygianTables = {7, {0, 1, 3, 5, 7, 8, 10}, {0, 4, 6, 2, 3, 1, 5},
                                             {0, 3, 6, 2, 1, 5, 4}, {m, M, D, m, h, M, m}, {0, 2, 4, 6}};
const DiatonicScaleTables kLydianTables = {7, {0, 2, 4, 6, 7, 9, 11}, {0, 4, 5, 2, 1, 6, 3},
                                           {0, 4, 5, 2, 1, 6, 3}, {M, D, m, h, M, m, m}, {0, 2, 4, 6}};
const DiatonicScaleTables kMixolydianTables = {7, {0, 2, 4, 5, 7, 9, 10}, {0, 4, 6, 2, 1, 5, 3},
                                               {0, 3, 4, 6, 1, 5, 2}, {D, m, h, M, m, m, M}, {0, 2, 4, 6}};
const DiatonicScaleTables kAeolianTables = {7, {0, 2, 3, 5, 7, 8, 10}, {0, 4, 6, 2, 3, 1, 5},
                                            {0, 3, 4, 6, 2, 5, 1}, {m, h, M, m, m, M, D}, {0, 2, 4, 6}};
const DiatonicScaleTables kLocrianTables = {7, {0, 1, 3, 5, 6, 8, 10}, {0, 2, 4, 6, 3, 1, 5},
                                            {0, 3, 2, 4, 6, 1, 5}, {h, M, m, m, M, D, m}, {0, 2, 4, 6}};
// The whole-tone scale keeps the modes' steps {0,2,4,6}, so its voiced chord on degree 0 is
// {0,4,8,12}: the fourth step wraps to degree 0 plus an octave.
const DiatonicScaleTables kWholeToneTables = {
    6, {0, 2, 4, 6, 8, 10}, {0, 2, 4, 5, 1, 3}, {0, 2, 4, 5, 1, 3},
    {kTenthAugTwelfth, kTenthAugTwelfth, kTenthAugTwelfth, kTenthAugTwelfth, kTenthAugTwelfth, kTenthAugTwelfth},
    {0, 2, 4, 6}};
// Interval scales step one degree at a time. Example: minor 3rd degree 2 gives s = 2..5, that is
// 6, 9, 0+12, 3+12 = {6,9,12,15}.
const DiatonicScaleTables kMinor3rdTables = {4, {0, 3, 6, 9}, {0, 1, 2, 3}, {0, 1, 2, 3}, {o, o, o, o},
                                             {0, 1, 2, 3}};
const DiatonicScaleTables kMajor3rdTables = {3, {0, 4, 8}, {0, 1, 2}, {0, 1, 2},
                                             {kTenthAugTwelfth, kTenthAugTwelfth, kTenthAugTwelfth}, {0, 1, 2, 3}};
const DiatonicScaleTables kInterval4thTables = {3, {0, 5, 10}, {0, 1, 2}, {0, 1, 2},
                                                {kEleventhTwelfth, kEleventhTwelfth, kEleventhTwelfth},
                                                {0, 1, 2, 3}};
const DiatonicScaleTables kInterval5thTables = {2, {0, 7}, {0, 1}, {0, 1}, {kStackedFifths, kStackedFifths},
                                                {0, 1, 2, 3}};
// With one degree every step wraps, so the voiced chord is {0,12,24,36} before inversion, the same
// as its spread shape.
const DiatonicScaleTables kOctaveTables = {1, {0}, {0}, {0}, {kStackedOctaves}, {0, 1, 2, 3}};
// clang-format on

}  // namespace tavo::vmxapp::scale
