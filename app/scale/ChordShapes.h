#pragma once

#include <array>
#include <cstdint>

#include "app/scale/Chord.h"

namespace tavo::vmxapp::scale {

// Four semitone offsets of a chord template.
using ChordShape = std::array<int16_t, 4>;

// The five seventh-chord qualities that the scales build on.
enum class ChordQuality : uint8_t { Maj7, Dom7, Min7, Min7b5, Dim7 };

// Spread form: root, third an octave up, fifth, seventh an octave up (degree chords).
inline constexpr ChordShape kSpreadMaj7 = {0, 16, 7, 23};
inline constexpr ChordShape kSpreadDom7 = {0, 16, 7, 22};
inline constexpr ChordShape kSpreadMin7 = {0, 15, 7, 22};
inline constexpr ChordShape kSpreadMin7b5 = {0, 15, 6, 22};
inline constexpr ChordShape kSpreadDim7 = {0, 15, 6, 21};

// Close form: root position, ascending (voiced chords).
inline constexpr ChordShape kCloseMaj7 = {0, 4, 7, 11};
inline constexpr ChordShape kCloseDom7 = {0, 4, 7, 10};
inline constexpr ChordShape kCloseMin7 = {0, 3, 7, 10};
inline constexpr ChordShape kCloseMin7b5 = {0, 3, 6, 10};
inline constexpr ChordShape kCloseDim7 = {0, 3, 6, 9};

const ChordShape& SpreadShape(ChordQuality quality);
const ChordShape& CloseShape(ChordQuality quality);

// A shape as a Chord record: Count 4, Key 0.
Chord ShapeChord(const ChordShape& shape);

// A chord of one note.
Chord SingleNoteChord(int note, int key);

// The chord with every one of its four notes raised by `root`; Key = root.
Chord RaiseChord(Chord chord, int root);

// Inverts a template of `voices` notes (1..4): note i = T[(variation + i) mod voices] + 12 x
// floor((variation + i) / voices). Variation 0 keeps the template; +1 moves the lowest note an octave up to
// the top; -1 moves the highest note an octave down to the bottom. Count = voices, Key 0.
Chord InvertChord(const int* templ, int voices, int variation);

// The first `voices` of the four notes of `shape` raised by `root`, inverted `variation` times; Key = root.
Chord VoicedShapeChord(const int16_t* shape, int root, int variation, int voices);

// Drone voicings of the raga scales: 9 rows of 3 absolute MIDI notes for the variations -4..4 (row =
// variation + 4). Row 4 is an open C-major triad; each row moves every note up to the next tone of the triad.
inline constexpr int kRagaDroneRowCount = 9;
extern const int16_t RagaDroneVoicings[kRagaDroneRowCount][3];

}  // namespace tavo::vmxapp::scale
