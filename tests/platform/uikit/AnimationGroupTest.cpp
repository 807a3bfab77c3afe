/*
 * Checks CAAnimationGroup on a layer driven by HeadlessHost's clock. Members share one key and one
 * completion, each member runs on the group's time line from its own begin time, and the group's
 * duration cuts members short. The helper builds linear animations, so sampled values are plain
 * fractions of each run. opacity() and scale() read the layer's presentation copy, not its model
 * values.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/uikit/CAAnimationGroup.h"
#include "platform/uikit/HeadlessHost.h"

namespace {

// With linear timing, the value at local time t is from + (to - from) * t / duration; for example,
// 0.1 s into a 0.2 s run from 0 to 1 gives 0.5.
std::shared_ptr<CABasicAnimation> linear(const char* keyPath, double from, double to, double duration,
                                         double begin = 0) {
    auto a = CABasicAnimation::animationWithKeyPath(keyPath);
    a->setFromValue(from);
    a->setToValue(to);
    a->setDuration(duration);
    a->setBeginTime(begin);
    a->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear));
    return a;
}

struct GroupFixture : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<CALayer> layer = CALayer::layer();
    double opacity() const { return layer->presentation().opacity; }
    double scale() const { return layer->presentation().transform.a; }
};

TEST_F(GroupFixture, MembersRunTogetherUnderOneKeyAndOneCompletion) {
    int stops = 0;
    std::optional<bool> finished;
    auto group = CAAnimationGroup::animation();
    group->setAnimations({linear("opacity", 0, 1, 0.2), linear("transform.scale", 0.5, 1, 0.2)});
    group->setDuration(0.2);
    group->setCompletion([&](bool f) {
        ++stops;
        finished = f;
    });
    layer->addAnimation(group, "fadeIn");
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"fadeIn"});
    EXPECT_EQ(layer->animationForKey("fadeIn"), group);
    host.advance(0.1);
    // 0.1 of 0.2 s: opacity 0→1 is at 0.5, and scale 0.5→1 is at 0.75.
    EXPECT_NEAR(opacity(), 0.5, 1e-6);
    EXPECT_NEAR(scale(), 0.75, 1e-6);
    // 0.21 s in total passes the group's 0.2 s end, so the completion runs exactly once with true
    // and the group is removed.
    host.advance(0.11);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(finished, std::optional<bool>(true));
    EXPECT_FALSE(layer->hasAnimations());
    EXPECT_DOUBLE_EQ(opacity(), 1);  // back to the model
    EXPECT_DOUBLE_EQ(scale(), 1);
}

TEST_F(GroupFixture, MembersStartAtTheirBeginTimeAndStopAtTheGroupsEnd) {
    layer->setOpacity(0.25f);
    auto group = CAAnimationGroup::animation();
    // The opacity member starts 0.1 s into the group and would run 0.4 s; the group lasts 0.3 s.
    group->setAnimations({linear("opacity", 0, 1, 0.4, 0.1)});
    group->setDuration(0.3);
    group->setFillMode(kCAFillModeForwards);
    group->setRemovedOnCompletion(false);
    layer->addAnimation(group, "late");
    host.advance(0.05);
    EXPECT_DOUBLE_EQ(opacity(), 0.25);  // not begun, no backwards fill: the model shows
    // At group time 0.15 s the member is 0.05 s into its 0.4 s run: 0.05 / 0.4 = 0.125.
    host.advance(0.1);
    EXPECT_NEAR(opacity(), 0.125, 1e-6);  // 0.05 s of 0.4
    // At 0.4 s the group ended at 0.3 s, when the member was 0.2 s in; the forward fill, with no
    // removal, holds 0.5.
    host.advance(0.25);
    EXPECT_NEAR(opacity(), 0.5, 1e-6);  // held where the group ended: 0.2 s of 0.4
    // A replaced group reports that it did not finish.
    std::optional<bool> finished;
    auto next = CAAnimationGroup::animation();
    next->setAnimations({linear("opacity", 1, 0, 0.1)});
    next->setDuration(0.1);
    next->setCompletion([&](bool f) { finished = f; });
    layer->addAnimation(next, "fadeOut");
    // Removing the group before any time passes runs its completion at once with false.
    layer->removeAnimationForKey("fadeOut");
    EXPECT_EQ(finished, std::optional<bool>(false));
}

TEST_F(GroupFixture, NestedGroupsAndAnEmptyGroup) {
    auto inner = CAAnimationGroup::animation();
    inner->setAnimations({linear("opacity", 0, 1, 0.2)});
    inner->setDuration(0.2);
    inner->setBeginTime(0.2);
    auto outer = CAAnimationGroup::animation();
    outer->setAnimations({inner, linear("transform.scale", 1, 2, 0.4)});
    outer->setDuration(0.4);
    // The nested group is flattened: inner's opacity track plus outer's scale track make 2.
    EXPECT_EQ(propertyTracksOf(outer).size(), 2u);
    layer->addAnimation(outer, "both");
    // At 0.3 s, inner (begun at 0.2 s) is 0.1 of 0.2 s in, giving 0.5; scale 1→2 is 0.3 of 0.4 s
    // in, giving 1.75.
    host.advance(0.3);
    EXPECT_NEAR(opacity(), 0.5, 1e-6);
    EXPECT_NEAR(scale(), 1.75, 1e-6);
    // A group with no property animations adds nothing.
    layer->addAnimation(CAAnimationGroup::animation(), "empty");
    // An empty group is not stored under its key at all.
    EXPECT_EQ(layer->animationForKey("empty"), nullptr);
}

}  // namespace
