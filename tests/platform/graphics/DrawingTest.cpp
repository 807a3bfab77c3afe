/*
 * Tests the drawing layer by rendering into offscreen image contexts and reading pixels back as
 * 0xAARRGGBB integers. paint() opens a 100 by 100 point context, hands the current context to a
 * drawing lambda, and returns the finished image after closing the context. The tests cover arc
 * direction for paths versus context arcs, clear blending and clipping, rounded-rect clips with a
 * gradient, scaled contexts, and a shared image registry that draws each registered name once or
 * asks a resolver for a file. Path trimming, hit testing and centred text are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/ImageRegistry.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIBezierPath.h"

namespace {

// Alpha is the top byte, as constants such as 0xFFFF0000 for opaque red show.
unsigned alphaOf(unsigned argb) { return argb >> 24; }

// Draws into a fresh 100 x 100 image at scale 1.
template <class Draw>
UIImageRef paint(Draw draw, double scale = 1) {
    // The false argument asks for a non-opaque context, so untouched pixels stay at alpha 0, which
    // the emptiness checks rely on; the scale multiplies the pixel size.
    UIGraphicsBeginImageContextWithOptions({100, 100}, false, scale);
    draw(UIGraphicsGetCurrentContext());
    // The image is taken before the context is ended.
    UIImageRef img = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return img;
}

TEST(ArcDirection, ClockwiseMeansClockwiseOnScreenForPaths) {
    // From 0 (right) to pi/2 (down): clockwise on screen is the short way through the lower right.
    auto img = paint([](CGContextRef c) {
        CGContextSetStrokeColorWithColor(c, UIColor::whiteColor());
        CGContextSetLineWidth(c, 6);
        CGContextAddPath(c, UIBezierPath::bezierPathWithArcCenter({50, 50}, 30, 0, M_PI / 2, true));
        CGContextStrokePath(c);
    });
    // 21 is about 30 x cos 45 degrees, so (71, 71) lies on the arc's midpoint and (29, 29) on the
    // opposite side.
    EXPECT_GT(alphaOf(img->pixelAt(50 + 21, 50 + 21)), 200u);  // lower right, 45 degrees
    EXPECT_EQ(alphaOf(img->pixelAt(50 - 21, 50 - 21)), 0u);    // upper left stays empty
}

TEST(ArcDirection, ContextArcKeepsTheSystemFlippedMeaning) {
    // CGContextAddArc with clockwise = 1 turns counter-clockwise on screen: 0 -> pi/2 goes round the top.
    auto img = paint([](CGContextRef c) {
        CGContextSetStrokeColorWithColor(c, UIColor::whiteColor());
        CGContextSetLineWidth(c, 6);
        CGContextAddArc(c, 50, 50, 30, 0, M_PI / 2, 1);
        CGContextStrokePath(c);
    });
    EXPECT_GT(alphaOf(img->pixelAt(50 - 21, 50 - 21)), 200u);
    // The same two points as above, with the expected results swapped.
    EXPECT_EQ(alphaOf(img->pixelAt(50 + 21, 50 + 21)), 0u);
}

TEST(Drawing, ClearBlendModeErasesAndClipLimits) {
    auto img = paint([](CGContextRef c) {
        CGContextSetFillColorWithColor(c, UIColor::redColor());
        CGContextFillRect(c, CGRectMake(0, 0, 100, 100));
        CGContextSetBlendMode(c, kCGBlendModeClear);
        // Clear blending sets the left half to fully transparent zero pixels, not to a colour.
        CGContextFillRect(c, CGRectMake(0, 0, 50, 100));
        CGContextSetBlendMode(c, kCGBlendModeNormal);
        CGContextSaveGState(c);
        // The clip is set between save and restore, so it is lifted afterwards; only the top 20
        // rows get blue, including the erased left half.
        CGContextClipToRect(c, CGRectMake(0, 0, 100, 20));
        CGContextSetFillColorWithColor(c, UIColor::blueColor());
        CGContextFillRect(c, CGRectMake(0, 0, 100, 100));
        CGContextRestoreGState(c);
    });
    EXPECT_EQ(img->pixelAt(25, 50), 0u);           // erased
    EXPECT_EQ(img->pixelAt(75, 50), 0xFFFF0000u);  // red survives
    EXPECT_EQ(img->pixelAt(75, 10), 0xFF0000FFu);  // blue inside the clip
    EXPECT_EQ(img->pixelAt(25, 10), 0xFF0000FFu);
}

TEST(Drawing, RoundedRectLeavesCornersAndGradientRunsEndToEnd) {
    auto img = paint([](CGContextRef c) {
        UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 100, 100), 20).addClip();
        auto g = CGGradientCreateWithColors({UIColor::blackColor(), UIColor::whiteColor()});
        CGContextDrawLinearGradient(c, g, {0, 0}, {100, 0}, 0);
    });
    // (1, 1) lies outside the 20-point corner curve, so the clip leaves it empty.
    EXPECT_EQ(alphaOf(img->pixelAt(1, 1)), 0u);  // outside the rounded corner
    // The low byte is blue, so the black-to-white gradient gives near 0 at the left, near 255 at
    // the right, and about 128 in the middle.
    const unsigned left = img->pixelAt(5, 50) & 0xFF, right = img->pixelAt(95, 50) & 0xFF;
    EXPECT_LT(left, 20u);
    EXPECT_GT(right, 235u);
    EXPECT_NEAR(static_cast<double>(img->pixelAt(50, 50) & 0xFF), 128, 6);
}

TEST(ImageContext, ScaleGivesPixelsAndNamedImagesAreDrawnOnce) {
    auto img = paint([](CGContextRef c) { CGContextFillRect(c, CGRectMake(0, 0, 10, 10)); }, 2);
    EXPECT_EQ(img->pixelWidth(), 200);
    EXPECT_EQ(img->size(), (CGSize{100, 100}));
    // At scale 2, 10 points span 20 pixels, and pixelAt takes pixel coordinates, so (19, 19) is
    // filled and (21, 21) is not.
    EXPECT_EQ(alphaOf(img->pixelAt(19, 19)), 255u);  // 10 points = 20 pixels
    EXPECT_EQ(alphaOf(img->pixelAt(21, 21)), 0u);

    int drawn = 0;
    ImageRegistry::sharedInstance().registerImage("test-dot", {8, 8}, [&](CGContextRef c, CGSize s) {
        ++drawn;
        CGContextFillEllipseInRect(c, CGRectMake(0, 0, s.width, s.height));
    });
    auto a = UIImage::imageNamed("test-dot"), b = UIImage::imageNamed("test-dot");
    ASSERT_TRUE(a);
    // Both lookups return the same image, and the drawing block ran once, so the first result is
    // cached.
    EXPECT_EQ(a, b);
    EXPECT_EQ(drawn, 1);
    // An unknown name yields a null image.
    EXPECT_FALSE(UIImage::imageNamed("no-such-image"));
    // Drawing with no open context does nothing (and does not crash).
    a->drawInRect(CGRectMake(0, 0, 8, 8));
    UIRectFill(CGRectMake(0, 0, 1, 1));
}

TEST(Paths, TrimmedKeepsTheRequestedShareOfTheLength) {
    UIBezierPath line;
    line.moveToPoint({0, 0});
    line.addLineToPoint({100, 0});
    // Trimming a line of length 100 to 0.25..0.75 keeps x from 25 to 75.
    const CGRect half = line.trimmed(0.25, 0.75).bounds();
    EXPECT_NEAR(half.origin.x, 25, 1e-9);
    EXPECT_NEAR(half.size.width, 50, 1e-9);
    // A start after the end gives an empty path.
    EXPECT_TRUE(line.trimmed(0.6, 0.4).isEmpty());
    const UIBezierPath circle = UIBezierPath::bezierPathWithOvalInRect(CGRectMake(0, 0, 100, 100));
    EXPECT_TRUE(circle.containsPoint({50, 50}));
    // (2, 2) is inside the circle's bounding box but outside the circle itself.
    EXPECT_FALSE(circle.containsPoint({2, 2}));
}

TEST(TextDrawing, CentredTextInkSitsInTheMiddle) {
    auto img = paint([](CGContextRef c) {
        TextStyle s;
        s.font = UIFont::fontWithName("Roboto-Bold", 20);
        s.alignment = NSTextAlignmentCenter;
        drawText(c, "I", s, CGRectMake(0, 40, 100, 30), UIColor::whiteColor());
    });
    int minX = 100, maxX = -1;
    // Scans the rows of the text rect for pixels more than half opaque to find the ink's
    // horizontal extent.
    for (int y = 40; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            if (alphaOf(img->pixelAt(x, y)) > 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0);
    // The ink's centre must be within 2 pixels of the rect's centre at 50.
    EXPECT_NEAR((minX + maxX) / 2.0, 50, 2);
}

}  // namespace

namespace {

TEST(ImageRegistry, UnknownNamesGoToTheResolver) {
    auto img = paint([](CGContextRef c) {
        CGContextSetFillColorWithColor(c, UIColor::greenColor());
        CGContextFillRect(c, CGRectMake(0, 0, 100, 100));
    });
    const std::string path = std::string(VX_TEST_OUT_DIR) + "/resolved-green.png";
    // Writes a real PNG so that the resolver has a file path to return.
    ASSERT_TRUE(img->writePNG(path));
    std::string asked;
    ImageRegistry::sharedInstance().setResolver([&](const std::string& name) {
        asked = name;
        // Returning an empty string tells the registry that the name was not found.
        return name == "resolved-green" ? path : std::string();
    });
    const UIImageRef found = UIImage::imageNamed("resolved-green");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pixelAt(50, 50), 0xFF00FF00u);
    EXPECT_FALSE(UIImage::imageNamed("resolved-nothing"));
    // The resolver is consulted for unregistered names, and the last one asked was the missing
    // name.
    EXPECT_EQ(asked, "resolved-nothing");
    // Clears the resolver on the shared registry so that later tests do not use it.
    ImageRegistry::sharedInstance().setResolver(nullptr);
}

}  // namespace
