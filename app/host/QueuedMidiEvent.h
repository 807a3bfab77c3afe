// One MIDI message waiting in the engine host wrapper's queues, and the fixed-capacity list that
// holds such messages without allocating.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Up to four bytes are kept: the render path plays nothing longer (SysEx), so a longer message only
// keeps its length, to be dropped when it falls due.
struct QueuedMidiEvent {
    static constexpr size_t kMaxBytes = 4;

    uint64_t hostTime = 0;  // host clock ticks; 0 in the offset queue
    uint32_t length = 0;    // the message's full length (1 or more)
    uint8_t bytes[kMaxBytes] = {};
    int32_t sampleOffset = 0;  // frames from the start of the next slice; 0 in the time queue

    static QueuedMidiEvent make(uint64_t hostTime, std::span<const uint8_t> message, int32_t sampleOffset);
    bool playable() const { return length >= 1 && length <= kMaxBytes; }
};

// A list of queued events in a buffer allocated once. Insertion keeps time order (equal times in
// arrival order); removal keeps the order of what stays. Nothing here locks: the owner does.
class QueuedMidiEventList {
  public:
    explicit QueuedMidiEventList(size_t capacity);

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == capacity_; }
    const QueuedMidiEvent& operator[](size_t i) const { return events_[i]; }
    QueuedMidiEvent& operator[](size_t i) { return events_[i]; }

    // false (and nothing changes) when the list is full.
    bool append(const QueuedMidiEvent& event);
    // Before the first entry whose time is later than the event's.
    bool insertByTime(const QueuedMidiEvent& event);
    // Moves every entry for which take(entry) holds to `out` (in order, as far as it has room; the
    // rest are lost and counted in the answer) and closes the gaps. take may change the entries it
    // keeps. Returns the number of taken entries that did not fit into out.
    template <typename Take>
    size_t extractIf(Take&& take, QueuedMidiEventList* out) {
        size_t kept = 0, lost = 0;
        for (size_t i = 0; i < size_; ++i) {
            if (take(events_[i])) {
                if (out == nullptr || !out->append(events_[i])) ++lost;
            } else {
                if (kept != i) events_[kept] = events_[i];
                ++kept;
            }
        }
        size_ = kept;
        return lost;
    }
    void clear() { size_ = 0; }

  private:
    std::unique_ptr<QueuedMidiEvent[]> events_;
    size_t capacity_;
    size_t size_ = 0;
};
