// CADisplayLink: calls its target once per frame (preferredFramesPerSecond, default 60) on
// MainQueue::main() while added and not paused. timestamp() is the time of the frame being drawn
// (CACurrentMediaTime()), duration() the frame interval. The link stops when invalidated or destroyed.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/MainQueue.h"

class CADisplayLink : public std::enable_shared_from_this<CADisplayLink> {
  public:
    using Target = std::function<void(CADisplayLink* link)>;
    static std::shared_ptr<CADisplayLink> displayLinkWithTarget(Target target);
    explicit CADisplayLink(Target target);
    ~CADisplayLink();

    void addToRunLoop();
    void invalidate();
    bool isPaused() const { return paused_; }
    void setPaused(bool p);
    int preferredFramesPerSecond() const { return fps_; }
    void setPreferredFramesPerSecond(int fps);
    double timestamp() const { return timestamp_; }
    double duration() const { return 1.0 / fps_; }
    double targetTimestamp() const { return timestamp_ + duration(); }

  private:
    void schedule();
    Target target_;
    vx::TimerRef timer_;
    bool added_ = false, paused_ = false, valid_ = true;
    int fps_ = 60;
    double timestamp_ = 0;
};
