// An output for tests and offline renders: no thread, no device. Each render call pulls the
// asked number of frames through the render callback in buffers of bufferFrames(), on the
// calling thread, with host times advancing by the frames rendered.
//
//   vx::FileAudioSink sink(512, 44100.0);
//   sink.setRenderCallback(render, ctx); sink.start();
//   std::vector<float> samples = sink.renderFrames(44100);         // 2 x 44100 floats
//   std::string error; sink.writeWav(path, 44100, &error);         // 32-bit float stereo WAV
//
// Like every output it renders silence while stopped.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace vx {

class FileAudioSink : public AudioOutput {
  public:
    FileAudioSink(uint32_t bufferFrames, double sampleRate);

    bool start() override;
    void stop() override;
    AudioBackend backend() const noexcept override { return AudioBackend::Null; }
    std::string deviceName() const override { return "file"; }

    // Renders frames into out (2 x frames floats), bufferFrames() at a time.
    void render(float* out, uint64_t frames) noexcept;
    std::vector<float> renderFrames(uint64_t frames);
    // Renders frames and writes them as a 32-bit float stereo WAV file, atomically.
    bool writeWav(const std::filesystem::path& path, uint64_t frames, std::string* error = nullptr);

    uint64_t framesRendered() const noexcept { return position_; }

  private:
    uint64_t position_ = 0;
};

// The bytes of a WAV file (format 3, IEEE float) holding interleaved stereo samples.
std::string encodeFloatStereoWav(const std::vector<float>& interleaved, uint32_t sampleRate);

}  // namespace vx
