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

int MidiEventRing::Advance(int read) {
    ready_[read].store(0, std::memory_order_relaxed);
    read_.store(Next(read), std::memory_order_relaxed);
    return count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

bool MidiEventRing::TakeDue(MidiQueueEntry& out) {
    if (count_.load(std::memory_order_acquire) <= 0) return false;
    const int read = read_.load(std::memory_order_relaxed);
    if (!ready_[read].load(std::memory_order_acquire)) return false;  // a post still being written
    if (entries_[read].offset > 0) return false;
    out = entries_[read];
    Advance(read);
    return true;
}

void MidiEventRing::CountDown() {
    const int n = count_.load(std::memory_order_acquire);
    for (int i = 0, r = read_.load(std::memory_order_relaxed); i < n; ++i, r = Next(r)) {
        if (!ready_[r].load(std::memory_order_acquire)) break;
        --entries_[r].offset;
    }
}

void MidiEventRing::Clear() {
    // Drains what is ready rather than zeroing the indices, so a post in flight on another thread keeps
    // its reserved slot consistent.
    int count = count_.load(std::memory_order_acquire);
    for (int read = read_.load(std::memory_order_relaxed);
         count > 0 && ready_[read].load(std::memory_order_acquire); read = Next(read))
        count = Advance(read);
}
