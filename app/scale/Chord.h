#pragma once

#include <cstdint>

namespace tavo::vmxapp::scale {

// A chord of up to four notes. Only the first Count entries of Notes are meaningful; the others are carried
// along and ignored. Notes are semitone offsets above the key, except notes that a scale marks fixed, which
// are absolute MIDI notes. Key is the chord's root: a semitone in a scale's answers, a MIDI note once the
// scale host has added key and octave.
struct Chord {
    int16_t Notes[4];
    int32_t Count;
    int32_t Key;
};

static_assert(sizeof(Chord) == 16, "Chord is a 16-byte record shared with the pads");

}  // namespace tavo::vmxapp::scale
