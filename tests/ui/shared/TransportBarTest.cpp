// The transport bar: the buttons it shows and their layout, the commands its buttons send to the inter-app
// host, the host state it shows only once its 0.1-s poll has seen it, and its timer's end with the bar;
// then the same on a real JACK transport (a dummy server of the test's own).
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
#include "ui/shared/VMXIAATransportView.h"

namespace {

using Command = vx::HostTransportCommand;

// A header-like strip with the bar at its right end, as the tablet header places it.
struct BarStage {
    explicit BarStage(IPhoneAudioIO* io, CGRect barFrame = CGRectMake(1024 - 10 - 220, 0, 220, 50)) {
        header = std::make_shared<UIView>(CGRectMake(0, 0, 1024, 50));
        header->setBackgroundColor(UIColor::colorWithWhite(0.12, 1));
        host.window()->addSubview(header);
        bar = std::make_shared<VMXIAATransportView>(barFrame, io);
        header->addSubview(bar);
        host.window()->layoutIfNeeded();
    }
    CGPoint centreOf(const std::shared_ptr<UIButton>& button) const {
        const CGRect f = button->frame();
        return {bar->frame().origin.x + CGRectGetMidX(f), bar->frame().origin.y + CGRectGetMidY(f)};
    }
    // A touch down is all the buttons wait for.
    void press(const std::shared_ptr<UIButton>& button) { host.tap(centreOf(button)); }

    HeadlessHost host{DeviceProfile::tablet()};
    std::shared_ptr<UIView> header;
    std::shared_ptr<VMXIAATransportView> bar;
};

std::unique_ptr<IPhoneAudioIO> openFakeHost(FakeHostOutput*& output) {
    auto io = std::make_unique<IPhoneAudioIO>(512, 44100.0f, vx::AudioBackend::Automatic,
                                              [&output](const vx::AudioOutputSettings&) {
                                                  auto out = std::make_unique<FakeHostOutput>();
                                                  out->transport.available = true;
                                                  output = out.get();
                                                  return out;
                                              });
    io->open();
    return io;
}

}  // namespace

// A button shows only where it can act: record on a transport with a record mode, the host button with
// the host's icon. The shown buttons are centred in equal columns, each as wide as a column of the bar
// holding all four, which is what the bar asks for.
TEST(TransportBar, ShowsTheButtonsThatCanActCentredInEqualColumns) {
    struct Case {
        const char* what;
        CGSize bar;
        bool records, icon;
        size_t shown;
        double side, column;
    } cases[] = {
        {"every button, the tablet's bar", {220, 50}, true, true, 4, 50, 55},
        {"every button, the phone's bar: no gaps", {160, 40}, true, true, 4, 40, 40},
        {"a transport that records, no icon", {220, 40}, true, false, 3, 40, 220.0 / 3},
        {"the JACK transport: rewind and play", {220, 50}, false, false, 2, 50, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeHostOutput* host = nullptr;
        auto io = openFakeHost(host);
        host->transport.records = c.records;
        VMXIAATransportView bar(CGRectMake(0, 0, c.bar.width, c.bar.height), io.get());
        if (c.icon) {
            UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 4), false, 1);
            bar.appButton()->setImage(UIGraphicsGetImageFromCurrentImageContext(), UIControlStateNormal);
            UIGraphicsEndImageContext();
            bar.updateTransportControls();
        }
        EXPECT_EQ(bar.recordButton()->isHidden(), !c.records);
        EXPECT_EQ(bar.appButton()->isHidden(), !c.icon);
        bar.layoutSubviews();
        const auto shown = bar.shownButtons();
        ASSERT_EQ(shown.size(), c.shown);
        EXPECT_EQ(shown[0], bar.rewindButton());
        EXPECT_EQ(shown[1], bar.playButton());
        for (size_t i = 0; i < shown.size(); ++i) {
            const CGRect f = shown[i]->frame();
            EXPECT_DOUBLE_EQ(f.size.width, c.side);
            EXPECT_DOUBLE_EQ(f.size.height, c.side);
            EXPECT_DOUBLE_EQ(CGRectGetMidX(f), c.column * (double(i) + 0.5)) << "button " << i;
            EXPECT_DOUBLE_EQ(CGRectGetMidY(f), c.bar.height / 2) << "button " << i;
        }
        const CGSize fits = bar.sizeThatFits(c.bar);
        EXPECT_DOUBLE_EQ(fits.width, c.bar.width / 4 * double(c.shown));
        EXPECT_DOUBLE_EQ(fits.height, c.bar.height);
    }
}

TEST(TransportBar, ButtonsSendCommandsAndShowOnlyWhatTheHostReports) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    BarStage stage(io.get());
    VMXIAATransportView& bar = *stage.bar;

    stage.press(bar.playButton());
    ASSERT_EQ(host->commands, std::vector<Command>{Command::Start});
    EXPECT_FALSE(bar.playButton()->isSelected()) << "the bar waits for the host";
    host->transport.playing = true;
    stage.host.runPending();
    EXPECT_FALSE(bar.playButton()->isSelected()) << "not before the next poll";
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_TRUE(bar.playButton()->isSelected());
    EXPECT_TRUE(bar.playing());
    EXPECT_TRUE(bar.callBackInfo().has_value()) << "fetched on the first state change, then kept";

    // Only the transport-state property concerns the bar.
    host->transport.playing = false;
    bar.audioUnitPropertyChangedListener(27);
    stage.host.runPending();
    EXPECT_TRUE(bar.playButton()->isSelected());
    host->transport.playing = true;

    // Play again stops a rolling transport; rewind goes to the start. Record and the host button have
    // nothing to drive here and do not show.
    stage.press(bar.playButton());
    stage.press(bar.rewindButton());
    EXPECT_TRUE(bar.recordButton()->isHidden());
    EXPECT_TRUE(bar.appButton()->isHidden());
    EXPECT_EQ(host->commands, (std::vector<Command>{Command::Start, Command::Stop, Command::Rewind}));
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_TRUE(bar.playButton()->isSelected()) << "the host still reports rolling";
    EXPECT_FALSE(bar.recordButton()->isSelected());
    host->transport.playing = false;
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_FALSE(bar.playButton()->isSelected());
}

TEST(TransportBar, ATransportWithARecordModeShowsRecordWhichTogglesItAndShowsTheHostsState) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    BarStage stage(io.get());
    VMXIAATransportView& bar = *stage.bar;
    EXPECT_TRUE(bar.recordButton()->isHidden());
    host->transport.records = true;  // the host now offers its record mode: the next poll shows record
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    ASSERT_FALSE(bar.recordButton()->isHidden());
    stage.host.window()->layoutIfNeeded();
    stage.press(bar.recordButton());
    EXPECT_EQ(host->commands, std::vector<Command>{Command::ToggleRecord});
    EXPECT_FALSE(bar.recordButton()->isSelected()) << "the bar waits for the host";
    host->transport.recording = true;
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_TRUE(bar.recordButton()->isSelected());
    EXPECT_TRUE(bar.recording());
}

TEST(TransportBar, WithoutAHostButtonsDoNothingAndStateChangesAreIgnored) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    host->transport.available = false;  // the host went away
    BarStage stage(io.get());
    stage.press(stage.bar->playButton());
    stage.press(stage.bar->rewindButton());
    EXPECT_TRUE(host->commands.empty());
    host->transport.playing = true;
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
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(4, 4), false, 1);
    stage.bar->appButton()->setImage(UIGraphicsGetImageFromCurrentImageContext(), UIControlStateNormal);
    UIGraphicsEndImageContext();
    vx::NotificationCenter::defaultCenter().post(kInterAppAudioChangedNotification);
    EXPECT_EQ(stage.bar->appButton()->imageForState(UIControlStateNormal), nullptr)
        << "the JACK transport gives no icon";
    EXPECT_TRUE(stage.bar->appButton()->isHidden());
}

TEST(TransportBar, ItsPollDiesWithIt) {
    FakeHostOutput* host = nullptr;
    auto io = openFakeHost(host);
    BarStage stage(io.get());
    ASSERT_TRUE(stage.host.queue().secondsUntilNextWork().has_value());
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
    host->transport.records = true;  // and the record symbol, lit
    host->transport.recording = true;
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    stage.host.window()->layoutIfNeeded();
    EXPECT_TRUE(vx::test::writeScreen(stage.host, "transport-bar"));
}

// On the JACK transport itself: PLAY starts it, and the button shows pause once the poll sees it rolling.
TEST(TransportBarOnJack, PlayStartsTheTransportAndRewindLocatesItsStart) {
    JackServer server("transport-bar");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    IPhoneAudioIO io(512, 44100.0f, vx::AudioBackend::Jack);
    io.setFailureLog(nullptr);
    ASSERT_TRUE(io.open());
    ASSERT_EQ(io.output()->backend(), vx::AudioBackend::Jack);
    io.start();
    BarStage stage(&io);
    ASSERT_TRUE(stage.bar->iaaStateConnected());

    jack_status_t status{};
    jack_client_t* observer = jack_client_open("vx-transport-observer", JackNoStartServer, &status);
    ASSERT_NE(observer, nullptr);
    auto rolling = [&] { return jack_transport_query(observer, nullptr) == JackTransportRolling; };
    auto waitFor = [](auto condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return condition();
    };

    stage.press(stage.bar->playButton());
    ASSERT_TRUE(waitFor(rolling)) << "the server's transport never rolled";
    ASSERT_TRUE(waitFor([&] { return io.output()->hostTransport().playing; }));
    EXPECT_FALSE(stage.bar->playButton()->isSelected()) << "rolling, but the poll has not run";
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_TRUE(stage.bar->playButton()->isSelected());

    stage.press(stage.bar->playButton());
    ASSERT_TRUE(waitFor([&] { return !rolling(); })) << "the second press did not stop it";
    stage.press(stage.bar->rewindButton());
    jack_position_t position{};
    EXPECT_TRUE(waitFor([&] {
        jack_transport_query(observer, &position);
        return position.frame == 0;
    })) << "at frame "
        << position.frame;
    ASSERT_TRUE(waitFor([&] { return !io.output()->hostTransport().playing; }));
    stage.host.advance(VMXIAATransportView::kStatePollSeconds);
    EXPECT_FALSE(stage.bar->playButton()->isSelected());
    EXPECT_TRUE(stage.bar->recordButton()->isHidden()) << "the JACK transport has no record mode";
    EXPECT_TRUE(stage.bar->appButton()->isHidden());

    jack_client_close(observer);
    stage.bar.reset();
    io.stop();
    io.close();
}
