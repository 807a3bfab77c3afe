#include "platform/audio/NullAudioOutput.h"

#include <chrono>
#include <ostream>

#include "platform/foundation/HostTime.h"

namespace vx {

NullAudioOutput::NullAudioOutput(uint32_t bufferFrames, double sampleRate, std::string reason,
                                 std::ostream* log)
    : AudioOutput(sampleRate > 0.0 ? sampleRate : 44100.0, bufferFrames),
      reason_(std::move(reason)),
      log_(log) {
    buffer_.assign(static_cast<size_t>(this->bufferFrames()) * kAudioOutputChannels, 0.0f);
}

NullAudioOutput::~NullAudioOutput() { stop(); }

std::string NullAudioOutput::noticeText() const {
    std::string text = "iVelmorantix: no audio output";
    if (!reason_.empty()) text += " (" + reason_ + ")";
    text += "; running silent";
    return text;
}

bool NullAudioOutput::start() {
    if (thread_.joinable()) return true;
    if (!announced_ && log_ != nullptr) *log_ << noticeText() << std::endl;
    announced_ = true;
    quit_.store(false, std::memory_order_relaxed);
    setRunning(true);
    const uint64_t startTime = hostTimeNow();
    thread_ = std::thread([this, startTime] { run(startTime); });
    return true;
}

void NullAudioOutput::stop() {
    setRunning(false);
    quit_.store(true, std::memory_order_release);
    if (thread_.joinable()) thread_.join();
}

void NullAudioOutput::run(uint64_t startTime) noexcept {
    const uint32_t frames = bufferFrames();
    const double bufferNanos = static_cast<double>(frames) * 1e9 / sampleRate();
    constexpr uint64_t kMaxLateness = 100'000'000;  // ns; behind by more, start the schedule afresh
    // Deadlines are computed from a base time so rounding never accumulates into drift.
    uint64_t base = startTime;
    for (uint64_t n = 0; !quit_.load(std::memory_order_acquire); ++n) {
        const uint64_t due = base + static_cast<uint64_t>(static_cast<double>(n) * bufferNanos);
        renderInto(buffer_.data(), frames, due);
        const uint64_t next = base + static_cast<uint64_t>(static_cast<double>(n + 1) * bufferNanos);
        const uint64_t now = hostTimeNow();
        if (now > next + kMaxLateness) {
            // After a long stall (a suspended process, a debugger) do not burst the missed buffers.
            base = now;
            n = static_cast<uint64_t>(-1);  // the next pass renders buffer 0 of the new schedule
            continue;
        }
        // The timer thread sleeps between buffers; the render callback itself never waits.
        if (next > now) std::this_thread::sleep_for(std::chrono::nanoseconds(next - now));
    }
}

}  // namespace vx
