/*
 * Picks the spread or close four-note template for a seventh-chord quality and turns templates
 * into Chord records, either raised onto a root or inverted into a voiced chord of 1..4 notes.
 * VoicedShapeChord raises the shape onto the root, passes it through InvertChord, then sets the
 * root as Key. The functions keep no state, and the drone table is constant data read by the raga
 * scales.
 */
#include "app/scale/ChordShapes.h"

namespace tavo::vmxapp::scale {

namespace {

// Mathematical floor division and non-negative remainder for a positive divisor.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// RagaScale reads row variation + 4; its degree chords use row 4.
const int16_t RagaDroneVoicings[kRagaDroneRowCount][3] = {
    {19, 28, 36}, {24, 31, 40}, {28, 36, 43}, {31, 40, 48}, {36, 43, 52},
    {40, 48, 55}, {43, 52, 60}, {48, 55, 64}, {52, 60, 67},
};

// Dim7, and any value outside the enum, falls out of the switch to the diminished shape, so a
// reference is returned in every case.
const ChordShape& SpreadShape(ChordQuality quality) {
    switch (quality) {
        case ChordQuality::Maj7:
            return kSpreadMaj7;
        case ChordQuality::Dom7:
            return kSpreadDom7;
        case ChordQuality::Min7:
            return kSpreadMin7;
        case ChordQuality::Min7b5:
            return kSpreadMin7b5;
        case ChordQuality::Dim7:
            break;
    }
    return kSpreadDim7;
}

// Same mapping as SpreadShape, but to the root-position close forms.
const ChordShape& CloseShape(ChordQuality quality) {
    switch (quality) {
        case ChordQuality::Maj7:
            return kCloseMaj7;
        case ChordQuality::Dom7:
            return kCloseDom7;
        case ChordQuality::Min7:
            return kCloseMin7;
        case ChordQuality::Min7b5:
            return kCloseMin7b5;
        case ChordQuality::Dim7:
            break;
    }
    return kCloseDim7;
}

Chord ShapeChord(const ChordShape& shape) { return Chord{{shape[0], shape[1], shape[2], shape[3]}, 4, 0}; }

// The three unused slots are zero; Count 1 marks them as unused.
Chord SingleNoteChord(int note, int key) { return Chord{{static_cast<int16_t>(note), 0, 0, 0}, 1, key}; }

// Raises every slot of Notes regardless of Count, e.g. kSpreadMin7 {0,15,7,22} on root 2 gives
// {2,17,9,24}, Key 2.
Chord RaiseChord(Chord chord, int root) {
    for (int16_t& note : chord.Notes) note = static_cast<int16_t>(note + root);
    chord.Key = root;
    return chord;
}

// Example: template {0,4,7,11}, 4 voices, variation -1. At i=0, k=-1 gives octave -1 and index 3,
// so the note is 11-12=-1. Then i=1..3 give 0, 4, 7, so the result is {-1,0,4,7}. Slots from
// voices up to 3 stay 0.
Chord InvertChord(const int* templ, int voices, int variation) {
    Chord chord{{0, 0, 0, 0}, voices, 0};
    for (int i = 0; i < voices; ++i) {
        const int k = variation + i;
        // Floor division, not C++ truncation: for k=-1, truncation would give index -1, which lies
        // before the template.
        const int octave = FloorDiv(k, voices);
        const int index = k - octave * voices;
        chord.Notes[i] = static_cast<int16_t>(templ[index] + 12 * octave);
    }
    return chord;
}

// InvertChord reads only the first `voices` entries, so 3 voices of a close Dom7 drop the seventh
// before inverting.
Chord VoicedShapeChord(const int16_t* shape, int root, int variation, int voices) {
    int templ[4];
    for (int i = 0; i < 4; ++i) templ[i] = shape[i] + root;
    Chord chord = InvertChord(templ, voices, variation);
    chord.Key = root;
    return chord;
}

}  // namespace tavo::vmxapp::scale
