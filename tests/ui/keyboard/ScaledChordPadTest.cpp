// The scaled chord pad inside the mini keyboard on the real engine: which chord sounds for which fingers,
// the bytes and host times that reach the time-stamped queue, and the chords the scales build across octaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/ui/keyboard/MiniKeyboardStage.h"

namespace vx {
namespace scaled_chord_pad_test {

using test::Bytes;
using test::MiniKeyboardStage;
using test::Queued;

// MIDI status bytes for note-on and note-off on channel 1.
constexpr int kOn = 0x90, kOff = 0x80;

// Chromatic in C: the chord on root r is r, r + 7, r + 16, r + 23 (maj7, spread).
std::vector<Bytes> chordOn(int root, std::vector<int> notes = {}) {
    // An empty list means chromatic in C, so root 60 gives 60, 67, 76 and 83.
    if (notes.empty()) notes = {root, root + 7, root + 16, root + 23};
    std::vector<Bytes> out;
    // Notes above 127 are dropped, as the pad drops them before sending.
    for (int n : notes)
        if (n <= 127) out.push_back({kOn, n, 100});
    return out;
}
std::vector<Bytes> chordOff(int root, std::vector<int> notes = {}) {
    // Uses the same notes and order as chordOn, with note-off status and velocity 0.
    std::vector<Bytes> out = chordOn(root, notes);
    for (Bytes& b : out) b = {kOff, b[1], 0};
    return out;
}
// Concatenates the parts in order, for steps that send a release and a strike together.
std::vector<Bytes> join(std::initializer_list<std::vector<Bytes>> parts) {
    std::vector<Bytes> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Step {
    double time;
    UITouchPhase phase;
    int64_t finger;
    int root;  // the pad touched; -1: above the strip
    // Where across the pad's width the touch lands: 0 is the left edge and 1 the right. 0.5 is the
    // middle.
    double along = 0.5;
};

struct ScriptCase {
    const char* name;
    std::vector<Step> script;
    // Per step, what it sends (all at the step's one host time).
    std::vector<std::vector<Bytes>> sent;
    int litRoot;  // the one lit pad at the end, -1: none
};

void playAndCheck(const ScriptCase& c) {
    SCOPED_TRACE(c.name);
    // A fresh stage per case, with chord mode on so the chord strip is shown.
    MiniKeyboardStage s;
    s.scale.SetChordMode(true);
    ASSERT_FALSE(s.chords()->isHidden());
    // Step times are offsets from this start.
    const double start = s.page.host.now();
    size_t expected = 0;
    for (size_t i = 0; i < c.script.size(); ++i) {
        const Step& step = c.script[i];
        // Steps with root -1 touch (600, 500), which hits no pad.
        const CGPoint at = step.root >= 0 ? s.keyPoint(step.root, s.chords(), step.along) : CGPoint{600, 500};
        // Moves the clock to the step's time before touching, so the touch is stamped at that
        // moment.
        s.page.host.advanceTo(start + step.time);
        const size_t before = s.queued().size();
        // t0 and t1 bracket the touch, so every message the step queues must carry a host time
        // inside that interval.
        const uint64_t t0 = hostTimeNow();
        s.touch(step.phase, step.finger, at);
        const uint64_t t1 = hostTimeNow();
        const std::vector<Queued> q = s.queued();
        SCOPED_TRACE(testing::Message() << "step " << i);
        // Asserted so that a wrong count stops the case before the loop indexes past the expected
        // list.
        ASSERT_EQ(q.size() - before, c.sent[i].size());
        for (size_t k = before; k < q.size(); ++k) {
            EXPECT_EQ(q[k].bytes, c.sent[i][k - before]);
            // Every message of a step shares the first one's stamp, so a release and the strike
            // that follows leave at one time.
            EXPECT_EQ(q[k].time, q[before].time) << "one time stamp per step";
            EXPECT_GE(q[k].time, t0);
            EXPECT_LE(q[k].time, t1);
        }
        expected += c.sent[i].size();
    }
    // The queue holds nothing beyond what the steps sent, so advancing the clock queued nothing.
    EXPECT_EQ(s.queued().size(), expected);
    for (auto& key : s.chords()->keyViews()) {
        if (key->isHidden()) continue;
        // Every visible pad is down exactly when its note is the expected lit root. With -1, no
        // pad may be down.
        EXPECT_EQ(key->keyDown(), key->noteNumber() == c.litRoot) << "pad " << key->noteNumber();
    }
}

TEST(ScaledChordPad, TheNewestFingerDecidesWhichChordSounds) {
    // In the shared-note case, chord 60 is 60, 67, 76, 83 and chord 67 is 67, 74, 83, 90. Notes 67
    // and 83 are in both, yet they are still sent off and on again. Lifting an older finger sends
    // nothing while a newer one leads, and only the last lift releases.
    const std::vector<ScriptCase> cases = {
        {"one finger: its chord, then silence",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseEnded, 1, 60}},
         {chordOn(60), chordOff(60)},
         -1},
        {"chords A, B, A: lifting the second finger gives the chord back to the first",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseBegan, 2, 64}, {0.2, UITouchPhaseEnded, 2, 64}},
         {chordOn(60), join({chordOff(60), chordOn(64)}), join({chordOff(64), chordOn(60)})},
         60},
        {"lifting the first finger instead changes nothing audible",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseBegan, 2, 64}, {0.2, UITouchPhaseEnded, 1, 60}},
         {chordOn(60), join({chordOff(60), chordOn(64)}), {}},
         64},
        {"a second finger on the sounding chord is ignored: the first lift silences, its moves do nothing",
         {{0, UITouchPhaseBegan, 1, 60, 0.3},
          {0.1, UITouchPhaseBegan, 2, 60, 0.7},
          {0.2, UITouchPhaseEnded, 1, 60, 0.3},
          {0.3, UITouchPhaseMoved, 2, 62}},
         {chordOn(60), {}, chordOff(60), {}},
         -1},
        {"the newest finger slides across three pads, off the strip and back on",
         {{0, UITouchPhaseBegan, 1, 60},
          {0.1, UITouchPhaseMoved, 1, 61},
          {0.2, UITouchPhaseMoved, 1, 62},
          {0.3, UITouchPhaseMoved, 1, -1},
          {0.4, UITouchPhaseMoved, 1, 63}},
         {chordOn(60), join({chordOff(60), chordOn(61)}), join({chordOff(61), chordOn(62)}), chordOff(62),
          chordOn(63)},
         63},
        {"a shared note is released and struck again at one time",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseMoved, 1, 67}},
         {chordOn(60), join({chordOff(60), chordOn(67)})},
         67},
        {"an older finger's moves are ignored",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseBegan, 2, 64}, {0.2, UITouchPhaseMoved, 1, 62}},
         {chordOn(60), join({chordOff(60), chordOn(64)}), {}},
         64},
        {"the last lift releases every sounding note and darkens every pad",
         {{0, UITouchPhaseBegan, 1, 60},
          {0.1, UITouchPhaseBegan, 2, 62},
          {0.2, UITouchPhaseEnded, 1, 60},
          {0.3, UITouchPhaseEnded, 2, 62}},
         {chordOn(60), join({chordOff(60), chordOn(62)}), {}, chordOff(62)},
         -1},
        {"a cancel counts as a lift",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseCancelled, 1, 60}},
         {chordOn(60), chordOff(60)},
         -1},
        {"a finger that lands off the pads is ignored for good",
         {{0, UITouchPhaseBegan, 1, -1}, {0.1, UITouchPhaseMoved, 1, 60}, {0.2, UITouchPhaseEnded, 1, 60}},
         {{}, {}, {}},
         -1},
    };
    // Each case runs on its own stage.
    for (const ScriptCase& c : cases) playAndCheck(c);
}

TEST(ScaledChordPad, NotesAboveTheTopOfMidiAreNeverSent) {
    MiniKeyboardStage s;
    s.scale.SetChordMode(true);
    // One octave of range at position 9 puts the top of the strip at root 127.
    s.scale.SetOctRange(1);
    s.scale.SetOctPosition(9);  // the window 108..120 (the strip ends at root 127)
    s.page.host.advance(1);
    const Chord top = s.chords()->chordTable().back();
    EXPECT_EQ(top.Key, 127);
    // The chord on 120 would be 120, 127, 136, 143. Only 120 and 127 are within MIDI, so only they
    // are struck and released.
    const CGPoint pad = s.keyPoint(120, s.chords());
    s.touch(UITouchPhaseBegan, 1, pad);
    s.touchLater(0.1, UITouchPhaseEnded, 1, pad);
    EXPECT_EQ(s.queuedBytes(), join({chordOn(120, {120, 127}), chordOff(120, {120, 127})}));
}

// The chord table of a scale: each pad's notes as the scale builds them, an octave apart a step count
// apart, with fixed drone notes staying where they are and repeated notes played once.
TEST(ScaledChordPad, ChordsAreVoicedAcrossOctavesAsTheScaleBuildsThem) {
    struct Case {
        const char* name;
        int type, key;
        int root;
        std::vector<int> notes;
    };
    const Case cases[] = {
        {"chromatic C maj7 on 60", 0, 0, 60, {60, 67, 76, 83}},
        {"C major: G7 spread across two octaves", 1, 0, 67, {67, 74, 83, 89}},
        {"C major: B m7b5", 1, 0, 71, {71, 77, 86, 93}},
        {"C major: the root chord an octave up", 1, 0, 12, {12, 19, 28, 35}},
        {"D major: A7", 1, 2, 57, {57, 64, 73, 79}},
        {"Raga 1: the drone stays, the degree rises", 16, 0, 48, {36, 43, 48, 52}},
        {"Raga 1: a degree on the drone's note plays it once", 16, 0, 36, {36, 43, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniKeyboardStage s;
        s.scale.SetScaleType(c.type);
        s.scale.SetKey(c.key);
        // root / 12 puts the root's octave in the strip's window: 67 gives 5, 12 gives 1 and 48
        // gives 4.
        s.scale.SetOctPosition(c.root / 12);
        s.scale.SetChordMode(true);
        // A second lets the fade started by the scale change finish before the table is read.
        s.page.host.advance(1);
        const auto& table = s.chords()->chordTable();
        // The table is ordered by root, and the search below takes the first chord on that root.
        EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                                   [](const Chord& a, const Chord& b) { return a.Key < b.Key; }));
        const auto found =
            std::find_if(table.begin(), table.end(), [&](const Chord& ch) { return ch.Key == c.root; });
        ASSERT_NE(found, table.end());
        // In the Raga cases the drone notes 36 and 43 stay put. Root 48 gives 36, 43, 48, 52, and
        // root 36, which is already the drone's note, sounds 36 once.
        EXPECT_EQ(std::vector<int>(found->Notes, found->Notes + found->Count), c.notes);
        const CGPoint pad = s.keyPoint(c.root, s.chords());
        s.touch(UITouchPhaseBegan, 1, pad);
        EXPECT_TRUE(MiniKeyboardStage::keyOf(s.chords(), c.root)->keyDown());
        s.touchLater(0.1, UITouchPhaseEnded, 1, pad);
        // A touch and a lift send exactly that chord's note-ons, then its note-offs.
        EXPECT_EQ(s.queuedBytes(), join({chordOn(c.root, c.notes), chordOff(c.root, c.notes)}));
    }
}

// A chord held while the scale changes keeps sounding as it was struck; the lift releases exactly its notes.
TEST(ScaledChordPad, AChordHeldThroughAScaleChangeIsReleasedAsStruck) {
    MiniKeyboardStage s;
    s.scale.SetChordMode(true);
    const CGPoint pad = s.keyPoint(60, s.chords());
    s.touch(UITouchPhaseBegan, 1, pad);
    // While the chord is held the scale changes to type 1, which the cases above voice as C major.
    // Note 60 is still a pad there, so it stays lit.
    s.scale.SetScaleType(1);
    s.page.host.advance(0.5);
    EXPECT_TRUE(MiniKeyboardStage::keyOf(s.chords(), 60)->keyDown()) << "its root is still on the strip";
    // After the key change there is no pad for 60, yet the lift below releases the four chromatic
    // notes struck first.
    s.scale.SetKey(2);
    s.page.host.advance(0.5);
    EXPECT_EQ(MiniKeyboardStage::keyOf(s.chords(), 60), nullptr);
    s.touchLater(0.1, UITouchPhaseEnded, 1, pad);
    EXPECT_EQ(s.queuedBytes(), join({chordOn(60), chordOff(60)}));
    // After the lift no chord is current, so its Key is -1.
    EXPECT_EQ(s.chords()->currentChord().Key, -1);
}

TEST(ScaledChordPad, WithoutAScaleThereAreNoPads) {
    R5ScaledChordPad pad(CGRectMake(0, 0, 300, 60));
    // With no scale, the table is empty and no point hits a pad.
    pad.setScale(nullptr);
    EXPECT_TRUE(pad.chordTable().empty());
    EXPECT_EQ(pad.hitKeyboardTest({150, 30}), nullptr);
    // Triggering a null chord leaves the pad's current chord as the empty one.
    pad.triggerOnChord(nullptr, 100, 1);  // nothing
    EXPECT_EQ(pad.currentChord().Key, kEmptyChord.Key);
}

}  // namespace scaled_chord_pad_test
}  // namespace vx
