// The scaled keyboard pad inside the mini keyboard on the real engine: touch scripts against the bytes and
// host times that reach the time-stamped queue, key lighting, the strip's window, its scroll and its fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "tests/support/MidiTap.h"
#include "tests/ui/keyboard/MiniKeyboardStage.h"
#include "ui/keyboard/KeyMarkView.h"

namespace vx {
namespace scaled_keyboard_pad_test {

using test::Bytes;
using test::MiniKeyboardStage;
using test::Queued;

// Note-on and note-off status bytes on channel 0; the expected messages below pair them with
// velocity 100 and 0.
constexpr int kOn = 0x90, kOff = 0x80;

// One scripted touch: at `time` seconds from the start, finger `finger` at a key (by note, and where along
// its width) or at a point off the strip.
struct Step {
    double time;
    UITouchPhase phase;
    int64_t finger;
    int note;             // -1: use `at`
    CGPoint at = {0, 0};  // window point when note is -1
    // Fraction of the key's width where the finger lands, passed to keyPoint; 0.5 is the key's
    // middle, and two fingers on one key use different values so their points differ.
    double along = 0.5;
};

// An expected message: its bytes, the script step whose event stamped it, and the ticks after that stamp.
struct Expect {
    Bytes bytes;
    int step;
    // A slide's note-off carries plus 1, one tick after the new note-on of the same step.
    int plus = 0;
};

struct ScriptCase {
    const char* name;
    std::vector<Step> script;
    std::vector<Expect> sent;
    std::vector<int> litAfter;  // notes whose keys are lit at the end
};

// Plays a script; checks the queued bytes, that messages of one step share its stamp (plus the ticks given)
// and that every stamp lies within the time the script took.
void playAndCheck(MiniKeyboardStage& s, const ScriptCase& c) {
    SCOPED_TRACE(c.name);
    // Script times are offsets from the page host's clock as it stands now, so advanceTo moves
    // forward from here for each step.
    const double start = s.page.host.now();
    std::vector<uint64_t> stepStart;
    // before and after bracket the whole script in hostTimeNow ticks, the unit of the queued
    // times.
    const uint64_t before = hostTimeNow();
    for (const Step& step : c.script) {
        // The key point is taken from the strip's layout as it stands before this step's touch; a
        // note of -1 uses the given window point instead.
        const CGPoint at = step.note >= 0 ? s.keyPoint(step.note, nullptr, step.along) : step.at;
        s.page.host.advanceTo(start + step.time);
        // stepStart[k] is the host time just before step k's touch: every stamp from step k is at
        // or after it, and every stamp from step k-1 is before it.
        stepStart.push_back(hostTimeNow());
        s.touch(step.phase, step.finger, at);
    }
    const uint64_t after = hostTimeNow();
    const std::vector<Queued> q = s.queued();
    // Stops on a count mismatch, so the index loop below never reads past either vector.
    ASSERT_EQ(q.size(), c.sent.size());
    for (size_t i = 0; i < q.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q[i].bytes, c.sent[i].bytes);
        const size_t step = size_t(c.sent[i].step);
        // Subtracting plus gets back the touch's own stamp; a note-on at T and its slide's
        // note-off at T+1 with plus 1 both give T.
        const uint64_t stamp = q[i].time - uint64_t(c.sent[i].plus);
        EXPECT_GE(stamp, stepStart[step]);
        EXPECT_LE(q[i].time, after);
        EXPECT_GE(q[i].time, before);
        // The last step has no next start, so only the after bound limits its stamps.
        if (step + 1 < stepStart.size()) {
            EXPECT_LT(stamp, stepStart[step + 1]);
        }
        // Messages of one step must be spaced by exactly their plus difference, so plus 0 and 1
        // are one tick apart and the cancel's two note-offs share one time.
        for (size_t j = 0; j < i; ++j)
            if (c.sent[j].step == c.sent[i].step) {
                EXPECT_EQ(q[i].time - q[j].time, uint64_t(c.sent[i].plus - c.sent[j].plus));
            }
    }
    // Every MIDI note is scanned and notes with no key on the strip are skipped, so litAfter lists
    // only lit notes and an empty list means every key is dark.
    for (int note = 0; note < 128; ++note) {
        R5ScaledKeyView* key = MiniKeyboardStage::keyOf(s.keys(), note);
        if (!key) continue;
        const bool lit = std::find(c.litAfter.begin(), c.litAfter.end(), note) != c.litAfter.end();
        EXPECT_EQ(key->keyDown(), lit) << "note " << note;
    }
}

TEST(ScaledKeyboardPad, TouchScriptsSendTheirNotesStampedAtTheTouch) {
    const CGPoint above{600, 600};  // over the page, above the strip
    // Each expectation's step indexes the same case's script; in a slide the new note-on comes at
    // the step's stamp and the old note-off one tick later.
    const std::vector<ScriptCase> cases = {
        {"a tap on middle C",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseEnded, 1, 60}},
         {{{kOn, 60, 100}, 0}, {{kOff, 60, 0}, 1}},
         {}},
        {"two fingers on one key: two note-ons, the first lift a note-off while the key stays lit",
         {{0, UITouchPhaseBegan, 1, 60, {}, 0.3},
          {0.1, UITouchPhaseBegan, 2, 60, {}, 0.7},
          {0.2, UITouchPhaseEnded, 1, 60, {}, 0.3}},
         {{{kOn, 60, 100}, 0}, {{kOn, 60, 100}, 1}, {{kOff, 60, 0}, 2}},
         {60}},
        {"the second lift darkens the key",
         {{0, UITouchPhaseBegan, 1, 60, {}, 0.3},
          {0.1, UITouchPhaseBegan, 2, 60, {}, 0.7},
          {0.2, UITouchPhaseEnded, 1, 60, {}, 0.3},
          {0.3, UITouchPhaseEnded, 2, 60, {}, 0.7}},
         {{{kOn, 60, 100}, 0}, {{kOn, 60, 100}, 1}, {{kOff, 60, 0}, 2}, {{kOff, 60, 0}, 3}},
         {}},
        {"a slide across three keys: the new note at t, the old one off at t + 1",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseMoved, 1, 61}, {0.2, UITouchPhaseMoved, 1, 62}},
         {{{kOn, 60, 100}, 0},
          {{kOn, 61, 100}, 1},
          {{kOff, 60, 0}, 1, 1},
          {{kOn, 62, 100}, 2},
          {{kOff, 61, 0}, 2, 1}},
         {62}},
        {"a move within the key sends nothing",
         {{0, UITouchPhaseBegan, 1, 60, {}, 0.2}, {0.1, UITouchPhaseMoved, 1, 60, {}, 0.8}},
         {{{kOn, 60, 100}, 0}},
         {60}},
        {"sliding off the strip releases, sliding back on plays the key reached",
         {{0, UITouchPhaseBegan, 1, 60},
          {0.1, UITouchPhaseMoved, 1, -1, above},
          {0.2, UITouchPhaseMoved, 1, 64}},
         {{{kOn, 60, 100}, 0}, {{kOff, 60, 0}, 1, 1}, {{kOn, 64, 100}, 2}},
         {64}},
        {"one moving finger re-tests the others; the still one sends nothing",
         {{0, UITouchPhaseBegan, 1, 60}, {0.1, UITouchPhaseBegan, 2, 67}, {0.2, UITouchPhaseMoved, 2, 69}},
         {{{kOn, 60, 100}, 0}, {{kOn, 67, 100}, 1}, {{kOn, 69, 100}, 2}, {{kOff, 67, 0}, 2, 1}},
         {60, 69}},
        {"a cancel releases every held note, oldest first",
         {{0, UITouchPhaseBegan, 1, 60},
          {0.1, UITouchPhaseBegan, 2, 64},
          {0.2, UITouchPhaseCancelled, 2, 64}},
         {{{kOn, 60, 100}, 0}, {{kOn, 64, 100}, 1}, {{kOff, 60, 0}, 2}, {{kOff, 64, 0}, 2}},
         {}},
        {"a finger sliding past the pad's right edge plays the strip's next key, not shown",
         {{0, UITouchPhaseBegan, 1, 72}, {0.1, UITouchPhaseMoved, 1, 73}},
         {{{kOn, 72, 100}, 0}, {{kOn, 73, 100}, 1}, {{kOff, 72, 0}, 1, 1}},
         {73}},
    };
    for (const ScriptCase& c : cases) {
        // A fresh stage per case keeps held notes and lit keys from one script out of the next.
        MiniKeyboardStage s;
        playAndCheck(s, c);
    }
}

TEST(ScaledKeyboardPad, MiddleCOnChannelThreeLeavesAsNinetyThreeThenEightyThree) {
    MiniKeyboardStage s;
    // Channel 3 goes into the status byte's low nibble: note-on 0x93 and note-off 0x83; 0x3C is
    // note 60 and 0x64 velocity 100.
    s.page.engine()->SetGlobalMidiChannel(3);
    const uint64_t before = hostTimeNow();
    s.touch(UITouchPhaseBegan, 1, s.keyPoint(60));
    const uint64_t touched = hostTimeNow();
    std::vector<Queued> q = s.queued();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].bytes, (Bytes{0x93, 0x3C, 0x64}));
    EXPECT_GE(q[0].time, before);
    // The note-on is queued during the touch call itself, so its time lies between the two clock
    // reads.
    EXPECT_LE(q[0].time, touched);
    s.touchLater(0.1, UITouchPhaseEnded, 1, s.keyPoint(60));
    EXPECT_EQ(s.queuedBytes(), (std::vector<Bytes>{{0x93, 0x3C, 0x64}, {0x83, 0x3C, 0x00}}));
    // The engine plays what was queued, and echoes it.
    test::MidiTap tap(s.page.core());
    // Rendering lets the engine take the queued messages; the tap records them in queue order as
    // status, note and velocity.
    s.page.render(2);
    EXPECT_EQ(tap.events, (std::vector<test::Midi>{{0x93, 60, 100}, {0x83, 60, 0}}));
}

TEST(ScaledKeyboardPad, WithoutAScaleThereAreNoKeysAndTouchesSendNothing) {
    // With false the next lines attach the mini keyboard and show the page themselves, after its
    // scale has been cleared.
    MiniKeyboardStage s(DeviceProfile::tablet(), false);
    s.mini->setScale(nullptr);
    s.root->addChildViewController(s.mini);
    s.root->view()->addSubview(s.mini->viewRef());
    s.page.show(s.root);
    s.layout();
    EXPECT_EQ(s.keys()->numberOfKey(), 0);
    EXPECT_TRUE(s.keys()->noteTable().empty());
    const CGRect pad = s.keys()->convertRectToView(s.keys()->bounds(), nullptr);
    const CGPoint middle{CGRectGetMidX(pad), CGRectGetMidY(pad)};
    s.touch(UITouchPhaseBegan, 1, middle);
    // The pad still tracks a touch with no key under it; it just has nothing to send.
    EXPECT_TRUE(s.keys()->isTracking());
    s.touchLater(0.1, UITouchPhaseEnded, 1, middle);
    s.mini->modeButtonPushed();  // needs a scale: nothing
    // The pad stays visible after the mode button is pushed.
    EXPECT_FALSE(s.keys()->isHidden());
    EXPECT_TRUE(s.queued().empty());
}

// The strip's window: which notes lie inside the pad's area for a scale, range and position.
std::vector<int> visibleNotes(const R5ScaledPad& pad) {
    std::vector<int> notes;
    const CGRect area = pad.bounds();
    for (auto& key : pad.keyViews()) {
        // A hidden key is skipped even when it lies inside the pad's area.
        if (key->isHidden()) continue;
        const CGRect r = key->convertRectToView(key->bounds(), &pad);
        const double mid = CGRectGetMidX(r);
        // A key counts by its centre, strictly inside the pad's bounds: a key cut at an edge
        // counts only if its middle shows, and one centred exactly on an edge is left out.
        if (mid > CGRectGetMinX(area) && mid < CGRectGetMaxX(area)) notes.push_back(key->noteNumber());
    }
    return notes;
}

TEST(ScaledKeyboardPad, TheWindowStartsAtTheOctavePositionOrEndsAtTheLastKey) {
    struct Case {
        int type, key, steps, range, position;
        int keys;         // on the strip
        int first, last;  // visible notes
        int count;        // visible keys
    };
    const Case cases[] = {
        {0, 0, 12, 2, 4, 128, 48, 72, 25},  // chromatic in C: 0..127, the window from note 48
        {1, 0, 7, 4, 7, 75, 79, 127, 29},   // C major, range 4, position 7: keys 46..74
        {1, 0, 7, 2, 7, 75, 84, 108, 15},   // range 2: notes 84..108
        {1, 2, 7, 1, 0, 74, 2, 14, 8},      // D major from the lowest D
        {14, 0, 5, 1, 4, 54, 48, 60, 6},    // major pentatonic
        {34, 0, 1, 2, 3, 11, 36, 60, 3},    // octaves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " range " << c.range << " position " << c.position);
        MiniKeyboardStage s;
        s.scale.SetScaleType(c.type);
        s.scale.SetKey(c.key);
        s.scale.SetScaleStep(c.steps);
        s.scale.SetOctRange(c.range);
        s.scale.SetOctPosition(c.position);
        s.page.host.advance(1);  // fades and scrolls end
        // noteTable holds every note of the scale within 0..127, e.g. 128 for chromatic and 75 for
        // C major.
        EXPECT_EQ(int(s.keys()->noteTable().size()), c.keys);
        // The pad has steps × range + 1 keys; 7 steps over range 4 gives 29, the second case's
        // visible count, and in each case here every key is visible.
        EXPECT_EQ(s.keys()->numberOfKey(), c.steps * c.range + 1);
        const std::vector<int> shown = visibleNotes(*s.keys());
        ASSERT_EQ(int(shown.size()), c.count);
        EXPECT_EQ(shown.front(), c.first);
        EXPECT_EQ(shown.back(), c.last);
    }
}

TEST(ScaledKeyboardPad, KeysAreBlackOrWhiteByPitchAndTheKeyNoteCarriesTheDot) {
    MiniKeyboardStage s;
    s.scale.SetKey(2);  // D
    s.page.host.advance(1);
    for (auto& key : s.keys()->keyViews()) {
        if (key->isHidden()) continue;
        // Pitch classes 1, 3, 6, 8 and 10 are the sharps, which are drawn black.
        const int pc = key->noteNumber() % 12;
        SCOPED_TRACE(key->noteNumber());
        EXPECT_EQ(key->black(), pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10);
        // With key 2 only pitch class 2, every D, is a key note and carries the dot view.
        EXPECT_EQ(key->isKey(), pc == 2);
        EXPECT_EQ(key->keyView() != nullptr, pc == 2);
        if (key->keyView()) {
            const CGRect dot = key->keyView()->frame();
            // The dot is 6 points wide, centred on its key, with its top 22 points above the key's
            // bottom.
            EXPECT_DOUBLE_EQ(dot.size.width, 6);
            EXPECT_NEAR(CGRectGetMidX(dot), CGRectGetMidX(key->bounds()), 1e-9);
            EXPECT_NEAR(dot.origin.y, CGRectGetMaxY(key->bounds()) - 22, 1e-9);
        }
    }
    // With key D the note table begins at note 2, the lowest D, not at 0.
    EXPECT_EQ(s.keys()->noteTable().front(), 2);
}

TEST(ScaledKeyboardPad, AnOctaveChangeScrollsTheStripOverHalfASecond) {
    MiniKeyboardStage s;
    UIView* base = s.keys()->baseView();
    const double from = base->frame().origin.x;
    const double oneOct = s.keys()->calcOneOctWidth();
    // The base view is shifted left one octave width per octave position; the default position 4
    // gives -4 widths.
    EXPECT_NEAR(from, -4 * oneOct, 1e-6);
    // The second octave button raises the position from 4 to 5.
    s.mini->octaveButtons()[1]->sendActionsForControlEvents(UIControlEventTouchDown);
    EXPECT_EQ(s.scale.octPosition(), 5);
    EXPECT_EQ(s.keys()->octPosition(), 5) << "the pad takes the new position at once";
    const double to = -5 * oneOct;
    // The model frame changes at once, but the shown frame starts from the old place and scrolls.
    EXPECT_NEAR(base->presentationFrame().origin.x, from, 1);
    s.page.host.advance(0.25);
    const double midway = base->presentationFrame().origin.x;
    // A quarter second in, the strip lies strictly between the two places, by more than a point on
    // each side.
    EXPECT_LT(midway, from - 1);
    EXPECT_GT(midway, to + 1);
    // 0.26 s more passes the half second, so the strip rests at -5 widths and the window starts at
    // note 60.
    s.page.host.advance(0.26);
    EXPECT_NEAR(base->presentationFrame().origin.x, to, 1e-6);
    EXPECT_EQ(visibleNotes(*s.keys()).front(), 60);
}

TEST(ScaledKeyboardPad, AScaleChangeFadesOutRebuildsAndFadesIn) {
    MiniKeyboardStage s;
    s.scale.SetScaleType(1);  // Ionian: 7 steps
    EXPECT_EQ(s.keys()->noteTable().size(), 128u) << "rebuilt only when faded out";
    // At 0.1 s the fade-out is under way and the old 128-note strip is still there.
    s.page.host.advance(0.1);
    const double fadingOut = s.keys()->presentationAlpha();
    EXPECT_GT(fadingOut, 0.05);
    EXPECT_LT(fadingOut, 0.95);
    // By 0.21 s the strip has been rebuilt with Ionian's 75 notes while still nearly transparent.
    s.page.host.advance(0.11);
    EXPECT_EQ(s.keys()->noteTable().size(), 75u);
    EXPECT_LT(s.keys()->presentationAlpha(), 0.2);
    // At 0.28 s it is fading back in.
    s.page.host.advance(0.07);
    const double fadingIn = s.keys()->presentationAlpha();
    EXPECT_GT(fadingIn, 0.05);
    EXPECT_LT(fadingIn, 0.95);
    s.page.host.advance(0.1);
    // By 0.38 s both the pad and the chord view are fully opaque again.
    EXPECT_DOUBLE_EQ(s.keys()->presentationAlpha(), 1);
    EXPECT_DOUBLE_EQ(s.chords()->presentationAlpha(), 1);
}

// A key held while the scale changes: the rebuilt strip keeps it lit if its note is still there, and the
// lift releases the note the finger played, whatever the strip holds now.
TEST(ScaledKeyboardPad, AKeyHeldThroughAScaleChangeIsReleasedAsPlayed) {
    struct Case {
        const char* name;
        // Each change is made on the scale host; stillLit says whether note 60 is on the rebuilt
        // strip and stays lit.
        void (*change)(ScaleHost&);
        bool stillLit;
    };
    const Case cases[] = {
        {"to Ionian in C", [](ScaleHost& h) { h.SetScaleType(1); }, true},
        {"to D major", [](ScaleHost& h) { h.SetScaleType(1), h.SetKey(2); }, false},
        {"to four steps", [](ScaleHost& h) { h.SetScaleStep(4); }, true},
        {"to range 4", [](ScaleHost& h) { h.SetOctRange(4); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniKeyboardStage s;
        s.touch(UITouchPhaseBegan, 1, s.keyPoint(60));
        // The held point is taken before the change, so the lift lands where the finger was, on
        // whatever key lies there after the rebuild.
        const CGPoint held = s.keyPoint(60);
        c.change(s.scale);
        // Half a second lets the fade and the rebuild finish before the checks.
        s.page.host.advance(0.5);
        R5ScaledKeyView* key = MiniKeyboardStage::keyOf(s.keys(), 60);
        EXPECT_EQ(key != nullptr && key->keyDown(), c.stillLit);
        // The touch count for note 60 survives the rebuild whether or not a key shows that note.
        EXPECT_EQ(s.keys()->noteCount(60), 1);
        s.touchLater(0.1, UITouchPhaseEnded, 1, held);
        // The lift sends note-off 60 as played, not the note of the key now under the point.
        EXPECT_EQ(s.queuedBytes(), (std::vector<Bytes>{{kOn, 60, 100}, {kOff, 60, 0}}));
        // key is null when note 60 left the strip.
        if (key) {
            EXPECT_FALSE(key->keyDown());
        }
    }
}

TEST(ScaledKeyboardPad, TheEnginesNotesLightTheKeysWhateverTheirSource) {
    MiniKeyboardStage s;
    R5ScaledKeyView* e = MiniKeyboardStage::keyOf(s.keys(), 64);
    // A note-on sent into the engine, not from a touch, lights the key once rendered.
    s.page.send({0x90, 64, 90});  // not the pad's own note: still lit
    s.page.render(2);
    EXPECT_TRUE(e->keyDown());
    EXPECT_EQ(s.keys()->noteCount(64), 0) << "the touch counts stay";
    s.page.send({0x80, 64, 0});
    s.page.render(2);
    EXPECT_FALSE(e->keyDown());
    // An engine note-off darkens a key a finger still holds.
    s.touch(UITouchPhaseBegan, 1, s.keyPoint(62));
    s.page.render(2);
    R5ScaledKeyView* d = MiniKeyboardStage::keyOf(s.keys(), 62);
    EXPECT_TRUE(d->keyDown());
    // The engine's note-off darkens key 62 though a finger still holds it.
    s.page.send({0x80, 62, 0});
    s.page.render(2);
    EXPECT_FALSE(d->keyDown());
    // Controllers light nothing.
    s.page.send({0xB0, 60, 127});
    s.page.render(2);
    // 0xB0 is a control change, so its second byte, 60 here, is a controller number and lights no
    // key.
    EXPECT_FALSE(MiniKeyboardStage::keyOf(s.keys(), 60)->keyDown());
}

}  // namespace scaled_keyboard_pad_test
}  // namespace vx
