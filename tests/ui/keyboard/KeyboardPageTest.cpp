// The full keyboard page on the real engine: what each control sends (bytes and time stamps read from the
// engine's time-stamped queue, then rendered so that the engine echoes them), the joystick destination
// menus, the mode switch, and that nothing sounds or ticks once the page is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/host/HostNotifications.h"
#include "app/host/VstiWrapper.h"
#include "app/scale/KeyboardScaleType.h"
#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleHostEventListener.h"
#include "engine/host/CVxHost.h"
#include "platform/foundation/HostTime.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "ui/keyboard/R5KeyboardViewController.h"
#include "ui/kit/ModWheelControl.h"
#include "ui/shared/VMXJoyStick.h"

namespace vx {
namespace keyboard_page_test {

using Bytes = std::vector<std::vector<uint8_t>>;

// The page docked at the bottom of the window as the main screen shows it (scaled 0.9 on the phone).
struct KeyboardPage : test::PageFixture {
    // Drives the keyboard page on the real engine, docked at the bottom of a root view as the main
    // screen docks it. Touches go in through touch(), which keeps their times rising, and take()
    // reads the wrapper's time-stamped queue, keeping each event's host time in stamps, then
    // renders one block so the engine consumes and echoes what was queued. Tests cover the note
    // keys, pitch wheel, octave buttons, joystick controllers, destination and voice menus, scale
    // chooser, XY pad and its fade timer, and the mode switch. close() follows the containment
    // teardown order, and the last test checks that no voice or timer outlives the page.
    explicit KeyboardPage(const DeviceProfile& profile = DeviceProfile::tablet(),
                          int mode = KeyboardControlModeKeyboard)
        : PageFixture(profile) {
        page.show(root);
        // The page's voice and scale controls then act on this fixture's ScaleHost, which the
        // tests read back through scale.voiceCount() and scale.scaleSteps().
        keys->setScale(&scale);
        root->addChildViewController(keys);
        const bool phone = profile.idiom != UIUserInterfaceIdiomPad;
        // On the phone the page is scaled by 0.9 and fills the window height less 44 × 0.9 = 39.6
        // points; the tablet uses a fixed height of 337.
        const double s = phone ? 0.9 : 1.0;
        const CGRect w = root->view()->bounds();
        const double height = phone ? w.size.height - 44 * s : 337;
        keys->view()->setTransform(CGAffineTransformMakeScale(s, s));  // first, as the main screen does
        // The origin's y is the window's bottom minus the height, so the page's lower edge sits on
        // the window's lower edge.
        keys->view()->setFrame(CGRectMake(0, CGRectGetMaxY(w) - height, w.size.width, height));
        root->view()->addSubview(keys->viewRef());
        // This completes the containment begun by addChildViewController; close() undoes the same
        // steps in reverse order.
        keys->didMoveToParentViewController(root.get());
        // The new mode only takes effect once updateMode() runs, as the mode-switch test also
        // shows.
        keys->setControlMode(mode);
        keys->updateMode();
        // Pending work is run and one engine block rendered, so the setup's own effects are
        // settled before a test first calls take().
        page.host.runPending();
        page.host.render();
    }
    // What the page has queued since the last call (bytes only), then delivered to the engine.
    Bytes take() {
        Bytes out;
        // stamps is never cleared, so it grows across calls; the first test's stamps.size() of 2
        // counts every event since the page was built.
        for (const QueuedMidiEvent& e : page.environment().wrapper()->timeQueueSnapshot()) {
            out.emplace_back(e.bytes, e.bytes + e.length);
            stamps.push_back(e.hostTime);
        }
        page.render(1);
        return out;
    }
    CGPoint window(UIView* v, CGPoint p) const { return v->convertPointToView(p, nullptr); }
    // A point on a note's key, in window points (low on white keys).
    CGPoint key(int note) const {
        KeyboardControlView* k = keys->keyboardView();
        const CGRect r = k->getKeyboardRect(note);
        // The key's rectangle is offset by the base view's x inside the keyboard view. Keys taller
        // than 200 points are touched at y 230 and shorter ones at y 80.
        return window(k, {r.origin.x + k->baseView()->frame().origin.x + r.size.width / 2,
                          r.size.height > 200 ? 230.0 : 80.0});
    }
    void touch(UITouchPhase phase, int id, CGPoint p) {
        // Each touch comes 20 ms after the later of the previous touch and the host clock. From
        // time 1 with the clock at 0.5, the next touch is at 1.02; after advance(1) moves the
        // clock to about 2, it is at 2.02.
        time = std::max(time, page.host.now()) + 0.02;
        page.host.inject({time, phase, id, p.x, p.y});
    }
    void close() {  // as the main screen does after its slide
        keys->willMoveToParentViewController(nullptr);
        keys->view()->removeFromSuperview();
        keys->removeFromParentViewController();
        page.host.runPending();
    }

    // listener must be declared before scale: members are built in declaration order, and scale
    // takes listener's address.
    ScaleHostEventListener listener;
    ScaleHost scale{&listener};
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<R5KeyboardViewController> keys = std::make_shared<R5KeyboardViewController>();
    std::vector<uint64_t> stamps;
    double time = 1;
};

TEST(KeyboardPage, MiddleCSendsNoteOnAndOffStampedAtTheTouchAndTheEngineEchoesThem) {
    KeyboardPage k;
    // With the bottom note at 48, middle C (60) lies on the visible keyboard.
    EXPECT_EQ(k.keys->keyboardView()->bottomNote(), 48);
    std::vector<std::pair<int, int>> echoes;
    auto token = NotificationCenter::defaultCenter().addObserver(
        VMXHostEventMIDI, nullptr, [&](const Notification& n) {
            echoes.push_back(
                {n.userInfo.getInt(VMXHostEventMIDIType, -1), n.userInfo.getInt(VMXHostEventMIDIData1, -1)});
        });
    const uint64_t before = hostTimeNow();
    k.touch(UITouchPhaseBegan, 1, k.key(60));
    const uint64_t between = hostTimeNow();
    // A note-on on the first channel: status 0x90, note 0x3C (60), velocity 0x64 (100).
    EXPECT_EQ(k.take(), (Bytes{{0x90, 0x3C, 0x64}}));
    k.touch(UITouchPhaseEnded, 1, k.key(60));
    const uint64_t after = hostTimeNow();
    EXPECT_EQ(k.take(), (Bytes{{0x80, 0x3C, 0x00}}));
    ASSERT_EQ(k.stamps.size(), 2u);
    // Host time is read before and after each touch, so the bounds show that each stamp was taken
    // when the touch arrived, not when take() rendered.
    EXPECT_GE(k.stamps[0], before);
    EXPECT_LE(k.stamps[0], between);
    EXPECT_GE(k.stamps[1], between);
    EXPECT_LE(k.stamps[1], after);
    // The engine reports type 0 for the note-on and type 1 for the note-off, both for note 60,
    // once take() has rendered them.
    EXPECT_EQ(echoes, (std::vector<std::pair<int, int>>{{0, 60}, {1, 60}}));
}

TEST(KeyboardPage, PitchWheelSendsTheBendAndItsReleaseTheCentre) {
    KeyboardPage k;
    ModWheelControl* wheel = k.keys->pitchBendWheel();
    struct Case {
        int value;
        std::vector<uint8_t> bytes;
    };
    // Pitch bend is sent LSB first and then MSB. Value -63 gives 0 (0, 0), value 0 gives the
    // centre 0x2000 (0, 0x40), and value 63 gives 0x3FFF (0x7F, 0x7F).
    for (const Case& c :
         std::vector<Case>{{-63, {0xE0, 0, 0}}, {0, {0xE0, 0, 0x40}}, {63, {0xE0, 0x7F, 0x7F}}}) {
        wheel->setValue(c.value);
        k.keys->pitchBendValueChanged(wheel);
        EXPECT_EQ(k.take(), (Bytes{c.bytes})) << c.value;
    }
    wheel->setValue(0);
    const CGPoint p = test::centreInWindow(wheel);
    // Dragging 40 points up and lifting: the wheel's first message is the centre, and the last two
    // are the centre again, the second of them from the release.
    k.touch(UITouchPhaseBegan, 1, p);
    k.touch(UITouchPhaseMoved, 1, {p.x, p.y - 40});
    k.touch(UITouchPhaseEnded, 1, {p.x, p.y - 40});
    const Bytes sent = k.take();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front(), (std::vector<uint8_t>{0xE0, 0, 0x40}));           // touch-down at rest
    EXPECT_EQ(sent[sent.size() - 2], (std::vector<uint8_t>{0xE0, 0, 0x40}));  // back to 0...
    EXPECT_EQ(sent.back(), (std::vector<uint8_t>{0xE0, 0, 0x40}));            // ...then the release
}

TEST(KeyboardPage, OctaveButtonsStopAtTheEndsWithoutSending) {
    KeyboardPage k;
    struct Case {
        int tag, presses, bottom;
    };
    // Each press moves the keyboard by an octave: four presses up take the bottom note from 48 to
    // 96 and two more leave it there, eight presses down reach 0 and three more stay there, and
    // four up return it to 48.
    for (const Case& c : std::vector<Case>{{7, 4, 96}, {7, 2, 96}, {-7, 8, 0}, {-7, 3, 0}, {7, 4, 48}}) {
        UIButton* button = c.tag > 0 ? k.keys->octaveSws()[1].get() : k.keys->octaveSws()[0].get();
        for (int i = 0; i < c.presses; ++i) k.tap(button);
        EXPECT_EQ(k.keys->keyboardView()->bottomNote(), c.bottom) << c.tag << " x" << c.presses;
        EXPECT_TRUE(k.take().empty());
    }
    k.page.host.advance(0.6);
    k.touch(UITouchPhaseBegan, 1, k.key(48));
    k.touch(UITouchPhaseEnded, 1, k.key(48));
    // With the bottom note back at 48, that key plays note 48 at velocity 100.
    EXPECT_EQ(k.take(), (Bytes{{0x90, 48, 100}, {0x80, 48, 0}}));
}

TEST(KeyboardPage, JoystickSendsTheAssignedControllersOnTheGlobalChannel) {
    KeyboardPage k(DeviceProfile::tablet(), KeyboardControlModeXYPad);
    // Channel 3 counts from zero, so the controller status bytes below are 0xB3, the fourth
    // channel.
    k.page.engine()->SetGlobalMidiChannel(3);
    // Assignments 2 and 3 supply the joystick's controller numbers 16 (0x10) and 17 (0x11).
    ASSERT_EQ(k.page.engine()->GetControllerAssign(2), 16);
    ASSERT_EQ(k.page.engine()->GetControllerAssign(3), 17);
    VMXJoyStick* stick = k.keys->joystick();
    const CGRect r = stick->bounds();
    // Down near the top right corner, then past it: the stick pins at (127, 0), sent with y turned upwards.
    k.touch(UITouchPhaseBegan, 1, k.window(stick, {CGRectGetMaxX(r) - 1, r.origin.y + 1}));
    // One point inside the right edge gives x 126. y is 127 at the top because the value is sent
    // turned upwards.
    EXPECT_EQ(k.take(), (Bytes{{0xB3, 0x10, 126}, {0xB3, 0x11, 0x7F}}));
    k.touch(UITouchPhaseMoved, 1, k.window(stick, {CGRectGetMaxX(r) + 10, r.origin.y - 10}));
    // Past the corner both axes clamp at 127.
    EXPECT_EQ(k.take(), (Bytes{{0xB3, 0x10, 0x7F}, {0xB3, 0x11, 0x7F}}));
    k.touch(UITouchPhaseEnded, 1, k.window(stick, {CGRectGetMaxX(r) + 10, r.origin.y - 10}));
    // A performance change brings the engine's joystick back to the middle: the page shows it, silently.
    k.page.engine()->SelectPerformance(0, 1);
    k.page.render(2);
    // The stick shows the engine's middle, x 64 and y 63, and take() shows that nothing was sent
    // for it.
    EXPECT_EQ(stick->xValue(), 64);
    EXPECT_EQ(stick->yValue(), 63);
    EXPECT_TRUE(k.take().empty());
}

TEST(KeyboardPage, DestinationMenusWriteTheEngineAndUnknownOnesShowDashes) {
    KeyboardPage k(DeviceProfile::tablet(), KeyboardControlModeXYPad);
    CVxHost* engine = k.page.engine();
    k.tap(k.keys->userAssignXButton());
    k.page.host.advance(0.5);
    auto* menu = dynamic_cast<VMXTableViewController*>(k.keys->presentedViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->tag(), R5KeyboardViewController::kXAssignTag);
    // The menu holds a row index into the X table, not the engine's destination number;
    // modDestTableIndexX converts the one into the other.
    EXPECT_EQ(menu->value(), R5KeyboardViewController::modDestTableIndexX(engine->GetJoystickXDestination()));
    menu->setValue(5);  // "CUTOFF"
    k.keys->vmxTableViewControllerValueSelected(menu);
    k.page.render(1);
    EXPECT_EQ(engine->GetJoystickXDestination(), 5);
    EXPECT_EQ(k.keys->userAssignXButton()->titleForState(UIControlStateNormal), "CUTOFF");
    // The Y axis given X's own destination: not in the Y table.
    engine->SetJoystickYDestination(1);
    k.page.render(1);
    EXPECT_EQ(k.keys->userAssignYButton()->titleForState(UIControlStateNormal), "----");
    EXPECT_EQ(R5KeyboardViewController::modDestTableIndexY(1), 0);
    EXPECT_EQ(R5KeyboardViewController::getVoiceName(0), "----");
    EXPECT_EQ(R5KeyboardViewController::getVoiceName(4), "4 POLY");
}

TEST(KeyboardPage, VoiceButtonsAndTheScaleChooserWorkOnThePlayScale) {
    KeyboardPage k(DeviceProfile::tablet(), KeyboardControlModeXYPad);
    EXPECT_TRUE(k.keys->scaleModeSws()[0]->isSelected());
    // The third voice button, index 2, selects three voices, and only that button stays selected.
    k.tap(k.keys->scaleModeSws()[2].get());  // "3 POLY"
    EXPECT_EQ(k.scale.voiceCount(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(k.keys->scaleModeSws()[size_t(i)]->isSelected(), i == 2) << i;
    EXPECT_EQ(k.keys->scaleButton()->titleForState(UIControlStateNormal), "Chromatic");
    k.tap(k.keys->scaleButton());
    k.page.host.advance(0.5);
    UIViewController* chooser = k.keys->presentedViewController();
    ASSERT_NE(chooser, nullptr);
    const auto through = chooser->popoverPresentationController()->passthroughViews();
    // The pad is among the popover's passthrough views, so it can still be played while the
    // chooser is open.
    EXPECT_NE(std::find(through.begin(), through.end(), k.keys->vorta1()->shared_from_this()), through.end());
    k.scale.SetScaleType(tavo::vmxapp::scale::KeyboardScaleTypeIonian);  // as the chooser does
    EXPECT_EQ(k.keys->scaleButton()->titleForState(UIControlStateNormal),
              tavo::vmxapp::scale::GetScaleTypeName(tavo::vmxapp::scale::KeyboardScaleTypeIonian));
    EXPECT_TRUE(k.take().empty());
}

TEST(KeyboardPage, TheScaleChooserShowsAllItsColumnsAlsoOnAPhone) {
    // The chooser is wider than the room beside the button on a phone: it goes above or below it, as wide
    // as it wants (its columns scroll up and down), not beside it with its last columns cut off.
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        KeyboardPage k(profile, KeyboardControlModeXYPad);
        k.tap(k.keys->scaleButton());
        k.page.host.advance(0.5);
        UIViewController* chooser = k.keys->presentedViewController();
        ASSERT_NE(chooser, nullptr);
        const PopoverPlacement& placed = chooser->popoverPresentationController()->placement();
        // The content is as wide as the chooser asks on both devices, so no column is cut by the
        // popover's placement.
        EXPECT_EQ(placed.contentFrame.size.width, chooser->preferredContentSize().width);
    }
}

TEST(KeyboardPage, ThePhonePicksTheVoiceCountFromItsMenu) {
    KeyboardPage k(DeviceProfile::phone(), KeyboardControlModeXYPad);
    ASSERT_NE(k.keys->voiceButton(), nullptr);
    EXPECT_EQ(k.keys->modeButton(), nullptr);
    EXPECT_EQ(k.keys->voiceButton()->titleForState(UIControlStateNormal), "MONO");
    k.tap(k.keys->voiceButton());
    k.page.host.advance(0.5);
    auto* menu = dynamic_cast<VMXTableViewController*>(k.keys->presentedViewController());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->value(), 0);
    // The phone's menu row is the voice count less one, so row 3 selects four voices.
    menu->setValue(3);
    k.keys->vmxTableViewControllerValueSelected(menu);
    EXPECT_EQ(k.scale.voiceCount(), 4);
    EXPECT_EQ(k.keys->voiceButton()->titleForState(UIControlStateNormal), "4 POLY");
}

TEST(KeyboardPage, XYPadPlaysScaleChordsAndTheFadeTimerTicksOnlyInItsMode) {
    KeyboardPage k(DeviceProfile::tablet(), KeyboardControlModeXYPad);
    k.scale.SetScaleType(tavo::vmxapp::scale::KeyboardScaleTypeIonian);
    // Ionian has seven steps, against which the pad's chords are built.
    ASSERT_EQ(k.scale.scaleSteps(), 7);
    EXPECT_TRUE(k.keys->fadeTimerRunning());
    VortaControlView* pad = k.keys->vorta1();
    // The very first touch plays, at x 0 in the middle band; lifting releases it.
    k.touch(UITouchPhaseBegan, 1, k.window(pad, {2, 140}));
    const Bytes on = k.take();
    ASSERT_FALSE(on.empty());
    for (const auto& m : on) EXPECT_EQ(m[0], 0x90);
    k.touch(UITouchPhaseEnded, 1, k.window(pad, {2, 140}));
    const Bytes off = k.take();
    ASSERT_EQ(off.size(), on.size());
    // Each note-off matches the note-on at the same position, by note number and in the same
    // order.
    for (size_t i = 0; i < off.size(); ++i) EXPECT_EQ(off[i], (std::vector<uint8_t>{0x80, on[i][1], 0}));
    // The tiles fade on the page's 0.1 s timer: full, then 0.4, then dark.
    const UIImageRef VP80 = UIImage::imageNamed("VP80"), VP40 = UIImage::imageNamed("VP40"),
                     VP00 = UIImage::imageNamed("VP00");
    // A second's wait lets the first touch's tiles finish fading before the second touch lights
    // the tile under test.
    k.page.host.advance(1);
    k.touch(UITouchPhaseBegan, 1, k.window(pad, {10, 40}));
    UIImageView* tile = pad->tiledVortaLed()[20].get();
    std::vector<UIImageRef> seen;
    const double start = k.page.host.now();
    EXPECT_EQ(tile->image(), VP80);
    for (int i = 1; i <= 3; ++i) {  // after each of the next three ticks, whatever their phase
        // Adding 0.0001 to each multiple of 0.1 s puts the clock just past that tick, so at least
        // i ticks have run by the time the tile is read.
        k.page.host.advanceTo(start + 0.1 * i + 0.0001);
        seen.push_back(tile->image());
    }
    EXPECT_EQ(seen, (std::vector<UIImageRef>{VP80, VP40, VP00}));
    k.touch(UITouchPhaseEnded, 1, k.window(pad, {10, 40}));
    k.take();
    // To the keyboard: the timer stops and the modulation wheel shows the engine's.
    k.page.send({0xB0, 1, 100});
    k.page.render(1);
    k.keys->setControlMode(KeyboardControlModeKeyboard);
    k.keys->updateMode();
    EXPECT_FALSE(k.keys->fadeTimerRunning());
    EXPECT_EQ(int(k.keys->modWheel()->value()), 100);
    EXPECT_TRUE(k.take().empty());
}

TEST(KeyboardPage, SwitchingToThePadReleasesHeldKeys) {
    KeyboardPage k;
    k.touch(UITouchPhaseBegan, 1, k.key(60));
    k.touch(UITouchPhaseBegan, 2, k.key(64));
    k.take();
    // While the pad is shown, the mode label reads "KEYBOARD", and both held keys are released in
    // the order they were pressed.
    k.tap(k.keys->modeButton());
    EXPECT_EQ(k.keys->controlMode(), KeyboardControlModeXYPad);
    EXPECT_EQ(k.keys->modeLabel()->text(), "KEYBOARD");
    EXPECT_EQ(k.take(), (Bytes{{0x80, 60, 0}, {0x80, 64, 0}}));
}

TEST(KeyboardPage, ClosingLeavesNothingSoundingAndNothingTicking) {
    struct Case {
        const char* name;
        int mode;
        Bytes lastSent;
    };
    // The keyboard case must end with the note-off and then the pitch-wheel centre; the pad case
    // checks only that no note-on is sent.
    for (const Case& c : std::vector<Case>{{"a key and the bent pitch wheel",
                                            KeyboardControlModeKeyboard,
                                            {{0x80, 60, 0}, {0xE0, 0, 0x40}}},
                                           {"a pad chord", KeyboardControlModeXYPad, {}}}) {
        KeyboardPage k(DeviceProfile::tablet(), c.mode);
        if (c.mode == KeyboardControlModeKeyboard) {
            k.touch(UITouchPhaseBegan, 1, k.key(60));
            const CGPoint p = test::centreInWindow(k.keys->pitchBendWheel());
            k.touch(UITouchPhaseBegan, 2, p);
            k.touch(UITouchPhaseMoved, 2, {p.x, p.y - 60});
        } else {
            k.touch(UITouchPhaseBegan, 1, k.window(k.keys->vorta1(), {160, 140}));
        }
        k.take();
        // Twenty blocks let the held notes start sounding before the page closes.
        k.page.render(20);
        EXPECT_GT(k.page.engine()->GetSoundingVoiceCount(0), 0) << c.name;
        std::weak_ptr<UIViewController> gone = k.keys;
        k.close();
        const Bytes sent = k.take();
        if (!c.lastSent.empty()) {
            EXPECT_EQ(sent, c.lastSent) << c.name;
        }
        // Masking with 0xF0 drops the channel, so any note-on on any channel fails the check.
        for (const auto& m : sent) EXPECT_NE(m[0] & 0xF0, 0x90) << c.name;
        EXPECT_FALSE(k.keys->fadeTimerRunning()) << c.name;
        k.keys.reset();
        EXPECT_TRUE(gone.expired()) << c.name;
        k.page.host.advance(1.0);  // no tile-fade tick reaches the dead page (ASan)
        // After 400 blocks any release tail has run out and no voice on part 0 still sounds.
        k.page.render(400);
        EXPECT_EQ(k.page.engine()->GetSoundingVoiceCount(0), 0) << c.name;
        EXPECT_TRUE(k.take().empty()) << c.name;
    }
}

TEST(KeyboardPage, Pictures) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        {
            KeyboardPage k(profile);
            k.touch(UITouchPhaseBegan, 1, k.key(60));
            // Two keys, 60 and 66, are held so the picture shows pressed keys.
            k.touch(UITouchPhaseBegan, 2, k.key(66));
            EXPECT_TRUE(test::writeScreen(k.page.host, "keyboard-page"));
        }
        {
            KeyboardPage k(profile, KeyboardControlModeXYPad);
            k.touch(UITouchPhaseBegan, 1, k.window(k.keys->vorta1(), {150, 120}));
            // Half a fade tick passes, so the picture shows the tile still lit.
            k.page.host.advance(0.05);
            EXPECT_TRUE(test::writeScreen(k.page.host, "xy-pad-page"));
        }
    }
}

}  // namespace keyboard_page_test
}  // namespace vx
