#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/foundation/HostTime.h"
#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/VMXKeyboardView.h"

namespace vx {
namespace {

struct Note {
    bool on;
    int note, velocity;
    bool operator==(const Note&) const = default;
};

class NoteLog : public VMXKeyboardViewDelegate {
  public:
    void keyboardNoteOnVelocityTimeStamp(VMXKeyboardView*, int note, int velocity, uint64_t t) override {
        notes.push_back({true, note, velocity});
        stamps.push_back(t);
    }
    void keyboardNoteOffVelocityTimeStamp(VMXKeyboardView*, int note, int velocity, uint64_t t) override {
        notes.push_back({false, note, velocity});
        stamps.push_back(t);
    }
    std::vector<Note> take() { return std::exchange(notes, {}); }
    std::vector<Note> notes;
    std::vector<uint64_t> stamps;
};

// A keyboard 1000 x 150 at (0, 300), from C3 (48): white keys of 1000 / 24 pt.
struct KeyboardTest : ::testing::Test {
    static constexpr double kTop = 300;
    static constexpr double w = 1000.0 / 24;
    HeadlessHost host;
    std::shared_ptr<VMXKeyboardView> keys = std::make_shared<VMXKeyboardView>(CGRectMake(0, kTop, 1000, 150));
    NoteLog log;
    double time = 1;

    void SetUp() override {
        host.window()->addSubview(keys);
        keys->setDelegate(&log);
        keys->layoutIfNeeded();
    }
    // The lower, white-only part of a white key n octaves and `white` white keys above C3.
    static CGPoint whiteKey(int white) { return {white * w + w / 2, 130}; }
    void finger(UITouchPhase phase, int id, CGPoint p) { host.inject({time, phase, id, p.x, kTop + p.y}); }
    void step() { time += 0.05; }
};

TEST_F(KeyboardTest, AsManyWholeWhiteKeysAsFitStretchedToTheWidth) {
    EXPECT_EQ(keys->keyboardRect(48), CGRectMake(0, 0, w, 150));
    int whiteInside = 0;
    for (int n = 48; n < 128; ++n)
        if (VMXKeyboardView::isWhiteKey(n) && CGRectGetMaxX(keys->keyboardRect(n)) <= 1000 + 1e-9)
            ++whiteInside;
    EXPECT_EQ(whiteInside, 24);
    // Every key is w wide; black keys 7/11 of the height, at their offsets in the octave.
    const CGRect cSharp = keys->keyboardRect(49);
    EXPECT_NEAR(cSharp.origin.x, w + 2 - 0.6219512195121951 * w, 1e-9);
    EXPECT_DOUBLE_EQ(cSharp.size.width, w);
    EXPECT_DOUBLE_EQ(cSharp.size.height, 150 * 0.6363636363636364);
    EXPECT_NEAR(keys->keyboardRect(54).origin.x, 3.3780487804878048 * w + 2, 1e-9);  // F#
    EXPECT_NEAR(keys->keyboardRect(60).origin.x, 7 * w, 1e-9);                       // the next C
    // Views: white keys first, black keys above them; lit images for the highlighted state.
    ASSERT_EQ(keys->keys().size(), 80u);  // 48..127
    EXPECT_TRUE(VMXKeyboardView::isWhiteKey(keys->keys().front()->tag()));
    EXPECT_FALSE(VMXKeyboardView::isWhiteKey(keys->keys().back()->tag()));
    UIImageView* c = keys->keyView(60);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->image(), keys->keyboardImage(60, false));
    EXPECT_EQ(c->highlightedImage(), keys->keyboardImage(72, true));  // one image per pitch class
    EXPECT_NE(keys->keyboardImage(61, false), keys->keyboardImage(62, false));
    EXPECT_FALSE(c->isUserInteractionEnabled());
    EXPECT_TRUE(keys->isMultipleTouchEnabled());
}

TEST_F(KeyboardTest, PointsFindTheirNotesBlackKeysFirst) {
    struct Case {
        CGPoint p;
        int note;
    } cases[] = {
        {{30, 50}, 49},                              // C# over the right half of C
        {{30, 120}, 48},                             // below the black keys
        {{10, 50}, 48},                              // left of C#
        {{w * 7 + 1, 140}, 60},                      // C4
        {{-1, 50}, -1},                              // outside the bounds
        {{500, 151}, -1},       {{999.9, 140}, 88},  // the 24th white key, E6
    };
    for (const auto& c : cases) EXPECT_EQ(keys->pointToNoteNumber(c.p), c.note) << c.p.x << "," << c.p.y;
    // Notes above 127 have no frame and are never hit.
    keys->setBottomNote(100);
    keys->setNeedsLayout();
    keys->layoutIfNeeded();
    EXPECT_TRUE(CGRectIsNull(keys->keyboardRect(128)));
    EXPECT_EQ(keys->keys().size(), 28u);
    for (double x = 0; x < 1000; x += 7) EXPECT_LE(keys->pointToNoteNumber({x, 140}), 127);
}

TEST_F(KeyboardTest, NarrowerThanOneKeyHasNoKeys) {
    keys->setFrame(CGRectMake(0, kTop, 40, 150));
    keys->layoutIfNeeded();
    EXPECT_TRUE(keys->keys().empty());
    EXPECT_EQ(keys->pointToNoteNumber({20, 100}), -1);
    keys->setFrame(CGRectMake(0, kTop, 41, 150));
    keys->layoutIfNeeded();
    EXPECT_EQ(keys->pointToNoteNumber({20, 140}), 48);
}

TEST_F(KeyboardTest, SlidingSoundsTheNewNoteBeforeReleasingTheOld) {
    const uint64_t before = hostTimeNow();
    finger(UITouchPhaseBegan, 1, whiteKey(7));  // C4
    EXPECT_TRUE(keys->keyView(60)->isHighlighted());
    step();
    finger(UITouchPhaseMoved, 1, whiteKey(8));  // D4
    EXPECT_FALSE(keys->keyView(60)->isHighlighted());
    EXPECT_TRUE(keys->keyView(62)->isHighlighted());
    step();
    finger(UITouchPhaseMoved, 1, {whiteKey(8).x + 5, 140});  // still D: nothing
    finger(UITouchPhaseEnded, 1, whiteKey(8));
    EXPECT_EQ(log.take(),
              (std::vector<Note>{{true, 60, 100}, {true, 62, 100}, {false, 60, 0}, {false, 62, 0}}));
    // Stamped on the host clock of the MIDI queues, in order.
    ASSERT_EQ(log.stamps.size(), 4u);
    EXPECT_GE(log.stamps.front(), before);
    EXPECT_LE(log.stamps.back(), hostTimeNow());
    EXPECT_TRUE(std::is_sorted(log.stamps.begin(), log.stamps.end()));
    EXPECT_EQ(keys->clickCount(62), 0);
    EXPECT_EQ(keys->trackedTouchCount(), 0u);
}

TEST_F(KeyboardTest, ASecondFingerOnAHeldKeyIsIgnoredForGood) {
    finger(UITouchPhaseBegan, 1, whiteKey(7));
    step();
    finger(UITouchPhaseBegan, 2, whiteKey(7));
    step();
    finger(UITouchPhaseMoved, 2, whiteKey(9));  // even when it slides on to a free key
    finger(UITouchPhaseEnded, 2, whiteKey(9));
    EXPECT_EQ(log.take(), (std::vector<Note>{{true, 60, 100}}));
    EXPECT_EQ(keys->clickCount(60), 1);
    finger(UITouchPhaseEnded, 1, whiteKey(7));
    EXPECT_EQ(log.take(), (std::vector<Note>{{false, 60, 0}}));
}

TEST_F(KeyboardTest, AFingerOnAnotherFingersKeyHoldsNothingUntilAFreeKey) {
    finger(UITouchPhaseBegan, 1, whiteKey(7));  // 60
    finger(UITouchPhaseBegan, 2, whiteKey(8));  // 62, in the same event
    step();
    finger(UITouchPhaseMoved, 2, whiteKey(7));  // onto 60: releases 62, holds nothing
    EXPECT_EQ(log.take(), (std::vector<Note>{{true, 60, 100}, {true, 62, 100}, {false, 62, 0}}));
    step();
    finger(UITouchPhaseMoved, 2, whiteKey(9));  // on to 64: plays again
    EXPECT_EQ(log.take(), (std::vector<Note>{{true, 64, 100}}));
    EXPECT_EQ(keys->trackedTouchCount(), 2u);
    // Sliding out of the bounds releases the note and holds -1; coming back plays.
    step();
    finger(UITouchPhaseMoved, 2, {whiteKey(9).x, -20});
    EXPECT_EQ(log.take(), (std::vector<Note>{{false, 64, 0}}));
    step();
    finger(UITouchPhaseMoved, 2, whiteKey(10));
    EXPECT_EQ(log.take(), (std::vector<Note>{{true, 65, 100}}));
}

TEST_F(KeyboardTest, RemovedWhileFingersHoldNotesNoNoteHangs) {
    finger(UITouchPhaseBegan, 1, whiteKey(7));
    finger(UITouchPhaseBegan, 2, {30, 50});  // C#3
    keys->removeFromSuperview();
    EXPECT_EQ(log.take(),
              (std::vector<Note>{{true, 60, 100}, {true, 49, 100}, {false, 60, 0}, {false, 49, 0}}));
    EXPECT_EQ(keys->clickCount(60), 0);
    EXPECT_EQ(keys->trackedTouchCount(), 0u);
}

TEST_F(KeyboardTest, TriggersCountSourcesAndRebuiltKeysStartUnlit) {
    keys->setDelegate(nullptr);
    keys->triggerOn(64);
    keys->triggerOn(64);
    keys->triggerOff(64);
    EXPECT_EQ(keys->clickCount(64), 1);
    EXPECT_TRUE(keys->keyView(64)->isHighlighted());
    keys->triggerOn(128);  // ignored
    keys->triggerOff(-1);
    keys->setNeedsLayout();
    keys->layoutIfNeeded();
    EXPECT_FALSE(keys->keyView(64)->isHighlighted());  // lit again only when the count changes
    keys->triggerOff(64);
    keys->triggerOff(64);  // at 0 already: reported, count stays 0
    EXPECT_EQ(keys->clickCount(64), 0);
}

}  // namespace
}  // namespace vx
