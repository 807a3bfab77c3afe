/*
 * Turns an added animation into per-property tracks, and turns a time since the added animation
 * started into each track's progress through the clocks of every group that encloses it.
 * propertyTracksOf walks the animation tree depth first and records each basic animation with the
 * chain of groups above it. CAPropertyTrack::progressAt later replays that chain: it turns the
 * time into each group's local time in turn, then applies the member's own begin time and fill.
 */
#include "platform/uikit/CAAnimationGroup.h"

namespace {
// The backwards and both fill modes keep the start value before the begin time; the forwards and
// both modes keep the end value after the active duration.
bool fillsBackwards(const CAAnimation& a) {
    return a.fillMode() == kCAFillModeBackwards || a.fillMode() == kCAFillModeBoth;
}
bool fillsForwards(const CAAnimation& a) {
    return a.fillMode() == kCAFillModeForwards || a.fillMode() == kCAFillModeBoth;
}

// Walks depth first with members in array order, so tracks come out in the order they apply.
// `enclosing` is a stack of the groups above the current node, and each track gets its own copy of
// it. The pop after the loop restores the stack for the group's siblings. Null members, and
// animations that are neither basic nor groups, add no track.
void collect(const std::shared_ptr<CAAnimation>& animation,
             std::vector<std::shared_ptr<CAAnimationGroup>>& enclosing, std::vector<CAPropertyTrack>& out) {
    if (auto basic = std::dynamic_pointer_cast<CABasicAnimation>(animation)) {
        out.push_back({basic, enclosing});
        return;
    }
    auto group = std::dynamic_pointer_cast<CAAnimationGroup>(animation);
    if (!group) return;
    enclosing.push_back(group);
    for (const auto& member : group->animations())
        if (member) collect(member, enclosing, out);
    enclosing.pop_back();
}
}  // namespace

CAAnimationGroup::CAAnimationGroup() {
    setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
}

double CAAnimationGroup::localTimeAt(double elapsed) const {
    // A zero, negative or NaN duration gives local time 0; the negated comparison also catches
    // NaN.
    if (!(duration() > 0)) return 0;
    return duration() * progressAt(elapsed);
}

bool CAPropertyTrack::progressAt(double elapsed, double& progress) const {
    // A basic animation added directly: the layer has already judged its begin time and fill, so
    // only its own progress is needed.
    if (groups.empty()) {
        progress = animation->progressAt(elapsed);
        return true;
    }
    double t = elapsed;
    // The outermost group is the added animation itself, whose start and fill the layer already
    // handled, so only nested groups are offset and fill-checked here.
    for (size_t i = 0; i < groups.size(); ++i) {
        const CAAnimationGroup& g = *groups[i];
        if (i > 0) {  // a nested group starts at its begin time in its parent's time
            t -= g.beginTime();
            if (t < 0 && !fillsBackwards(g)) return false;
            if (t >= g.activeDuration() && !fillsForwards(g)) return false;
        }
        t = g.localTimeAt(t);
    }
    t -= animation->beginTime();
    // Example: the member begins at 0.5 in its group's time and the group is at 0.3, so t is -0.2.
    // Without a backwards fill the member shows nothing; with one it is pinned to its start.
    if (t < 0) {
        if (!fillsBackwards(*animation)) return false;
        t = 0;
    } else if (t >= animation->activeDuration() && !fillsForwards(*animation)) {
        return false;
    }
    progress = animation->progressAt(t);
    return true;
}

std::vector<CAPropertyTrack> propertyTracksOf(const std::shared_ptr<CAAnimation>& animation) {
    std::vector<CAPropertyTrack> out;
    std::vector<std::shared_ptr<CAAnimationGroup>> enclosing;
    if (animation) collect(animation, enclosing, out);
    return out;
}
