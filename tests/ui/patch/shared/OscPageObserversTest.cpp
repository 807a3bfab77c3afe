// The oscillator a patch page edits and the notifications that refresh it: which refresh each brings,
// the current oscillator followed or kept, and the delayed first refresh that dies with its owner.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/EnginePage.h"
#include "ui/patch/shared/OscPageObservers.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {
namespace osc_page_observers_test {

// A page on the bare base, recording its refreshes.
struct Recorder : OscEditingPage {
    std::vector<bool> refreshes;                            // the animated flag of each call
    std::shared_ptr<int> calls = std::make_shared<int>(0);  // outlives the page
    OscPageObservers observers{*this, [this, c = calls](bool animated) {
                                   ++*c;
                                   refreshes.push_back(animated);
                               }};
};

void postOscParameter(int part, int osc) {
    NotificationCenter::defaultCenter().post(
        VMXPartOscParameterDidChange, nullptr,
        {{VMXModifiedPart, part}, {VMXModifiedOsc, osc}, {VMXModifiedIndex, 1}});
}

TEST(OscPageObservers, EachNotificationBringsItsRefreshOnlyWhileStarted) {
    test::EnginePage page;
    Recorder r;
    r.setOscIndex(2);
    postOscParameter(0, 2);
    EXPECT_TRUE(r.refreshes.empty()) << "not started";

    r.observers.start();
    r.observers.start();  // a second appearance observes each name once
    postOscParameter(0, 1);
    EXPECT_TRUE(r.refreshes.empty()) << "another oscillator";
    postOscParameter(5, 2);  // another part: the part is not compared
    EXPECT_EQ(r.refreshes, std::vector<bool>{false});
    for (const char* name :
         {VMXHostCurrentPartDidChanged, VMXHostEventPerformanceDidChange, VMXHostEventPatchDidChange}) {
        r.refreshes.clear();
        NotificationCenter::defaultCenter().post(name);
        EXPECT_EQ(r.refreshes, std::vector<bool>{true}) << name;
    }

    r.observers.stop();
    r.refreshes.clear();
    NotificationCenter::defaultCenter().post(VMXHostEventPatchDidChange);
    postOscParameter(0, 2);
    EXPECT_TRUE(r.refreshes.empty());
}

TEST(OscPageObservers, FollowsTheCurrentOscillatorUnlessItKeepsItsOwn) {
    for (bool keeps : {false, true}) {
        test::EnginePage page;
        Recorder r;
        r.setKeepsOsc(keeps);
        r.observers.start();
        ASSERT_TRUE(page.engine()->SetCurrentOsc(3));
        page.host.runPending();
        EXPECT_EQ(r.oscIndex(), keeps ? 0 : 3) << keeps;
        EXPECT_EQ(r.refreshes, keeps ? std::vector<bool>{} : std::vector<bool>{true}) << keeps;
    }
}

TEST(OscPageObservers, FirstRefreshComesAfterATenthOfASecondAndNeverAfterTheOwnerIsGone) {
    test::EnginePage page;
    auto r = std::make_unique<Recorder>();
    r->observers.refreshSoon();
    page.host.advance(0.09);
    EXPECT_TRUE(r->refreshes.empty());
    page.host.advance(0.02);
    EXPECT_EQ(r->refreshes, std::vector<bool>{true});

    // Stopped (the page went off screen) or destroyed before it was due: no call.
    r->refreshes.clear();
    r->observers.refreshSoon();
    r->observers.stop();
    page.host.advance(0.2);
    EXPECT_TRUE(r->refreshes.empty());

    r->observers.refreshSoon();
    const std::shared_ptr<int> calls = r->calls;
    const int before = *calls;
    r.reset();  // the page and its observers released
    page.host.advance(0.2);
    EXPECT_EQ(*calls, before);
}

// The FILTER and AMP pages' variants: any oscillator's change refreshes, and a new current part without
// animation.
TEST(OscPageObservers, AnyOscillatorAndUnanimatedPartChangeWhenAsked) {
    test::EnginePage page;
    Recorder r;
    r.setOscIndex(2);
    r.observers.setRefreshesForAnyOsc(true);
    r.observers.setPartChangeAnimated(false);
    r.observers.start();
    postOscParameter(3, 0);
    postOscParameter(0, 2);
    EXPECT_EQ(r.refreshes, (std::vector<bool>{false, false}));
    r.refreshes.clear();
    NotificationCenter::defaultCenter().post(VMXHostCurrentPartDidChanged);
    NotificationCenter::defaultCenter().post(VMXHostEventPatchDidChange);
    EXPECT_EQ(r.refreshes, (std::vector<bool>{false, true}));
}

// A page that follows the engine through its base: the base drives the observers by the page's life
// cycle, with the first refresh it was given.
struct FollowingPage : OscEditingPage {
    explicit FollowingPage(FirstRefresh first) {
        followEngine([this](bool animated) { refreshes.push_back(animated); }, first);
    }
    std::vector<bool> refreshes;
};

TEST(OscEditingPage, DrivesTheObserversByTheLifeCycleWithTheFirstRefreshItWasGiven) {
    using First = OscEditingPage::FirstRefresh;
    struct Case {
        First first;
        std::vector<bool> atAppear, afterATenth;  // refreshes when shown, and 0.11 s later
    };
    const Case cases[] = {
        {First::Delayed, {}, {true}},
        {First::AtAppear, {true}, {true}},
        {First::None, {}, {}},
    };
    for (const Case& c : cases) {
        const int which = int(c.first);
        test::EnginePage page;
        auto shown = std::make_shared<FollowingPage>(c.first);
        page.show(shown);
        EXPECT_EQ(shown->refreshes, c.atAppear) << which;
        page.host.advance(0.11);
        EXPECT_EQ(shown->refreshes, c.afterATenth) << which;

        shown->refreshes.clear();
        NotificationCenter::defaultCenter().post(VMXHostEventPatchDidChange);
        EXPECT_EQ(shown->refreshes, std::vector<bool>{true}) << which << ": observing while on screen";

        page.host.window()->setRootViewController(nullptr);  // off screen
        page.host.runPending();
        shown->refreshes.clear();
        NotificationCenter::defaultCenter().post(VMXHostEventPatchDidChange);
        page.host.advance(0.2);
        EXPECT_TRUE(shown->refreshes.empty()) << which << ": nothing after it disappeared";
    }
}

// Hidden again before the delayed first refresh was due: it never comes.
TEST(OscEditingPage, APageGoneBeforeItsFirstRefreshGetsNone) {
    test::EnginePage page;
    auto shown = std::make_shared<FollowingPage>(OscEditingPage::FirstRefresh::Delayed);
    page.show(shown);
    page.host.window()->setRootViewController(nullptr);
    page.host.runPending();
    page.host.advance(0.2);
    EXPECT_TRUE(shown->refreshes.empty());
}

TEST(WaveViewController, FollowsTheCurrentOscillatorUnlessItKeepsItsOwn) {
    for (bool keeps : {false, true}) {
        test::EnginePage page;
        auto controller = std::make_shared<VMXWaveViewController>();
        controller->setOscIndex(1);
        controller->setKeepsOsc(keeps);
        ASSERT_TRUE(page.engine()->SetCurrentOsc(2));
        EXPECT_EQ(controller->followCurrentOsc(), !keeps);
        EXPECT_EQ(controller->oscIndex(), keeps ? 1 : 2);
    }
}

}  // namespace osc_page_observers_test
}  // namespace vx
