// The app's launch and life cycle, headless on the real engine with a fake MIDI system and an audio output
// rendered on demand: the order of the launch's steps, what each one leaves behind, the settings' defaults
// and stored values, document opening by extension, and the background, foreground and termination paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/R5AppGlobal.h"
#include "app/VMXLocalizedMessage.h"
#include "app/host/VstiWrapper.h"
#include "engine/host/CVxHost.h"
#include "ivelmorantix/HeadlessApp.h"
#include "platform/audio/FileAudioSink.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationBar.h"
#include "tests/ivelmorantix/AppHome.h"
#include "tests/support/PitchMeasure.h"
#include "tests/support/Screens.h"
#include "tests/ui/shared/FakeHostOutput.h"
#include "ui/extras/settings/SettingsBundleLoader.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"
#include "ui/shared/VMXIAATransportView.h"

namespace fs = std::filesystem;

namespace {

// The app's folders in a place of the test's own, and an audio output that renders when asked.
class LaunchFixture : public testing::Test {
  protected:
    LaunchFixture() : home_("launch") { io_ = makeOutput(); }
    ~LaunchFixture() override { app_.reset(); }

    std::unique_ptr<IPhoneAudioIO> makeOutput(bool opens = true) {
        return std::make_unique<IPhoneAudioIO>(
            512, 44100.0f, vx::AudioBackend::Null, [this, opens](const vx::AudioOutputSettings& s) {
                std::unique_ptr<vx::FileAudioSink> out;
                if (opens) out = std::make_unique<vx::FileAudioSink>(s.bufferFrames, 44100.0);
                sink_ = out.get();
                return out;
            });
    }
    HeadlessApp& app(DeviceProfile profile = DeviceProfile::tablet()) {
        if (!app_)
            app_ =
                std::make_unique<HeadlessApp>(home_.defaultsFile(), HeadlessApp::Options{profile, io_.get()});
        return *app_;
    }
    size_t countOf(const std::string& step) {
        return std::count(app().trace().begin(), app().trace().end(), step);
    }
    // To the background and back with the audio kept running: saved once, not stopped, settings read again
    // on return, not started again.
    void expectBackgroundRoundTripKeepsTheAudio() {
        app().clearTrace();
        UIApplication::sharedApplication().enterBackground();
        EXPECT_EQ(countOf("AudioIO::stop"), 0u);
        EXPECT_EQ(countOf("R5EditBuffer::saveBackup"), 1u);
        EXPECT_TRUE(io_->isRunning());
        app().clearTrace();
        UIApplication::sharedApplication().enterForeground();
        EXPECT_EQ(countOf("loadSettingBundle"), 1u);
        EXPECT_EQ(countOf("AudioIO::start"), 0u) << "still running: not started again";
    }
    UIAlertController* shownAlert() {
        return dynamic_cast<UIAlertController*>(app().host().window()->presentations().topmost());
    }

    vx::test::AppHome home_;
    std::unique_ptr<IPhoneAudioIO> io_;
    vx::FileAudioSink* sink_ = nullptr;
    std::unique_ptr<HeadlessApp> app_;
};

}  // namespace

TEST_F(LaunchFixture, FirstLaunchRunsItsStepsInOrderAndLeavesEveryObjectWorking) {
    const unsigned frames = R5AppGlobal(app().defaults()).audioIOBufferSize();
    EXPECT_TRUE(app().launch());
    const std::vector<std::string> expected = {
        // the crash log, the theme's tint, the backend client
        "configureCrashReporter", "tintAppearance", "setupParse", "countAppOpening",
        // the model: the first idle-timer write reads an absent key as NO
        "setupModel", "setIdleTimerDisabled NO", "AppEnvironment::createInstance",
        "MidiManager::sharedInstance", "MidiManager::setListener", "IPhoneAudioIO::sharedInstance",
        "AudioIO::setListener", "IPhoneAudioIO::setBufferSize " + std::to_string(frames),
        // the settings with their defaults for absent keys
        "loadSettingBundle", "setIncludeNetworkSession YES", "setKnobGestureMode 0",
        "setIdleTimerDisabled YES", "setIsEnabled YES",
        // the restored edit state, the window, the audio
        "R5EditBuffer::loadBackup", "setupView", "startAudioIO", "AudioIO::open", "AudioIO::start"};
    EXPECT_EQ(app().trace(), expected);

    EXPECT_EQ(app().crashReporterConfigurations(), 1);
    EXPECT_EQ(UINavigationBar::appearance().tintColor, vx::VMXUIFactory::activeColor());
    EXPECT_EQ(app().backend().records("AppOpening").size(), 1u);
    EXPECT_TRUE(app().backendClient().isEnabled());
    EXPECT_TRUE(app().midiManager().includeNetworkSession());
    EXPECT_EQ(vx::VMXRotaryKnob::knobGestureMode(), 0);
    EXPECT_TRUE(UIApplication::sharedApplication().idleTimerDisabled()) << "the last write wins: YES";
    EXPECT_EQ(app().defaults().stringForKey("application_version"),
              vx::SettingsBundleLoader::applicationVersion());
    EXPECT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationStateActive);
    ASSERT_NE(app().delegate().window(), nullptr);
    EXPECT_NE(dynamic_cast<vx::VMXMainViewController*>(app().delegate().window()->rootViewController()),
              nullptr);
    EXPECT_TRUE(io_->isRunning());
    EXPECT_FALSE(app().delegate().reportsAudioFailure());
    EXPECT_EQ(shownAlert(), nullptr);

    // A key pressed on a MIDI keyboard reaches the engine through the manager and sounds in the output.
    auto keys = app().midiSystem().addSource("Keys", "Keyboard");
    app().midiSystem().deliverNotifications();
    sink_->renderFrames(4096);
    // Stamped at the output's own clock (which starts at 0): due at once.
    app().midiSystem().sendPackets(keys, {{1, {0x90, 69, 110}}});
    sink_->renderFrames(4096);  // the note's attack
    const std::vector<float> sound = sink_->renderFrames(44100);
    std::vector<float> left(sound.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = sound[2 * i];
    EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.01f);
    EXPECT_NEAR(vx::test::PitchOf(left, 0, 44100.0), 440.0, 440.0 * 0.03);
    EXPECT_TRUE(vx::test::writeScreen(app().host(), "launch-main-screen"));
}

TEST_F(LaunchFixture, StoredSettingsTakeEffectAtLaunch) {
    struct Case {
        const char* key;
        vx::Value stored;
        std::string step;
    } cases[] = {
        {"knob_gesture", 2, "setKnobGestureMode 1"},  // any non-zero mode is mode 1
        {"knob_gesture", 1, "setKnobGestureMode 1"},
        {"disable_auto_lock", false, "setIdleTimerDisabled NO"},
        {"enable_network_midi", false, "setIncludeNetworkSession NO"},
        {"enable_analytics", false, "setIsEnabled NO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " -> " + c.step);
        app_.reset();
        fs::remove_all(home_.defaultsFile());
        app().defaults().setObject(c.stored, c.key);
        app().launch();
        EXPECT_EQ(countOf(c.step), c.step == "setIdleTimerDisabled NO" ? 2u : 1u);
    }
    // Statistics off: the opening is not counted and nothing is sent.
    EXPECT_EQ(countOf("countAppOpening"), 0u);
    EXPECT_TRUE(app().backend().records("AppOpening").empty());
    EXPECT_FALSE(app().backendClient().isEnabled());
}

TEST_F(LaunchFixture, LaunchIntoTheBackgroundStartsEverythingButDoesNotCountTheOpening) {
    EXPECT_TRUE(app().launch(UIApplicationStateBackground));
    EXPECT_EQ(countOf("countAppOpening"), 0u);
    EXPECT_TRUE(app().backend().records("AppOpening").empty());
    EXPECT_EQ(app().trace().back(), "AudioIO::start");
    EXPECT_EQ(UIApplication::sharedApplication().applicationState(), UIApplicationStateBackground);
    EXPECT_FALSE(io_->session().inForeground());
    EXPECT_NE(app().delegate().window(), nullptr);
    UIApplication::sharedApplication().enterForeground();
    EXPECT_TRUE(io_->session().inForeground());
}

TEST_F(LaunchFixture, AFailedAudioOpenRunsSilentAndSaysSoOnceTheMainScreenIsUp) {
    io_ = makeOutput(false);
    EXPECT_TRUE(app().launch());
    EXPECT_EQ(countOf("AudioIO::start"), 0u);
    EXPECT_EQ(app().trace().back(), "audioFailureAlert");
    UIAlertController* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), VMXLocalizedMessage::getText(LocalizedMessageId::AudioOutputFailed));
    EXPECT_NE(dynamic_cast<vx::VMXMainViewController*>(app().delegate().window()->rootViewController()),
              nullptr);
    app().host().advance(0.5);  // the alert's entrance
    EXPECT_TRUE(vx::test::writeScreen(app().host(), "launch-audio-failed"));
}

TEST_F(LaunchFixture, DocumentsAreImportedByTheirLowerCasedExtension) {
    app().launch();
    // A SysEx dump is read before anything is asked: a file holding none says so at once. Bank and
    // session files ask first.
    struct Case {
        const char* file;
        bool asks;
        LocalizedMessageId message;
    } cases[] = {{"dump.SYX", true, LocalizedMessageId::LoadFailed},
                 {"dump.syx", true, LocalizedMessageId::LoadFailed},
                 {"bank.fxb", true, LocalizedMessageId::ConfirmImport},
                 {"song.VMX", true, LocalizedMessageId::ConfirmImport},
                 {"notes.txt", false, LocalizedMessageId::ConfirmImport},
                 {"no-extension", false, LocalizedMessageId::ConfirmImport}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(UIApplication::sharedApplication().openDocument(home_.dir() / c.file));
        app().host().advance(0.5);
        UIAlertController* alert = shownAlert();
        ASSERT_EQ(alert != nullptr, c.asks);
        if (!alert) continue;
        EXPECT_EQ(alert->message(), VMXLocalizedMessage::getText(c.message));
        // Cancel on a question, OK on the failure: the first action either way.
        ASSERT_FALSE(alert->actions().empty());
        alert->performAction(alert->actions().front().get());
        app().host().advance(0.5);
        EXPECT_EQ(shownAlert(), nullptr);
    }
}

TEST_F(LaunchFixture, BackgroundSavesTheBackupAndStopsTheAudioUnlessAHostKeepsItPlaying) {
    app().launch();
    const fs::path backup = R5EditBuffer::backupPath();
    ASSERT_FALSE(fs::exists(backup));
    ASSERT_TRUE(app().environment().host()->SelectPerformance(0, 7));
    char chosen[16] = {};
    app().environment().host()->GetEditPerformanceName(chosen);

    app().clearTrace();
    EXPECT_TRUE(io_->session().isActive());
    UIApplication::sharedApplication().enterBackground();
    // Resigning active first saves what changed without waiting; the background waits until it is written.
    EXPECT_EQ(app().trace(), (std::vector<std::string>{"R5EditBuffer::keep", "applicationDidEnterBackground",
                                                       "AudioIO::stop", "R5EditBuffer::saveBackup"}));
    EXPECT_TRUE(fs::exists(backup));
    EXPECT_FALSE(io_->isRunning());
    EXPECT_FALSE(io_->session().isActive());
    EXPECT_FALSE(io_->session().inForeground());

    // Back in front: the session again, the settings again, the audio again.
    app().clearTrace();
    UIApplication::sharedApplication().enterForeground();
    EXPECT_EQ(countOf("loadSettingBundle"), 1u);
    EXPECT_EQ(app().trace().back(), "AudioIO::start");
    EXPECT_TRUE(io_->isRunning());
    EXPECT_TRUE(io_->session().isActive());
    EXPECT_TRUE(io_->session().inForeground());

    // Audio stopped already: not stopped again, the backup still written.
    io_->stop();
    app().clearTrace();
    UIApplication::sharedApplication().enterBackground();
    EXPECT_EQ(countOf("AudioIO::stop"), 0u);
    EXPECT_EQ(countOf("R5EditBuffer::saveBackup"), 1u);

    // The next launch restores what was saved.
    app_.reset();
    io_ = makeOutput();
    app().launch();
    char restored[16] = {};
    app().environment().host()->GetEditPerformanceName(restored);
    EXPECT_EQ(std::string(restored, 16), std::string(chosen, 16));
}

TEST_F(LaunchFixture, WithAnInterAppHostTheAudioKeepsPlayingInTheBackgroundAndTheHeaderHasItsTransportBar) {
    io_ = std::make_unique<IPhoneAudioIO>(512, 44100.0f, vx::AudioBackend::Automatic,
                                          [](const vx::AudioOutputSettings&) {
                                              auto out = std::make_unique<FakeHostOutput>();
                                              out->transport.available = true;  // the JACK transport is there
                                              return out;
                                          });
    app().launch();
    auto* main = dynamic_cast<vx::VMXMainViewController*>(app().delegate().window()->rootViewController());
    ASSERT_NE(main, nullptr);
    app().host().advance(0.1);  // the header looks for the host once the launch is over
    UIView* bar = main->headerViewController()->iaaTransportView();
    ASSERT_NE(bar, nullptr);
    app().host().window()->layoutIfNeeded();
    EXPECT_EQ(bar->frame().size, CGSizeMake(110, 50));  // rewind and play: JACK has no record mode
    EXPECT_EQ(CGRectGetMaxX(bar->frame()),
              CGRectGetMaxX(main->headerViewController()->view()->bounds()) - 10);
    EXPECT_TRUE(vx::test::writeScreen(app().host(), "launch-with-host"));
    expectBackgroundRoundTripKeepsTheAudio();
}

// The JACK server going away reaches the session from the client's watcher thread: only the main queue
// stops the audio, and only in the background; a server that comes back starts it again.
TEST_F(LaunchFixture, AHostGoingAwayInTheBackgroundStopsTheAudioOnceTheMainQueueRuns) {
    FakeHostOutput* output = nullptr;
    io_ = std::make_unique<IPhoneAudioIO>(512, 44100.0f, vx::AudioBackend::Automatic,
                                          [&output](const vx::AudioOutputSettings&) {
                                              auto out = std::make_unique<FakeHostOutput>();
                                              out->transport.available = true;
                                              output = out.get();
                                              return out;
                                          });
    app().launch();
    ASSERT_NE(output, nullptr);

    output->transport.available = false;  // in front: the audio keeps running, silent
    output->tellHostChangeFromAnotherThread();
    app().host().runPending();
    EXPECT_TRUE(io_->isRunning());

    output->transport.available = true;
    UIApplication::sharedApplication().enterBackground();
    ASSERT_TRUE(io_->isRunning()) << "a host keeps the audio playing in the background";
    output->transport.available = false;
    output->tellHostChangeFromAnotherThread();
    EXPECT_TRUE(io_->isRunning()) << "not on the watcher's thread";
    app().host().runPending();
    EXPECT_FALSE(io_->isRunning());
    EXPECT_FALSE(io_->session().isActive());

    output->transport.available = true;  // the server is back, at another rate
    output->tellHostChangeFromAnotherThread(48000.0);
    EXPECT_EQ(app().environment().wrapper()->sampleRate(), 44100.0f) << "not on the watcher's thread";
    app().host().runPending();
    EXPECT_TRUE(io_->isRunning());
    EXPECT_TRUE(io_->session().isActive());
    EXPECT_EQ(app().environment().wrapper()->sampleRate(), 48000.0f);
}

TEST_F(LaunchFixture, WithBackgroundAudioOnTheAudioKeepsPlayingAndIsNotRestarted) {
    app().defaults().setBool(true, "background_audio");
    app().launch();
    expectBackgroundRoundTripKeepsTheAudio();
}

TEST_F(LaunchFixture, TerminationFromTheFrontSavesThroughTheBackgroundPathThenStopsTheAudio) {
    app().launch();
    app().clearTrace();
    UIApplication::sharedApplication().terminate();
    EXPECT_EQ(app().trace(), (std::vector<std::string>{"R5EditBuffer::keep", "applicationDidEnterBackground",
                                                       "AudioIO::stop", "R5EditBuffer::saveBackup",
                                                       "applicationWillTerminate"}));
    EXPECT_TRUE(fs::exists(R5EditBuffer::backupPath()));
    EXPECT_FALSE(io_->isRunning());
    UIApplication::sharedApplication().terminate();  // once only
    EXPECT_EQ(countOf("applicationWillTerminate"), 1u);
}
