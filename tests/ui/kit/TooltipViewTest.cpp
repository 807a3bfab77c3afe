#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/VMXTooltipView.h"

namespace vx {
namespace {

// A window with a few 16 x 16 controls, and a bubble manager on it.
struct TooltipTest : ::testing::Test {
    HeadlessHost host;
    std::unique_ptr<VMXTooltipView> tips = std::make_unique<VMXTooltipView>(nullptr);

    std::shared_ptr<UIView> control(double x, double y) {
        auto v = std::make_shared<UIView>(CGRectMake(x, y, 16, 16));
        host.window()->addSubview(v);
        return v;
    }
    void show(const std::shared_ptr<UIView>& at, const std::string& value,
              const std::string& description = "") {
        tips->setFrame(CGRectIntegral(tips->convertFrame(at.get())));
        tips->setValueDisplay(value, description, at.get());
    }
    VMXTooltipSubView& bubble() { return *tips->currentView(); }
    // The visible bubble in window coordinates (model values).
    CGRect shown() { return bubble().convertRectToView(bubble().backgroundView()->frame(), host.window()); }
    CALayer* layer() { return bubble().backgroundView()->layer(); }
    double shownScale() { return layer()->presentation().transform.a; }
};

TEST_F(TooltipTest, MadeOnTheKeyWindowWithItsDefaults) {
    EXPECT_EQ(tips->targetView(), host.window());
    EXPECT_FALSE(tips->colorInverted());
    EXPECT_EQ(tips->textColor(), UIColor::colorWithWhite(0, 1));
    EXPECT_EQ(tips->textBackgroundColor(), UIColor::colorWithWhite(1, 0.8f));
    EXPECT_EQ(tips->borderColor(), UIColor::colorWithWhite(1, 0.95f));
    // Nothing to show on before the first setFrame.
    tips->setValueDisplay("12", "ATTACK", nullptr);
    EXPECT_TRUE(tips->views().empty());
    EXPECT_EQ(tips->currentView(), nullptr);
}

TEST_F(TooltipTest, ShowsBothLinesAboveTheControlAndHidesOnAnEmptyValue) {
    auto c = control(500, 400);
    show(c, "TIME:40, LVL:99", "ATTACK");
    VMXTooltipSubView& b = bubble();
    EXPECT_EQ(b.superview(), host.window());
    EXPECT_EQ(b.frame(), CGRectMake(500, 400, 16, 16));
    EXPECT_FALSE(b.isUserInteractionEnabled());
    EXPECT_EQ(b.sender(), c.get());
    EXPECT_EQ(b.descLabel()->text(), "ATTACK");
    EXPECT_EQ(b.valueLabel()->text(), "TIME:40, LVL:99");
    EXPECT_FALSE(b.descLabel()->isHidden());
    EXPECT_TRUE(b.isShowing());
    EXPECT_DOUBLE_EQ(layer()->cornerRadius(), 8);
    EXPECT_DOUBLE_EQ(layer()->borderWidth(), 2);
    const CGRect r = shown();
    EXPECT_NEAR(CGRectGetMidX(r), 508, 1);    // centred over the control
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(r), 384);  // 16 pt above it
    // Value line below the description line, both 8 pt in from the bubble's left.
    EXPECT_DOUBLE_EQ(b.descLabel()->frame().origin.y, 4);
    EXPECT_DOUBLE_EQ(b.valueLabel()->frame().origin.x, 8);
    EXPECT_NEAR(b.valueLabel()->frame().origin.y, 4 + b.descLabel()->frame().size.height, 1);

    tips->setValueDisplay("", "ATTACK", c.get());  // a description alone does not keep it
    EXPECT_FALSE(b.isShowing());
    EXPECT_TRUE(b.hiddenFlag());
    host.advance(0.2);
    EXPECT_DOUBLE_EQ(b.alpha(), 0);
}

TEST_F(TooltipTest, WithoutADescriptionTheValueLineStartsFourBelowTheTopInset) {
    tips->setTextEdgeInsets(UIEdgeInsetsMake(3, 5, 2, 1));
    show(control(500, 400), "7");
    EXPECT_TRUE(bubble().descLabel()->isHidden());
    EXPECT_DOUBLE_EQ(bubble().valueLabel()->frame().origin.y, 7);
    EXPECT_DOUBLE_EQ(bubble().valueLabel()->frame().origin.x, 13);
    // One digit still gets a broad bubble: at least 1.6 x the text height, plus margins and insets.
    const CGRect value = bubble().valueLabel()->frame();
    EXPECT_GE(value.size.width, std::floor(1.6 * value.size.height));
    EXPECT_NEAR(shown().size.width, value.size.width + 16 + 6, 1);
    EXPECT_NEAR(shown().size.height, value.size.height + 8 + 5, 1);
}

TEST_F(TooltipTest, KeptInsideTheWindow) {
    show(control(500, 400), "TIME:40, LVL:99", "ATTACK");
    const double height = shown().size.height;  // the first position's top is 16 + height above a control
    struct Case {
        const char* what;
        double x, y;
        double top;  // the bubble's expected top
    } cases[] = {
        {"sticks out 10 pt: moved down to the top edge", 500, height + 6, 0},
        {"sticks out 30 pt: 8 pt below the control", 500, height - 14, height - 14 + 16 + 8},
        {"exactly fits", 500, height + 16, 0},
    };
    for (const auto& c : cases) {
        show(control(c.x, c.y), "TIME:40, LVL:99", "ATTACK");
        EXPECT_NEAR(shown().origin.y, c.top, 1) << c.what;
    }
    show(control(0, 400), "TIME:40, LVL:99", "ATTACK");  // at the left edge: shifted right
    EXPECT_DOUBLE_EQ(shown().origin.x, 0);
    show(control(1024 - 16, 400), "TIME:40, LVL:99", "ATTACK");  // at the right edge: shifted left
    EXPECT_DOUBLE_EQ(CGRectGetMaxX(shown()), 1024);
}

TEST_F(TooltipTest, OneBubbleMovesFromControlToControl) {
    auto a = control(100, 300), b = control(400, 300);
    show(a, "1");
    VMXTooltipSubView* first = tips->currentView();
    show(b, "2");
    EXPECT_EQ(tips->currentView(), first);
    EXPECT_EQ(tips->views().size(), 1u);
    EXPECT_EQ(first->frame(), b->frame());
    tips->hide();  // at once
    EXPECT_FALSE(first->isShowing());
    EXPECT_TRUE(CGRectIsEmpty(first->backgroundView()->frame()));
    // Releasing the manager takes its bubbles away.
    const std::shared_ptr<VMXTooltipSubView> kept = tips->views().front();
    tips.reset();
    EXPECT_EQ(kept->superview(), nullptr);
}

TEST_F(TooltipTest, InvertedColoursAreTheComplements) {
    struct Case {
        UIColor in, out;
    } cases[] = {
        {UIColor::colorWithRed(1, 0, 0, 1), UIColor::colorWithRed(0, 1, 1, 1)},
        {UIColor::colorWithWhite(1, 0.5), UIColor::colorWithWhite(1, 0.5)},
        {UIColor::colorWithRed(0.2, 0.6, 0.4, 1), UIColor::colorWithRed(0.6, 0.2, 0.4, 1)},
    };
    for (const auto& c : cases) {
        const UIColor out = VMXTooltipView::calcComplementaryColor(c.in);
        EXPECT_NEAR(out.red(), c.out.red(), 1e-6);
        EXPECT_NEAR(out.green(), c.out.green(), 1e-6);
        EXPECT_NEAR(out.blue(), c.out.blue(), 1e-6);
        EXPECT_DOUBLE_EQ(out.alpha(), c.out.alpha());
    }
    tips->setTextColor(UIColor::redColor());
    show(control(500, 400), "5");
    EXPECT_EQ(bubble().valueLabel()->textColor(), UIColor::redColor());
    tips->setColorInverted(true);  // applied to the bubble that exists
    EXPECT_EQ(bubble().valueLabel()->textColor(), UIColor::colorWithRed(0, 1, 1, 1));
    EXPECT_EQ(layer()->backgroundColor(), UIColor::colorWithWhite(1, 0.8f));  // white stays white
}

TEST_F(TooltipTest, FadesInAndOutAsGroupsSampledMidWay) {
    auto c = control(500, 400);
    show(c, "5");
    ASSERT_NE(layer()->animationForKey("fadeIn"), nullptr);
    host.advance(0.075);  // half of 0.15 s, eased out: past the middle of both
    double opacity = layer()->presentation().opacity;
    EXPECT_GT(opacity, 0.5);
    EXPECT_LT(opacity, 1);
    EXPECT_GT(shownScale(), 0.75);
    EXPECT_LT(shownScale(), 1);
    host.advance(0.1);
    EXPECT_EQ(layer()->animationForKey("fadeIn"), nullptr);
    EXPECT_DOUBLE_EQ(layer()->presentation().opacity, 1);

    tips->setValueDisplay("", c.get());
    host.advance(0.0625);  // half of 0.125 s
    opacity = layer()->presentation().opacity;
    EXPECT_GT(opacity, 0);
    EXPECT_LT(opacity, 1);
    EXPECT_GT(shownScale(), 0.8);
    EXPECT_LT(shownScale(), 1);
    EXPECT_DOUBLE_EQ(bubble().alpha(), 1);
    host.advance(0.07);
    EXPECT_DOUBLE_EQ(bubble().alpha(), 0);  // the completed fade-out leaves the view clear

    // Shown again before a fade-out ends: the fade-out no longer finishes it off.
    show(c, "6");
    EXPECT_DOUBLE_EQ(bubble().alpha(), 1);
    tips->setValueDisplay("", c.get());
    host.advance(0.05);
    tips->setValueDisplay("7", c.get());
    host.advance(0.3);
    EXPECT_DOUBLE_EQ(bubble().alpha(), 1);
    EXPECT_TRUE(bubble().isShowing());
}

TEST_F(TooltipTest, ANewSizeSpringsThereUnlessPlacedAfresh) {
    auto c = control(500, 400);
    show(c, "5");
    host.advance(0.2);
    UIView* bg = bubble().backgroundView();
    const CGRect small = bg->frame();
    tips->setValueDisplay("TIME:123, LVL:99", c.get());  // no setFrame before it: a 0.4-s spring
    const CGRect wide = bg->frame();
    EXPECT_GT(wide.size.width, small.size.width);
    EXPECT_EQ(bg->presentationFrame(), small);
    host.advance(0.2);
    const CGRect mid = bg->presentationFrame();
    EXPECT_GT(mid.size.width, small.size.width + 0.5 * (wide.size.width - small.size.width));
    EXPECT_NE(mid, wide);
    host.advance(0.21);
    EXPECT_EQ(bg->presentationFrame(), wide);
    // With a setFrame first, the bubble is placed at once.
    show(c, "5");
    EXPECT_EQ(bg->frame(), small);
    EXPECT_EQ(bg->presentationFrame(), small);
}

}  // namespace
}  // namespace vx
