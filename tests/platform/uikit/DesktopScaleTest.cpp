// The desktop's scale: GDK_SCALE when it holds a whole number, else Xft.dpi over 96 to the nearest half,
// never below 1 nor above the bound, whatever the values say.
#include <gtest/gtest.h>

#include <string>

#include "platform/uikit/DesktopScale.h"

namespace {

// Each case gives GDK_SCALE (null for unset), the X resources text and the scale expected. Traced:
// Xft.dpi 144 gives 144 / 96 = 1.5; 120 gives 1.25, which sits halfway and goes up to 1.5; 110
// gives about 1.15, which goes to 1; 288 gives 3.
TEST(DesktopScale, GdkScaleFirstThenXftDpiBoundedAndAtLeastOne) {
    struct Case {
        const char* what;
        const char* gdkScale;  // null: unset
        std::string resources;
        double scale;
    };
    // Xft.dpi sits between other resources here, so the lookup has to find its line among others.
    // 96 / 96 gives 1.
    const std::string dpi96 = "Xft.antialias:\t1\nXft.dpi:\t96\nXft.hinting:\t1\n";
    // A whole number that parses but is too large (100000) is bounded to kMaxDesktopScale. One
    // that overflows the parse gives 1, as if unset. A GDK_SCALE that does not parse lets Xft.dpi
    // decide.
    const Case cases[] = {
        {"nothing set", nullptr, "", 1},
        {"GDK_SCALE 2", "2", "", 2},
        {"GDK_SCALE wins over Xft.dpi", "1", "Xft.dpi:\t192\n", 1},
        {"GDK_SCALE with spaces", " 3 ", "", 3},
        {"Xft.dpi 96", nullptr, dpi96, 1},
        {"Xft.dpi 144: one and a half", nullptr, "Xft.dpi:\t144\n", 1.5},
        {"Xft.dpi 192", nullptr, "Xft.dpi:\t192\n", 2},
        {"Xft.dpi 120: to the nearest half", nullptr, "Xft.dpi:\t120\n", 1.5},
        {"Xft.dpi 110: to the nearest half", nullptr, "Xft.dpi:\t110\n", 1},
        {"Xft.dpi 192.0 as a decimal", nullptr, "Xft.dpi: 192.0", 2},
        {"Xft.dpi below 96", nullptr, "Xft.dpi:\t72\n", 1},
        {"the last line without its newline", nullptr, "Xft.antialias:\t1\nXft.dpi:\t288", 3},
        {"GDK_SCALE garbage: Xft.dpi serves", "two", "Xft.dpi:\t192\n", 2},
        {"GDK_SCALE 0: no setting", "0", "", 1},
        {"GDK_SCALE negative", "-2", "", 1},
        {"GDK_SCALE a fraction: no whole number", "1.5", "", 1},
        {"GDK_SCALE empty", "", "", 1},
        {"GDK_SCALE huge: bounded", "100000", "", kMaxDesktopScale},
        {"GDK_SCALE beyond long", "99999999999999999999999", "", 1},
        {"Xft.dpi huge: bounded", nullptr, "Xft.dpi:\t1e300\n", kMaxDesktopScale},
        {"Xft.dpi garbage", nullptr, "Xft.dpi:\tlarge\n", 1},
        {"Xft.dpi negative", nullptr, "Xft.dpi:\t-192\n", 1},
        {"Xft.dpi nan", nullptr, "Xft.dpi:\tnan\n", 1},
        {"Xft.dpi with trailing garbage", nullptr, "Xft.dpi:\t192dpi\n", 1},
        {"Xft.dpi without a value", nullptr, "Xft.dpi:\n", 1},
        {"another resource's dpi", nullptr, "Emacs.Xft.dpi:\t192\nXft.dpix:\t192\n", 1},
        {"no colon", nullptr, "Xft.dpi 192\n", 1},
        {"the first setting counts", nullptr, "Xft.dpi:\t192\nXft.dpi:\t96\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exact equality on doubles holds because every expected scale is a whole number or a
        // half, and both are exact in binary.
        EXPECT_EQ(desktopScaleFrom(c.gdkScale, c.resources), c.scale);
    }
}

}  // namespace
