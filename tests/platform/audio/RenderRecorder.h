// A render callback for tests: records every call's frame count and host time (into storage
// reserved up front, so recording allocates nothing) and writes a constant into the buffer.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "tests/support/alloc/AllocationCounter.h"

namespace vx::test {

struct RenderRecorder {
    explicit RenderRecorder(size_t capacity = 4096, float value = 0.5f) : value(value) {
        frames.resize(capacity);
        hostTimes.resize(capacity);
    }

    static void render(void* context, float* out, uint32_t n, uint64_t hostTime) {
        auto* self = static_cast<RenderRecorder*>(context);
        if (self->watchAllocations) watchThisThreadAllocations();
        const size_t i = self->calls.load(std::memory_order_relaxed);
        if (i < self->frames.size()) {
            self->frames[i] = n;
            self->hostTimes[i] = hostTime;
        }
        for (uint32_t k = 0; k < 2 * n; ++k) out[k] = self->value;
        self->calls.store(i + 1, std::memory_order_release);
    }

    size_t callCount() const { return calls.load(std::memory_order_acquire); }

    float value;
    bool watchAllocations = false;
    std::atomic<size_t> calls{0};
    std::vector<uint32_t> frames;
    std::vector<uint64_t> hostTimes;
};

}  // namespace vx::test
