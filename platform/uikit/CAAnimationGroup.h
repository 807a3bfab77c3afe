// CAAnimationGroup: several animations run together on one layer under one key, as one animation: one
// start, one duration, one delegate and completion (the members' own delegates are not called).
//
//   auto opacity = CABasicAnimation::animationWithKeyPath("opacity");
//   opacity->setFromValue(0.0); opacity->setToValue(1.0);
//   auto scale = CABasicAnimation::animationWithKeyPath("transform.scale");
//   scale->setFromValue(0.5); scale->setToValue(1.0);
//   auto group = CAAnimationGroup::animation();
//   group->setAnimations({opacity, scale});
//   group->setDuration(0.15);
//   layer->addAnimation(group, "fadeIn");
//
// Time inside a group: the group's own time runs from 0 to its duration (its repeats, autoreverse and
// timing curve applied; the curve is linear unless set). A member starts at its beginTime in that time,
// runs by its own duration, curve and fill mode, and is cut off where the group ends. Members may be
// groups themselves.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/CAAnimation.h"

class CAAnimationGroup : public CAAnimation {
  public:
    CAAnimationGroup();
    static std::shared_ptr<CAAnimationGroup> animation() { return std::make_shared<CAAnimationGroup>(); }

    const std::vector<std::shared_ptr<CAAnimation>>& animations() const { return animations_; }
    void setAnimations(std::vector<std::shared_ptr<CAAnimation>> animations) {
        animations_ = std::move(animations);
    }

    // The group's own time, 0..duration, at a time since it started (negative: not started).
    double localTimeAt(double elapsed) const;

  private:
    std::vector<std::shared_ptr<CAAnimation>> animations_;
};

// One property animation that a layer runs for an added animation: a basic animation added directly, or
// a basic member of an added group (nested groups flattened), with the groups that enclose it.
struct CAPropertyTrack {
    std::shared_ptr<CABasicAnimation> animation;
    std::vector<std::shared_ptr<CAAnimationGroup>> groups;  // outermost first; empty when added directly

    // The member's progress (0..1 along its curve) at a time since the added animation started, the
    // added animation's own fill already judged by the layer. Answers false when the member shows
    // nothing then (not begun without a backwards fill, or ended without a forwards fill).
    bool progressAt(double elapsed, double& progress) const;
};

// Every property animation of an added animation, in the order they apply (later ones win).
std::vector<CAPropertyTrack> propertyTracksOf(const std::shared_ptr<CAAnimation>& animation);
