#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/VMXSwipeSliderMediator.h"

namespace vx {
namespace {

class SwipeRecorder : public VMXSwipeSliderMediatorDelegate {
  public:
    void swipeDidStart(VMXSwipeSliderMediator*, int i, CGPoint at) override { add("start", i, at); }
    void swipeDidEnter(VMXSwipeSliderMediator*, int i, CGPoint at) override { add("enter", i, at); }
    void swipeDidMoved(VMXSwipeSliderMediator*, int i, CGPoint at) override { add("moved", i, at); }
    void swipeDidExit(VMXSwipeSliderMediator*, int i, CGPoint at) override { add("exit", i, at); }
    void swipeDidEnd(VMXSwipeSliderMediator*, int i, CGPoint at) override { add("end", i, at); }
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
    CGPoint lastAt{};

  private:
    void add(const char* what, int i, CGPoint at) {
        log.push_back(std::string(what) + " " + std::to_string(i));
        lastAt = at;
    }
};

using Log = std::vector<std::string>;

// A page at (0, 100) with a mediator over its top 200 points; the slots are given in the page's
// coordinates, starting at its left edge.
struct SwipeTest : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<UIView> page = std::make_shared<UIView>(CGRectMake(0, 100, 1024, 400));
    std::shared_ptr<VMXSwipeSliderMediator> swipe = std::make_shared<VMXSwipeSliderMediator>();
    SwipeRecorder recorder;
    double time = 1;

    void SetUp() override {
        host.window()->addSubview(page);
        swipe->setFrame(CGRectMake(0, 0, 1024, 300));
        page->addSubview(swipe);
        swipe->setOwnerView(page.get());
        swipe->setDelegate(&recorder);
        swipe->setupHorizontalSlots(CGRectMake(0, 0, 40, 200), 40, 16);
    }
    void at(UITouchPhase phase, double x, double y = 100) {
        host.inject({time, phase, 1, x, 100 + y});
        time += 0.02;
    }
};

TEST_F(SwipeTest, ARowIsLaidOutFromItsFirstSlot) {
    EXPECT_TRUE(swipe->isHorizontal());
    EXPECT_FALSE(swipe->isVertical());
    EXPECT_EQ(swipe->slotArea(), CGRectMake(0, 0, 640, 200));
    EXPECT_DOUBLE_EQ(swipe->range(), 40);
    EXPECT_EQ(swipe->slotSize(), CGSizeMake(40, 200));
    swipe->setupVerticalSlots(CGRectMake(10, 20, 100, 30), 35, 4);
    EXPECT_FALSE(swipe->isHorizontal());
    EXPECT_TRUE(swipe->isVertical());
    EXPECT_EQ(swipe->slotArea(), CGRectMake(10, 20, 100, 140));
    EXPECT_DOUBLE_EQ(swipe->range(), 30);
    // Below one point apart the layout is refused: no orientation, so nothing is ever sent.
    swipe->setupHorizontalSlots(CGRectMake(0, 0, 40, 200), 0.9, 16);
    EXPECT_FALSE(swipe->isHorizontal() || swipe->isVertical());
    at(UITouchPhaseBegan, 95);
    at(UITouchPhaseMoved, 250);
    at(UITouchPhaseEnded, 250);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(SwipeTest, SlotsAndOffsetsInWholePoints) {
    struct Case {
        double interval, x;
        int index, offset;
    } cases[] = {{40, 95, 2, 15},   {40, -0.5, 0, 0},  {40, -1, -1, 40},   {40, 639, 15, 39},
                 {40, 700, 15, 40}, {40.7, 95, 2, 15}, {40.7, 81.9, 2, 1}, {30, 35, 1, 5}};
    for (const auto& c : cases) {
        swipe->setupHorizontalSlots(CGRectMake(0, 0, 30, 200), c.interval, 16);
        int index = 0, offset = 0;
        swipe->slotIndexAndOffset({c.x, 50}, index, offset);
        EXPECT_EQ(index, c.index) << c.interval << " at " << c.x;
        EXPECT_EQ(offset, c.offset) << c.interval << " at " << c.x;
    }
    EXPECT_EQ(swipe->pointInTheIndex({95, 70}, 15), (CGPoint{15, 70}));
    swipe->setupVerticalSlots(CGRectMake(10, 20, 100, 30), 35, 4);
    EXPECT_EQ(swipe->pointInTheIndex({60, 95}, 5), (CGPoint{50, 5}));
}

TEST_F(SwipeTest, AJumpEntersAndExitsEverySlotOnTheWay) {
    at(UITouchPhaseBegan, 95);
    EXPECT_EQ(recorder.take(), (Log{"start 2", "enter 2"}));
    at(UITouchPhaseMoved, 250);
    EXPECT_EQ(recorder.take(),
              (Log{"exit 2", "enter 3", "exit 3", "enter 4", "exit 4", "enter 5", "exit 5", "enter 6"}));
    EXPECT_EQ(recorder.lastAt, (CGPoint{10, 100}));  // the current place in its slot
    at(UITouchPhaseMoved, 95);
    EXPECT_EQ(recorder.take(),
              (Log{"exit 6", "enter 5", "exit 5", "enter 4", "exit 4", "enter 3", "exit 3", "enter 2"}));
    at(UITouchPhaseMoved, 100, 60);
    EXPECT_EQ(recorder.take(), (Log{"moved 2"}));
    EXPECT_EQ(recorder.lastAt, (CGPoint{20, 60}));
    at(UITouchPhaseEnded, 100, 60);
    EXPECT_EQ(recorder.take(), (Log{"exit 2", "end 2"}));
}

TEST_F(SwipeTest, ATapStartsEntersExitsAndEnds) {
    at(UITouchPhaseBegan, 130);
    at(UITouchPhaseEnded, 130);
    EXPECT_EQ(recorder.take(), (Log{"start 3", "enter 3", "exit 3", "end 3"}));
    // Lifted after a jump: the last slot is entered and exited before the end.
    at(UITouchPhaseBegan, 130);
    at(UITouchPhaseMoved, 140);
    at(UITouchPhaseEnded, 215);
    EXPECT_EQ(recorder.take(), (Log{"start 3", "enter 3", "moved 3", "exit 3", "enter 4", "exit 4", "enter 5",
                                    "exit 5", "end 3"}));
}

TEST_F(SwipeTest, AFingerFromOutsideStartsWhereItReachesASlot) {
    at(UITouchPhaseBegan, 220, 250);  // below the strip
    at(UITouchPhaseMoved, 215, 230);
    EXPECT_TRUE(recorder.log.empty());
    at(UITouchPhaseMoved, 210, 150);
    EXPECT_EQ(recorder.take(), (Log{"start 5", "enter 5"}));
    EXPECT_TRUE(swipe->startTrackingInContent());
    // Sliding off the strip ends the sweep; coming back starts another.
    at(UITouchPhaseMoved, 210, 250);  // leaves: the slot is exited
    EXPECT_EQ(recorder.take(), (Log{"exit 5"}));
    at(UITouchPhaseMoved, 210, 260);  // both places off the strip: the sweep is cancelled
    EXPECT_EQ(recorder.take(), (Log{"exit 5", "end 5"}));
    EXPECT_FALSE(swipe->startTrackingInContent());
    at(UITouchPhaseMoved, 290, 150);
    EXPECT_EQ(recorder.take(), (Log{"start 7", "enter 7"}));
    at(UITouchPhaseEnded, 290, 150);
    EXPECT_EQ(recorder.take(), (Log{"exit 7", "end 7"}));
}

TEST_F(SwipeTest, WithForbidEnteringOnlyASweepStartedOnTheStripCounts) {
    swipe->setForbidEntering(true);
    at(UITouchPhaseBegan, 220, 250);
    at(UITouchPhaseMoved, 210, 150);
    at(UITouchPhaseEnded, 210, 150);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_FALSE(swipe->forbidEntering());  // cleared at the end of the touch sequence
    swipe->setForbidEntering(true);
    at(UITouchPhaseBegan, 210, 150);
    at(UITouchPhaseMoved, 210, 250);
    at(UITouchPhaseMoved, 210, 260);  // off the strip: no cancel, the sweep goes on
    EXPECT_EQ(recorder.take(), (Log{"start 5", "enter 5", "exit 5"}));
    // Back on the strip one slot on: the jump's transitions judge the slot by its offset alone.
    at(UITouchPhaseMoved, 250, 150);
    EXPECT_EQ(recorder.take(), (Log{"exit 5", "enter 6"}));
    at(UITouchPhaseEnded, 250, 150);
    EXPECT_EQ(recorder.take(), (Log{"exit 6", "end 6"}));
}

TEST_F(SwipeTest, GapsBetweenSlotsAreNotOnASlot) {
    swipe->setupHorizontalSlots(CGRectMake(0, 0, 30, 200), 40, 16);
    at(UITouchPhaseBegan, 35);  // in the gap after slot 0
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_TRUE(swipe->startTrackingInContent());
    at(UITouchPhaseMoved, 45);
    EXPECT_EQ(recorder.take(), (Log{"enter 1"}));
    at(UITouchPhaseMoved, 75);  // into the gap after slot 1
    EXPECT_EQ(recorder.take(), (Log{"exit 1"}));
    at(UITouchPhaseMoved, 78);
    EXPECT_EQ(recorder.take(), (Log{"moved 1"}));
    at(UITouchPhaseMoved, 5);  // back over slot 1 to slot 0
    EXPECT_EQ(recorder.take(), (Log{"enter 1", "exit 1", "enter 0"}));
    at(UITouchPhaseEnded, 5);
    EXPECT_EQ(recorder.take(), (Log{"exit 0", "end 0"}));
    // Beyond the last slot: the last slot with a full interval's offset, never on it.
    at(UITouchPhaseBegan, 700);
    EXPECT_TRUE(recorder.log.empty());
}

}  // namespace
}  // namespace vx
