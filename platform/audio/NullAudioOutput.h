// The output with no audio device: a timer thread calls the render callback with bufferFrames()
// frames at the buffer's pace (one buffer per bufferFrames / sampleRate seconds), so the engine
// keeps running and its timing stays right. The output is thrown away.
//
//   vx::NullAudioOutput out(512, 44100.0, "no audio device found", &std::cerr);
//   out.setRenderCallback(render, ctx); out.start();   // says once on the log: no audio output
//
// The notice is written once per output, at its first start; a null log keeps it quiet.
#pragma once
#include <atomic>
#include <iosfwd>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace vx {

class NullAudioOutput final : public AudioOutput {
  public:
    NullAudioOutput(uint32_t bufferFrames, double sampleRate, std::string reason, std::ostream* log);
    ~NullAudioOutput() override;

    bool start() override;
    void stop() override;
    AudioBackend backend() const noexcept override { return AudioBackend::Null; }
    std::string deviceName() const override { return "none"; }

    // The one line written on the log at the first start.
    std::string noticeText() const;
    // Why there is no device output.
    const std::string& reason() const { return reason_; }

  private:
    void run(uint64_t startTime) noexcept;

    std::string reason_;
    std::ostream* log_;
    bool announced_ = false;
    std::vector<float> buffer_;  // sized once: bufferFrames x 2
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

}  // namespace vx
