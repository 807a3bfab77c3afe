// An audio output that renders only when the test asks, stamped at the host clock as a device would be, so
// that MIDI the pages send "now" is due in the next buffer. It watches what the program renders: every
// sample must be finite.
//
//   auto out = std::make_unique<OnDemandOutput>(512);
//   ... the program opens and starts it ...
//   out->renderSeconds(0.1);                  // 4,410 frames, in buffers of 512
//   EXPECT_EQ(out->nonFiniteSamples(), 0u);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace vx::test {

class OnDemandOutput final : public vx::AudioOutput {
  public:
    explicit OnDemandOutput(uint32_t bufferFrames, double sampleRate = 44100.0)
        : vx::AudioOutput(sampleRate, bufferFrames), buffer_(size_t(bufferFrames) * kAudioOutputChannels) {}

    bool start() override {
        setRunning(true);
        return true;
    }
    void stop() override { setRunning(false); }
    vx::AudioBackend backend() const noexcept override { return vx::AudioBackend::Null; }
    std::string deviceName() const override { return "on demand"; }

    void renderFrames(uint64_t frames);
    void renderSeconds(double seconds) { renderFrames(uint64_t(seconds * sampleRate())); }

    uint64_t framesRendered() const { return frames_; }
    uint64_t nonFiniteSamples() const { return nonFinite_; }
    // The largest magnitude rendered since the last resetPeak().
    float peak() const { return peak_; }
    void resetPeak() { peak_ = 0; }

  private:
    std::vector<float> buffer_;
    uint64_t sliceTime_ = 0;
    uint64_t frames_ = 0;
    uint64_t nonFinite_ = 0;
    float peak_ = 0;
};

}  // namespace vx::test
