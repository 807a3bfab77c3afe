/*
 * Renders the frames asked for in buffers of at most bufferFrames. Each buffer is stamped right
 * after the previous one and never before the host clock, and non-finite samples and the peak of
 * the finite ones are counted.
 */
#include "tests/ivelmorantix/crawl/OnDemandOutput.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/HostTime.h"

namespace vx::test {

void OnDemandOutput::renderFrames(uint64_t frames) {
    while (frames > 0) {
        // For example, 4,410 frames with 512-frame buffers give eight buffers of 512 and one of
        // 314.
        const uint32_t n = uint32_t(std::min<uint64_t>(frames, bufferFrames()));
        // Buffers follow each other and never start before now, as a device's do.
        sliceTime_ = std::max(sliceTime_, vx::hostTimeNow());
        buffer_.assign(size_t(n) * kAudioOutputChannels, 0.0f);
        renderInto(buffer_.data(), n, sliceTime_);
        // The next buffer starts one buffer's length later, for example 512 frames at 44.1 kHz,
        // about 11.6 ms.
        sliceTime_ += vx::secondsToHostTime(double(n) / sampleRate());
        for (float s : buffer_) {
            if (!std::isfinite(s))
                ++nonFinite_;
            else
                peak_ = std::max(peak_, std::fabs(s));
        }
        frames_ += n;
        frames -= n;
    }
}

}  // namespace vx::test
