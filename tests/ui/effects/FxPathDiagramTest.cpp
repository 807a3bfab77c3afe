// The effect signal-path diagram: its box table, and the lines it draws in pixels (the view rendered on
// its own, so what is clear in the picture is clear on the view's own surface).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/support/DrawnSetters.h"
#include "tests/ui/kit/PixelCheck.h"
#include "ui/effects/FxPathBackView.h"
#include "ui/effects/FxPathBoxes.h"
#include "ui/effects/FxPathColors.h"
#include "ui/effects/FxRouterBg.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

// The highest type with a row in the box table; 56 is out of range and `fxPathBoxesOf` returns an
// invisible box for it.
constexpr int kLastType = 55;

// Keeps table order and skips invisible boxes, so repeated labels count as separate boxes.
std::vector<std::string> visibleLabels(int type) {
    std::vector<std::string> out;
    for (const FxPathBox& box : kFxPathBoxes[type])
        if (box.visible) out.emplace_back(box.label);
    return out;
}

TEST(FxPathBoxes, EachTypeShowsItsBoxesInOrder) {
    using L = std::vector<std::string>;
    const struct {
        int type;
        L labels;
    } cases[] = {
        {0, {}},
        {1, {"D/W", "D/W", "EQ/REVERB"}},
        {12, {"D/W", "D/W", "EQ/EARLY REF"}},
        {14, {"D/W", "D/W", "EQ/GATE REV"}},
        {16, {"EQ", "EQ", "DELAY", "DELAY", "D/W", "D/W"}},
        {17, {"D/W", "D/W", "DUAL MONO DELAY"}},
        {24, {"EQ", "EQ", "CHORUS", "CHORUS", "D/W", "D/W", "MOD"}},
        {28, {"EQ", "EQ", "EXCITER", "EXCITER", "D/W", "D/W"}},
        {31, {"PHASER", "PHASER", "D/W", "D/W", "MOD"}},
        {35, {"EQ", "EQ", "PAN", "PAN", "D/W", "D/W", "MOD"}},
        {36, {"EQ", "EQ"}},
        {38, {"D/W", "D/W", "DELAY", "CHO/FLA"}},
        {44, {"D/W", "D/W", "DELAY", "OVERDRIVE"}},
        {46, {"D/W", "DELAY", "ROTARY"}},
        {47, {"PITCH SHIFT", "PITCH SHIFT", "D/W", "D/W"}},
        {48, {"D/W", "D/W", "PITCH SHIFT"}},
        {49, {"COMPRESSOR", "COMPRESSOR", "D/W", "D/W"}},
        {53, {"VOCODER"}},
        {55, {"D/W", "D/W", "VOCODER", "VOCODER", "DLY", "DLY"}},
    };
    for (const auto& c : cases) EXPECT_EQ(visibleLabels(c.type), c.labels) << "type " << c.type;
}

TEST(FxPathBoxes, OnlyTheEqsBeforeStagesPerChannelAreAlwaysLit) {
    for (int type = 0; type <= kLastType; ++type) {
        // Only the first two boxes of these types may be always lit, and every other box of every
        // type must not be.
        const bool eqFirst =
            type == 15 || type == 16 || (type >= 21 && type <= 28) || type == 34 || type == 35;
        for (int b = 0; b < kFxPathBoxCount; ++b) {
            const FxPathBox& box = kFxPathBoxes[type][b];
            EXPECT_EQ(box.alwaysLit, eqFirst && b < 2) << "type " << type << " box " << b;
            if (!box.visible) {
                EXPECT_EQ(box.label, "");
                // An invisible box carries no label and a zero frame.
                EXPECT_EQ(box.frame, CGRectZero);
            }
        }
        // The last box is never used by any type.
        EXPECT_FALSE(kFxPathBoxes[type][7].visible);
    }
    // `fxPathBoxesOf` handles types outside 0 to 55, where indexing `kFxPathBoxes` directly would
    // not.
    EXPECT_FALSE(fxPathBoxesOf(56)[0].visible);
    EXPECT_FALSE(fxPathBoxesOf(-1)[0].visible);
}

TEST(FxPathBoxes, BoxesFitTheDiagramAndNeverOverlap) {
    // Starts at type 1 because type 0 has no visible boxes. Every visible box must lie inside the
    // 250 × 215 area, and no two visible boxes of one type may intersect.
    for (int type = 1; type <= kLastType; ++type) {
        const auto& boxes = kFxPathBoxes[type];
        for (int a = 0; a < kFxPathBoxCount; ++a) {
            if (!boxes[a].visible) continue;
            EXPECT_TRUE(CGRectContainsRect(CGRectMake(0, 0, 250, 215), boxes[a].frame)) << type << "/" << a;
            for (int b = a + 1; b < kFxPathBoxCount; ++b) {
                if (!boxes[b].visible) continue;
                EXPECT_FALSE(CGRectIntersectsRect(boxes[a].frame, boxes[b].frame)) << type << "/" << a << b;
            }
        }
    }
}

// The diagram of a type rendered alone at 1 pixel per point.
class Diagram : public ::testing::Test {
  protected:
    // Renders at scale 1, so pixel coordinates equal the view's points.
    UIImageRef draw(int type) {
        view->setFxType(type);
        return renderViewToImage(view.get(), 1);
    }
    // Tests the top 8 bits of the pixel, its alpha, for zero.
    static bool clear(const UIImageRef& image, int x, int y) { return (image->pixelAt(x, y) >> 24) == 0; }
    static bool is(const UIImageRef& image, int x, int y, const UIColor& c) {
        // A match needs a fully opaque pixel near `over(c, c)` from `PixelCheck`.
        return (image->pixelAt(x, y) >> 24) == 0xFF && near(image->pixelAt(x, y), over(c, c));
    }

    HeadlessHost host;
    std::shared_ptr<FxPathBackView> view = std::make_shared<FxPathBackView>(CGRectMake(0, 0, 260, 220));
    // The colours the tests expect for the left and right channel lines when no line colour has
    // been set.
    const UIColor left = UIColor::colorWithWhite(229.0 / 255.0, 1);
    const UIColor right = VMXUIFactory::activeColor();
};

TEST_F(Diagram, NoEffectDrawsNothing) {
    const UIImageRef image = draw(0);
    // `ASSERT` stops at the first drawn pixel instead of reporting thousands of failures.
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 260; ++x) ASSERT_TRUE(clear(image, x, y)) << x << "," << y;
}

TEST_F(Diagram, DryLinesInTheChannelColours) {
    const UIImageRef image = draw(1);
    EXPECT_TRUE(is(image, 30, 38, left));
    EXPECT_TRUE(is(image, 150, 38, left));
    EXPECT_TRUE(is(image, 30, 192, right));
    EXPECT_TRUE(is(image, 240, 192, right));
    EXPECT_TRUE(is(image, 245, 38, left));  // the output arrow
    // Two points below the left line is already clear, which bounds the line's thickness.
    EXPECT_TRUE(clear(image, 30, 40));
}

TEST_F(Diagram, SmallVocodersHaveNoDryLineAndEndInArrowsAtX220) {
    for (int type = 50; type <= 53; ++type) {
        const UIImageRef image = draw(type);
        // Types 50 to 53 draw no dry lines at the heights where type 1 has them.
        for (int x : {30, 120, 240}) {
            EXPECT_TRUE(clear(image, x, 38)) << type;
            EXPECT_TRUE(clear(image, x, 192)) << type;
        }
        EXPECT_TRUE(is(image, 30, 84, left)) << type;  // input into the vocoder
        EXPECT_TRUE(is(image, 210, 84, left)) << type;
        // Arrowheads reach x 219 and stop before x 222, on both the left line at y 84 and the
        // right line at y 146.
        EXPECT_TRUE(is(image, 219, 84, left)) << type;  // arrowhead up to x 220
        EXPECT_TRUE(clear(image, 222, 84)) << type;
        EXPECT_TRUE(is(image, 219, 146, right)) << type;
        EXPECT_TRUE(clear(image, 222, 146)) << type;
    }
}

TEST_F(Diagram, PingPongReturnsCross) {
    const UIImageRef pingPong = draw(16);
    // Type 16's returns change sides, so both colours appear at y 120. Type 15 leaves those points
    // clear and draws its left return higher, at y 70.
    EXPECT_TRUE(is(pingPong, 216, 120, left));   // the left return falls from the lower stage
    EXPECT_TRUE(is(pingPong, 226, 120, right));  // the right return rises from the upper stage
    EXPECT_TRUE(is(pingPong, 226, 100, right));
    const UIImageRef stereo = draw(15);
    EXPECT_TRUE(clear(stereo, 216, 120));
    EXPECT_TRUE(clear(stereo, 226, 120));
    EXPECT_TRUE(is(stereo, 216, 70, left));  // its own return, above the stage
}

TEST_F(Diagram, ModulatedTypesDrawTheConnector) {
    // The connector colour is set first, so `is` can recognise it.
    view->setModLineColor(fxPathHighlightColor());
    for (int type : {21, 27, 31, 35}) {
        const UIImageRef image = draw(type);
        EXPECT_TRUE(is(image, 124, 108, fxPathHighlightColor())) << type;
        EXPECT_TRUE(is(image, 124, 125, fxPathHighlightColor())) << type;
    }
    // Types without modulation leave the connector's position clear.
    for (int type : {28, 33, 47}) EXPECT_TRUE(clear(draw(type), 124, 108)) << type;
}

TEST_F(Diagram, LinesStopTwoPointsShortOfEveryBox) {
    for (int type = 1; type <= kLastType; ++type) {
        const UIImageRef image = draw(type);
        int drawn = 0;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 260; ++x) drawn += clear(image, x, y) ? 0 : 1;
        // Each type must draw more than 100 pixels, so an empty image cannot pass the margin
        // checks below.
        EXPECT_GT(drawn, 100) << "type " << type;
        for (const FxPathBox& box : kFxPathBoxes[type]) {
            if (!box.visible) continue;
            // Grows each visible box by 2 points on every side; every pixel in the grown frame
            // must stay clear, from its origin, truncated to whole pixels, up to below its maximum
            // edge.
            const CGRect grown = CGRectInset(box.frame, -2, -2);
            for (int y = static_cast<int>(grown.origin.y); y < CGRectGetMaxY(grown); ++y)
                for (int x = static_cast<int>(grown.origin.x); x < CGRectGetMaxX(grown); ++x)
                    ASSERT_TRUE(clear(image, x, y))
                        << "type " << type << " " << box.label << " at " << x << "," << y;
        }
    }
}

TEST_F(Diagram, RedrawIsAskedOnlyForChanges) {
    // Rendering first clears any pending request, so each later check sees only what its setter
    // asked for.
    renderViewToImage(view.get(), 1);
    EXPECT_FALSE(view->renderRequest());
    // A fresh view already has type 0, so setting 0 is no change.
    view->setFxType(0);  // the type it has
    EXPECT_FALSE(view->renderRequest());
    view->setModLineColor(fxPathHighlightColor());  // an equal colour
    EXPECT_FALSE(view->renderRequest());
    view->setModLineColor(VMXUIFactory::subgroupHeaderColor());
    // Only a colour that differs from the current one asks for a redraw.
    EXPECT_TRUE(view->renderRequest());
    renderViewToImage(view.get(), 1);
    // After another render, a new type must ask again, and it is stored at once.
    view->setFxType(5);
    EXPECT_TRUE(view->renderRequest());
    EXPECT_EQ(view->fxType(), 5);
}

// The diagram and the routing drawing are drawn in their line colours: a new colour draws them again
// (the owner's updateUI need not follow), the same colour draws nothing.
TEST(FxLineColours, ANewColourIsDrawnAndTheSameOneDrawsNothing) {
    HeadlessHost host;
    auto diagram = std::make_shared<FxPathBackView>(CGRectMake(10, 10, 271, 240));
    // Starting at type 21 makes the final setter, to type 16, a real change.
    diagram->setFxType(21);
    auto routing = std::make_shared<FxRouterBg>(CGRectMake(300, 10, 400, 300), true);
    // Both views are put in the window so the host can draw them.
    host.window()->addSubview(diagram);
    host.window()->addSubview(routing);
    test::expectSettersAskToBeDrawn(
        host, {
                  {"the diagram's left lines", [&] { diagram->setLeftLineColor(UIColor::redColor()); }},
                  {"the diagram's right lines", [&] { diagram->setRightLineColor(UIColor::blueColor()); }},
                  {"the diagram's modulation line", [&] { diagram->setModLineColor(UIColor::greenColor()); }},
                  {"the routing's left lines", [&] { routing->setLeftLineColor(UIColor::redColor()); }},
                  {"the routing's right lines", [&] { routing->setRightLineColor(UIColor::yellowColor()); }},
                  {"the diagram's type", [&] { diagram->setFxType(16); }},
              });
}

}  // namespace
}  // namespace vx
