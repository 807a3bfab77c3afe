// NotificationCenter: named notifications with a user-info Dictionary, delivered to observers.
//
//   auto& center = vx::NotificationCenter::defaultCenter();
//   vx::ObserverToken token = center.addObserver("VMXHostEventMIDI", nullptr,
//       [](const vx::Notification& n) { int type = n.userInfo.getInt("VMXHostEventMIDIType"); });
//   center.post("VMXHostEventMIDI", nullptr, {{"VMXHostEventMIDIType", 0}, {"local", true}});  // now
//   center.postAsync("VMXHostEventMIDI", nullptr, info);   // later, on MainQueue::main(), any thread
//
// Keep the token as a member of the observing object: its destruction (or reset()) unregisters the
// observer, and once it has returned the callback is never called again — also when a post is under
// way on another thread (the destructor waits for that call to finish). An empty name observes every
// notification; a null object observes every sender, otherwise only notifications whose `object`
// equals it. Observers are called in the order they registered, on the posting thread for post() and on
// the main queue for postAsync(); an observer added or removed during a post takes effect from the
// next post. Async posts from one thread arrive in the order they were made.
// Not for the render thread (posting allocates): use RealtimeMailbox there.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace vx {

class MainQueue;

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender, compared by address only
    Dictionary userInfo;
};

class NotificationCenter;

class ObserverToken {
  public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&&) noexcept = default;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void reset();  // unregisters now
    bool isActive() const;

    struct Entry;  // shared with the center

  private:
    friend class NotificationCenter;
    explicit ObserverToken(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<Entry> entry_;
};

class NotificationCenter {
  public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter() = default;
    ~NotificationCenter();  // detaches the tokens still alive
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    [[nodiscard]] ObserverToken addObserver(const std::string& name, const void* object, Callback callback);

    void post(const Notification& notification);
    void post(const std::string& name, const void* object = nullptr, Dictionary userInfo = {});

    // Posts on the given queue (MainQueue::main() when none is given) from any thread.
    void postAsync(Notification notification, MainQueue* queue = nullptr);
    void postAsync(const std::string& name, const void* object = nullptr, Dictionary userInfo = {},
                   MainQueue* queue = nullptr);

    size_t observerCount() const;

  private:
    friend class ObserverToken;
    void remove(const std::shared_ptr<ObserverToken::Entry>& entry);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<ObserverToken::Entry>> entries_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // lets queued async posts see a dead center
};

}  // namespace vx
