// The output as a JACK client of its own: output ports "out_1" and "out_2", connected to the first
// two physical playback ports on start. Runs at the server's sample rate and period (a JACK client
// does not choose them); reads the JACK transport for the host's tempo and play state.
//
//   std::string error;
//   auto out = vx::JackAudioOutput::open(settings, &error);   // settings.clientName names the client
//   if (!out) report(error);                                    // no server: never starts one
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace vx {

class JackAudioOutput final : public AudioOutput {
  public:
    static std::unique_ptr<JackAudioOutput> open(const AudioOutputSettings& settings, std::string* error);
    ~JackAudioOutput() override;

    bool start() override;
    void stop() override;
    AudioBackend backend() const noexcept override { return AudioBackend::Jack; }
    std::string deviceName() const override;  // the client name the server gave us
    uint64_t outputLatency() const noexcept override;
    HostTransport hostTransport() const noexcept override;
    // True once the server has shut down or thrown the client out.
    bool serverGone() const noexcept { return serverGone_.load(std::memory_order_acquire); }

  private:
    JackAudioOutput(jack_client_t* client, double sampleRate, uint32_t bufferFrames);
    static int process(uint32_t frames, void* self) noexcept;
    static void shutdown(void* self) noexcept;

    jack_client_t* client_;
    jack_port_t* ports_[kAudioOutputChannels] = {};
    std::vector<float> interleaved_;  // sized once for the largest period accepted
    std::atomic<bool> serverGone_{false};
    bool active_ = false;
};

}  // namespace vx
