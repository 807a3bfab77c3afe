/*
 * Builds the read-only test host once, lists a notification log's kinds, and measures a chord. The
 * chord is measured as note-ons, then 32-sample blocks into four buffers of which only the first
 * two are scanned, then note-offs, All Sound Off and one more block.
 */
#include "tests/support/engine/HostTestSupport.h"

#include <algorithm>
#include <cmath>

CVxHost& SharedHost() {
    // A function-local static built on the first call and never deleted, so every caller gets the
    // same host until the program exits.
    static CVxHost* host = [] {
        auto* h = new CVxHost(nullptr, 32);
        h->SetTempo(kHostTempo);
        return h;
    }();
    return *host;
}

std::vector<int> Kinds(const std::vector<Notification>& log) {
    std::vector<int> kinds;
    for (const Notification& n : log) kinds.push_back(n.kind);
    return kinds;
}

ChordLevel PlayChord(CVxHost& host, std::initializer_list<int> keys, int samples) {
    for (int key : keys) host.ProcessMidiMessage(0x90, key, 100, 0, 0);
    constexpr int kBlock = 32;
    float channels[4][kBlock];
    float* outputs[4] = {channels[0], channels[1], channels[2], channels[3]};
    ChordLevel level;
    double sum = 0.0;
    long count = 0;
    // `samples` is rounded up to whole blocks: 100 samples render 4 blocks, that is 128 samples.
    for (int done = 0; done < samples; done += kBlock) {
        host.ProcessReplacing(nullptr, outputs, kBlock);
        for (int c = 0; c < 2; ++c)
            for (float v : channels[c]) {
                if (!std::isfinite(v)) level.finite = false;
                level.peak = std::max(level.peak, std::fabs(v));
                sum += double(v) * v;
                ++count;
            }
    }
    for (int key : keys) host.ProcessMidiMessage(0x80, key, 0, 0, 0);
    host.ProcessMidiMessage(0xB0, 120, 0, 0, 0);
    host.ProcessReplacing(nullptr, outputs, kBlock);
    // With `samples` at 0 or below nothing is counted; the max keeps the division from being by
    // zero, and rms stays 0.
    level.rms = std::sqrt(sum / double(std::max(1L, count)));
    return level;
}
