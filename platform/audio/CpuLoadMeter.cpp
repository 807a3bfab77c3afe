#include "platform/audio/CpuLoadMeter.h"

namespace vx {

void CpuLoadMeter::record(uint64_t renderNanos, uint32_t frames, double sampleRate) noexcept {
    if (frames == 0 || !(sampleRate > 0.0)) return;
    const double bufferNanos = static_cast<double>(frames) * 1e9 / sampleRate;
    const float value = static_cast<float>(static_cast<double>(renderNanos) / bufferNanos);
    load_.store(value, std::memory_order_relaxed);
    // Only the render thread raises the peak; reset() may race with it and lose one value, which
    // is harmless for a meter.
    if (value > maxLoad_.load(std::memory_order_relaxed)) maxLoad_.store(value, std::memory_order_relaxed);
}

void CpuLoadMeter::reset() noexcept {
    load_.store(0.0f, std::memory_order_relaxed);
    maxLoad_.store(0.0f, std::memory_order_relaxed);
}

}  // namespace vx
