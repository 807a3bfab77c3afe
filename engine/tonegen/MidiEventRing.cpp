// The lock-free MIDI ring: posts from any thread, taking and counting down on the render thread.

#include "engine/tonegen/MidiEventRing.h"

bool MidiEventRing::Post(const MidiQueueEntry& entry) {
    // Reserve room first: a full ring drops the post and counts it.
    int count = count_.load(std::memory_order_acquire);
    do {
        if (count >= kSize) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
    } while (!count_.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel));
    int w = write_.load(std::memory_order_relaxed);
    while (!write_.compare_exchange_weak(w, Next(w), std::memory_order_acq_rel)) {
    }
    entries_[w] = entry;
    ready_[w].store(1, std::memory_order_release);
    return true;
}

void MidiEventRing::Clear() {
    // Drains what is ready rather than zeroing the indices, so a post in flight on another thread keeps
    // its reserved slot consistent.
    int count = count_.load(std::memory_order_acquire);
    for (int read = read_.load(std::memory_order_relaxed);
         count > 0 && ready_[read].load(std::memory_order_acquire); read = Next(read))
        count = Advance(read);
}
