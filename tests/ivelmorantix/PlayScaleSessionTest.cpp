// The play scale through the program's own wiring: the main screen as the app's launch builds it hands the
// session's one scale host to the mini keyboard, the full keyboard page and every scale chooser; what the
// user chooses there is stored when the app quits and played again after a fresh start on the same files,
// and a new session brings back the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host/VstiWrapper.h"
#include "app/scale/ScaleHost.h"
#include "ivelmorantix/HeadlessApp.h"
#include "platform/audio/FileAudioSink.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/Screens.h"
#include "ui/keyboard/R5KeyboardViewController.h"
#include "ui/keyboard/R5MiniKeyboardViewController.h"
#include "ui/keyboard/R5ScaledKeyView.h"
#include "ui/keyboard/chooser/R5ScaleChooserViewController.h"
#include "ui/main/screen/VMXMainViewController.h"

namespace fs = std::filesystem;

namespace {

using vx::R5KeyboardViewController;
using vx::R5MiniKeyboardViewController;
using vx::R5ScaleChooserViewController;
using vx::R5ScaledPad;
using vx::ScaleHost;

constexpr int kDorian = 2;
constexpr int kKeyE = 4;

// The app over files of the test's own, with an audio output that renders only when asked, so the notes the
// keyboards send wait in the engine's queue to be read.
class PlayScaleSession : public testing::Test {
  protected:
    PlayScaleSession() {
        dir_ = fs::path(VX_TEST_OUT_DIR) / "play-scale" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        env_.set("XDG_DATA_HOME", (dir_ / "data").string());
        env_.set("XDG_CONFIG_HOME", (dir_ / "config").string());
        start();
    }
    ~PlayScaleSession() override { quit(); }

    void start() {
        io_ = std::make_unique<IPhoneAudioIO>(
            512, 44100.0f, vx::AudioBackend::Null, [](const vx::AudioOutputSettings& s) {
                return std::make_unique<vx::FileAudioSink>(s.bufferFrames, 44100.0);
            });
        app_ = std::make_unique<HeadlessApp>(dir_ / "defaults.json",
                                             HeadlessApp::Options{DeviceProfile::tablet(), io_.get()});
        ASSERT_TRUE(app_->launch());
        settle();
    }
    // Quit as closing the window or SIGTERM does (background, then terminate), and the process ends.
    void quit() {
        if (!app_) return;
        UIApplication::sharedApplication().terminate();
        app_.reset();
        io_.reset();
    }
    void restart() {
        quit();
        start();
    }

    vx::VMXMainViewController* main() const {
        return dynamic_cast<vx::VMXMainViewController*>(app_->delegate().window()->rootViewController());
    }
    R5MiniKeyboardViewController* mini() const { return main()->miniKbdViewController(); }
    ScaleHost* sessionScale() const { return app_->editBuffer().scaleHost(); }

    void settle(double seconds = 1.0) {
        app_->host().advance(seconds);
        app_->host().window()->layoutIfNeeded();
    }
    void tap(UIView* view) {
        app_->host().window()->layoutIfNeeded();
        const CGRect b = view->bounds();
        app_->host().tap(view->convertPointToView({CGRectGetMidX(b), CGRectGetMidY(b)}, nullptr));
        settle();
    }
    // Taps a row of a chooser list as a finger would, scrolling it into view first.
    void tapRow(UITableView* table, int row) {
        const NSIndexPath p = NSIndexPath::indexPathForRow(row, 0);
        table->scrollToRowAtIndexPath(p, UITableViewScrollPositionMiddle, false);
        app_->host().window()->layoutIfNeeded();
        const CGRect r = table->convertRectToView(table->rectForRowAtIndexPath(p), nullptr);
        app_->host().tap({CGRectGetMidX(r), CGRectGetMidY(r)});
        settle();
    }
    R5ScaleChooserViewController* openChooser(UIViewController* presenter, UIButton* button) {
        tap(button);
        return dynamic_cast<R5ScaleChooserViewController*>(presenter->presentedViewController());
    }

    // The notes (chord pad: the roots) of the keys a pad shows now, left to right.
    static std::vector<int> shownNotes(R5ScaledPad* pad) {
        std::vector<int> notes;
        for (const auto& key : pad->keyViews()) {
            const double middle = CGRectGetMidX(key->convertRectToView(key->bounds(), pad));
            if (!key->isHidden() && middle > 0 && middle < pad->bounds().size.width)
                notes.push_back(key->noteNumber());
        }
        return notes;
    }
    // Presses the strip's first shown key and lets go: the note-on bytes it put into the engine's queue.
    std::vector<int> firstKeySends(R5ScaledPad* pad) {
        const size_t before = app_->environment().wrapper()->timeQueueSnapshot().size();
        for (const auto& key : pad->keyViews()) {
            const CGRect f = key->convertRectToView(key->bounds(), pad);
            if (key->isHidden() || CGRectGetMidX(f) <= 0) continue;
            const CGPoint at = pad->convertPointToView({CGRectGetMidX(f), CGRectGetMidY(f)}, nullptr);
            app_->host().tap(at);
            break;
        }
        const auto queued = app_->environment().wrapper()->timeQueueSnapshot();
        if (queued.size() <= before) return {};
        return {queued[before].bytes[0] & 0xF0, queued[before].bytes[1], queued[before].bytes[2]};
    }

    fs::path dir_;
    EnvGuard env_;
    std::unique_ptr<IPhoneAudioIO> io_;
    std::unique_ptr<HeadlessApp> app_;
};

TEST_F(PlayScaleSession, TheKeyboardsAndEveryChooserShareTheSessionsScale) {
    ScaleHost* scale = sessionScale();
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(mini()->scale(), scale);
    EXPECT_EQ(mini()->scaledKeyboardView()->scale(), scale);
    EXPECT_EQ(mini()->scaledChordKeyboardView()->scale(), scale);

    R5ScaleChooserViewController* chooser = openChooser(main(), mini()->scaleButton());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->scale(), scale);
    main()->dismissViewControllerAnimated(true, nullptr);
    settle();

    // The full keyboard page in its XY-pad mode, and the chooser its own SCALE button opens.
    tap(mini()->vortaPadButton());
    R5KeyboardViewController* page = main()->keyboardViewController();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->scale(), scale);
    R5ScaleChooserViewController* pageChooser = openChooser(page, page->scaleButton());
    ASSERT_NE(pageChooser, nullptr);
    EXPECT_EQ(pageChooser->scale(), scale);

    // A change made in the page's chooser is what the mini keyboard plays and the page's button names.
    tapRow(pageChooser->typeTableView(), kDorian);
    EXPECT_EQ(scale->scaleType(), kDorian);
    EXPECT_EQ(page->scaleButton()->titleForState(UIControlStateNormal), "Dorian");
    page->dismissViewControllerAnimated(true, nullptr);
    settle();
}

TEST_F(PlayScaleSession, ScaleAndChordModeChosenOnScreenSurviveAQuitAndAFreshStart) {
    // A first start takes the editor state's defaults: chromatic on C, the chord pads shown.
    ASSERT_TRUE(sessionScale()->chordMode());
    EXPECT_FALSE(mini()->scaledChordKeyboardView()->isHidden());

    R5ScaleChooserViewController* chooser = openChooser(main(), mini()->scaleButton());
    ASSERT_NE(chooser, nullptr);
    tapRow(chooser->typeTableView(), kDorian);
    tapRow(chooser->keyTableView(), kKeyE);
    main()->dismissViewControllerAnimated(true, nullptr);
    settle();
    tap(mini()->modeButton());  // CHORD off: the keyboard pad
    ASSERT_EQ(sessionScale()->scaleType(), kDorian);
    ASSERT_EQ(sessionScale()->key(), kKeyE);
    ASSERT_FALSE(sessionScale()->chordMode());

    restart();

    EXPECT_EQ(mini()->scale(), sessionScale());
    EXPECT_EQ(sessionScale()->scaleType(), kDorian);
    EXPECT_EQ(sessionScale()->key(), kKeyE);
    EXPECT_EQ(sessionScale()->scaleSteps(), 7);
    EXPECT_FALSE(sessionScale()->chordMode());
    EXPECT_TRUE(mini()->scaledChordKeyboardView()->isHidden());
    // Two octaves of E Dorian from octave 4 (E F# G A B C# D), where chromatic C would show 48, 49, 50 ...
    EXPECT_EQ(shownNotes(mini()->scaledKeyboardView()),
              (std::vector<int>{52, 54, 55, 57, 59, 61, 62, 64, 66, 67, 69, 71, 73, 74, 76}));
    EXPECT_EQ(firstKeySends(mini()->scaledKeyboardView()), (std::vector<int>{0x90, 52, 100}));
    EXPECT_TRUE(vx::test::writeScreen(app_->host(), "play-scale-restored"));

    // Chord mode on again survives too: the chord pads show the Dorian chords on E.
    tap(mini()->modeButton());
    restart();
    EXPECT_TRUE(sessionScale()->chordMode());
    EXPECT_FALSE(mini()->scaledChordKeyboardView()->isHidden());
    EXPECT_EQ(shownNotes(mini()->scaledChordKeyboardView()).front(), 52);
}

TEST_F(PlayScaleSession, ANewSessionResetsWhatTheKeyboardsPlayAndTheResetIsKept) {
    ScaleHost* scale = mini()->scale();
    scale->SetScaleType(kDorian);
    scale->SetKey(kKeyE);
    scale->SetOctPosition(2);
    tap(mini()->vortaPadButton());
    R5KeyboardViewController* page = main()->keyboardViewController();
    ASSERT_NE(page, nullptr);
    settle();

    ASSERT_TRUE(app_->editBuffer().createNew("Fresh"));
    settle();
    EXPECT_EQ(scale->scaleType(), 0);
    EXPECT_EQ(scale->key(), 0);
    EXPECT_EQ(scale->octPosition(), 4);
    EXPECT_EQ(scale->octRange(), 2);
    EXPECT_EQ(scale->scaleSteps(), 12);
    EXPECT_FALSE(scale->chordMode());
    EXPECT_EQ(page->scaleButton()->titleForState(UIControlStateNormal), "Chromatic");
    EXPECT_TRUE(mini()->scaledChordKeyboardView()->isHidden());
    const std::vector<int> chromatic = shownNotes(mini()->scaledKeyboardView());
    ASSERT_EQ(chromatic.size(), 25u);
    EXPECT_EQ(chromatic.front(), 48);
    EXPECT_EQ(chromatic.back(), 72);

    restart();
    EXPECT_EQ(sessionScale()->scaleType(), 0);
    EXPECT_EQ(sessionScale()->key(), 0);
    EXPECT_FALSE(sessionScale()->chordMode());
    EXPECT_EQ(firstKeySends(mini()->scaledKeyboardView()), (std::vector<int>{0x90, 48, 100}));
}

}  // namespace
