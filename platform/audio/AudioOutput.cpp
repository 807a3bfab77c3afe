/*
 * Holds the state every backend shares and runs the per-buffer render step. Backends call
 * renderInto and deliverMidiInput on their render thread, and setFormat and deviceEvent from their
 * own threads.
 */
#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cstring>

#include "platform/foundation/HostTime.h"

namespace vx {

AudioOutput::AudioOutput(double sampleRate, uint32_t bufferFrames) noexcept
    : sampleRate_(sampleRate), bufferFrames_(clampBufferFrames(bufferFrames)) {}

void AudioOutput::setRenderCallback(AudioRenderCallback callback, void* context) noexcept {
    callback_ = callback;
    context_ = context;
}

void AudioOutput::setDeviceEventCallback(AudioDeviceEventCallback callback, void* context) {
    std::lock_guard<std::mutex> lock(deviceEventMutex_);
    deviceEventCallback_ = callback;
    deviceEventContext_ = context;
}

void AudioOutput::deviceEvent(AudioDeviceEvent event) {
    std::lock_guard<std::mutex> lock(deviceEventMutex_);
    if (deviceEventCallback_ != nullptr) deviceEventCallback_(deviceEventContext_, event);
}

uint32_t AudioOutput::clampBufferFrames(uint32_t frames) noexcept {
    // Sizes are kept within 16 to 8192 frames: 4 becomes 16 and 10000 becomes 8192.
    return std::clamp(frames, kMinAudioBufferFrames, kMaxAudioBufferFrames);
}

void AudioOutput::setFormat(double sampleRate, uint32_t bufferFrames) noexcept {
    sampleRate_.store(sampleRate, std::memory_order_relaxed);
    bufferFrames_.store(clampBufferFrames(bufferFrames), std::memory_order_relaxed);
}

void AudioOutput::renderInto(float* interleaved, uint32_t frames, uint64_t hostTime) noexcept {
    if (!isRunning() || callback_ == nullptr) {
        // Zeroes 2 × frames floats, both channels of every frame, so a stopped output still
        // delivers silence.
        std::memset(interleaved, 0, sizeof(float) * kAudioOutputChannels * frames);
        return;
    }
    const uint64_t t0 = hostTimeNow();
    callback_(context_, interleaved, frames, hostTime);
    meter_.record(hostTimeNow() - t0, frames, sampleRate());
}

bool AudioOutput::deliverMidiInput(uint32_t frame, const uint8_t* bytes, size_t length) noexcept {
    if (midiCallback_ == nullptr) return false;
    // With a callback set but the output stopped, the message is dropped, yet true is still
    // returned, so the backend does not pass it on elsewhere.
    if (isRunning()) midiCallback_(midiContext_, frame, bytes, length);
    return true;
}

}  // namespace vx
