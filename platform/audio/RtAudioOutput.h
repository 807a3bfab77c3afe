// The output on a real device through RtAudio (PulseAudio or ALSA; JACK too, though the factory uses
// JackAudioOutput for it), interleaved 32-bit float
// stereo on the backend's default output device. The sample rate is the preferred one where the
// device offers it (JACK always runs at its server's rate); the buffer size is asked of the device,
// which may choose another (bufferFrames() tells the one in use).
//
//   std::string error;
//   std::unique_ptr<vx::RtAudioOutput> out = vx::RtAudioOutput::open(settings, vx::AudioBackend::Jack,
//   &error); if (!out) report(error);
#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

class RtAudio;

namespace vx {

class RtAudioOutput final : public AudioOutput {
  public:
    // Opens the stream on one device backend (not Automatic or Null); nullptr and a reason when
    // the backend is not built in, finds no output device or refuses the stream.
    static std::unique_ptr<RtAudioOutput> open(const AudioOutputSettings& settings, AudioBackend backend,
                                               std::string* error);
    // Whether this build of RtAudio has the backend at all.
    static bool isCompiled(AudioBackend backend);
    ~RtAudioOutput() override;

    bool start() override;
    void stop() override;
    AudioBackend backend() const noexcept override { return backend_; }
    std::string deviceName() const override { return deviceName_; }
    uint64_t outputLatency() const noexcept override { return outputLatency_; }

  private:
    RtAudioOutput(std::unique_ptr<RtAudio> rt, AudioBackend backend, std::string deviceName);
    static int callback(void* output, void* input, unsigned int frames, double streamTime,
                        unsigned int status, void* self) noexcept;

    std::unique_ptr<RtAudio> rt_;
    AudioBackend backend_;
    std::string deviceName_;
    uint64_t outputLatency_ = 0;
};

}  // namespace vx
