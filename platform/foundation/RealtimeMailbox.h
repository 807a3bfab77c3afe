// RealtimeMailbox: the render thread's way to post to the main queue. A preallocated lock-free ring
// of small fixed messages: post() never allocates, never locks and never waits, so it is safe in the
// audio callback (and from MIDI threads: several producers may post at once). The main queue drains
// the ring on its own thread and hands each message to the handler, in posting order.
//
//   vx::RealtimeMailbox box(256, [](const vx::RealtimeMessage& m) {   // handler runs on the main queue
//       if (m.kind == kNoteKind) postNoteNotification(m.values[0], m.values[1]);
//   });
//   // render thread:
//   vx::RealtimeMessage m; m.kind = kNoteKind; m.values[0] = 60; m.values[1] = 100;
//   box.post(m);                    // false when the ring is full; counted in box.dropped()
//
// The mailbox registers with MainQueue::main() (or the queue given) when built and unregisters when
// destroyed; a destroyed mailbox's messages are never delivered. Build and destroy it on the main
// thread; the queue polls its mailboxes at least every 2 ms while it waits.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace vx {

class MainQueue;

struct RealtimeMessage {
    int32_t kind = 0;
    int32_t values[6] = {};
    double number = 0.0;
    uint64_t hostTime = 0;
};

// The bounded multi-producer ring itself (also usable on its own).
class RealtimeRing {
  public:
    explicit RealtimeRing(size_t capacity);  // rounded up to a power of two, at least 2
    ~RealtimeRing();
    RealtimeRing(const RealtimeRing&) = delete;
    RealtimeRing& operator=(const RealtimeRing&) = delete;

    bool tryPush(const RealtimeMessage& message) noexcept;  // any thread; false when full
    bool tryPop(RealtimeMessage& out) noexcept;             // one consumer thread
    size_t capacity() const noexcept { return mask_ + 1; }

  private:
    struct Cell {
        std::atomic<size_t> sequence;
        RealtimeMessage message;
    };
    Cell* cells_;
    size_t mask_;
    alignas(64) std::atomic<size_t> enqueuePos_{0};
    alignas(64) std::atomic<size_t> dequeuePos_{0};
};

class RealtimeMailboxCore {
  public:
    using Handler = std::function<void(const RealtimeMessage&)>;
    RealtimeMailboxCore(size_t capacity, Handler handler) : ring(capacity), handler(std::move(handler)) {}
    RealtimeRing ring;
    Handler handler;
    std::atomic<uint64_t> dropped{0};
    std::atomic<bool> open{true};
};

class RealtimeMailbox {
  public:
    using Handler = RealtimeMailboxCore::Handler;
    RealtimeMailbox(size_t capacity, Handler handler);
    RealtimeMailbox(size_t capacity, Handler handler, MainQueue& queue);
    ~RealtimeMailbox();
    RealtimeMailbox(const RealtimeMailbox&) = delete;
    RealtimeMailbox& operator=(const RealtimeMailbox&) = delete;

    bool post(const RealtimeMessage& message) noexcept;  // any thread, real-time safe
    uint64_t dropped() const noexcept { return core_->dropped.load(std::memory_order_relaxed); }
    size_t capacity() const noexcept { return core_->ring.capacity(); }

  private:
    std::shared_ptr<RealtimeMailboxCore> core_;
    MainQueue* queue_;
};

}  // namespace vx
