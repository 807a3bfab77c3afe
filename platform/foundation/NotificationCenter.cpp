/*
 * Implements observer registration and delivery. Each registration is an Entry shared by the
 * center's list and the caller's token. A post snapshots the matching entries under the center's
 * mutex, then calls each one under the entry's own recursive mutex if it is still active. A token
 * reset marks its entry inactive under that same mutex, which waits out a call in progress, and
 * then removes the entry from the center. The center's destructor clears each entry's back pointer
 * so later resets skip the removal.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

#include "platform/foundation/MainQueue.h"

namespace vx {

struct ObserverToken::Entry {
    std::string name;
    const void* object = nullptr;
    NotificationCenter::Callback callback;
    // Held while the callback runs and while unregistering, so an unregistered observer is never
    // called afterwards. Recursive: an observer may drop its own token from inside its callback.
    std::recursive_mutex callMutex;
    bool active = true;
    NotificationCenter* center = nullptr;
};

// The current registration is dropped before the other's is taken over, so no observer is left
// registered without a token.
ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

ObserverToken::~ObserverToken() { reset(); }

bool ObserverToken::isActive() const {
    if (!entry_) return false;
    std::lock_guard<std::recursive_mutex> lock(entry_->callMutex);
    return entry_->active;
}

// Clearing the callback under the entry lock also releases whatever it captured right away, even
// while a snapshot in post() still holds the Entry. The center pointer is read under the same
// lock, and the removal runs after the lock is released.
void ObserverToken::reset() {
    if (!entry_) return;
    NotificationCenter* center = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(entry_->callMutex);
        entry_->active = false;
        center = entry_->center;
        entry_->callback = nullptr;
    }
    if (center) center->remove(entry_);
    entry_.reset();
}

// Only the back pointers are cleared; the entries stay alive through their tokens.
NotificationCenter::~NotificationCenter() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& e : entries_) {
        std::lock_guard<std::recursive_mutex> entryLock(e->callMutex);
        e->center = nullptr;
    }
}

void NotificationCenter::remove(const std::shared_ptr<ObserverToken::Entry>& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase(entries_, entry);
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

ObserverToken NotificationCenter::addObserver(const std::string& name, const void* object,
                                              Callback callback) {
    auto entry = std::make_shared<ObserverToken::Entry>();
    entry->name = name;
    entry->object = object;
    entry->callback = std::move(callback);
    entry->center = this;
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(entry);
    return ObserverToken(entry);
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<ObserverToken::Entry>> targets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& e : entries_) {
            // An empty observer name matches every name, and a null observer object matches every
            // sender. For example, an observer for "X" with a null object gets every "X" from any
            // sender.
            if (!e->name.empty() && e->name != notification.name) continue;
            if (e->object && e->object != notification.object) continue;
            targets.push_back(e);
        }
    }
    for (const auto& e : targets) {
        // Entries reset after the snapshot are still visited, but the active check runs under the
        // entry lock, so they are skipped.
        std::lock_guard<std::recursive_mutex> lock(e->callMutex);
        if (e->active && e->callback) {
            auto callback = e->callback;  // the callback may reset its own token
            callback(notification);
        }
    }
}

void NotificationCenter::post(const std::string& name, const void* object, Dictionary userInfo) {
    post(Notification{name, object, std::move(userInfo)});
}

// The lambda captures the center by raw pointer. The weak copy of alive_ lets it check at run time
// whether the center still exists, and drop the post if it does not.
void NotificationCenter::postAsync(Notification notification, MainQueue* queue) {
    MainQueue& q = queue ? *queue : MainQueue::main();
    std::weak_ptr<int> alive = alive_;
    q.async([this, alive, n = std::move(notification)] {
        if (alive.lock()) post(n);
    });
}

void NotificationCenter::postAsync(const std::string& name, const void* object, Dictionary userInfo,
                                   MainQueue* queue) {
    postAsync(Notification{name, object, std::move(userInfo)}, queue);
}

size_t NotificationCenter::observerCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

}  // namespace vx
