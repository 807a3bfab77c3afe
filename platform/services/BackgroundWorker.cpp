#include "platform/services/BackgroundWorker.h"

namespace vx {

BackgroundWorker::BackgroundWorker() : thread_([state = state_] { run(state); }) {}

BackgroundWorker::~BackgroundWorker() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->jobs);
    }
    state_->wake.notify_all();
    state_->idle.notify_all();
    dropped.clear();  // outside the lock: a dropped job may own things that post again
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();  // destroyed from inside a job: the loop sees `stopping` and ends on its own
    else
        thread_.join();
}

void BackgroundWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_one();
}

void BackgroundWorker::drain() {
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [this] { return (state_->jobs.empty() && !state_->busy) || state_->stopping; });
}

void BackgroundWorker::run(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
        if (state->stopping) break;
        std::function<void()> job = std::move(state->jobs.front());
        state->jobs.pop_front();
        state->busy = true;
        lock.unlock();
        job();
        job = nullptr;  // released before the lock is taken again
        lock.lock();
        state->busy = false;
        if (state->jobs.empty()) state->idle.notify_all();
    }
    state->busy = false;
    state->idle.notify_all();
}

}  // namespace vx
