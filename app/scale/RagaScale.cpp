/*
 * Builds raga chords from the degree's semitone and a shared drone row, and defines the four raga
 * tables. Its flags mark slots 1..3 as fixed, so the host adds only the key to the drone notes.
 */
#include "app/scale/RagaScale.h"

#include "app/scale/ChordShapes.h"

namespace tavo::vmxapp::scale {

namespace {
// Slot 0, the degree note, follows octave and step changes; the drone slots do not.
constexpr uint8_t kDroneFlags[4] = {0, 1, 1, 1};
constexpr int kCentreDroneRow = 4;
}  // namespace

Chord RagaScale::GetDegreeChord(int degree) const {
    const int semitone = GetDegreeNote(degree);
    const int16_t* drone = RagaDroneVoicings[kCentreDroneRow];
    return Chord{{static_cast<int16_t>(semitone), drone[0], drone[1], drone[2]}, 4, semitone};
}

Chord RagaScale::GetVoicedChord(int degree, int variation, int voices) const {
    const int semitone = GetDegreeNote(degree);
    // Key stays the plain semitone even when the note is shifted by octaves.
    if (voices == 1) return SingleNoteChord(semitone + 12 * variation, semitone);
    // Row = variation + 4, so variation must lie in -4..4; e.g. -1 selects row 3, {31,40,48}.
    const int16_t* drone = RagaDroneVoicings[variation + kCentreDroneRow];
    Chord chord{{static_cast<int16_t>(semitone), 0, 0, 0}, voices, semitone};
    for (int i = 1; i < voices; ++i) chord.Notes[i] = drone[i - 1];
    return chord;
}

const uint8_t* RagaScale::GetFixedNoteFlags() const { return kDroneFlags; }

const RagaScaleTables kRagaBhairavTables = {{0, 1, 4, 5, 7, 8, 11}, {0, 4, 5, 2, 1, 6, 3}};
const RagaScaleTables kRagaGamanasramaTables = {{0, 1, 4, 6, 7, 9, 11}, {0, 4, 5, 2, 1, 6, 3}};
const RagaScaleTables kRagaTodiTables = {{0, 1, 3, 6, 7, 8, 11}, {0, 4, 5, 2, 1, 6, 3}};
const RagaScaleTables kArabicTables = {{0, 2, 4, 5, 6, 8, 10}, {0, 4, 6, 2, 1, 5, 3}};

}  // namespace tavo::vmxapp::scale
