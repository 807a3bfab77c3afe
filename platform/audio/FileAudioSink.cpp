/*
 * Offline output: render pulls frames through the base class's render callback in chunks of
 * bufferFrames() on the caller's thread, stamping each chunk with a host time derived from the
 * frames rendered so far. renderFrames wraps that into a vector, and writeWav encodes the vector
 * as a float WAV written atomically. start and stop only flip the running flag.
 */
#include "platform/audio/FileAudioSink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/foundation/AtomicFile.h"

namespace vx {

FileAudioSink::FileAudioSink(uint32_t bufferFrames, double sampleRate)
    : AudioOutput(sampleRate > 0.0 ? sampleRate : 44100.0, bufferFrames) {}

bool FileAudioSink::start() {
    setRunning(true);
    return true;
}

void FileAudioSink::stop() { setRunning(false); }

void FileAudioSink::render(float* out, uint64_t frames) noexcept {
    const uint32_t chunk = bufferFrames();
    while (frames > 0) {
        // With 1000 frames asked and a 512-frame buffer, the loop renders 512 frames, then 488.
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(frames, chunk));
        // Host time is the position in nanoseconds counted from zero: after 44100 frames at 44100
        // Hz, the next chunk is stamped 1e9.
        const uint64_t hostTime =
            static_cast<uint64_t>(std::llround(static_cast<double>(position_) * 1e9 / sampleRate()));
        renderInto(out, n, hostTime);
        out += static_cast<size_t>(n) * kAudioOutputChannels;
        frames -= n;
        position_ += n;
    }
}

std::vector<float> FileAudioSink::renderFrames(uint64_t frames) {
    std::vector<float> samples(static_cast<size_t>(frames) * kAudioOutputChannels, 0.0f);
    render(samples.data(), frames);
    return samples;
}

bool FileAudioSink::writeWav(const std::filesystem::path& path, uint64_t frames, std::string* error) {
    // A WAV data chunk holds at most 4 GiB.
    if (frames * kAudioOutputChannels * sizeof(float) > 0xFFFFFF00ull) {
        if (error) *error = "too many frames for a WAV file";
        return false;
    }
    const std::vector<float> samples = renderFrames(frames);
    return writeFileAtomically(
        path, encodeFloatStereoWav(samples, static_cast<uint32_t>(std::lround(sampleRate()))), error);
}

namespace {
void putLE(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

std::string encodeFloatStereoWav(const std::vector<float>& interleaved, uint32_t sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * sizeof(float));
    const uint32_t blockAlign = kAudioOutputChannels * sizeof(float);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus
    // the data.
    putLE(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    putLE(s, 16, 4);
    putLE(s, 3, 2);  // IEEE float
    putLE(s, kAudioOutputChannels, 2);
    putLE(s, sampleRate, 4);
    // The byte rate is frames per second times 8 bytes per stereo frame, 352800 at 44100 Hz.
    putLE(s, sampleRate * blockAlign, 4);
    putLE(s, blockAlign, 2);
    putLE(s, 32, 2);
    s += "data";
    putLE(s, dataBytes, 4);
    for (float f : interleaved) {
        uint32_t bits;
        // memcpy takes the float's bit pattern, so each sample is written little-endian as an
        // integer without reading a float through a uint32_t.
        std::memcpy(&bits, &f, sizeof bits);
        putLE(s, bits, 4);
    }
    return s;
}

}  // namespace vx
