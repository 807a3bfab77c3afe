// The full keyboard page's keyboard view and XY pad on their own: key geometry and hit testing, the finger
// rules of the keyboard, the pad's positions, steps, voicing bands, tile lighting and fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/scale/KeyboardScaleType.h"
#include "app/scale/ScaleHost.h"
#include "platform/uikit/HeadlessHost.h"
#include "ui/keyboard/KeyboardControlView.h"
#include "ui/keyboard/R5Vorta.h"
#include "ui/keyboard/VortaControlView.h"

namespace vx {
namespace keyboard_views_test {

// Records each delegate call in arrival order as an on-or-off flag and a note, so a test can
// compare a whole sequence at once.
struct NoteLog : KeyboardControlViewDelegate {
    void noteOn(KeyboardControlView*, int note) override { notes.push_back({true, note}); }
    void noteOff(KeyboardControlView*, int note) override { notes.push_back({false, note}); }
    // std::exchange returns everything logged so far and leaves the log empty, so each check sees
    // only the calls made since the previous take.
    std::vector<std::pair<bool, int>> take() { return std::exchange(notes, {}); }
    std::vector<std::pair<bool, int>> notes;
};

using Notes = std::vector<std::pair<bool, int>>;
// Names for the first member of each logged pair, used to spell out expected sequences.
constexpr bool On = true, Off = false;

// A 1000 pt keyboard of 15 white keys at the window's top left, C3 (48) at its left edge.
struct Keyboard : ::testing::Test {
    HeadlessHost host;
    // The view is 253 pt high. White keys are 251 pt and black keys 175 pt high, as the size
    // checks below show, so a point with y above 253 lies outside the view.
    std::shared_ptr<KeyboardControlView> keys =
        std::make_shared<KeyboardControlView>(CGRectMake(0, 0, 1000, 253));
    NoteLog log;
    // Touch time stamps start at 1 and grow by 0.02 for each injected touch, so every script sees
    // strictly increasing times.
    double time = 1;
    // The view joins the window before it is configured. Bottom key 48 is set without animation,
    // and layoutIfNeeded runs so that key rectangles and the strip's offset exist before any test
    // reads them.
    void SetUp() override {
        host.window()->addSubview(keys);
        keys->setDelegate(&log);
        keys->setBottomKey(48, false);
        keys->layoutIfNeeded();
    }
    // A point on a note's key in the view: low on white keys, high on black ones.
    CGPoint on(int note) const {
        const CGRect r = keys->getKeyboardRect(note);
        // Key rectangles are in the sliding strip's coordinates. Adding the strip's x origin,
        // which is negative once scrolled, turns them into the view's coordinates. With C3 at the
        // left edge the strip sits at -28 key widths, so note 60 lands at (35 - 28) × 66.67 ≈
        // 466.7 pt plus half a key.
        const double x = r.origin.x + keys->baseView()->frame().origin.x + r.size.width / 2;
        // White keys are taller than 200 pt, so y 230 lies below the 175 pt black keys and cannot
        // hit one. Black keys get y 80, which is inside their height.
        return {x, r.size.height > 200 ? 230.0 : 80.0};
    }
    void finger(UITouchPhase phase, int id, CGPoint p) {
        // Injects the touch at the current time, then moves the time on.
        host.inject({time, phase, id, p.x, p.y});
        time += 0.02;
    }
};

TEST_F(Keyboard, KeyRectanglesFollowTheWhiteKeyWidth) {
    // 15 white keys share the 1000 pt width.
    const double w = 1000.0 / 15;
    EXPECT_NEAR(keys->calcOneKeyWidth(), 66.67, 0.01);
    const double c = keys->getKeyboardRect(60).origin.x;
    // Black keys sit at fixed offsets from the white key to their left, not at whole key widths: C
    // sharp starts 30.33 pt right of C and D sharp 108 pt right of it.
    EXPECT_NEAR(keys->getKeyboardRect(61).origin.x - c, 30.33, 0.01);
    EXPECT_NEAR(keys->getKeyboardRect(63).origin.x - c, 108, 0.01);
    // Rectangles count from note 0. Note 60 is five octaves of seven white keys above it, which is
    // 35 white keys.
    EXPECT_NEAR(c, 35 * w, 1e-9);
    // Black and white rectangles share the white key width and differ only in height.
    EXPECT_EQ(keys->getKeyboardRect(61).size, CGSizeMake(w, 175));
    EXPECT_EQ(keys->getKeyboardRect(60).size, CGSizeMake(w, 251));
    // Notes outside 0 to 127 give a null rectangle rather than a clamped one.
    EXPECT_TRUE(CGRectIsNull(keys->getKeyboardRect(128)));
    EXPECT_TRUE(CGRectIsNull(keys->getKeyboardRect(-1)));
    // The strip puts C3 at the left edge; sizes 0 and 2 hold 17 and 13 white keys.
    EXPECT_NEAR(keys->baseView()->frame().origin.x, -28 * w, 1e-9);
    // Size types 0 and 2 change how many white keys fit across the same 1000 pt.
    keys->setKeyboardSizeType(0);
    EXPECT_NEAR(keys->calcOneKeyWidth(), 1000.0 / 17, 1e-9);
    keys->setKeyboardSizeType(2);
    EXPECT_NEAR(keys->calcOneKeyWidth(), 1000.0 / 13, 1e-9);
    keys->setKeyboardSizeType(3);
    EXPECT_EQ(keys->calcOneKeyWidth(), 0);
}

TEST_F(Keyboard, BlackKeysWinTheirOverlapAndTheTopKeyHasItsOwnImages) {
    const CGRect cSharp = keys->getKeyboardRect(49);
    // pointToNoteNumber takes points in the view's coordinates, so the strip's offset is added to
    // the strip-relative rectangle.
    const double shift = keys->baseView()->frame().origin.x;
    // High on C, right of C sharp's left edge: C sharp. Low on the same x: C.
    EXPECT_EQ(keys->pointToNoteNumber({cSharp.origin.x + shift + 2, 50}), 49);
    EXPECT_EQ(keys->pointToNoteNumber({cSharp.origin.x + shift + 2, 200}), 48);
    // Points left of the view or below its 253 pt height both give -1.
    EXPECT_EQ(keys->pointToNoteNumber({-1, 100}), -1);
    EXPECT_EQ(keys->pointToNoteNumber({500, 260}), -1);
    // Note 127, the top key, uses its own image pair rather than the ordinary white-key images
    // that note 60 uses.
    EXPECT_EQ(keys->keyboardImage(127, false), UIImage::imageNamed("mainkey37_White_C2"));
    EXPECT_EQ(keys->keyboardImage(127, true), UIImage::imageNamed("mainkey37_White_On_C2"));
    EXPECT_EQ(keys->keyboardImage(126, false), UIImage::imageNamed("mainkey37_Black_Off"));
    EXPECT_EQ(keys->keyboardImage(60, true), UIImage::imageNamed("mainkey37_White_On_C"));
    // There is one label per C from note 0 to note 120. Label i names octave i - 1, from C-1 up to
    // C9.
    ASSERT_EQ(keys->octaveLabels().size(), 11u);
    EXPECT_EQ(keys->octaveLabels()[0]->text(), "C-1");
    EXPECT_EQ(keys->octaveLabels()[5]->text(), "C4");
    EXPECT_EQ(keys->octaveLabels()[10]->text(), "C9");
}

TEST_F(Keyboard, BottomKeyIgnoresTheSameNoteAndNotesOutsideTheRange) {
    const double before = keys->baseView()->frame().origin.x;
    // The current bottom note and both out-of-range notes are all ignored: neither the bottom note
    // nor the strip's offset changes.
    for (int note : {48, -1, 128}) {
        keys->setBottomKey(note, false);
        EXPECT_EQ(keys->bottomNote(), 48);
        EXPECT_EQ(keys->baseView()->frame().origin.x, before);
    }
    // The model frame jumps to the target at once, while presentationFrame shows the in-flight
    // position of the 0.5 s slide.
    keys->setBottomKey(60, true);  // slides over 0.5 s
    host.advance(0.25);
    const double midway = keys->baseView()->presentationFrame().origin.x;
    // Halfway through, the strip has moved left of C3's offset but has not yet reached C4's -35
    // widths. By 0.55 s it rests at C4.
    EXPECT_LT(midway, before);
    EXPECT_GT(midway, -35 * 1000.0 / 15);
    host.advance(0.3);
    EXPECT_NEAR(keys->baseView()->presentationFrame().origin.x, -35 * 1000.0 / 15, 1e-6);
}

TEST_F(Keyboard, FingersFollowTheKeyboardRules) {
    struct Case {
        const char* name;
        std::vector<std::tuple<UITouchPhase, int, int>> script;  // phase, finger, note (-1: between keys)
        Notes expected;
    };
    // In the third case, finger 2 moving from 62 onto the held 60 releases 62 but does not strike
    // 60 again. Note 60 sounds until finger 1, which pressed it, lifts.
    const std::vector<Case> cases = {
        {"a slide from C to D is legato",
         {{UITouchPhaseBegan, 1, 60}, {UITouchPhaseMoved, 1, 62}, {UITouchPhaseEnded, 1, 62}},
         {{On, 60}, {On, 62}, {Off, 60}, {Off, 62}}},
        {"a second finger on a held key plays nothing, ever",
         {{UITouchPhaseBegan, 1, 60},
          {UITouchPhaseBegan, 2, 60},
          {UITouchPhaseMoved, 2, 62},
          {UITouchPhaseEnded, 2, 62},
          {UITouchPhaseEnded, 1, 60}},
         {{On, 60}, {Off, 60}}},
        {"sliding onto a held key only releases the old one",
         {{UITouchPhaseBegan, 1, 60},
          {UITouchPhaseBegan, 2, 62},
          {UITouchPhaseMoved, 2, 60},
          {UITouchPhaseEnded, 2, 60},
          {UITouchPhaseEnded, 1, 60}},
         {{On, 60}, {On, 62}, {Off, 62}, {Off, 60}}},
        {"a finger landing between keys never sounds",
         {{UITouchPhaseBegan, 1, -1}, {UITouchPhaseMoved, 1, 62}, {UITouchPhaseEnded, 1, 62}},
         {}},
    };
    for (const Case& c : cases) {
        // Between-keys steps use (500, 260), which is below the 253 pt view, so the press hits no
        // key.
        for (auto [phase, id, note] : c.script) finger(phase, id, note < 0 ? CGPoint{500, 260} : on(note));
        // Order matters: a legato slide sends the new note's on before the old note's off.
        EXPECT_EQ(log.take(), c.expected) << c.name;
        // Every case must end with no key held, because all cases run in sequence on one fixture
        // and a leftover press would change the next case.
        for (int n = 0; n < 128; ++n) ASSERT_EQ(keys->clickCount(n), 0) << c.name << " note " << n;
    }
}

TEST_F(Keyboard, HeldKeysLightAndAllNoteOffReleasesOldestFirst) {
    // With nothing held, allNoteOff sends nothing.
    keys->allNoteOff();
    EXPECT_TRUE(log.take().empty());
    finger(UITouchPhaseBegan, 1, on(64));
    finger(UITouchPhaseBegan, 2, on(61));
    EXPECT_TRUE(keys->keys()[64]->isHighlighted());
    EXPECT_TRUE(keys->keys()[61]->isHighlighted());
    // Discards the two note-ons so the next check sees only the releases.
    log.take();
    keys->allNoteOff();
    // Releases come in press order, oldest first: 64 was pressed before 61.
    EXPECT_EQ(log.take(), (Notes{{Off, 64}, {Off, 61}}));
    EXPECT_FALSE(keys->keys()[64]->isHighlighted());
    finger(UITouchPhaseEnded, 1, on(64));  // the fingers lift later: nothing more
    finger(UITouchPhaseEnded, 2, on(61));
    EXPECT_TRUE(log.take().empty());
    keys->setHidden(true);  // a hidden keyboard plays nothing
    finger(UITouchPhaseBegan, 3, on(60));
    EXPECT_TRUE(log.take().empty());
}

// ---- XY pad ----

TEST(XYPad, StepsAndVoicingBands) {
    // With an argument of 7, x 0 to 8 give step 0, x 9 gives step 1 and x 127 gives the top step
    // 14, so the range spans fifteen steps.
    for (int x = 0; x <= 8; ++x) EXPECT_EQ(R5Vorta::stepForX(x, 7), 0) << x;
    EXPECT_EQ(R5Vorta::stepForX(9, 7), 1);
    EXPECT_EQ(R5Vorta::stepForX(127, 7), 14);
    // With an argument of 1, y splits into three bands: 0 to 42 gives -1, 43 to 84 gives 0, and 85
    // to 127 gives 1.
    for (int y = 0; y <= 127; ++y) {
        const int expected = y <= 42 ? -1 : y <= 84 ? 0 : 1;
        ASSERT_EQ(R5Vorta::variationForY(y, 1), expected) << y;
    }
    // With an argument of 4, the two ends of y reach +4 and -4.
    EXPECT_EQ(R5Vorta::variationForY(127, 4), 4);
    EXPECT_EQ(R5Vorta::variationForY(0, 4), -4);
}

// Records calls the same way as NoteLog, for the XY pad's delegate.
struct ChordLog : R5VortaDelegate {
    void noteOn(R5Vorta*, int note) override { notes.push_back({true, note}); }
    void noteOff(R5Vorta*, int note) override { notes.push_back({false, note}); }
    Notes take() { return std::exchange(notes, {}); }
    Notes notes;
};

struct PitchPad : ::testing::Test {
    // The scale has no listener, and the pad holds it by raw pointer. It is declared before vorta,
    // so it is destroyed after the pad that reads it.
    ScaleHost scale{nullptr};
    R5Vorta vorta;
    ChordLog log;
    void SetUp() override {
        scale.SetScaleType(tavo::vmxapp::scale::KeyboardScaleTypeIonian);
        vorta.setScale(&scale);
        vorta.setDelegate(&log);
    }
    // Builds the note-ons expected for a step and variation from the scale's own chord. It keeps
    // chord order and drops notes above 127, as the pad does.
    Notes expectedOn(int step, int variation) const {
        const Chord chord = scale.PadChordForStep(step, variation);
        Notes on;
        for (int i = 0; i < chord.Count; ++i)
            if (chord.Notes[i] <= 127) on.push_back({On, chord.Notes[i]});
        return on;
    }
};

TEST_F(PitchPad, PlaysTheStepsChordAndSendsOnlyTheDifference) {
    scale.SetVoiceCount(3);
    vorta.pitchPadTouched(0, 64);  // the first touch plays even at x 0 in the middle band
    const Notes first = log.take();
    // At (0, 64), x maps to step 0 and y 64 to the middle band, variation 0.
    EXPECT_EQ(first, expectedOn(0, 0));
    vorta.pitchPadTouchMoved(4, 64);  // the same step at another x: computed again, nothing sent
    vorta.pitchPadTouchMoved(4, 70);  // the same band
    EXPECT_TRUE(log.take().empty());
    vorta.pitchPadTouchMoved(127, 64);  // two octaves up: the old notes off, the new on, in note order
    Notes moved = log.take();
    // The change from step 0 to step 14 is sent sorted by note across releases and strikes
    // together, not with all the offs first.
    EXPECT_TRUE(
        std::is_sorted(moved.begin(), moved.end(), [](auto a, auto b) { return a.second < b.second; }));
    // Only the note-ons are compared with step 14's chord; the count check below covers what was
    // released.
    Notes ons;
    for (auto n : moved)
        if (n.first) ons.push_back(n);
    EXPECT_EQ(ons, expectedOn(14, 0));
    vorta.pitchPadTouchReleased(127, 64);
    const Notes released = log.take();
    // The release sends exactly one note-off per sounding note and no note-on.
    EXPECT_EQ(released.size(), ons.size());
    for (auto n : released) EXPECT_FALSE(n.first);
    vorta.pitchPadTouched(127, 64);  // the same position after a release plays again
    EXPECT_EQ(log.take(), expectedOn(14, 0));
}

TEST_F(PitchPad, ChordNotesAboveTheTopNoteAreLeftOut) {
    // With octave position 7 and four voices, step 14's chord at variation 4 climbs past 127. The
    // assert makes sure the case still tests that.
    scale.SetOctPosition(7);
    scale.SetVoiceCount(4);
    const Chord chord = scale.PadChordForStep(14, 4);
    ASSERT_GT(chord.Notes[chord.Count - 1], 127);
    // (127, 127) is the top step and the top band.
    vorta.pitchPadTouched(127, 127);
    const Notes sent = log.take();
    EXPECT_EQ(sent, expectedOn(14, 4));
    // Notes above 127 are dropped, not folded down an octave.
    for (auto n : sent) EXPECT_LE(n.second, 127);
}

// Records the pad's tracking callbacks as S, M or E with the values passed.
struct PadLog : VortaControlViewDelegate {
    void vortaControlViewStartTracking(VortaControlView*, int x, int y) override {
        events.push_back({'S', x, y});
    }
    void vortaControlViewMoveTracking(VortaControlView*, int x, int y) override {
        events.push_back({'M', x, y});
    }
    void vortaControlViewEndTracking(VortaControlView*, int x, int y) override {
        events.push_back({'E', x, y});
    }
    struct Event {
        char kind;
        int x, y;
        // The defaulted comparison lets whole event lists be compared.
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
};

struct Pad : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<VortaControlView> pad = std::make_shared<VortaControlView>(CGRectMake(0, 0, 330, 280));
    PadLog log;
    void SetUp() override {
        host.window()->addSubview(pad);
        pad->setDelegate(&log);
    }
    // log is declared after pad, so it is destroyed first while the window still holds the pad.
    // Clearing the delegate keeps the pad's end-of-tracking call from reaching a destroyed log.
    void TearDown() override { pad->setDelegate(nullptr); }  // the pad ends its tracking as it dies
    std::vector<std::string> tileImages(std::initializer_list<int> tiles) {
        std::vector<std::string> names;
        for (int t : tiles) {
            // A tile whose image is none of the five names adds nothing, so the result can be
            // shorter than the list asked for.
            const UIImageRef image = pad->tiledVortaLed()[size_t(t)]->image();
            for (const char* n : {"VP00", "VP20", "VP40", "VP60", "VP80"})
                if (image == UIImage::imageNamed(n)) names.push_back(n);
        }
        return names;
    }
    std::vector<int> litTiles() {
        std::vector<int> lit;
        for (int t = 0; t < VortaControlView::kTileCount; ++t)
            if (pad->tileInterval(t) > 0) lit.push_back(t);
        return lit;
    }
};

TEST_F(Pad, PositionsClampAndTheNewestFingerLeads) {
    host.inject({1.0, UITouchPhaseBegan, 1, 2, 0});  // 2 pt from the left edge, at the very top
    host.inject({1.1, UITouchPhaseBegan, 2, 165, 140});
    host.inject({1.2, UITouchPhaseMoved, 1, 300, 10});   // the older finger moves nothing yet...
    host.inject({1.3, UITouchPhaseEnded, 2, 165, 140});  // ...until it leads again
    host.inject({1.4, UITouchPhaseEnded, 1, 2, 0});
    // The touch at (2, 0) reports (0, 127): x clamps to 0, and y runs upward so the top edge is
    // 127. The second finger's touch-down reports M at the centre (63, 63), not S. Finger 1's move
    // at 1.2 is silent. When finger 2 lifts, finger 1 leads again and its last position (300, 10)
    // is reported as (116, 124). The final E carries that same position, not the lift point (2,
    // 0).
    EXPECT_EQ(log.events,
              (std::vector<PadLog::Event>{{'S', 0, 127}, {'M', 63, 63}, {'M', 116, 124}, {'E', 116, 124}}));
    EXPECT_FALSE(pad->isTracking());
}

TEST_F(Pad, NeighboursOfTheTouchedTileLightAndFadeOverTwoTenths) {
    struct Case {
        CGPoint at;
        std::vector<int> lit;
    };
    for (const Case& c :
         std::vector<Case>{{{10, 40}, {0, 11, 20}}, {{10, 10}, {1, 10}}, {{320, 270}, {89, 98}}}) {
        // Rendering a full second first lets every tile lit by the previous case fade to dark.
        pad->render(1);  // everything dark
        // Each touch comes 0.1 s after the host's clock, which keeps times increasing.
        host.inject({host.now() + 0.1, UITouchPhaseBegan, 1, c.at.x, c.at.y});
        EXPECT_EQ(litTiles(), c.lit);
        host.inject({host.now() + 0.1, UITouchPhaseEnded, 1, c.at.x, c.at.y});
    }
    pad->render(1);
    host.inject({host.now() + 0.1, UITouchPhaseBegan, 1, 10, 40});
    std::vector<std::string> seen;
    // Each render covers 0.1 s. Tile 20 shows VP80 after the first render, VP40 after the second
    // and VP00 after the third.
    for (int tick = 0; tick < 3; ++tick) {
        pad->render(0.1);
        seen.push_back(tileImages({20})[0]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"VP80", "VP40", "VP00"}));
}

}  // namespace keyboard_views_test
}  // namespace vx
