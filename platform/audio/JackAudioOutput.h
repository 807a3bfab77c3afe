// The output on the process's JACK client (JackClient.h), shared with the MIDI services: output
// ports "out_1" and "out_2", connected to the first two physical playback ports on start. Runs at the
// server's sample rate and period (a JACK client does not choose them); reads the JACK transport for
// the host's tempo and play state. The MIDI that arrives at the client's MIDI input during a period
// goes to the MIDI input callback with its frame, just before that period is rendered.
//
//   std::string error;
//   auto out = vx::JackAudioOutput::open(settings, &error);   // settings.clientName names the client
//   if (!out) report(error);                                    // no server: never starts one
//
// When the server goes away the output stays started and silent, and plays again once the client is
// back on a new server; the device event callback hears of both (HostConnectionChanged), and of a new
// period that another client set on the server (PeriodChanged).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/jack/JackClient.h"

namespace vx {

class JackAudioOutput final : public AudioOutput, private JackClient::AudioProcessor {
  public:
    static constexpr const char* kPortNames[kAudioOutputChannels] = {"out_1", "out_2"};

    static std::unique_ptr<JackAudioOutput> open(const AudioOutputSettings& settings, std::string* error);
    ~JackAudioOutput() override;

    bool start() override;
    void stop() override;
    AudioBackend backend() const noexcept override { return AudioBackend::Jack; }
    std::string deviceName() const override;  // the client name the server gave us
    bool hasMidiInput() const noexcept override { return true; }
    uint64_t outputLatency() const noexcept override;
    HostTransport hostTransport() const noexcept override;
    bool controlHostTransport(HostTransportCommand command) override;
    // True while the server is gone (between its loss and its return).
    bool serverGone() const noexcept { return !client_->serverRunning(); }
    JackClient& client() const noexcept { return *client_; }

  private:
    explicit JackAudioOutput(std::shared_ptr<JackClient> client);
    bool midiIn(uint32_t frame, const uint8_t* bytes, size_t length) noexcept override;
    void render(float* const* outputs, size_t channels, uint32_t frames) noexcept override;
    void serverEvent(JackClient::Event event);

    std::shared_ptr<JackClient> client_;
    std::vector<float> interleaved_;  // sized once for the largest period accepted
    int observer_ = 0;
};

}  // namespace vx
