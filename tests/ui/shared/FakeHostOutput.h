// An audio output whose inter-app host is in the test's hands: the transport it reports and the
// commands it was sent.
#pragma once

#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"

class FakeHostOutput final : public vx::AudioOutput {
  public:
    FakeHostOutput() : vx::AudioOutput(44100.0, 512) {}
    bool start() override {
        setRunning(true);
        return true;
    }
    void stop() override { setRunning(false); }
    vx::AudioBackend backend() const noexcept override { return vx::AudioBackend::Jack; }
    std::string deviceName() const override { return "fake host"; }
    vx::HostTransport hostTransport() const noexcept override { return transport; }
    bool controlHostTransport(vx::HostTransportCommand command) override {
        commands.push_back(command);
        return transport.available;
    }

    // What the JACK client's watcher does when the host goes or comes (a server that comes back may run
    // at another rate): told on a thread of its own.
    void tellHostChangeFromAnotherThread(double sampleRate = 0.0) {
        std::thread watcher([this, sampleRate] {
            if (sampleRate > 0.0) setFormat(sampleRate, bufferFrames());
            deviceEvent(vx::AudioDeviceEvent::HostConnectionChanged);
        });
        watcher.join();
    }

    vx::HostTransport transport;
    std::vector<vx::HostTransportCommand> commands;
};
