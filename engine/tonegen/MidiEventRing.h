#pragma once
// The tone generator's MIDI queue: a ring of 1,024 entries that any thread may post into and the render
// thread takes from, without a lock. A full ring drops the post and counts it.
//
//   ring.Post(entry);                                    // any thread
//   MidiQueueEntry e;
//   while (ring.TakeDue(e)) Execute(e);                  // render thread, once per sample
//   ring.CountDown();                                    // what is still queued is a sample nearer
//
// A poster reserves room in the count, takes a slot and marks it ready; the render thread takes only ready
// slots, in queue order, so an entry still being written holds back those behind it.

#include <atomic>
#include <cstdint>

#include "engine/tonegen/ToneGeneratorPools.h"

class MidiEventRing {
  public:
    static constexpr int kSize = 1024;

    // Queues a copy of the entry; false (and counted) when the ring is full.
    bool Post(const MidiQueueEntry& entry);
    // Takes the head entry when it is ready and due (its offset 0 or less).
    bool TakeDue(MidiQueueEntry& out);
    // Every ready entry still queued counts its offset down by one sample.
    void CountDown();
    // Drops what is queued and ready (render thread).
    void Clear();

    int count() const { return count_.load(std::memory_order_acquire); }
    uint32_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

  private:
    static int Next(int index) { return (index + 1) & (kSize - 1); }
    // Takes the ready head entry (the caller has checked it); answers the count left.
    int Advance(int read) {
        ready_[read].store(0, std::memory_order_relaxed);
        read_.store(Next(read), std::memory_order_relaxed);
        return count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    }

    MidiQueueEntry entries_[kSize] = {};
    std::atomic<uint8_t> ready_[kSize] = {};
    std::atomic<int> read_{0};
    std::atomic<int> write_{0};
    std::atomic<int> count_{0};
    std::atomic<uint32_t> dropped_{0};
};

// Taking and counting down run every sample of the render loop: inline.
inline bool MidiEventRing::TakeDue(MidiQueueEntry& out) {
    if (count_.load(std::memory_order_acquire) <= 0) return false;
    const int read = read_.load(std::memory_order_relaxed);
    if (!ready_[read].load(std::memory_order_acquire)) return false;  // a post still being written
    if (entries_[read].offset > 0) return false;
    out = entries_[read];
    Advance(read);
    return true;
}

inline void MidiEventRing::CountDown() {
    const int n = count_.load(std::memory_order_acquire);
    for (int i = 0, r = read_.load(std::memory_order_relaxed); i < n; ++i, r = Next(r)) {
        if (!ready_[r].load(std::memory_order_acquire)) break;
        --entries_[r].offset;
    }
}
