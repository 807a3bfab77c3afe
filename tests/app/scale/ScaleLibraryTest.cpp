/*
 * Checks the scale library against tables written out in the test itself: CreateScale, the name
 * lookups, each scale's degree semitones, keyboard and chord degree orders, fixed-note flags,
 * spread degree chords and voiced chords. kScales holds one row per scale type as
 * whitespace-separated text, which Ints and Words parse. kSpread and kClose give each chord
 * quality as offsets from the root, in the spread and the close form. Raga rows skip the quality
 * checks and are tested through RagaDroneVoicings instead. Worked examples pin concrete voicings,
 * including inversions and the one-voice case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/scale/ChordShapes.h"
#include "app/scale/KeyboardScaleType.h"
#include "app/scale/RagaScale.h"

namespace tavo::vmxapp::scale {
namespace {

// Reads whitespace-separated integers until the first token that is not a number; an empty string
// gives an empty vector.
std::vector<int> Ints(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> out;
    for (int v; in >> v;) out.push_back(v);
    return out;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::vector<int> Notes(const Chord& c) { return std::vector<int>(c.Notes, c.Notes + c.Count); }

std::vector<int> Take(const int* p, int n) { return std::vector<int>(p, p + n); }

// Every text field is parsed with Ints or Words. An empty chordOrder or roots string selects the
// fallback named on that field.
struct ScaleRow {
    int type;
    const char* name;
    int degrees;
    const char* semitones;
    const char* keyboardOrder;
    const char* chordOrder;  // empty: the same as the keyboard order
    const char* qualities;   // spread chord of each degree by name; "raga" for the drone family
    const char* roots;       // chord roots where they are not the semitones
};

// clang-format off
// Written out independently of the library's own tables.
const ScaleRow kScales[] = {
    {0, "Chromatic", 12, "0 1 2 3 4 5 6 7 8 9 10 11", "0 7 2 9 4 11 6 1 8 3 10 5", "",
     "maj7 maj7 maj7 maj7 maj7 maj7 maj7 maj7 maj7 maj7 maj7 maj7", ""},
    {1, "Ionian", 7, "0 2 4 5 7 9 11", "0 4 5 2 1 6 3", "0 3 4 5 2 1 6", "maj7 m7 m7 maj7 7 m7 m7b5", ""},
    {2, "Dorian", 7, "0 2 3 5 7 9 10", "0 4 6 2 3 1 5", "0 3 4 6 2 1 5", "m7 m7 maj7 7 m7 m7b5 maj7", ""},
    {3, "Phrygian", 7, "0 1 3 5 7 8 10", "0 4 6 2 3 1 5", "0 3 6 2 1 5 4", "m7 maj7 7 m7 m7b5 maj7 m7", ""},
    {4, "Lydian", 7, "0 2 4 6 7 9 11", "0 4 5 2 1 6 3", "0 4 5 2 1 6 3", "maj7 7 m7 m7b5 maj7 m7 m7", ""},
    {5, "Mixolydian", 7, "0 2 4 5 7 9 10", "0 4 6 2 1 5 3", "0 3 4 6 1 5 2", "7 m7 m7b5 maj7 m7 m7 maj7", ""},
    {6, "Aeolian", 7, "0 2 3 5 7 8 10", "0 4 6 2 3 1 5", "0 3 4 6 2 5 1", "m7 m7b5 maj7 m7 m7 maj7 7", ""},
    {7, "Locrian", 7, "0 1 3 5 6 8 10", "0 2 4 6 3 1 5", "0 3 2 4 6 1 5", "m7b5 maj7 m7 m7 maj7 7 m7", ""},
    {8, "minor Harmo", 7, "0 2 3 5 7 8 11", "0 4 5 2 3 1 6", "0 3 4 5 2 1 6", "m7 m7b5 maj7 m7 7 maj7 dim7", ""},
    {9, "minor Melod", 7, "0 2 3 5 7 9 11", "0 4 5 2 3 1 6", "0 3 4 5 2 1 6", "m7 m7 maj7 7 7 m7b5 m7b5", ""},
    {10, "Major Blues", 6, "0 2 3 4 7 9", "0 4 5 3 1 2", "0 2 4 5 1 3", "7 m7 7 dim7 7 7", "0 2 5 6 7 9"},
    {11, "minor Blues", 6, "0 3 5 6 7 10", "0 4 5 1 2 3", "0 3 4 5 1 2", "m7 m7b5 7 m7 7 7", "0 2 3 5 7 8"},
    {12, "Diminish", 8, "0 2 3 5 6 8 9 11", "0 2 4 6 1 3 5 7", "", "dim7 dim7 dim7 dim7 dim7 dim7 dim7 dim7", ""},
    {13, "Com.Dim", 8, "0 1 3 4 6 7 9 10", "0 2 4 6 1 3 5 7", "", "dim7 dim7 dim7 dim7 dim7 dim7 dim7 dim7", ""},
    {14, "Major Penta", 5, "0 2 4 7 9", "0 3 4 2 1", "", "maj7 m7 m7 7 m7", ""},
    {15, "minor Penta", 5, "0 3 5 7 10", "0 3 4 1 2", "", "m7 maj7 m7 m7 7", ""},
    {16, "Raga 1", 7, "0 1 4 5 7 8 11", "0 4 5 2 1 6 3", "", "raga", ""},
    {17, "Raga 2", 7, "0 1 4 6 7 9 11", "0 4 5 2 1 6 3", "", "raga", ""},
    {18, "Raga 3", 7, "0 1 3 6 7 8 11", "0 4 5 2 1 6 3", "", "raga", ""},
    {19, "Arabic", 7, "0 2 4 5 6 8 10", "0 4 6 2 1 5 3", "", "raga", ""},
    {20, "Spanish", 8, "0 1 3 4 5 7 8 10", "0 5 7 2 4 1 6 3", "0 4 5 7 2 1 6 3", "7 maj7 7 dim7 m7 m7b5 maj7 m7",
     ""},
    {21, "Gypsy", 7, "0 2 3 6 7 8 11", "0 4 5 2 1 6 3", "0 3 4 5 1 2 6", "m7 m7b5 maj7 m7 7 7 dim7",
     "0 2 3 5 7 8 11"},
    {22, "Egyptian", 5, "0 2 5 7 10", "0 3 4 2 1", "0 2 3 4 1", "m7 m7 7 m7 maj7", ""},
    {23, "Hawaiian", 5, "0 2 3 7 9", "0 3 4 2 1", "", "m7 m7 maj7 m7 m7b5", ""},
    {24, "Bali Pelog", 5, "0 1 3 7 8", "0 3 4 2 1", "", "m7 maj7 7 m7b5 maj7", ""},
    {25, "Japanese", 5, "0 1 5 7 8", "0 3 4 2 1", "", "m7 maj7 m7 m7b5 maj7", ""},
    {26, "Ryukyu", 5, "0 4 5 7 11", "0 3 4 1 2", "0 2 3 4 1", "maj7 m7 maj7 7 m7", "0 4 5 7 9"},
    {27, "Chinese", 5, "0 4 6 7 11", "0 3 4 1 2", "", "maj7 m7 m7b5 maj7 m7", ""},
    {28, "Bass Line", 3, "0 7 10", "0 1 2", "", "m7 7 m7", "0 5 7"},
    {29, "Wholetone", 6, "0 2 4 6 8 10", "0 2 4 5 1 3", "", "aug aug aug aug aug aug", ""},
    {30, "minor 3rd", 4, "0 3 6 9", "0 1 2 3", "", "dim7 dim7 dim7 dim7", ""},
    {31, "Major 3rd", 3, "0 4 8", "0 1 2", "", "aug aug aug", ""},
    {32, "4th", 3, "0 5 10", "0 1 2", "", "4th 4th 4th", ""},
    {33, "5th", 2, "0 7", "0 1", "", "5th 5th", ""},
    {34, "Octave", 1, "0", "0", "", "oct", ""},
};
// clang-format on

const std::map<std::string, std::vector<int>> kSpread = {
    {"maj7", {0, 16, 7, 23}}, {"7", {0, 16, 7, 22}},    {"m7", {0, 15, 7, 22}},
    {"m7b5", {0, 15, 6, 22}}, {"dim7", {0, 15, 6, 21}}, {"aug", {0, 16, 20, 12}},
    {"4th", {0, 17, 19, 12}}, {"5th", {0, 7, 14, 21}},  {"oct", {0, 12, 24, 36}},
};
// These are root-position stacked forms. aug, 4th, 5th and oct have no entry here, so their
// degrees skip the voiced-chord check. In kSpread the third, and the seventh of the seventh
// chords, sits an octave up: maj7 is {0, 16, 7, 23} there rather than {0, 4, 7, 11}.
const std::map<std::string, std::vector<int>> kClose = {
    {"maj7", {0, 4, 7, 11}}, {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
    {"m7b5", {0, 3, 6, 10}}, {"dim7", {0, 3, 6, 9}},
};

// The vector is taken by value, so sorting leaves the caller's copy alone. {0, 4, 5, 2, 1, 6, 3}
// sorts to 0..6 and passes, while a repeated or out-of-range degree fails.
bool IsPermutation(std::vector<int> order, int n) {
    std::sort(order.begin(), order.end());
    std::vector<int> ids(n);
    std::iota(ids.begin(), ids.end(), 0);
    return order == ids;
}

TEST(ScaleLibrary, EveryScaleMatchesItsTables) {
    // Matching the table size to the scale count makes any scale without a row fail here.
    ASSERT_EQ(std::size(kScales), static_cast<size_t>(kKeyboardScaleTypeCount));
    for (const ScaleRow& row : kScales) {
        SCOPED_TRACE(row.name);
        const auto scale = CreateScale(row.type);
        ASSERT_NE(scale, nullptr);
        EXPECT_STREQ(GetScaleTypeName(row.type), row.name);
        const int n = scale->GetDegreeCount();
        ASSERT_EQ(n, row.degrees);
        EXPECT_EQ(scale->GetChordSize(), 4);

        std::vector<int> semitones;
        for (int d = 0; d < n; ++d) semitones.push_back(scale->GetDegreeNote(d));
        EXPECT_EQ(semitones, Ints(row.semitones));
        EXPECT_TRUE(std::is_sorted(semitones.begin(), semitones.end()));
        EXPECT_LT(semitones.back(), 12);

        const auto keyboard = Take(scale->GetKeyboardDegreeOrder(), n);
        const auto chords = Take(scale->GetChordDegreeOrder(), n);
        EXPECT_EQ(keyboard, Ints(row.keyboardOrder));
        // An empty chordOrder has '\0' as its first character, so the keyboard order is expected
        // instead.
        EXPECT_EQ(chords, Ints(*row.chordOrder ? row.chordOrder : row.keyboardOrder));
        EXPECT_TRUE(IsPermutation(keyboard, n));
        EXPECT_TRUE(IsPermutation(chords, n));
        EXPECT_EQ(keyboard[0], 0);
        EXPECT_EQ(chords[0], 0);

        const bool raga = std::string(row.qualities) == "raga";
        const std::vector<int> flags(scale->GetFixedNoteFlags(), scale->GetFixedNoteFlags() + 4);
        // Only four flags are read. Raga scales flag the three drone voices as fixed, and all
        // other scales flag none.
        EXPECT_EQ(flags, raga ? std::vector<int>({0, 1, 1, 1}) : std::vector<int>({0, 0, 0, 0}));
        if (raga) continue;

        const auto qualities = Words(row.qualities);
        // Roots default to the semitones. Major Blues, for example, builds degree 2 (semitone 3)
        // on root 5.
        const auto roots = *row.roots ? Ints(row.roots) : semitones;
        ASSERT_EQ(static_cast<int>(qualities.size()), n);
        for (int d = 0; d < n; ++d) {
            SCOPED_TRACE(d);
            const Chord chord = scale->GetDegreeChord(d);
            EXPECT_EQ(chord.Count, 4);
            EXPECT_EQ(chord.Key, roots[d]);
            std::vector<int> shape;
            // The shape subtracts the chord's Key: a chord on root 5 with notes {5, 21, 12, 27}
            // gives the 7 shape {0, 16, 7, 22}.
            for (int i = 0; i < 4; ++i) shape.push_back(chord.Notes[i] - chord.Key);
            EXPECT_EQ(shape, kSpread.at(qualities[d]));
            // Four voices in root position are the close form of the same quality: for the church modes and
            // the minor-third scale this also checks the qualities against the stacked thirds of the scale.
            const auto close = kClose.find(qualities[d]);
            if (close == kClose.end()) continue;
            // Variation 0 with four voices is root position, which is compared against the close
            // form.
            const Chord voiced = scale->GetVoicedChord(d, 0, 4);
            std::vector<int> voicedShape;
            for (int note : Notes(voiced)) voicedShape.push_back(note - voiced.Key);
            EXPECT_EQ(voicedShape, close->second);
        }
    }
}

// Adding the voice count to the variation must give the same chord one octave higher. For example,
// Chromatic degree 0 with three voices is {-5, 0, 4} at variation -1, so it must be {7, 12, 16} at
// variation 2.
TEST(ScaleLibrary, VoicedChordsInvertByOctaves) {
    for (int type = 0; type < kKeyboardScaleTypeCount; ++type) {
        SCOPED_TRACE(GetScaleTypeName(type));
        const auto scale = CreateScale(type);
        // Raga scales are recognised by their second fixed-note flag.
        const bool raga = scale->GetFixedNoteFlags()[1] != 0;
        for (int d = 0; d < scale->GetDegreeCount(); ++d) {
            for (int voices = 1; voices <= 4; ++voices) {
                if (raga && voices > 1) continue;  // the drone row carries the variation
                // Variations run from -voices to voices - 1, so their partners cover 0 to 2 ×
                // voices - 1 and every pair is one octave apart.
                for (int variation = -voices; variation < voices; ++variation) {
                    const Chord lower = scale->GetVoicedChord(d, variation, voices);
                    const Chord upper = scale->GetVoicedChord(d, variation + voices, voices);
                    ASSERT_EQ(lower.Count, voices);
                    auto raised = Notes(lower);
                    for (int& note : raised) note += 12;
                    EXPECT_EQ(Notes(upper), raised)
                        << "degree " << d << " voices " << voices << " var " << variation;
                    // A template within one octave stays in ascending order under inversion.
                    const Chord root = scale->GetVoicedChord(d, 0, voices);
                    // Ascending order is checked only when the root-position notes span less than
                    // 12 semitones.
                    if (root.Notes[voices - 1] - root.Notes[0] < 12) {
                        EXPECT_TRUE(std::is_sorted(lower.Notes, lower.Notes + voices));
                    }
                }
            }
        }
    }
}

struct VoicedCase {
    int type, degree, variation, voices;
    std::vector<int> notes;
};

TEST(ScaleLibrary, WorkedExamples) {
    const auto ionian = CreateScale(KeyboardScaleTypeIonian);
    // The Ionian dominant is root 7 plus the spread {0, 16, 7, 22}.
    const Chord dominant = ionian->GetDegreeChord(4);
    EXPECT_EQ(Notes(dominant), std::vector<int>({7, 23, 14, 29}));
    EXPECT_EQ(dominant.Key, 7);

    const auto blues = CreateScale(KeyboardScaleTypeMajorBlues);
    const Chord bluesChord = blues->GetDegreeChord(2);
    EXPECT_EQ(Notes(bluesChord), std::vector<int>({5, 21, 12, 27}));
    EXPECT_EQ(bluesChord.Key, 5);

    const auto raga = CreateScale(KeyboardScaleTypeRagaBhairav);
    const Chord ragaChord = raga->GetDegreeChord(1);
    // The degree note 1 comes first, followed by the drone row {36, 43, 52}, which does not move
    // with the degree.
    EXPECT_EQ(Notes(ragaChord), std::vector<int>({1, 36, 43, 52}));
    EXPECT_EQ(ragaChord.Key, 1);

    // Chromatic degree 5 at variation -4 with four voices is the close maj7 {5, 9, 12, 16} one
    // octave down. Diminish degree 1 with two voices is {2, 5}, and variation 1 moves the 2 up to
    // 14, after the 5. Raga degree 3 with one voice and variation 2 is semitone 5 two octaves up:
    // 29.
    const VoicedCase cases[] = {
        {KeyboardScaleTypeMajorBlues, 2, 0, 1, {3}},  // one voice: the semitone, not the chord root
        {KeyboardScaleTypeMajorBlues, 2, 0, 3, {5, 9, 12}},
        {KeyboardScaleTypeRagaBhairav, 1, -2, 3, {1, 28, 36}},
        {KeyboardScaleTypeRagaBhairav, 1, 4, 4, {1, 52, 60, 67}},
        {KeyboardScaleTypeRagaBhairav, 1, -4, 2, {1, 19}},
        {KeyboardScaleTypeRagaBhairav, 3, 2, 1, {29}},
        {KeyboardScaleTypeInterval5th, 1, 0, 4, {7, 12, 19, 24}},
        {KeyboardScaleTypeInterval5th, 0, 0, 4, {0, 7, 12, 19}},
        {KeyboardScaleTypeOctave, 0, 0, 4, {0, 12, 24, 36}},
        {KeyboardScaleTypeChromatic, 0, 1, 3, {4, 7, 12}},
        {KeyboardScaleTypeChromatic, 0, -1, 3, {-5, 0, 4}},
        {KeyboardScaleTypeChromatic, 5, -4, 4, {-7, -3, 0, 4}},
        {KeyboardScaleTypeIonian, 6, 0, 4, {11, 14, 17, 21}},  // stacked thirds wrap into the next octave
        {KeyboardScaleTypeDiminish, 1, 1, 2, {5, 14}},
    };
    for (const VoicedCase& c : cases) {
        SCOPED_TRACE(std::string(GetScaleTypeName(c.type)) + " degree " + std::to_string(c.degree));
        const Chord chord = CreateScale(c.type)->GetVoicedChord(c.degree, c.variation, c.voices);
        EXPECT_EQ(chord.Count, c.voices);
        EXPECT_EQ(Notes(chord), c.notes);
    }
    // Although one voice gives the semitone 3, the chord Key stays at the root 5.
    EXPECT_EQ(CreateScale(KeyboardScaleTypeMajorBlues)->GetVoicedChord(2, 0, 3).Key, 5);
}

TEST(ScaleLibrary, RagaDroneRowsClimbTheTriad) {
    // Row 4 holds 36, 43 and 52, pitch classes 0, 7 and 4.
    EXPECT_EQ(std::vector<int>(RagaDroneVoicings[4], RagaDroneVoicings[4] + 3),
              std::vector<int>({36, 43, 52}));
    for (int row = 1; row < kRagaDroneRowCount; ++row) {
        // Each row is the previous one with every note moved up to the next tone of the C-major triad.
        for (int i = 0; i < 3; ++i) {
            const int prev = RagaDroneVoicings[row - 1][i];
            // Rises one semitone at a time until it reaches pitch class 0, 4 or 7. Starting from
            // row 4, this gives row 5 = {40, 48, 55}.
            int next = prev + 1;
            while (next % 12 != 0 && next % 12 != 4 && next % 12 != 7) ++next;
            EXPECT_EQ(RagaDroneVoicings[row][i], next) << "row " << row << " note " << i;
        }
    }
}

// Name lookups clamp an out-of-range index to the first or last entry, while CreateScale returns
// nullptr outside 0..34.
TEST(ScaleLibrary, NameLookupsClampTheirIndex) {
    EXPECT_STREQ(GetKeyName(-3), "C");
    EXPECT_STREQ(GetKeyName(0), "C");
    EXPECT_STREQ(GetKeyName(6), "F#");
    EXPECT_STREQ(GetKeyName(11), "B");
    EXPECT_STREQ(GetKeyName(40), "B");
    EXPECT_STREQ(GetScaleTypeName(-1), "Chromatic");
    EXPECT_STREQ(GetScaleTypeName(99), "Octave");
    EXPECT_EQ(CreateScale(-1), nullptr);
    EXPECT_EQ(CreateScale(35), nullptr);
}

}  // namespace
}  // namespace tavo::vmxapp::scale
