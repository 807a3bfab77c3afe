/*
 * Drives the core directly at the tone generator's engine rate. The events are consumed in order,
 * each at its sample offset inside the 32-sample block it falls in. Of the four output channels,
 * only the first two are appended, as left and right.
 */
#include "tools/vx_render/EngineRateRender.h"

#include <algorithm>
#include <cmath>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/CVXVst.h"
#include "engine/tonegen/CVxToneGenerator.h"

void RenderAtEngineRate(CVXCore& core, const std::vector<NoteEvent>& events, double seconds,
                        RenderedAudio& out) {
    constexpr int kRate = CVxToneGenerator::kEngineRate;
    constexpr int kBlock = 32;
    core.setBlockSize(kBlock);
    // The tempo the instrument adapter gives the engine, so that sequences step alike on both paths.
    if (CVxHost* host = core.host()) host->SetTempo(CVXVst::kDefaultTempo);
    const long lastEvent = events.empty() ? 0 : EventSample(events.back(), kRate);
    // With seconds <= 0 the render runs to the last event plus two engine-rate seconds. With no
    // events, that is just two seconds.
    const long total = seconds > 0 ? long(std::lround(seconds * kRate)) : lastEvent + 2 * kRate;
    out.rate = kRate;
    out.left.clear();
    out.right.clear();
    out.left.reserve(size_t(total));
    out.right.reserve(size_t(total));
    std::vector<float> channels(4 * kBlock);
    float* outputs[4] = {&channels[0], &channels[kBlock], &channels[2 * kBlock], &channels[3 * kBlock]};
    size_t next = 0;
    for (long t = 0; t < total; t += kBlock) {
        // An event belongs to this block when its sample is below t + kBlock. Its offset is sample
        // - t, clamped at 0, so an event can never land before the block being rendered.
        while (next < events.size() && EventSample(events[next], kRate) < t + kBlock) {
            const NoteEvent& e = events[next++];
            core.processMidiEvent(e.status, e.d1, e.d2, int(std::max(0L, EventSample(e, kRate) - t)));
        }
        core.processReplacing(nullptr, outputs, kBlock);
        // The last block may run past `total` and is cut short. For example, with total 100 the
        // blocks start at 0, 32, 64 and 96, and the last one keeps only 4 frames.
        const long n = std::min<long>(kBlock, total - t);
        out.left.insert(out.left.end(), outputs[0], outputs[0] + n);
        out.right.insert(out.right.end(), outputs[1], outputs[1] + n);
    }
}
