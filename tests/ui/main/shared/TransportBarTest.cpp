// The transport bar: its layout, the commands its buttons send to the inter-app host, the host state it
// shows only once its 0.1-s poll has seen it, and its timer's end with the bar; then the same on a real
// JACK transport (a dummy server of the test's own).
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/transport.h>

#include <chrono>
#include <thread>

#include "FakeHostOutput.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageContext.h"
#include "platform/uikit/HeadlessHost.h"
#include "tests/support/JackServer.h"
#include "tests/support/Screens.h"
#include "ui/main/shared/VMXIAATransportView.h"

namespace {

using Command = vx::HostTransportCommand;

// A header-like strip with the bar at its right end, as the tablet header places it.
struct BarStage {
    // The default frame puts the bar 10 points from the right end of a 1024-wide strip: x = 1024 -
    // 10 - 220 = 794. Laying out at the end gives the buttons their frames.
    explicit BarStage(IPhoneAudioIO* io, CGRect barFrame = CGRectMake(1024 - 10 - 220, 0, 220, 50)) {
        header = std::make_shared<UIView>(CGRectMake(0, 0, 1024, 50));
        header->setBackgroundColor(UIColor::colorWithWhite(0.12, 1));
        host.window()->addSubview(header);
        bar = std::make_shared<VMXIAATransportView>(barFrame, io);
        header->addSubview(bar);
        host.window()->layoutIfNeeded();
    }
    // A button's frame is in bar coordinates; adding the bar's origin gives header coordinates,
    // which equal window coordinates because the header sits at (0,0). The play button of a 220 ×
    // 50 bar lands at x = 794 + 82.5 = 876.5.
    CGPoint centreOf(const std::shared_ptr<UIButton>& button) const {
        const CGRect f = button->frame();
        return {bar->frame().origin.x + CGRectGetMidX(f), bar->frame().origin.y + CGRectGetMidY(f)};
    }
    // A touch down is all the buttons wait for.
    void press(const std::shared_ptr<UIButton>& button) { host.tap(centreOf(button)); }

    // Declared before header and bar, so the constructor can use its window, and it is destroyed
    // after both.
    HeadlessHost host{DeviceProfile::tablet()};
    std::shared_ptr<UIView> header;
    std::shared_ptr<VMXIAATransportView> bar;
};

std::unique_ptr<IPhoneAudioIO> openFakeHost(FakeHostOutput*& output) {
    // The factory runs when the audio I/O builds its output. It makes a fake host output with a
    // transport available and leaves a raw pointer to it in the caller's variable.
    auto io = std::make_unique<IPhoneAudioIO>(512, 44100.0f, vx::AudioBackend::Automatic,
                                              [&output](const vx::AudioOutputSettings&) {
                                                  auto out = std::make_unique<FakeHostOutput>();
                                                  out->transport.available = true;
                                                  output = out.get();
                                                  return out;
                                              });
    // Callers use the pointer right after this returns, so they rely on open() having invoked the
    // factory.
    io->open();
    return io;
}

}  // namespace

TEST(TransportBar, ButtonsAreCentredInFourEqualColumns) {
    struct Case {
        CGSize bar;
        double side, column;
    } cases[] = {
        {{220, 50}, 50, 55},  // the tablet header's bar
        {{160, 40}, 40, 40},  // the phone's: no gaps between the buttons
        {{220, 40}, 40, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bar.width << " x " << c.bar.height);
        // Built with no audio I/O: layout does not need one.
        VMXIAATransportView bar(CGRectMake(0, 0, c.bar.width, c.bar.height), nullptr);
        bar.layoutSubviews();
        const std::shared_ptr<UIButton> buttons[] = {bar.rewindButton(), bar.playButton(), bar.recordButton(),
                                                     bar.appButton()};
        for (int i = 0; i < 4; ++i) {
            const CGRect f = buttons[i]->frame();
            EXPECT_DOUBLE_EQ(f.size.width, c.side);
            EXPECT_DOUBLE_EQ(f.size.height, c.side);
            EXPECT_DOUBLE_EQ(CGRectGetMidX(f), c.column * (i + 0.5)) << "button " << i;
            EXPECT_DOUBLE_EQ(CGRectGetMidY(f), c.bar.height / 2) << "button " << i;
        }
    }
}

TEST(TransportBar, ButtonsSendCommandsAndShowOnlyWhatTheHostReports) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    BarStage stage(io.get());
    VMXIAATransportView& bar = *stage.bar;

    stage.press(bar.playButton());
    ASSERT_EQ(host->commands, std::vector<Command>{Command::Start});
    // A press only sends the command; the shown state comes from the host alone.
    EXPECT_FALSE(bar.playButton()->isSelected()) << "the bar waits for the host";
    host->transport.playing = true;
    // Running pending work does not fire the poll; advancing the clock by one poll interval does.
    stage.host.runPending();
    EXPECT_FALSE(bar.playButton()->isSelected()) << "not before the next poll";
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_TRUE(bar.playButton()->isSelected());
    EXPECT_TRUE(bar.playing());
    EXPECT_TRUE(bar.callBackInfo().has_value()) << "fetched on the first state change, then kept";

    // Only the transport-state property concerns the bar.
    host->transport.playing = false;
    // The listener gets an id this test expects to be ignored: the host now reports stopped, yet
    // the button still shows playing.
    bar.audioUnitPropertyChangedListener(27);
    stage.host.runPending();
    EXPECT_TRUE(bar.playButton()->isSelected());
    // Rolling is restored, so the next press of play stops the transport.
    host->transport.playing = true;

    // Play again stops a rolling transport; rewind goes to the start; record has nothing to drive.
    stage.press(bar.playButton());
    stage.press(bar.rewindButton());
    stage.press(bar.recordButton());
    stage.press(bar.appButton());
    // Record and the app button add no command, so four presses add only two.
    EXPECT_EQ(host->commands, (std::vector<Command>{Command::Start, Command::Stop, Command::Rewind}));
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    // The fake host does not act on commands, so it still reports rolling and the button stays
    // selected.
    EXPECT_TRUE(bar.playButton()->isSelected()) << "the host still reports rolling";
    EXPECT_FALSE(bar.recordButton()->isSelected());
    host->transport.playing = false;
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_FALSE(bar.playButton()->isSelected());
}

TEST(TransportBar, WithoutAHostButtonsDoNothingAndStateChangesAreIgnored) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    // Made unavailable before the bar exists, so the bar never sees a host.
    host->transport.available = false;  // the host went away
    BarStage stage(io.get());
    stage.press(stage.bar->playButton());
    stage.press(stage.bar->rewindButton());
    EXPECT_TRUE(host->commands.empty());
    host->transport.playing = true;
    // A full second covers many poll intervals, and still nothing is shown.
    stage.host.advance(1.0);
    EXPECT_FALSE(stage.bar->playButton()->isSelected());
    EXPECT_FALSE(stage.bar->callBackInfo().has_value());

    // No audio output at all: nothing to send to, no timer, no icon.
    BarStage bare(nullptr);
    bare.press(bare.bar->playButton());
    EXPECT_FALSE(bare.bar->iaaStateConnected());
    bare.host.advance(1.0);
    EXPECT_FALSE(bare.host.queue().secondsUntilNextWork().has_value());
}

TEST(TransportBar, EveryConnectionChangeAsksForTheHostIconAgain) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    BarStage stage(io.get());
    // A placeholder image is set first, so a null image afterwards shows that the notification
    // asked for the icon again and replaced it.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 4), false, 1);
    stage.bar->appButton()->setImage(UIGraphicsGetImageFromCurrentImageContext(), UIControlStateNormal);
    UIGraphicsEndImageContext();
    vx::NotificationCenter::defaultCenter().post(kInterAppAudioChangedNotification);
    EXPECT_EQ(stage.bar->appButton()->imageForState(UIControlStateNormal), nullptr)
        << "the JACK transport gives no icon";
}

TEST(TransportBar, ItsPollDiesWithIt) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    BarStage stage(io.get());
    // The poll is scheduled as soon as the bar exists.
    ASSERT_TRUE(stage.host.queue().secondsUntilNextWork().has_value());
    // The bar is detached from the header and the stage's pointer dropped before time moves on.
    stage.bar->removeFromSuperview();
    stage.bar.reset();
    host->transport.playing = true;
    stage.host.advance(1.0);  // nothing left to call (the sanitizers would see a dead bar touched)
    EXPECT_FALSE(stage.host.queue().secondsUntilNextWork().has_value());
}

TEST(TransportBar, DrawsItsSymbols) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    BarStage stage(io.get());
    host->transport.playing = true;  // the pause symbol
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_TRUE(vx::test::writeScreen(stage.host, "transport-bar"));
}

// On the JACK transport itself: PLAY starts it, and the button shows pause once the poll sees it rolling.
TEST(TransportBarOnJack, PlayStartsTheTransportAndRewindLocatesItsStart) {
    JackServer server("transport-bar");
    // Skipped, not failed, on machines where the test's own JACK server cannot start.
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    IPhoneAudioIO io(512, 44100.0f, vx::AudioBackend::Jack);
    io.setFailureLog(nullptr);
    ASSERT_TRUE(io.open());
    // The output must really be JACK, not some other backend chosen automatically.
    ASSERT_EQ(io.output()->backend(), vx::AudioBackend::Jack);
    io.start();
    BarStage stage(&io);
    ASSERT_TRUE(stage.bar->iaaStateConnected());

    jack_status_t status{};
    // A second client joins the test's server (JackNoStartServer stops it starting another) and
    // reads the transport independently of the audio I/O.
    jack_client_t* observer = jack_client_open("vx-transport-observer", JackNoStartServer, &status);
    ASSERT_NE(observer, nullptr);
    auto rolling = [&] { return jack_transport_query(observer, nullptr) == JackTransportRolling; };
    // Checks every 10 ms for up to 30 s and returns the condition's final value, so true means it
    // held in time.
    auto waitFor = [](auto condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return condition();
    };

    stage.press(stage.bar->playButton());
    ASSERT_TRUE(waitFor(rolling)) << "the server's transport never rolled";
    // The bar reads the host state through the audio I/O, so the test waits until the I/O itself
    // reports rolling before checking the poll.
    ASSERT_TRUE(waitFor([&] { return io.output()->hostTransport().playing; }));
    EXPECT_FALSE(stage.bar->playButton()->isSelected()) << "rolling, but the poll has not run";
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_TRUE(stage.bar->playButton()->isSelected());

    stage.press(stage.bar->playButton());
    ASSERT_TRUE(waitFor([&] { return !rolling(); })) << "the second press did not stop it";
    stage.press(stage.bar->rewindButton());
    jack_position_t position{};
    // Waits for the transport to reach frame 0; on failure the message shows the last frame read.
    EXPECT_TRUE(waitFor([&] {
        jack_transport_query(observer, &position);
        return position.frame == 0;
    })) << "at frame "
        << position.frame;
    ASSERT_TRUE(waitFor([&] { return !io.output()->hostTransport().playing; }));
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_FALSE(stage.bar->playButton()->isSelected());
    EXPECT_FALSE(stage.bar->recordButton()->isSelected());

    jack_client_close(observer);
    // The bar was handed a raw pointer to io, so it is released before io is stopped and closed.
    stage.bar.reset();
    io.stop();
    io.close();
}
