/*
 * Implements the render-thread mailbox: a fixed-size ring of messages with a sequence counter in
 * each cell, plus a mailbox that registers its shared core with a MainQueue. The queue's pump then
 * pops the messages and hands them to the handler. Posting never waits for the consumer; when the
 * ring is full the message is counted as dropped.
 */
#include "platform/foundation/RealtimeMailbox.h"

#include "platform/foundation/MainQueue.h"

namespace vx {

// Capacity is rounded up to a power of two, at least 2, so pos & mask_ picks the cell. For
// example, capacity 100 gives 128 cells and mask 127. Each cell starts with its own index as its
// sequence, which marks it free for a producer at that position.
RealtimeRing::RealtimeRing(size_t capacity) {
    size_t n = 2;
    while (n < capacity) n <<= 1;
    mask_ = n - 1;
    cells_ = new Cell[n];
    for (size_t i = 0; i < n; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
}

RealtimeRing::~RealtimeRing() { delete[] cells_; }

// Bounded queue with a sequence number per cell: a producer claims a slot by advancing the enqueue
// position only when the slot's sequence says it is free, publishes by storing position + 1.
bool RealtimeRing::tryPush(const RealtimeMessage& message) noexcept {
    size_t pos = enqueuePos_.load(std::memory_order_relaxed);
    Cell* cell;
    for (;;) {
        cell = &cells_[pos & mask_];
        size_t seq = cell->sequence.load(std::memory_order_acquire);
        // diff 0 means the cell is free for this position. A negative diff means the consumer has
        // not freed it yet, so the ring is full. A positive diff means another producer took this
        // position, so the position is reloaded.
        intptr_t diff = static_cast<intptr_t>(seq) - static_cast<intptr_t>(pos);
        if (diff == 0) {
            if (enqueuePos_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) break;
        } else if (diff < 0) {
            return false;
        } else {
            pos = enqueuePos_.load(std::memory_order_relaxed);
        }
    }
    cell->message = message;
    cell->sequence.store(pos + 1, std::memory_order_release);
    return true;
}

bool RealtimeRing::tryPop(RealtimeMessage& out) noexcept {
    size_t pos = dequeuePos_.load(std::memory_order_relaxed);
    Cell* cell = &cells_[pos & mask_];
    size_t seq = cell->sequence.load(std::memory_order_acquire);
    // A cell is ready only once its sequence is pos + 1. dequeuePos_ advances by a plain store
    // with no compare-exchange, so only one thread may pop.
    if (static_cast<intptr_t>(seq) - static_cast<intptr_t>(pos + 1) < 0) return false;
    out = cell->message;
    dequeuePos_.store(pos + 1, std::memory_order_relaxed);
    // Frees the cell for the producer one lap later, at position pos + capacity.
    cell->sequence.store(pos + mask_ + 1, std::memory_order_release);
    return true;
}

RealtimeMailbox::RealtimeMailbox(size_t capacity, Handler handler)
    : RealtimeMailbox(capacity, std::move(handler), MainQueue::main()) {}

RealtimeMailbox::RealtimeMailbox(size_t capacity, Handler handler, MainQueue& queue)
    : core_(std::make_shared<RealtimeMailboxCore>(capacity, std::move(handler))), queue_(&queue) {
    queue_->addMailbox(core_);
}

// open is cleared before unregistering, so a drain that already copied this core stops popping it.
RealtimeMailbox::~RealtimeMailbox() {
    core_->open.store(false, std::memory_order_release);
    queue_->removeMailbox(core_.get());
}

bool RealtimeMailbox::post(const RealtimeMessage& message) noexcept {
    if (core_->ring.tryPush(message)) return true;
    core_->dropped.fetch_add(1, std::memory_order_relaxed);
    return false;
}

}  // namespace vx
