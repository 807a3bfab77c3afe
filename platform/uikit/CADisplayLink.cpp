/*
 * Calls a target on every frame from a repeating timer on the main queue, with an interval of
 * 1/fps. schedule rebuilds the timer after each change of added, paused, valid or rate. A timer
 * exists only while the link is valid, added and not paused. Each tick stamps timestamp_ before
 * calling the target.
 */
#include "platform/uikit/CADisplayLink.h"

#include "platform/uikit/UIClock.h"

std::shared_ptr<CADisplayLink> CADisplayLink::displayLinkWithTarget(Target target) {
    return std::make_shared<CADisplayLink>(std::move(target));
}

CADisplayLink::CADisplayLink(Target target) : target_(std::move(target)) {}

CADisplayLink::~CADisplayLink() { timer_.reset(); }

void CADisplayLink::addToRunLoop() {
    // Adding a second time, or after invalidate, does nothing.
    if (!valid_ || added_) return;
    added_ = true;
    schedule();
}

void CADisplayLink::invalidate() {
    valid_ = false;
    timer_.reset();
}

void CADisplayLink::setPaused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    schedule();
}

void CADisplayLink::setPreferredFramesPerSecond(int fps) {
    // A rate of zero or less, or above 240, falls back to 60.
    fps_ = fps > 0 && fps <= 240 ? fps : 60;
    // Only a running timer is rebuilt; a paused or unadded link picks up the new rate when it next
    // schedules.
    if (timer_) schedule();
}

void CADisplayLink::schedule() {
    // The old timer is dropped first, so at most one timer ticks per link.
    timer_.reset();
    if (!valid_ || !added_ || paused_) return;
    std::weak_ptr<CADisplayLink> weak = weak_from_this();
    CADisplayLink* raw = this;
    timer_ = vx::MainQueue::main().scheduleTimer(1.0 / fps_, true, [weak, raw](vx::Timer&) {
        // A link owned by a shared_ptr is checked through it; one on the stack lives as long as its timer.
        std::shared_ptr<CADisplayLink> self = weak.lock();
        CADisplayLink* link = self ? self.get() : (weak.expired() && raw ? raw : nullptr);
        if (!link || !link->valid_ || link->paused_) return;
        // Stamped before the call, so the target reads this frame's time through timestamp().
        link->timestamp_ = CACurrentMediaTime();
        if (link->target_) link->target_(link);
    });
}
