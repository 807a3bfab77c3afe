#include <gtest/gtest.h>

#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/UIFont.h"

namespace {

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
    const int lines = lineCount(text, s, 80);
    EXPECT_GE(lines, 4);
    const double lineHeight = measureText("one", s).height;
    EXPECT_NEAR(measureText(text, s, 80).height, lines * lineHeight, 1.0);
    s.numberOfLines = 2;
    EXPECT_EQ(lineCount(text, s, 80), 2);
    EXPECT_NEAR(measureText(text, s, 80).height, 2 * lineHeight, 1.0);

    TextStyle one = style("Roboto-Regular", 20);
    const double natural = measureText("SHRINK TO FIT", one).width;
    const double fitted = fittingFontSize("SHRINK TO FIT", one, natural / 2, 0.1);
    EXPECT_LT(fitted, 20);
    one.font = one.font.fontWithSize(fitted);
    EXPECT_LE(measureText("SHRINK TO FIT", one).width, natural / 2 + 0.5);
    // The minimum scale factor is a floor even when the text still does not fit.
    EXPECT_DOUBLE_EQ(fittingFontSize("SHRINK TO FIT", style("Roboto-Regular", 20), 5, 0.5), 10);
    EXPECT_DOUBLE_EQ(fittingFontSize("fits", style("Roboto-Regular", 20), 500, 0.5), 20);
}

}  // namespace
