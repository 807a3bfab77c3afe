// Two folders of page pictures compared as scripts/compare-screens reports them: each picture's verdict,
// what fails the comparison (and what --allow excuses), and the lines a person reads.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tools/vx_screendiff/ScreenFolders.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// A grey picture with a block of `size` pixels made lighter by `step`.
void writePicture(const fs::path& file, int step, int size = 4, int height = 30) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 100 / 255.0, 100 / 255.0, 100 / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, (100 + step) / 255.0, 100 / 255.0, 100 / 255.0);
    cairo_rectangle(cr, 10, 12, size, size);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
}

TEST(ScreenFolders, EachPictureIsJudgedAndOnlyWhatIsNotAllowedFails) {
    const fs::path root = fs::path(VX_TEST_OUT_DIR) / "screen-folders";
    fs::remove_all(root);
    fs::create_directories(root / "before");
    fs::create_directories(root / "after");
    struct Case {
        const char* name;
        int before, after;  // the block's step; -1: no picture
        ScreenVerdict::Kind kind;
        bool fails;
    };
    const Case cases[] = {
        {"same-tablet.png", 0, 0, ScreenVerdict::Kind::Same, false},
        {"one-step-tablet.png", 0, 1, ScreenVerdict::Kind::WithinOneStep, false},
        {"differs-tablet.png", 0, 40, ScreenVerdict::Kind::Differs, true},
        {"allowed-tablet.png", 0, 40, ScreenVerdict::Kind::Differs, false},
        {"missing-phone.png", 0, -1, ScreenVerdict::Kind::Missing, true},
        {"new-phone.png", -1, 0, ScreenVerdict::Kind::New, false},
    };
    for (const Case& c : cases) {
        if (c.before >= 0) writePicture(root / "before" / c.name, c.before);
        if (c.after >= 0) writePicture(root / "after" / c.name, c.after);
    }
    const ScreenFolders result =
        compareScreenFolders(root / "before", root / "after", {"allowed-tablet.png"});
    std::map<std::string, const ScreenVerdict*> byName;
    for (const ScreenVerdict& v : result.pictures) byName[v.name] = &v;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(byName.count(c.name));
        EXPECT_EQ(byName[c.name]->kind, c.kind);
        EXPECT_EQ(byName[c.name]->fails(), c.fails);
    }
    EXPECT_FALSE(result.passed());
    EXPECT_EQ(byName["differs-tablet.png"]->line(),
              "differs   differs-tablet.png: up to 40 steps, 16 pixels in 10,12 4x4");
    const std::string report = result.report();
    EXPECT_NE(report.find("missing   missing-phone.png\n"), std::string::npos) << report;
    EXPECT_NE(report.find("new       new-phone.png\n"), std::string::npos) << report;
    EXPECT_NE(report.find("5 pictures: 1 the same, 1 within one step, 2 differ or are missing\n"),
              std::string::npos)
        << report;

    // With what differs allowed and the missing one back, the folders pass.
    writePicture(root / "after" / "missing-phone.png", 0);
    EXPECT_TRUE(
        compareScreenFolders(root / "before", root / "after", {"allowed-tablet.png", "differs-tablet.png"})
            .passed());
    // A picture of another size fails.
    writePicture(root / "after" / "same-tablet.png", 0, 4, 31);
    const ScreenFolders resized =
        compareScreenFolders(root / "before", root / "after", {"allowed-tablet.png", "differs-tablet.png"});
    EXPECT_FALSE(resized.passed());
    fs::remove_all(root);
}

}  // namespace
}  // namespace vx
