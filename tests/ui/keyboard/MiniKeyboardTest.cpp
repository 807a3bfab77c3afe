// The mini keyboard on the real engine: its buttons and frames on tablets and phones, the CHORD toggle, the
// octave buttons, the engine's echo, its life cycle, and its pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scale/ScaleNotifications.h"
#include "engine/host/CVxHost.h"
#include "tests/support/Screens.h"
#include "tests/ui/keyboard/MiniKeyboardStage.h"

namespace vx {
namespace mini_keyboard_test {

using test::Bytes;
using test::MiniKeyboardStage;

// Compares the four parts of a frame separately, each within 1e-9, so a failure names the part
// that differs.
void expectFrame(const CGRect& got, double x, double y, double w, double h) {
    EXPECT_NEAR(got.origin.x, x, 1e-9);
    EXPECT_NEAR(got.origin.y, y, 1e-9);
    EXPECT_NEAR(got.size.width, w, 1e-9);
    EXPECT_NEAR(got.size.height, h, 1e-9);
}

TEST(MiniKeyboard, TabletFramesFollowTheStripsBounds) {
    MiniKeyboardStage s(DeviceProfile::tablet());
    R5MiniKeyboardViewController& m = *s.mini;
    // The strip is the bottom 103 pt of the window, as MiniKeyboardStage places it on a tablet.
    const double W = m.view()->bounds().size.width, H = m.view()->bounds().size.height;
    ASSERT_DOUBLE_EQ(H, 103);
    // The keys start 134 pt in and leave 78 pt on the right, since 134 + (W - 212) ends at W - 78.
    expectFrame(m.keyboardViewFrame(), 134, 11, W - 212, H - 11);
    expectFrame(s.keys()->frame(), 134, 11, W - 212, H - 11);
    expectFrame(s.chords()->frame(), 134, 11, W - 212, H - 11);
    // With H 103, the first row starts at 6 + 25.75 = 31.75 and the second at -7 + 77.25 + 9 =
    // 79.25.
    const double row1 = 15 - 9 + H * 0.25, row2 = 2 - 9 + H * 0.75 + 9;
    EXPECT_DOUBLE_EQ(m.firstRowTop(), row1);
    EXPECT_DOUBLE_EQ(m.secondRowTop(), row2);
    // Buttons are 55 pt wide and centred on the middles of two 67 pt columns, nudged 3 pt inward:
    // left is 33.5 - 27.5 + 3 = 9, and right is 100.5 - 27.5 - 3 = 70.
    const double c = 67, left = c / 2 - 27.5 + 3, right = 1.5 * c - 27.5 - 3;
    // The side column centres a 55 pt button 39 pt right of the keys' right edge at W - 78, so its
    // x is W - 66.5.
    const double side = (W - 212 + 134) + 39 - 27.5;
    expectFrame(m.modeButton()->frame(), left, row1, 55, 18);
    expectFrame(m.octaveButtons()[0]->frame(), left, row2, 55, 18);
    expectFrame(m.scaleButton()->frame(), right, row1, 55, 18);
    expectFrame(m.octaveButtons()[1]->frame(), right, row2, 55, 18);
    ASSERT_NE(m.keyboardButton(), nullptr);
    expectFrame(m.keyboardButton()->frame(), side, row1, 55, 18);
    expectFrame(m.vortaPadButton()->frame(), side, row2, 55, 18);
    // Captions: KEYBOARD, VECTOR/VP, SCALE, "- OCTAVE +", CHORD.
    const auto& captions = m.captions();
    // A tablet has five captions; the phone test below finds four.
    ASSERT_EQ(captions.size(), 5u);
    const std::vector<std::string> texts{"KEYBOARD", "VECTOR/VP", "SCALE", "- OCTAVE +", "CHORD"};
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(captions[i]->text(), texts[i]);
    // Each caption sits 16 pt above its button's top. The octave caption spans 118 pt starting
    // from the left column.
    expectFrame(captions[0]->frame(), side - 6, row1 - 16, 67, 18);
    expectFrame(captions[1]->frame(), side - 10, row2 - 16, 75, 18);
    expectFrame(captions[2]->frame(), right, row1 - 16, 55, 18);
    expectFrame(captions[3]->frame(), left, row2 - 16, 118, 18);
    expectFrame(captions[4]->frame(), left, row1 - 16, 55, 18);
    expectFrame(m.backgroundView()->frame(), 0, 0, W, H);
    EXPECT_EQ(m.scaleButton()->accessibilityLabel(), "scale");
    // The octave buttons' tags are the steps they add to the octave position, as the clamp test
    // below relies on.
    EXPECT_EQ(m.octaveButtons()[0]->tag(), -1);
    EXPECT_EQ(m.octaveButtons()[1]->tag(), 1);
    EXPECT_EQ(m.modeButton()->accessibilityLabel(), "chord");
}

TEST(MiniKeyboard, APhoneHasNoKeyboardButtonAndTheVectorButtonSitsBetweenTheRows) {
    MiniKeyboardStage s(DeviceProfile::phone());
    R5MiniKeyboardViewController& m = *s.mini;
    EXPECT_EQ(m.keyboardButton(), nullptr);
    EXPECT_EQ(m.captions().size(), 4u);
    const double H = m.view()->bounds().size.height;
    ASSERT_DOUBLE_EQ(H, 72);
    // With H 72, the first row starts at 4 + 18 = 22 and the second at 0 - 9 + 54 + 9 = 54.
    const double row1 = 13 - 9 + H * 0.25, row2 = 0 - 9 + H * 0.75 + 9;
    EXPECT_DOUBLE_EQ(m.firstRowTop(), row1);
    EXPECT_DOUBLE_EQ(m.secondRowTop(), row2);
    EXPECT_DOUBLE_EQ(m.keyboardViewFrame().origin.y, 8);
    // The vector button sits at 22 + 18 - 4 = 36, between the two rows rather than in the second.
    EXPECT_DOUBLE_EQ(m.vortaPadButton()->frame().origin.y, row1 + 18 - 4);
    EXPECT_GT(m.vortaPadButton()->frame().origin.y, row1);
    EXPECT_LT(m.vortaPadButton()->frame().origin.y, row2);
}

// Counts the scale's notifications while it lives.
struct ScalePosts {
    // Counts octave-position and chord-mode posts together in one counter. The observers capture
    // this, and their tokens are kept for the object's lifetime.
    ScalePosts() {
        for (const char* name : {ScaleOctPositionChangedNotification, ScaleChordModeChangedNotification})
            tokens.push_back(NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const Notification&) { ++count; }));
    }
    int count = 0;
    std::vector<ObserverToken> tokens;
};

TEST(MiniKeyboard, TheOctaveButtonsStepWithinZeroToSevenAndClampWithoutAPost) {
    struct Case {
        int from, tag, to, posts;
    };
    // Each case is from, button tag, expected octave and expected posts. Stepping past 7 or below
    // 0 leaves the position where it is and posts nothing.
    const Case cases[] = {{4, 1, 5, 1},  {4, -1, 3, 1}, {7, 1, 7, 0},
                          {0, -1, 0, 0}, {6, 1, 7, 1},  {1, -1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.tag);
        // Each case gets a fresh stage, so no octave or observer state carries across cases.
        MiniKeyboardStage s;
        s.scale.SetOctPosition(c.from);
        // Created after SetOctPosition so that the setup's own change is not counted.
        ScalePosts posts;
        UIButton* button = s.mini->octaveButtons()[c.tag < 0 ? 0 : 1].get();
        // The button's bounds converted to window coordinates give the point to tap.
        const CGRect f = button->convertRectToView(button->bounds(), nullptr);
        s.page.host.tap({CGRectGetMidX(f), CGRectGetMidY(f)});
        EXPECT_EQ(s.scale.octPosition(), c.to);
        EXPECT_EQ(posts.count, c.posts);
    }
}

TEST(MiniKeyboard, ChordSwapsTheStripsAtOnceAndStopsEchoLighting) {
    MiniKeyboardStage s;
    R5MiniKeyboardViewController& m = *s.mini;
    EXPECT_EQ(m.miniKeyboardView().get(), s.keys());
    EXPECT_TRUE(s.chords()->isHidden());
    // A held key goes quiet when its strip is hidden.
    s.touch(UITouchPhaseBegan, 1, s.keyPoint(60));
    const CGRect f = m.modeButton()->convertRectToView(m.modeButton()->bounds(), nullptr);
    // Finger 2 presses the mode button 0.05 s later while finger 1 still holds note 60.
    s.page.host.inject({s.page.host.now() + 0.05, UITouchPhaseBegan, 2, CGRectGetMidX(f), CGRectGetMidY(f)});
    EXPECT_TRUE(s.scale.chordMode());
    EXPECT_TRUE(m.modeButton()->isSelected());
    EXPECT_TRUE(s.keys()->isHidden());
    EXPECT_FALSE(s.chords()->isHidden());
    EXPECT_EQ(m.miniKeyboardView().get(), s.chords());
    // Switching to chord mode releases the held note: the queue ends with its note-off even though
    // finger 1 never lifted.
    EXPECT_EQ(s.queuedBytes(), (std::vector<Bytes>{{0x90, 60, 100}, {0x80, 60, 0}}));
    s.page.render(2);
    // Engine notes light nothing now, on either strip.
    s.page.send({0x90, 64, 100});
    s.page.render(2);
    EXPECT_FALSE(MiniKeyboardStage::keyOf(s.keys(), 64)->keyDown());
    EXPECT_FALSE(MiniKeyboardStage::keyOf(s.chords(), 64)->keyDown());
    // Back: the toggle follows the scale, set from anywhere.
    s.scale.SetChordMode(false);
    EXPECT_FALSE(m.modeButton()->isSelected());
    EXPECT_FALSE(s.keys()->isHidden());
    EXPECT_TRUE(s.chords()->isHidden());
}

TEST(MiniKeyboard, NothingIsSentWithoutAnAppEnvironmentButKeysStillLight) {
    MiniKeyboardStage s;
    {
        // Within this scope the shared app environment is null. The key still lights, but neither
        // the press nor the lift queues anything, and nothing appears after the override ends.
        AppEnvironment::SharedInstanceOverride none(nullptr);
        s.touch(UITouchPhaseBegan, 1, s.keyPoint(62));
        EXPECT_TRUE(MiniKeyboardStage::keyOf(s.keys(), 62)->keyDown());
        s.touchLater(0.1, UITouchPhaseEnded, 1, s.keyPoint(62));
    }
    EXPECT_TRUE(s.queued().empty());
}

TEST(MiniKeyboard, ItsFadesAndObserversDieWithIt) {
    MiniKeyboardStage s;
    std::weak_ptr<UIViewController> gone = s.mini;
    // A weak pointer taken from the view itself, to check that the key pad is freed too.
    std::weak_ptr<UIView> pad = s.mini->scaledKeyboardView()->weak_from_this();
    // Starts a fade that is still running when the page closes.
    s.scale.SetScaleType(1);  // a fade is running
    s.page.host.advance(0.05);
    s.closePage();
    s.root.reset();
    // Once the page is closed, these are the stage's last strong pointers to the two controllers.
    s.mini.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(pad.expired());
    // No expectations follow: these calls pass by completing with the controller and its views
    // gone.
    s.page.host.advance(1);  // the fade's end finds nothing
    s.scale.SetKey(3);       // nobody listens
    s.scale.SetOctPosition(2);
    s.page.send({0x90, 60, 100});
    s.page.render(2);
}

TEST(MiniKeyboard, Pictures) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        {
            // Each stage lives in its own scope, so it is torn down before the next one is built.
            MiniKeyboardStage s(profile);
            s.scale.SetScaleType(1);
            s.scale.SetKey(2);
            // A second lets the fade started by the scale change finish before the capture.
            s.page.host.advance(1);
            s.touch(UITouchPhaseBegan, 1, s.keyPoint(62));
            s.touch(UITouchPhaseBegan, 2, s.keyPoint(69));
            EXPECT_TRUE(test::writeScreen(s.page.host, "mini-keyboard"));
        }
        {
            MiniKeyboardStage s(profile);
            s.scale.SetScaleType(1);
            s.scale.SetChordMode(true);
            s.page.host.advance(1);
            s.touch(UITouchPhaseBegan, 1, s.keyPoint(65, s.chords()));
            EXPECT_TRUE(test::writeScreen(s.page.host, "chord-pad"));
        }
    }
}

}  // namespace mini_keyboard_test
}  // namespace vx
