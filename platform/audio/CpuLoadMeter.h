// CPU load of the render callback: the time spent rendering a buffer divided by the buffer's
// duration, the latest and the highest value since the last reset (1.0 = the whole buffer time).
//
//   uint64_t t0 = vx::hostTimeNow(); render(...);
//   meter.record(vx::hostTimeNow() - t0, frames, sampleRate);      // render thread
//   float now = meter.load(), peak = meter.maxLoad();               // any thread
//
// Lock-free and allocation-free, so the render thread may call record.
#pragma once
#include <atomic>
#include <cstdint>

namespace vx {

class CpuLoadMeter {
  public:
    void record(uint64_t renderNanos, uint32_t frames, double sampleRate) noexcept;
    float load() const noexcept { return load_.load(std::memory_order_relaxed); }
    float maxLoad() const noexcept { return maxLoad_.load(std::memory_order_relaxed); }
    void reset() noexcept;

  private:
    std::atomic<float> load_{0.0f};
    std::atomic<float> maxLoad_{0.0f};
};

}  // namespace vx
