/*
 * Builds queued MIDI events and keeps the fixed list in time order, appending in the common case
 * and shifting the later entries up one slot only for an event earlier than the last one.
 */
#include "app/host/QueuedMidiEvent.h"

#include <algorithm>

QueuedMidiEvent QueuedMidiEvent::make(uint64_t hostTime, std::span<const uint8_t> message,
                                      int32_t sampleOffset) {
    QueuedMidiEvent e;
    e.hostTime = hostTime;
    // length keeps the full size, clamped to 32 bits, so playable() can still reject a long
    // message although only four bytes are copied: a 200-byte SysEx keeps length 200 and its first
    // four bytes.
    e.length = static_cast<uint32_t>(std::min<size_t>(message.size(), UINT32_MAX));
    std::copy_n(message.begin(), std::min(message.size(), kMaxBytes), e.bytes);
    e.sampleOffset = sampleOffset;
    return e;
}

QueuedMidiEventList::QueuedMidiEventList(size_t capacity)
    : events_(std::make_unique<QueuedMidiEvent[]>(capacity)), capacity_(capacity) {}

bool QueuedMidiEventList::append(const QueuedMidiEvent& event) {
    if (full()) return false;
    events_[size_++] = event;
    return true;
}

bool QueuedMidiEventList::insertByTime(const QueuedMidiEvent& event) {
    if (full()) return false;
    // Most messages arrive in time order: only a message earlier than the last entry is inserted.
    if (size_ == 0 || event.hostTime >= events_[size_ - 1].hostTime) return append(event);
    QueuedMidiEvent* begin = events_.get();
    // upper_bound finds the first entry later than the event, so equal times keep arrival order:
    // with times 10, 20, 20, 30 a new 20 lands at index 3. full() was checked first, so slot size_
    // exists for the shift.
    QueuedMidiEvent* at =
        std::upper_bound(begin, begin + size_, event.hostTime,
                         [](uint64_t t, const QueuedMidiEvent& e) { return t < e.hostTime; });
    std::move_backward(at, begin + size_, begin + size_ + 1);
    *at = event;
    ++size_;
    return true;
}
