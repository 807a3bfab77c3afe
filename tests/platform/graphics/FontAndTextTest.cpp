/*
 * Checks how font names resolve to installed faces, how pango falls back to a Japanese family for
 * letters the chosen face lacks, and how the text helpers measure, wrap, kern and shrink. The
 * `shape` helper lays text out on the measuring context and walks its runs to collect each run's
 * family and the count of glyphs no face had. The tests compare those families with what
 * `FontRegistry::faceForName` reports for the same name. One check also draws the text into an
 * image context and counts dark pixels, to prove real letters were drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/PangoText.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"

namespace {

// The registry must offer at least ten names, each must resolve through `faceForName`, and the
// family and weight it gives must be installed.
TEST(FontRegistry, EveryRegisteredNameHasAnInstalledFace) {
    const auto& registry = FontRegistry::sharedInstance();
    const auto names = registry.registeredFontNames();
    ASSERT_GE(names.size(), 10u);
    for (const auto& name : names) {
        FontFace face;
        ASSERT_TRUE(registry.faceForName(name, &face)) << name;
        EXPECT_TRUE(FontRegistry::isInstalled(face)) << name << " -> " << face.family << " " << face.weight;
    }
}

// Each case names a font and the family and weight it must resolve to, so a name with no face of
// its own, such as Verdana-Bold, is expected to map onto Roboto at weight 700.
TEST(FontRegistry, SystemNamesMapToRobotoAndSubstitutes) {
    struct Case {
        const char* name;
        FontFace face;
    } cases[] = {
        {"Roboto-Light", {"Roboto", 300}},
        {"Roboto-Regular", {"Roboto", 400}},
        {"Roboto-Bold", {"Roboto", 700}},
        {"Verdana-Bold", {"Roboto", 700}},  // the bold sans of the value labels
        {"RobotoCondensed-Regular", {"Roboto Condensed", 400}},
    };
    for (const auto& c : cases) {
        FontFace face;
        ASSERT_TRUE(FontRegistry::sharedInstance().faceForName(c.name, &face)) << c.name;
        EXPECT_EQ(face, c.face) << c.name;
    }
    EXPECT_FALSE(UIFont::fontWithName("NoSuchFace-Bold", 12));  // unknown names give the nil font
    EXPECT_TRUE(UIFont::fontWithName("Roboto-Regular", 12));
}

// The families pango drew each run of the text with, and how many of its glyphs no face had (drawn as
// boxes).
struct Shaped {
    std::vector<std::string> families;
    int unknownGlyphs = 0;
};
// Lays the text out with width 0 and walks every run with a pango iterator. The do-while reads the
// run the iterator starts on before stepping, and a null run, which pango gives at the end of each
// line, is skipped. The caller gets copies, and the layout and iterator are freed here.
Shaped shape(const std::string& text, const TextStyle& style) {
    Shaped out;
    PangoLayout* layout = createTextLayout(measuringContext(), text, style, 0);
    out.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it)) {
            // `pango_font_describe` returns a description the caller must free, so the family is
            // copied into the vector before `pango_font_description_free` runs.
            PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
            out.families.push_back(pango_font_description_get_family(d));
            pango_font_description_free(d);
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    g_object_unref(layout);
    return out;
}

// Runs once per font name: mixed Latin and Japanese text must shape with no unknown glyphs and use
// only the name's own family and the fallback family. The Japanese text alone must also be wide
// enough and leave enough ink when drawn.
TEST(FontRegistry, JapaneseLettersFallBackToAGothicFaceInEveryFace) {
    EXPECT_TRUE(FontRegistry::isInstalled({FontRegistry::kFallbackFamily, 400}))
        << "the Japanese face is missing: scripts/setup-deps installs it";
    const std::string japanese = "設定を保存できませんでした。";  // a message as the app shows it
    for (const char* name : {"System", "Roboto-Regular", "Roboto-Light", "Verdana-Bold",
                             "HelveticaNeue-Light", "AvenirNextCondensed-Medium"}) {
        SCOPED_TRACE(name);
        TextStyle s;
        s.font = UIFont::fontWithName(name, 15);
        const Shaped mixed = shape("WRITE " + japanese, s);
        EXPECT_EQ(mixed.unknownGlyphs, 0) << "boxes instead of letters";
        FontFace face;
        ASSERT_TRUE(FontRegistry::sharedInstance().faceForName(name, &face));
        ASSERT_FALSE(mixed.families.empty());
        EXPECT_EQ(mixed.families.front(), face.family);  // the Latin letters keep their own face
        // The Japanese letters come last in the text, so the last run must be the fallback family.
        EXPECT_EQ(mixed.families.back(), FontRegistry::kFallbackFamily);
        for (const std::string& family : mixed.families)
            EXPECT_TRUE(family == face.family || family == FontRegistry::kFallbackFamily) << family;

        // Drawn, the letters leave ink: about as much as a Latin text of the same width would.
        const CGSize size = measureText(japanese, s);
        // With 13 letters at 15 points, a full-width glyph is about one em wide, so the bound is
        // 13 × 15 × 0.8 = 156 points.
        EXPECT_GT(size.width, 13 * 15 * 0.8);  // thirteen full-width letters
        // Opaque at scale 1, so each image pixel maps to one point of the measured size and the
        // loops below cover the whole text.
        UIGraphicsBeginImageContextWithOptions(size, true, 1);
        CGContextRef c = UIGraphicsGetCurrentContext();
        CGContextSetFillColorWithColor(c, UIColor::whiteColor());
        CGContextFillRect(c, CGRectMake(0, 0, size.width, size.height));
        drawText(c, japanese, s, CGRectMake(0, 0, size.width, size.height), UIColor::blackColor());
        UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
        UIGraphicsEndImageContext();
        int inked = 0;
        for (int y = 0; y < int(size.height); ++y)
            for (int x = 0; x < int(size.width); ++x) inked += (image->pixelAt(x, y) & 0xFF) < 0x80;
        // At least 8% of the area must be inked; for a 160 × 20 image that is more than 256
        // pixels.
        EXPECT_GT(inked, int(size.width * size.height * 0.08));
    }
}

// At 12 points the line height must lie strictly between 12 and 18, and at 24 points it must be
// twice that within one pixel.
TEST(FontMetrics, ScaleWithSizeAtOnePointPerPixel) {
    const UIFont f12 = UIFont::fontWithName("Roboto-Regular", 12),
                 f24 = UIFont::fontWithName("Roboto-Regular", 24);
    EXPECT_GT(f12.lineHeight(), 12);
    EXPECT_LT(f12.lineHeight(), 18);
    EXPECT_NEAR(f24.lineHeight(), 2 * f12.lineHeight(), 1.0);
}

TextStyle style(const char* font, double size) {
    TextStyle s;
    s.font = UIFont::fontWithName(font, size);
    return s;
}

// Kern is added at each of the 8 gaps between the 9 letters, so kern 2.0 widens the text by 16
// within a tolerance of 1.
TEST(TextLayout, KerningWidensByKernTimesGaps) {
    const std::string text = "PARAMETER";  // 9 characters, 8 gaps
    for (double kern : {0.5, 0.6, 2.0}) {
        TextStyle plain = style("Roboto-Regular", 14), kerned = plain;
        kerned.kern = kern;
        const double widened = measureText(text, kerned).width - measureText(text, plain).width;
        EXPECT_NEAR(widened, kern * (text.size() - 1), 1.0) << kern;
    }
}

TEST(TextLayout, WrapsLimitsLinesAndShrinks) {
    TextStyle s = style("Roboto-Regular", 14);
    s.numberOfLines = 0;
    s.lineBreakMode = NSLineBreakByWordWrapping;
    const std::string text = "one two three four five six seven eight nine ten";
    // With a width of 80 the ten words must wrap onto at least four lines.
    const int lines = lineCount(text, s, 80);
    EXPECT_GE(lines, 4);
    // The height of one word on one line gives the unit for each wrapped line's height.
    const double lineHeight = measureText("one", s).height;
    EXPECT_NEAR(measureText(text, s, 80).height, lines * lineHeight, 1.0);
    s.numberOfLines = 2;
    EXPECT_EQ(lineCount(text, s, 80), 2);
    EXPECT_NEAR(measureText(text, s, 80).height, 2 * lineHeight, 1.0);

    TextStyle one = style("Roboto-Regular", 20);
    const double natural = measureText("SHRINK TO FIT", one).width;
    // Target width is half the natural width, and the minimum scale 0.1 puts the floor at 2
    // points, so the size is free to drop to whatever fits.
    const double fitted = fittingFontSize("SHRINK TO FIT", one, natural / 2, 0.1);
    EXPECT_LT(fitted, 20);
    one.font = one.font.fontWithSize(fitted);
    EXPECT_LE(measureText("SHRINK TO FIT", one).width, natural / 2 + 0.5);
    // The minimum scale factor is a floor even when the text still does not fit.
    EXPECT_DOUBLE_EQ(fittingFontSize("SHRINK TO FIT", style("Roboto-Regular", 20), 5, 0.5), 10);
    // Text that already fits keeps its size of 20.
    EXPECT_DOUBLE_EQ(fittingFontSize("fits", style("Roboto-Regular", 20), 500, 0.5), 20);
}

}  // namespace
