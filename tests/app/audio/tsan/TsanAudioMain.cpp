// The audio output and its session under ThreadSanitizer, with the device's events told from a thread of
// their own as the JACK client's watcher tells them: the host going away and coming back (at another rate)
// and new periods arrive all the time while the main queue runs, the main thread reopens the output at
// other buffer sizes, stops and starts it and takes the app to the background and back, and a render
// thread pulls audio. Every event must reach the output, the session and the listener on the main thread
// only, and none after the output is gone. Exits non-zero on a wrong result; ThreadSanitizer fails it on
// a race.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "app/audio/IPhoneAudioIO.h"
#include "app/audio/VMXAudioSession.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSessionNotifications.h"
#include "platform/foundation/HostTime.h"
#include "platform/foundation/LifeCycleNotifications.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/JackServer.h"
#include "tests/support/JackTestClients.h"
#include "tests/support/PlainCheck.h"

namespace {

class FakeDevice;

// The server: one watcher thread telling every device attached to it, in turn, that the host went away or
// came back and that the period changed, until stopped. detach() returns once the watcher no longer
// tells that device.
class FakeServer {
  public:
    ~FakeServer() { stop(); }
    void start() {
        quit_ = false;
        watcher_ = std::thread([this] { watch(); });
    }
    void stop() {
        quit_ = true;
        if (watcher_.joinable()) watcher_.join();
    }
    void attach(FakeDevice* device) {
        std::lock_guard<std::mutex> lock(mutex_);
        devices_.insert(device);
    }
    void detach(FakeDevice* device) {
        std::lock_guard<std::mutex> lock(mutex_);
        devices_.erase(device);
    }
    bool available() const { return available_.load(); }

  private:
    void watch();

    std::mutex mutex_;
    std::set<FakeDevice*> devices_;
    std::atomic<bool> available_{true};
    std::atomic<bool> quit_{false};
    std::thread watcher_;
};

// A device on the server, with a render thread of its own that pulls a period at a time while running.
class FakeDevice final : public vx::AudioOutput {
  public:
    FakeDevice(FakeServer& server, uint32_t frames, double rate)
        : vx::AudioOutput(rate, frames), server_(server), buffer_(2 * vx::kMaxAudioBufferFrames) {
        render_ = std::thread([this] { renderLoop(); });
        server_.attach(this);
    }
    ~FakeDevice() override {
        server_.detach(this);
        stop();
        quit_ = true;
        render_.join();
    }
    bool start() override {
        setRunning(true);
        return true;
    }
    void stop() override {
        setRunning(false);
        std::lock_guard<std::mutex> cycle(cycle_);  // the cycle under way ends first
    }
    // A device that takes the buffer size asked (JACK does not): reopened for each new size.
    vx::AudioBackend backend() const noexcept override { return vx::AudioBackend::Pulse; }
    std::string deviceName() const override { return "fake server"; }
    vx::HostTransport hostTransport() const noexcept override {
        vx::HostTransport t;
        t.available = server_.available();
        return t;
    }
    // The watcher thread: the format first, then the event, as the JACK output does.
    void tell(vx::AudioDeviceEvent event, bool serverBack, int round) {
        if (event == vx::AudioDeviceEvent::PeriodChanged) setFormat(sampleRate(), round % 2 ? 256 : 512);
        if (serverBack) setFormat(round % 4 < 2 ? 44100.0 : 48000.0, bufferFrames());
        deviceEvent(event);
    }

  private:
    void renderLoop() {
        while (!quit_) {
            {
                std::lock_guard<std::mutex> cycle(cycle_);
                renderInto(buffer_.data(), bufferFrames(), vx::hostTimeNow());
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    FakeServer& server_;
    std::vector<float> buffer_;
    std::mutex cycle_;
    std::atomic<bool> quit_{false};
    std::thread render_;
};

void FakeServer::watch() {
    for (int round = 0; !quit_; ++round) {
        const bool flip = round % 3 == 0;
        if (flip) available_ = !available_;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (FakeDevice* device : devices_) {
                if (flip) device->tell(vx::AudioDeviceEvent::HostConnectionChanged, available_, round);
                device->tell(vx::AudioDeviceEvent::PeriodChanged, false, round);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Renders silence; checks that every state change comes on the main thread.
struct Listener : AudioIOListener {
    explicit Listener(std::thread::id main) : mainThread(main) {}
    void process(AudioIO*, uint64_t, float* const*, float* const* outputs, uint32_t frames) override {
        for (uint32_t k = 0; k < frames; ++k) outputs[0][k] = outputs[1][k] = 0.0f;
        renders.fetch_add(1);
    }
    void ioStateChanged(AudioIO*, int) override {
        if (std::this_thread::get_id() != mainThread) offMain.fetch_add(1);
        ++states;
    }
    void midiFromHost(int, std::span<const uint8_t>) override {}
    void midiFromInput(int, std::span<const uint8_t>) override {}
    void setMidiInputEnabled(bool) override {}
    void hostInfo(AudioIO*, int, double) override {}

    const std::thread::id mainThread;
    std::atomic<int> renders{0};
    std::atomic<int> offMain{0};
    int states = 0;
};

IPhoneAudioIO::OutputFactory devicesOn(FakeServer& server) {
    return [&server](const vx::AudioOutputSettings& s) {
        return std::make_unique<FakeDevice>(server, s.bufferFrames, s.preferredSampleRate);
    };
}

// Connect, disconnect and period changes from the watcher while the main thread reopens the output at
// other buffer sizes, stops and starts it, and goes to the background and back.
void eventsWhileTheMainThreadResetsTheOutput() {
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    vx::NotificationCenter& center = vx::NotificationCenter::defaultCenter();
    const std::thread::id mainThread = std::this_thread::get_id();
    FakeServer server;
    Listener listener(mainThread);
    IPhoneAudioIO io(512, 44100.0f, vx::AudioBackend::Null, devicesOn(server));
    io.setFailureLog(nullptr);
    io.setListener(&listener);
    int routeChanges = 0, hostChanges = 0, offMain = 0;
    auto onMain = [&] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
    };
    vx::ObserverToken route = center.addObserver(AVAudioSessionRouteChangeNotification, &io.session(),
                                                 [&](const vx::Notification&) {
                                                     onMain();
                                                     ++routeChanges;
                                                 });
    vx::ObserverToken host =
        center.addObserver(kInterAppAudioChangedNotification, nullptr, [&](const vx::Notification&) {
            onMain();
            ++hostChanges;
        });
    check(io.open(), "the output opens");
    io.start();
    server.start();
    const uint32_t sizes[] = {256, 512, 1024, 128};
    for (int i = 0; i < 600; ++i) {
        queue.runPending();
        if (i % 3 == 0) io.setBufferSize(sizes[(i / 3) % 4]);  // reopens the device
        if (i % 40 == 10) center.post(UIApplicationDidEnterBackgroundNotification);
        if (i % 40 == 30) center.post(UIApplicationWillEnterForegroundNotification);
        if (i % 17 == 0) io.isRunning() ? io.stop() : io.start();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    server.stop();
    queue.runPending();
    check(offMain == 0 && listener.offMain.load() == 0,
          "device events reach the app on the main thread only");
    check(routeChanges > 0, "new periods arrive as route changes");
    check(hostChanges > 0, "the host's comings and goings are announced");
    check(listener.renders.load() > 0, "audio was rendered meanwhile");
    io.close();
}

// Events told just before the output is destroyed find it gone when the main queue runs.
void eventsAfterTheOutputIsGone() {
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    FakeServer server;
    Listener listener(std::this_thread::get_id());
    for (int round = 0; round < 20; ++round) {
        auto io = std::make_unique<IPhoneAudioIO>(512, 44100.0f, vx::AudioBackend::Null, devicesOn(server));
        io->setFailureLog(nullptr);
        io->setListener(&listener);
        io->open();
        io->start();
        server.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        io.reset();
        server.stop();
        const int states = listener.states;
        queue.runPending();
        check(listener.states == states, "nothing reaches the listener of an output that is gone");
    }
}

// The same on a JACK dummy server: another client sets new periods while the main thread reopens the
// output, and the server goes away and comes back. Skipped where jackd cannot start.
void eventsOfARealServer() {
    JackServer server("audio-tsan");
    if (!server.running()) {
        std::printf("no jackd here: the real server's part is skipped\n");
        return;
    }
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    Listener listener(std::this_thread::get_id());
    int routeChanges = 0;
    IPhoneAudioIO io(512, 44100.0f, vx::AudioBackend::Jack);
    io.setFailureLog(nullptr);
    io.setListener(&listener);
    vx::ObserverToken route = vx::NotificationCenter::defaultCenter().addObserver(
        AVAudioSessionRouteChangeNotification, &io.session(),
        [&](const vx::Notification&) { ++routeChanges; });
    check(io.open() && io.output()->backend() == vx::AudioBackend::Jack, "the output opens on JACK");
    io.start();
    std::atomic<bool> quit{false};
    std::thread other([&] {
        JackMidiOut client("vx-tsan-period");
        for (int i = 0; client.ok() && !quit; ++i) {
            jack_set_buffer_size(client.client(), i % 2 ? 256 : 512);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    // Runs the main queue, reopening the output now and then, until done or the time is up.
    auto pumpUntil = [&](double seconds, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int i = 0; !done() && std::chrono::steady_clock::now() < end; ++i) {
            queue.runOnce(0.005);
            if (i % 20 == 0) io.setBufferSize(i % 40 ? 1024 : 512);
        }
        return done();
    };
    pumpUntil(1.0, [] { return false; });
    quit = true;
    other.join();
    check(routeChanges > 0, "the server's new periods arrive as route changes");
    // In the background, without background audio: the server's loss stops the output, its return
    // starts it again.
    io.session().appHasGoneInBackground();
    server.kill();
    check(pumpUntil(20.0, [&] { return !io.isRunning(); }), "the lost server stops the output");
    check(server.start(), "the server starts again");
    check(pumpUntil(20.0, [&] { return io.isRunning(); }), "the server's return starts the output");
    check(listener.offMain.load() == 0, "the server's events reach the app on the main thread only");
    io.close();
}

}  // namespace

int main() {
    eventsWhileTheMainThreadResetsTheOutput();
    eventsAfterTheOutputIsGone();
    eventsOfARealServer();
    std::printf("%s\n", checkFailures() ? "audio session threads: FAILED" : "audio session threads: ok");
    return checkFailures() ? 1 : 0;
}
