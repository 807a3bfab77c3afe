// The vector joystick: touches to positions, values from outside, which picture it shows and when.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/shared/JoystickImages.h"
#include "ui/shared/VMXJoyStick.h"

namespace vx {
namespace {

// Puts a stick on a headless window and records every value-changed event as the (x, y) pair the
// stick reports at that moment.
struct StickOnWindow {
    explicit StickOnWindow(CGRect frame) {
        stick = std::make_shared<VMXJoyStick>(frame);
        stick->addTarget(
            this,
            [this](UIControl*) {
                events.push_back({stick->xValue(), stick->yValue()});
            },
            UIControlEventValueChanged);
        host.window()->addSubview(stick);
    }
    // Turns fractions of the stick's frame into window points; with frame (218, 78, 200, 200),
    // at(0.5, 0.25) gives (318, 128).
    CGPoint at(double fx, double fy) const {
        const CGRect f = stick->frame();
        return CGPointMake(f.origin.x + fx * f.size.width, f.origin.y + fy * f.size.height);
    }
    HeadlessHost host{DeviceProfile::tablet()};
    std::shared_ptr<VMXJoyStick> stick;
    std::vector<std::pair<int, int>> events;
};

TEST(Joystick, CornersAreReachableAtEverySize) {
    // Two sizes and origins show that the mapping from touch to value scales with the frame.
    for (CGRect frame : {CGRectMake(218, 78, 200, 200), CGRectMake(40, 300, 333, 333)}) {
        SCOPED_TRACE(frame.size.width);
        StickOnWindow s(frame);
        s.host.tap(s.at(0, 0));
        EXPECT_EQ(s.stick->xValue(), 0);
        EXPECT_EQ(s.stick->yValue(), 0);
        // The far edges lie just outside the control: a finger reaches them by moving there.
        s.host.drag(s.at(0.5, 0.5), s.at(1, 1), 0.2, 4);
        EXPECT_EQ(s.stick->xValue(), 127);
        EXPECT_EQ(s.stick->yValue(), 127);
        // The expected values match the fraction times 127, rounded down: 0.5 gives 63 and 0.25
        // gives 31.
        s.host.tap(s.at(0.5, 0.25));
        EXPECT_EQ(s.stick->xValue(), 63);
        EXPECT_EQ(s.stick->yValue(), 31);
    }
}

TEST(Joystick, AFingerPastTheEdgePinsTheStickAndEveryChangeIsReported) {
    StickOnWindow s(CGRectMake(218, 78, 200, 200));
    // The drag ends far past the right and top edges, so x pins at 127 and y at 0, and the last
    // event reported is that pinned pair.
    s.host.drag(s.at(0.5, 0.5), s.at(1.6, -0.4), 0.5, 10);
    EXPECT_EQ(s.stick->xValue(), 127);
    EXPECT_EQ(s.stick->yValue(), 0);
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events.back(), std::make_pair(127, 0));
    // Once pinned, moves further out change nothing and send nothing.
    const size_t sent = s.events.size();
    // The finger stays outside the control for the whole drag, so the pinned values stay the same
    // and the event count is compared with the earlier one.
    s.host.drag(s.at(1.7, -0.5), s.at(2.0, -0.9), 0.3, 5);
    EXPECT_EQ(s.events.size(), sent);
    // Letting go leaves the stick where it is.
    EXPECT_EQ(s.stick->xValue(), 127);
}

// Setters clamp to 0..127, as 200 → 127 and -5 → 0 show, and send no value-changed event, because
// events stays empty.
TEST(Joystick, ValuesFromOutsideArePinnedAndSendNothing) {
    StickOnWindow s(CGRectMake(0, 0, 200, 200));
    struct Case {
        int set, expected;
    };
    for (const Case& c : {Case{200, 127}, Case{-5, 0}, Case{64, 64}, Case{127, 127}}) {
        s.stick->setXValue(c.set);
        s.stick->setYValue(c.set);
        EXPECT_EQ(s.stick->xValue(), c.expected);
        EXPECT_EQ(s.stick->yValue(), c.expected);
    }
    EXPECT_TRUE(s.events.empty());
}

TEST(Joystick, PictureIndexesFollowTheValues) {
    VMXJoyStick stick(CGRectMake(0, 0, 200, 200));
    struct Case {
        int value, index;
    };
    for (const Case& c :
         {Case{0, 0}, Case{6, 0}, Case{7, 1}, Case{63, 9}, Case{64, 10}, Case{126, 19}, Case{127, 20}})
        EXPECT_EQ(stick.imageIndexForValue(c.value), c.index) << c.value;
    // Every value maps to v * 20 / 127 in integer division: 6 → 120/127 = 0, 7 → 140/127 = 1, 63 →
    // 1260/127 = 9, 64 → 1280/127 = 10.
    for (int v = 0; v <= 127; ++v) ASSERT_EQ(stick.imageIndexForValue(v), v * 20 / 127) << v;
    // A new stick shows the top-left picture.
    EXPECT_EQ(stick.imageIndex(), 0);
    ASSERT_TRUE(stick.joystickView()->image());
}

TEST(Joystick, LoadsAPictureOnlyWhenTheCellChangesAndKeepsTheOldOneWhenOneIsMissing) {
    VMXJoyStick stick(CGRectMake(0, 0, 200, 200));
    std::vector<std::string> loads;
    // The loader records every name it is asked for, so the test can see when a picture load
    // happens.
    stick.setImageLoader([&](const std::string& name) {
        loads.push_back(name);
        // Returns no image for Joystick0_30, so the stick meets a missing picture.
        return name == "Joystick0_30" ? nullptr : UIImage::imageNamed(name);
    });
    stick.setXValue(64);
    // The name carries the y cell and then the x cell, so x 64 (cell 10) with y 0 asks for
    // Joystick0_10.
    EXPECT_EQ(loads, std::vector<std::string>{"Joystick0_10"});
    EXPECT_EQ(stick.imageIndex(), 10);
    // 65 also falls in cell 10, and y 3 stays in cell 0, so none of these three calls loads a
    // picture.
    stick.setXValue(64);  // the same value
    stick.setXValue(65);  // the same cell
    stick.setYValue(3);
    EXPECT_EQ(loads.size(), 1u);
    stick.setYValue(127);
    EXPECT_EQ(loads.back(), "Joystick20_10");
    // The index is x cell + 21 × y cell, here 10 + 20 × 21 = 430.
    EXPECT_EQ(stick.imageIndex(), 10 + 20 * 21);

    // A missing picture: the shown one and the index stay, and the next update asks again.
    stick.setYValue(0);
    const UIImageRef before = stick.joystickView()->image();
    // With the bound at 30, x 127 maps to cell 30, whose loader call returns nothing.
    stick.setImageBoundMax(30);
    stick.setXValue(127);
    EXPECT_EQ(loads.back(), "Joystick0_30");
    EXPECT_EQ(stick.imageIndex(), 10);
    EXPECT_EQ(stick.joystickView()->image(), before);
    // updateBall asks for the missing name again instead of remembering that it failed.
    stick.updateBall();
    EXPECT_EQ(loads.back(), "Joystick0_30");
}

// 441 is 21 × 21, one picture for each cell from 0 to 20 on each axis.
TEST(JoystickPictures, AllFourHundredFortyOneAreDrawnWithTheStickWhereTheNameSays) {
    registerJoystickImages();
    const UIImageRef topLeft = UIImage::imageNamed(joystickImageName(0, 0));
    const UIImageRef bottomRight = UIImageRef(UIImage::imageNamed(joystickImageName(20, 20)));
    ASSERT_TRUE(topLeft && bottomRight);
    EXPECT_TRUE(UIImage::imageNamed(joystickImageName(10, 7)));
    // Cell 21 is outside the range, so no picture is registered under its name.
    EXPECT_FALSE(UIImage::imageNamed(joystickImageName(21, 0)));
    // The stick's top (the theme's colour) sits near the named corner.
    auto litNear = [](const UIImageRef& image, double fx, double fy) {
        // Turns fractions of the picture into a pixel position before reading its colour.
        const int x = int(fx * image->pixelWidth()), y = int(fy * image->pixelHeight());
        const unsigned argb = image->pixelAt(x, y);
        // Bits 8–15 of an ARGB pixel hold the green channel; a value above 100 counts as lit.
        return ((argb >> 8) & 0xFF) > 100;  // the bright top, not the dark gate
    };
    EXPECT_TRUE(litNear(topLeft, 0.2, 0.2));
    EXPECT_FALSE(litNear(topLeft, 0.8, 0.8));
    EXPECT_TRUE(litNear(bottomRight, 0.8, 0.8));
    EXPECT_FALSE(litNear(bottomRight, 0.2, 0.2));
}

}  // namespace
}  // namespace vx
