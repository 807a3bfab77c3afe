/*
 * Renders through an InstrumentSession at a host rate, slice by slice. Each slice's events are
 * queued with sendMidi before the adapter's processReplacing renders that slice. The output is
 * sized to the whole render in advance, and each slice is copied into place at its start frame.
 */
#include "tools/vx_render/HostRateRender.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/shell/CVXCore.h"
#include "engine/shell/InstrumentSession.h"

namespace {

constexpr int kMaxSlice = 65534;
constexpr int kOutputs = 4;

}  // namespace

bool RenderAtHostRate(CVXCore& core, const std::vector<NoteEvent>& events, double seconds, int rate,
                      int slice, RenderedAudio& out, std::string& error) {
    if (rate <= 0) {
        error = "host rate " + std::to_string(rate) + " must be positive";
        return false;
    }
    // kMaxSlice matches the --slice bound in ParseRenderOptions, so an option value that passed
    // parsing is never refused here.
    if (slice < 1 || slice > kMaxSlice) {
        error = "slice " + std::to_string(slice) + " out of range 1.." + std::to_string(kMaxSlice);
        return false;
    }
    const long lastEvent = events.empty() ? 0 : EventSample(events.back(), rate);
    // Example: at 48000 Hz with the last event at 1.5 s and no `seconds`, total is 72000 + 96000 =
    // 168000 frames.
    const long total = seconds > 0 ? long(std::lround(seconds * rate)) : lastEvent + 2L * rate;
    out.rate = rate;
    // The buffers are filled with zeros to full length, so std::copy can write at offset t. A
    // non-positive total gives empty buffers and no slices.
    out.left.assign(size_t(std::max(0L, total)), 0.0f);
    out.right.assign(size_t(std::max(0L, total)), 0.0f);

    InstrumentSession session(core, rate);
    std::vector<float> channels(size_t(kOutputs) * size_t(slice));
    float* outputs[kOutputs];
    for (int c = 0; c < kOutputs; ++c) outputs[c] = &channels[size_t(c) * size_t(slice)];
    size_t next = 0;
    for (long t = 0; t < total; t += slice) {
        // The events of this slice, with their offsets into it.
        std::vector<vst::VstMidiEvent> midi;
        while (next < events.size() && EventSample(events[next], rate) < t + slice) {
            const NoteEvent& e = events[next++];
            midi.push_back(
                vst::MakeMidiEvent(e.status, e.d1, e.d2, int(std::max(0L, EventSample(e, rate) - t))));
        }
        // The MIDI must be handed over before processReplacing, so that the slice just rendered
        // plays its own events.
        session.sendMidi(std::move(midi));
        session.vst().processReplacing(nullptr, outputs, slice);
        // With 168000 frames and 512-frame slices there are 329 slices, and the last one keeps
        // 168000 - 328 * 512 = 64 frames.
        const long n = std::min<long>(slice, total - t);
        std::copy(outputs[0], outputs[0] + n, out.left.begin() + t);
        std::copy(outputs[1], outputs[1] + n, out.right.begin() + t);
    }
    return true;
}
