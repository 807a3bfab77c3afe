// Renders knobs, sliders and toggles, enabled and disabled, in both device profiles and checks the drawn
// colours where the value puts them. The pictures stay in the build folder for a look by eye.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "PixelCheck.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/ImageContext.h"
#include "platform/uikit/HeadlessHost.h"
#include "tests/support/Screens.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"

namespace vx {
namespace {

// Fills a whole image context of the given size with one colour. Ending the context after reading
// the image removes it from the current-context stack again.
UIImageRef solidImage(CGSize size, const UIColor& colour) {
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), colour);
    CGContextFillRect(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, size.width, size.height));
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

// The dark page colour is used both as the root's background and as the base that expected colours
// are blended onto.
struct Page {
    UIColor pageColour = UIColor::colorWithRed(0.1, 0.1, 0.1, 1);
    std::shared_ptr<UIView> root;
};

// Builds a 60 x 60 knob in the factory's theme colours with a hole radius of 23. valueLabel() is
// called only for its side effect; its result is thrown away. The minimum is set before the value.
std::shared_ptr<VMXRotaryKnob> makeKnob(double x, double y, int minValue, int value, bool enabled) {
    auto knob = std::make_shared<VMXRotaryKnob>(CGRectMake(x, y, 60, 60));
    knob->setKnobBackgroundColor(VMXUIFactory::knobBackgroundColor());
    knob->setKnobDisabledBackgroundColor(VMXUIFactory::knobBackgroundColor());
    knob->setKnobColor(VMXUIFactory::activeColor());
    knob->setKnobTipColor(VMXUIFactory::knobTipColor());
    knob->setHoleRadius(23);
    knob->valueLabel();
    knob->setMinValue(minValue);
    knob->setValue(value);
    knob->setEnabled(enabled);
    return knob;
}

// The parameter is a device-profile setting name, turned into a DeviceProfile inside the test.
class ControlRender : public ::testing::TestWithParam<const char*> {};

TEST_P(ControlRender, ArcsBarsAndTogglesShowTheirValues) {
    const DeviceProfile profile = DeviceProfile::fromSetting(GetParam());
    HeadlessHost host(profile);
    Page page;
    page.root = std::make_shared<UIView>(CGRectMake(0, 0, profile.size.width, profile.size.height));
    page.root->setBackgroundColor(page.pageColour);
    host.window()->addSubview(page.root);

    // The cases are unipolar and bipolar knobs with values above and below zero, disabled twins of
    // two of them, and a knob at its minimum. The knobs stand in a row 90 points apart, starting
    // at x = 20.
    struct KnobCase {
        int minValue, value;
        bool enabled;
    } knobCases[] = {{0, 96, true},    {0, 96, false},    {-64, 32, true},
                     {-64, -32, true}, {-64, -32, false}, {0, 0, true}};
    std::vector<std::shared_ptr<VMXRotaryKnob>> knobs;
    for (size_t i = 0; i < std::size(knobCases); ++i) {
        const auto& c = knobCases[i];
        knobs.push_back(makeKnob(20 + 90 * i, 20, c.minValue, c.value, c.enabled));
        page.root->addSubview(knobs.back());
    }
    std::vector<std::shared_ptr<VMXValueSlider>> sliders;
    // Three 200 x 16 sliders are stacked 40 points apart. Slider 1 is bipolar, from -24 with
    // resolution 49, at +12. The others are at 64, and slider 2 is disabled.
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<VMXValueSlider>(CGRectMake(20, 120 + 40 * i, 200, 16));
        s->setSliderBackgroundColor(VMXUIFactory::knobBackgroundColor());
        s->setSliderColor(VMXUIFactory::activeColor());
        s->setSliderInsets(UIEdgeInsetsMake(6, 0, 6, 0));
        if (i == 1) {
            s->setMinValue(-24);
            s->setResolution(49);
            s->setValue(12);
        } else {
            s->setValue(64);
        }
        s->setEnabled(i != 2);
        page.root->addSubview(s);
        sliders.push_back(s);
    }
    std::vector<std::shared_ptr<VMXToggleButton>> toggles;
    // Two 80 x 30 toggles at x = 260 and 360; only the first is on, so the two pixel checks at the
    // end see one on image and one off image.
    for (int i = 0; i < 2; ++i) {
        auto t = std::make_shared<VMXToggleButton>(CGRectMake(260 + 100 * i, 120, 80, 30));
        t->setOnImage(solidImage({80, 30}, VMXUIFactory::activeColor()));
        t->setOffImage(solidImage({80, 30}, VMXUIFactory::toggleButtonBackgroundColor()));
        t->label()->setText(i == 0 ? "ON" : "OFF");
        // On the solid active-colour image the lit title reads in the page's dark colour.
        t->label()->setHighlightedTextColor(page.pageColour);
        t->setIsOn(i == 0);
        page.root->addSubview(t);
        toggles.push_back(t);
    }

    // Renders the whole window once; every pixel check below reads this single image, which
    // writeScreen also stores.
    UIImageRef image = host.render();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(vx::test::writeScreen(host, "value-controls"));
    const double scale = image->scale();
    // Converts points to pixels by the image scale and truncates, so the checks work for both
    // profiles' scales.
    auto pixel = [&](double x, double y) { return image->pixelAt(int(x * scale), int(y * scale)); };

    // over() blends each theme colour onto the page colour, giving the pixel value a drawn colour
    // should produce on this page.
    const unsigned active = over(VMXUIFactory::activeColor(), page.pageColour);
    const unsigned disabled = over(VMXUIFactory::disabledColor(), page.pageColour);
    const unsigned track = over(VMXUIFactory::knobBackgroundColor(), page.pageColour);
    for (size_t i = 0; i < knobs.size(); ++i) {
        const auto& knob = *knobs[i];
        const CGRect f = knob.frame();
        // Samples lie on a circle of radius 30 around the knob's centre, the edge of its 60-point
        // frame.
        const double cx = f.origin.x + 30, cy = f.origin.y + 30, r = 30;
        // Angle 0 points right, and because y grows downward, angles grow clockwise; 90 degrees is
        // straight down.
        auto at = [&](double degrees) {
            const double a = degrees * M_PI / 180;
            return pixel(cx + r * std::cos(a), cy + r * std::sin(a));
        };
        const unsigned arc = knobCases[i].enabled ? active : disabled;
        // h and v are the screen angles of the hint and of the value; the value arc runs between
        // them.
        const double h = knob.angleOfValue(knob.hintValue()), v = knob.angleOfValue(knob.value());
        // When the value equals the hint, no arc is expected between them, so only the track and
        // gap checks below apply.
        if (knob.value() != knob.hintValue()) {
            // Inside the value arc, just short of the value's angle.
            const double inside = v - (v > h ? 3 : -3);
            EXPECT_TRUE(near(at(inside), arc))
                << GetParam() << " knob " << i << " at " << inside << ": " << hex(at(inside));
            EXPECT_TRUE(near(at((h + v) / 2), arc)) << GetParam() << " knob " << i;
        }
        // A unipolar knob's value arc starts at the start of the arc.
        if (knob.minValue() >= 0 && knob.value() > knob.minValue()) {
            EXPECT_TRUE(near(at(knob.startAngle() + 3), arc)) << GetParam() << " knob " << i;
        }
        // Just past the value, away from the hint: only the track.
        const double beyond = v + (v >= h ? 6 : -6);
        // The check is skipped outside -225 to 45 degrees. That span covers 270 degrees and leaves
        // 45 to 135 degrees, around the bottom at 90, as the gap checked below.
        if (beyond > -225 && beyond < 45) {
            EXPECT_TRUE(near(at(beyond), track))
                << GetParam() << " knob " << i << " beyond: " << hex(at(beyond));
        }
        // The gap at the bottom stays empty.
        EXPECT_TRUE(near(at(90), over(page.pageColour, page.pageColour))) << GetParam() << " knob " << i;
    }
    // Sliders: the bar up to the value, the track after it.
    {
        // The bar's frame is in the slider's coordinates, so its middle plus the slider's x origin
        // lands inside the lit bar.
        const CGRect bar = sliders[0]->lightView()->frame();
        const CGRect f = sliders[0]->frame();
        // The middle of the 16-high slider, between the 6-point insets at top and bottom.
        const double y = f.origin.y + 8;
        EXPECT_TRUE(near(pixel(f.origin.x + bar.origin.x + bar.size.width / 2, y), active));
        EXPECT_TRUE(near(pixel(f.origin.x + 190, y), track)) << hex(pixel(f.origin.x + 190, y));
        const CGRect f2 = sliders[2]->frame();
        EXPECT_TRUE(near(pixel(f2.origin.x + 40, f2.origin.y + 8), disabled));
        const CGRect f1 = sliders[1]->frame();  // bipolar at +12: bar from the middle to three quarters
        // On the 200-wide bipolar slider the middle is at 100 and three quarters at 150, so x =
        // 125 lies on the bar and x = 60, left of the middle, lies on the track.
        EXPECT_TRUE(near(pixel(f1.origin.x + 125, f1.origin.y + 8), active));
        EXPECT_TRUE(near(pixel(f1.origin.x + 60, f1.origin.y + 8), track));
    }
    // Toggles: the on image on the one that is on.
    EXPECT_TRUE(near(pixel(265, 125), active)) << hex(pixel(265, 125));
    EXPECT_TRUE(near(pixel(365, 125), over(VMXUIFactory::toggleButtonBackgroundColor(), page.pageColour)))
        << hex(pixel(365, 125));
}

// Runs the render test once for each profile name.
INSTANTIATE_TEST_SUITE_P(BothProfiles, ControlRender, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
