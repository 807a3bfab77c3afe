#pragma once

// Deferred parameter writes: a setting that changes inside a block is queued with its sample offset
// and stored into the work memory by the sample loop just before that sample is computed.

#include <cstdint>
#include <cstring>

enum FxParamEventKind : int32_t {
    kFxEventWord = 0,  // 4-byte value (float or int, bit for bit)
    kFxEventQuad = 1,  // 16-byte value (four floats)
};

struct FxParamEvent {
    int32_t sampleOffset;  // within the current block, 0 = first sample
    int32_t kind;          // FxParamEventKind; other kinds are skipped
    void* target;          // a float, int or 4-float group in the work memory
    uint32_t word;         // kind 0 value
    uint32_t quad[4];      // kind 1 value
};

// A fixed-capacity queue of deferred writes. Entries are applied strictly in queue order: an entry
// with a larger offset holds back every entry queued after it.
struct FxEventQueue {
    FxParamEvent* entries = nullptr;
    int readIndex = 0;
    int count = 0;
    int capacity = 0;
};

inline void FxApplyEvent(const FxParamEvent& e) {
    if (e.kind == kFxEventWord) {
        std::memcpy(e.target, &e.word, sizeof e.word);
    } else if (e.kind == kFxEventQuad) {
        std::memcpy(e.target, e.quad, sizeof e.quad);
    }
}

// Applies every entry due at or before sample `sample`, in queue order.
inline void FxApplyDueEvents(FxEventQueue& q, int sample) {
    while (q.readIndex < q.count && q.entries[q.readIndex].sampleOffset <= sample) {
        FxApplyEvent(q.entries[q.readIndex]);
        ++q.readIndex;
    }
}

// Applies every remaining entry whatever its offset.
inline void FxApplyAllEvents(FxEventQueue& q) {
    while (q.readIndex < q.count) FxApplyEvent(q.entries[q.readIndex++]);
}

inline void FxClearEvents(FxEventQueue& q) {
    q.readIndex = 0;
    q.count = 0;
}

// Appends a write; false (write dropped) when the queue is full.
inline bool FxPushEvent(FxEventQueue& q, const FxParamEvent& e) {
    if (q.count >= q.capacity) return false;
    q.entries[q.count++] = e;
    return true;
}
