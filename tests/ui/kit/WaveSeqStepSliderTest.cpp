/*
 * Tests the wave-sequence step slider, a vertical bar whose position runs from minValue over
 * resolution steps. The bar grows from a zero line, touches set the value through calculateValue
 * or accumulated drags, an interpreter can translate positions to raw values, and a formatter
 * turns the value into label text. The fixture hosts a 43 x 200 slider, and each test drives it
 * through setters or finger events before checking frames, values and subviews. The last test runs
 * the factory-made slider on the engine, with a wave-list interpreter and formatter.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "engine/host/CVxHost.h"
#include "platform/graphics/ImageContext.h"
#include "tests/support/EnginePage.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXWaveSeqStepSlider.h"
#include "ui/kit/VMXWaveStepFormatter.h"

namespace vx {
namespace {

// Positions 0..9 stand for the raw values 1000, 1003, ..., 1027 (as a wave list maps places to codes).
class EveryThirdInterpreter : public VMXKnobValueInterpreter {
  public:
    // Integer division sends a raw value between steps down, so 1010 gives position 3.
    int getSerialValue(int raw) const override { return (raw - 1000) / 3; }
    int getRawValue(int serial) const override { return 1000 + 3 * serial; }
    int minValue() const override { return 0; }
    // Ten positions from 0 make the top raw value 1000 + 3 * 9 = 1027.
    int resolution() const override { return 10; }
};

// A slider 43 points wide and 200 high: its track is 40 x 200 from x = 1.5.
struct StepSliderTest : ::testing::Test {
    ControlFixture<VMXWaveSeqStepSlider> f{CGRectMake(0, 0, 43, 200)};
    VMXWaveSeqStepSlider& s = *f.control;
};

TEST_F(StepSliderTest, CreatedWithTrackBarAndHiddenHighlight) {
    // The default range is 0..127 at 127, so the bar fills the track.
    EXPECT_EQ(s.value(), 127);
    EXPECT_EQ(s.minValue(), 0);
    EXPECT_EQ(s.resolution(), 128);
    EXPECT_EQ(s.trackView()->frame(), CGRectMake(1.5, 0, 40, 200));
    const auto& views = s.subviews();
    ASSERT_EQ(views.size(), 3u);  // the tip marker is laid out but not shown
    EXPECT_EQ(views[0].get(), s.trackView());
    EXPECT_EQ(views[1].get(), s.barView());
    EXPECT_EQ(views[2].get(), s.highlightView());
    EXPECT_TRUE(s.highlightView()->isHidden());
    EXPECT_FLOAT_EQ(s.highlightView()->layer()->shadowRadius(), 7);
    EXPECT_EQ(s.barView()->frame(), CGRectMake(1.5, 0, 40, 200));  // 127 of 0..127
    EXPECT_TRUE(s.accessibilityTraits() & UIAccessibilityTraitAllowsDirectInteraction);
    s.setHighlightViewHidden(false);
    EXPECT_FALSE(s.highlightView()->isHidden());
}

TEST_F(StepSliderTest, BarsGrowFromTheZeroLine) {
    struct Case {
        int minValue, resolution, position;
        double y, height;
    } cases[] = {
        {-24, 49, 12, 50, 50},    // up from the middle
        {-24, 49, 0, 98, 2},      // the 2-point zero line just above the middle
        {-24, 49, -12, 100, 52},  // down from the middle, 2 x half the hint width longer
        {-24, 49, 24, 0, 100},   {0, 100, 99, 0, 200},   // fills the track
        {0, 100, 0, 198, 2},                             // the line at the bottom
        {0, 128, 127, 0, 200},   {1, 99, 50, 100, 100},  // a range above zero starts at the bottom
    };
    // Range -24..24 puts the zero line at y 100. Value 12 is 12/24 of the upper 100 points, giving
    // 50 tall from y 50. Value -12 goes down 50 and adds the 2-point line, giving 52. For 1..99
    // the bar rises from the bottom: (50 - 1) / (99 - 1) * 200 = 100.
    for (const auto& c : cases) {
        s.setMinValue(c.minValue);
        s.setResolution(c.resolution);
        s.setValue(c.position);
        const CGRect bar = s.barView()->frame();
        EXPECT_NEAR(bar.origin.y, c.y, 1e-4) << c.minValue << "/" << c.resolution << " at " << c.position;
        EXPECT_NEAR(bar.size.height, c.height, 1e-4)
            << c.minValue << "/" << c.resolution << " at " << c.position;
        EXPECT_DOUBLE_EQ(bar.origin.x, 1.5);
        EXPECT_DOUBLE_EQ(bar.size.width, 40);
        // The highlight is kept on the bar's frame after every value change.
        EXPECT_EQ(s.highlightView()->frame(), bar);
    }
}

TEST_F(StepSliderTest, InsetsApplyToTheTrackAndAgainToTheBar) {
    s.setSliderInsets(UIEdgeInsetsMake(10, 2, 10, 2));
    // Insets of 2 and 10 shrink the 1.5/0/40/200 track to 3.5/10/36/180.
    EXPECT_EQ(s.trackView()->frame(), CGRectMake(3.5, 10, 36, 180));
    s.setMinValue(0);
    s.setResolution(2);
    s.setValue(1);
    // The bar is inset again inside the inset track: 3.5 + 2, 10 + 10, 36 - 4, 180 - 20.
    EXPECT_EQ(s.barView()->frame(), CGRectMake(5.5, 20, 32, 160));
}

TEST_F(StepSliderTest, DegenerateSlidersDrawTheZeroLineAndPickTheMinimum) {
    s.setMinValue(5);
    s.setResolution(1);
    s.setValue(5);
    // With one step there is no span, so the bar is the 2-point line at the bottom and any point
    // yields the minimum.
    EXPECT_EQ(s.barView()->frame(), CGRectMake(1.5, 198, 40, 2));
    EXPECT_EQ(s.calculateValue(CGPointMake(10, 0)), 5);
    ControlFixture<VMXWaveSeqStepSlider> flat(CGRectMake(0, 0, 43, 0));
    flat.control->setMinValue(-24);
    flat.control->setResolution(49);
    flat.control->setValue(12);
    // A zero-height slider still keeps a 2-point bar.
    EXPECT_DOUBLE_EQ(flat.control->barView()->frame().size.height, 2);
    EXPECT_EQ(flat.control->calculateValue(CGPointMake(10, -5)), -24);
}

TEST_F(StepSliderTest, CalculateValueMapsHeightToTheRange) {
    s.setMinValue(-24);
    s.setResolution(49);
    struct Case {
        double y;
        int value;
    } cases[] = {{0, 24}, {-50, 24}, {200, -24}, {260, -24}, {100, 0}, {98, 0}, {97.9, 1}, {50, 12}};
    for (const auto& c : cases) EXPECT_EQ(s.calculateValue(CGPointMake(20, c.y)), c.value) << c.y;
}

TEST_F(StepSliderTest, AnInterpreterTurnsPositionsIntoRawValues) {
    s.setInterpreter(std::make_shared<EveryThirdInterpreter>());
    EXPECT_EQ(s.minValue(), 0);
    EXPECT_EQ(s.resolution(), 10);
    // setValue takes a raw value, and the position is derived from it through the interpreter.
    s.setValue(1000 + 3 * 3);  // position 3
    EXPECT_EQ(s.position(), 3);
    EXPECT_EQ(s.value(), 1009);
    // The ten positions span nine steps, so position 3 fills 3/9 of the height.
    EXPECT_NEAR(s.barView()->frame().size.height, 200.0 * 3 / 9, 1e-4);
    // The neighbouring position's raw value is returned without moving the slider, and it is held
    // at the ends.
    EXPECT_EQ(s.nextValue(), 1012);
    EXPECT_EQ(s.prevValue(), 1006);
    EXPECT_EQ(s.position(), 3);  // unchanged by next/prev
    // calculateValue returns raw values too, clamped to 1027 at the top and 1000 below.
    EXPECT_EQ(s.calculateValue(CGPointMake(20, 0)), 1027);
    EXPECT_EQ(s.calculateValue(CGPointMake(20, 300)), 1000);
    s.setValue(1027);
    EXPECT_EQ(s.nextValue(), 1027);  // kept at the top
    s.setValue(1000);
    EXPECT_EQ(s.prevValue(), 1000);
    // A finger reports raw values too.
    f.down(0, 20, 150);
    f.move(0.2, 20, 150);
    f.move(0.2 + 1.0 / 60, 20, 130);
    EXPECT_EQ(f.events[UIControlEventValueChanged], 1);
    EXPECT_GT(s.position(), 0);
    EXPECT_EQ(s.value(), 1000 + 3 * s.position());
    f.up(1, 20, 130);
}

TEST_F(StepSliderTest, TheTextIsTheValuesSignedWhenTheRangeIs) {
    s.setMinValue(-24);
    s.setResolution(49);
    s.setValue(5);
    // A negative minimum adds a sign, even for positive values.
    EXPECT_EQ(s.valueLabel()->text(), "+5");  // made on first use with the current value
    s.setValue(-3);
    EXPECT_EQ(s.valueLabel()->text(), "-3");
    s.setMinValue(0);
    s.setValue(7);
    EXPECT_EQ(s.valueLabel()->text(), "7");
    s.set_formatter(std::make_shared<KeyKnobValueFormatter>());
    s.setValue(60);
    EXPECT_EQ(s.valueLabel()->text(), "C 4");
    s.setNeedsLayout();
    s.layoutIfNeeded();
    // After layout the label lies 2 points inside the track on each side, 6 points from the top.
    EXPECT_EQ(s.valueLabel()->frame(), CGRectMake(3.5, 6, 36, 40));
}

TEST_F(StepSliderTest, AValueSetDuringADragMovesTheBarButNotTheAccumulator) {
    s.setValue(64);
    f.down(0, 20, 100);
    f.move(0.2, 20, 100);
    f.move(0.2 + 1.0 / 60, 20, 90);  // 10 points up
    ASSERT_TRUE(s.isEditing());
    const float accumulated = s.fractionalValue();
    EXPECT_GT(accumulated, 64);
    // The drag keeps its own fractional accumulator; setValue moves the position and bar but
    // leaves that accumulator alone.
    s.setValue(10);
    EXPECT_EQ(s.position(), 10);
    // Against the default 0..127 range, 10 fills 10/127 of 200.
    EXPECT_NEAR(s.barView()->frame().size.height, 200.0 * 10 / 127, 1e-4);
    EXPECT_FLOAT_EQ(s.fractionalValue(), accumulated);
    f.up(1, 20, 90);
    s.setValue(20);
    // Outside a drag, setValue resets the accumulator too.
    EXPECT_FLOAT_EQ(s.fractionalValue(), 20);
}

TEST_F(StepSliderTest, TheLoopOverlayIsMadeOnRequestOnly) {
    EXPECT_FALSE(s.hasOverwrapView());
    // Passing a view only clears or keeps; the overlay is created by the first overwrapView()
    // call.
    s.setOverwrapView(std::make_shared<UIView>());  // a view changes nothing
    EXPECT_FALSE(s.hasOverwrapView());
    s.valueLabel();
    UIView* overlay = s.overwrapView();
    EXPECT_EQ(overlay, s.overwrapView());
    // The overlay covers the track and is the topmost subview, even though the label was made
    // first.
    EXPECT_EQ(overlay->frame(), s.trackView()->frame());
    EXPECT_EQ(s.subviews().back().get(), overlay);
    s.setOverwrapView(std::make_shared<UIView>());
    EXPECT_EQ(s.overwrapView(), overlay);
    // The extra reference keeps the overlay alive, so its detachment can be checked after the
    // slider drops it.
    const std::shared_ptr<UIView> kept = overlay->shared_from_this();
    s.setOverwrapView(nullptr);
    EXPECT_FALSE(s.hasOverwrapView());
    EXPECT_EQ(kept->superview(), nullptr);
}

TEST_F(StepSliderTest, TheSupplementaryPictureSitsBelowTheLabel) {
    UILabel* label = s.valueLabel();
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(10, 10), false, 0);
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    s.setSupplementaryImage(image);
    ASSERT_NE(s.supplementaryImageView(), nullptr);
    EXPECT_EQ(s.supplementaryImageView()->image(), image);
    // The frame, 3.5/90/36/100, does not come from the 10 x 10 image's size.
    EXPECT_EQ(s.supplementaryImageView()->frame(), CGRectMake(3.5, 90, 36, 100));
    const auto& views = s.subviews();
    ASSERT_GE(views.size(), 2u);
    // The picture view sits just below the label. Clearing the image removes the view, leaving the
    // label on top again.
    EXPECT_EQ(views[views.size() - 2].get(), s.supplementaryImageView());
    EXPECT_EQ(views.back().get(), label);
    s.setSupplementaryImage(nullptr);
    EXPECT_EQ(s.supplementaryImageView(), nullptr);
    EXPECT_EQ(s.subviews().back().get(), label);
}

TEST(StepSliderFactory, GeneratedSlidersTakeTheThemesColours) {
    auto s = VMXUIFactory::generateWaveSeqSliderAt(CGRectMake(0, 0, 40, 160));
    EXPECT_EQ(s->sliderBackgroundColor(), VMXUIFactory::stepSliderBackgroundColor());
    EXPECT_EQ(s->sliderColor(), VMXUIFactory::activeColor());
    EXPECT_EQ(s->sliderTipColor(), VMXUIFactory::knobTipColor());
    EXPECT_EQ(s->valueLabel()->font().fontName(), "Roboto-Light");
    // The factory slider takes the theme's colours and font, with zero insets.
    EXPECT_EQ(s->sliderInsets(), UIEdgeInsets{});
}

// The step editor's wave slider on the real engine: positions are places in a wave list, values are
// WaveCodes, the text is the engine's name of the wave.
TEST(StepSliderOnTheEngine, AWaveSliderRunsOverTheListAndNamesItsWaves) {
    test::EnginePage page;
    CVxHost* engine = page.engine();
    // The high 16 bits of a code are the bank and the low 16 the wave, matching WaveCodeOf. The
    // zeroed 11-byte buffer ends the name.
    auto name = [&](WaveCode code) {
        char text[11] = {};
        engine->GetWaveName(code >> 16, code & 0xFFFF, text);
        return std::string(text);
    };
    // At (100, 100) in the window, the touches at x 120 and y 250 land 20 points in and 150 points
    // down.
    auto slider = VMXUIFactory::generateWaveSeqSliderAt(CGRectMake(100, 100, 40, 200));
    page.host.window()->addSubview(slider);
    const WaveListType list = 1;
    // List 1 gives 79 positions, the same as numberOfSamples(1).
    slider->setInterpreter(std::make_shared<VMXWaveValueInterpreter<CVxHost>>(list, engine));
    slider->set_formatter(std::make_shared<VMXWaveStepFormatter<CVxHost>>(list, engine));
    EXPECT_EQ(slider->resolution(), 79);
    const WaveCode tenth = WaveCodeOf(VMXWaveGroups::waveIndexForGroupIndex(list, 10));
    slider->setValue(tenth);
    EXPECT_EQ(slider->position(), 10);
    EXPECT_EQ(slider->value(), tenth);
    ASSERT_FALSE(name(tenth).empty());
    EXPECT_EQ(slider->valueLabel()->text(), name(tenth));
    EXPECT_EQ(slider->nextValue(), WaveCodeOf(VMXWaveGroups::waveIndexForGroupIndex(list, 11)));

    int changes = 0;
    slider->addTarget(
        &changes, [&](UIControl*) { ++changes; }, UIControlEventValueChanged);
    // A hold of 0.2 s, then a 30-point upward move in one frame, raises the position above 10.
    page.host.play({{1.0, UITouchPhaseBegan, 1, 120, 250},
                    {1.2, UITouchPhaseMoved, 1, 120, 250},
                    {1.2 + 1.0 / 60, UITouchPhaseMoved, 1, 120, 220},
                    {1.5, UITouchPhaseEnded, 1, 120, 220}});
    EXPECT_GE(changes, 1);
    EXPECT_GT(slider->position(), 10);
    const WaveCode picked = slider->value();
    EXPECT_EQ(picked, WaveCodeOf(VMXWaveGroups::waveIndexForGroupIndex(list, slider->position())));
    EXPECT_EQ(slider->valueLabel()->text(), name(picked));
    // The target lambda captures the local counter, so it is removed before the test returns.
    slider->removeTarget(&changes, UIControlEventAllEvents);
}

}  // namespace
}  // namespace vx
