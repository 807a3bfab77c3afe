// A window's frames in the desktop window's pixels: each frame composes only the layers that meet one of
// its damaged rectangles and shows only those rectangles; a resized window draws its layout whole at the
// scale that fits it, centred between black bars, every later frame equal to a fresh drawing at that
// scale; touches land on the points under the pixels.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/ImageDifference.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ViewRenderer.h"
#include "platform/uikit/WindowFrame.h"

namespace window_frames_test {
namespace {

// A window drawn as the window host draws it, into pixels of a size the test chooses (the desktop
// window's, which the user may drag to any size).
class FramedWindow {
  public:
    explicit FramedWindow(const DeviceProfile& profile) : host(profile) {
        root = std::make_shared<UIView>(host.window()->bounds());
        root->setBackgroundColor(UIColor::colorWithWhite(0.2, 1));
        host.window()->addSubview(root);
    }
    ~FramedWindow() {
        frame.detach();
        if (pixels_) cairo_surface_destroy(pixels_);
    }

    // The desktop window took this size: new pixels, as the window host gets a new surface.
    void resize(int width, int height) {
        frame.detach();
        if (pixels_) cairo_surface_destroy(pixels_);
        pixels_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // What a new surface may hold: anything but the picture.
        cairo_t* cr = cairo_create(pixels_);
        cairo_set_source_rgb(cr, 1, 0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(pixels_);
        ASSERT_TRUE(frame.attach(cairo_image_surface_get_data(pixels_), width, height,
                                 cairo_image_surface_get_stride(pixels_), host.window()->bounds().size));
    }
    const std::vector<PixelRect>& draw() {
        host.runPending();
        host.window()->layoutIfNeeded();
        return frame.draw(host.window());
    }
    int width() const { return cairo_image_surface_get_width(pixels_); }
    int height() const { return cairo_image_surface_get_height(pixels_); }

    // Pixels that differ by more than one step from what the desktop window should show: a fresh drawing
    // of the window at the scale it is drawn at, in its place, black around it.
    int differingFromFresh() {
        const WindowFit& fit = frame.fit();
        const UIImageRef fresh = renderViewToImage(host.window(), fit.scale);
        cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width(), height());
        cairo_t* cr = cairo_create(expected);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_surface(cr, fresh->surface(), fit.drawing.x, fit.drawing.y);
        cairo_paint(cr);
        cairo_destroy(cr);
        const int64_t n = compareImages(pixels_, expected, 1).pixels;
        cairo_surface_destroy(expected);
        return int(n);
    }
    // The window pixels a view covers.
    PixelRect pixels(UIView* v) const {
        const WindowFit& fit = frame.fit();
        const CGRect r = v->convertRectToView(v->bounds(), nullptr);
        return PixelRect::enclosing(CGRectMake(fit.drawing.x + r.origin.x * fit.scale,
                                               fit.drawing.y + r.origin.y * fit.scale,
                                               r.size.width * fit.scale, r.size.height * fit.scale));
    }

    HeadlessHost host;
    std::shared_ptr<UIView> root;
    WindowFrame frame;

  private:
    cairo_surface_t* pixels_ = nullptr;
};

int64_t area(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (const PixelRect& r : rects) a += r.area();
    return a;
}

// A meter at the top and a key mark at the bottom change in one frame over a page full of views: the
// frame composes the layers under those two and shows their pixels, not all that lies between them.
TEST(WindowFrames, TwoFarApartChangesComposeAndShowOnlyTheirOwnPixels) {
    for (const char* profile : {"tablet", "phone"}) {
        SCOPED_TRACE(profile);
        FramedWindow w(DeviceProfile::fromSetting(profile));
        const double scale = w.host.profile().scale;
        const CGSize size = w.host.window()->bounds().size;
        w.resize(int(size.width * scale), int(size.height * scale));
        // A page of 12 x 8 cells, each with a label.
        std::vector<std::shared_ptr<UIView>> cells;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 12; ++col) {
                auto cell =
                    std::make_shared<UIView>(CGRectMake(col * size.width / 12 + 2, row * size.height / 8 + 2,
                                                        size.width / 12 - 4, size.height / 8 - 4));
                cell->setBackgroundColor(UIColor::colorWithWhite(0.3 + 0.02 * col, 1));
                auto label = std::make_shared<UILabel>(CGRectInset(cell->bounds(), 4, 4));
                label->setText("Part");
                label->setTextColor(UIColor::whiteColor());
                cell->addSubview(label);
                w.root->addSubview(cell);
                cells.push_back(cell);
            }
        auto meter = std::make_shared<UIView>(CGRectMake(10, 8, 30, 6));
        auto mark = std::make_shared<UIView>(CGRectMake(size.width - 40, size.height - 14, 12, 6));
        for (const auto& v : {meter, mark}) {
            v->setBackgroundColor(UIColor::greenColor());
            w.root->addSubview(v);
        }
        w.draw();
        const int whole = w.frame.compositor().counts().layersComposed;
        EXPECT_GE(whole, 2 + 96 * 2 + 2) << "the first frame composes every layer";

        meter->setBackgroundColor(UIColor::redColor());
        mark->setBackgroundColor(UIColor::yellowColor());
        const std::vector<PixelRect> shown = w.draw();
        EXPECT_EQ(shown.size(), 2u);
        // For each of the two rectangles: the window, the root, the one changed and the cell (with its
        // label) under it.
        EXPECT_LE(w.frame.compositor().counts().layersComposed, 2 * (2 + 1 + 2));
        // Each one's pixels with the antialiased pixel around them.
        const int64_t own = (w.pixels(meter.get()).outset(1).area() + w.pixels(mark.get()).outset(1).area());
        EXPECT_LE(area(shown), own);
        EXPECT_EQ(w.frame.compositor().counts().pixelsDrawn, area(shown));
        EXPECT_EQ(w.differingFromFresh(), 0);
    }
}

// Small squares at points of its own, the rest clear: a view whose drawing changes in a few small places.
class MarksView : public UIView {
  public:
    using UIView::UIView;
    void drawRect(const CGRect&) override {
        ++draws;
        CGContextRef c = UIGraphicsGetCurrentContext();
        CGContextSetFillColorWithColor(c, UIColor::yellowColor());
        for (const CGPoint& m : marks) CGContextFillRect(c, CGRectMake(m.x, m.y, 8, 8));
    }
    // Moves mark i, asking for its old and new places only.
    void move(size_t i, CGPoint to) {
        setNeedsDisplayInRect(CGRectMake(marks[i].x, marks[i].y, 8, 8));
        marks[i] = to;
        setNeedsDisplayInRect(CGRectMake(to.x, to.y, 8, 8));
    }
    std::vector<CGPoint> marks;
    int draws = 0;
};

// Places of one view asked for far apart stay apart: the frame draws them, not all between them; and a
// view that retains no drawing is drawn straight into the frame whenever its pixels are drawn.
TEST(WindowFrames, PlacesOfOneViewAskedForApartAreDrawnApart) {
    for (bool retains : {true, false}) {
        SCOPED_TRACE(retains ? "kept drawing" : "drawn straight");
        FramedWindow w(DeviceProfile::tablet());
        w.resize(1024, 768);
        auto marks = std::make_shared<MarksView>(w.host.window()->bounds());
        marks->setOpaque(false);
        marks->setBackgroundColor(UIColor::clearColor());
        marks->layer()->setRetainsDrawing(retains);
        marks->marks = {{20, 20}, {990, 730}};
        w.root->addSubview(marks);
        w.draw();
        EXPECT_EQ(bool(marks->layer()->backing().content), retains);

        marks->move(0, {26, 20});
        marks->move(1, {990, 724});
        const std::vector<PixelRect> shown = w.draw();
        EXPECT_EQ(shown.size(), 2u);
        EXPECT_LE(area(shown), 2 * 16 * 10) << "each mark's old and new places, a pixel around";
        EXPECT_EQ(w.differingFromFresh(), 0);

        // Something else changes beside the marks: only a view that retains nothing draws again.
        auto swatch = std::make_shared<UIView>(CGRectMake(500, 300, 40, 40));
        swatch->setBackgroundColor(UIColor::blueColor());
        w.root->addSubview(swatch);
        w.draw();
        const int draws = marks->draws;
        swatch->setBackgroundColor(UIColor::redColor());
        w.draw();
        EXPECT_EQ(marks->draws - draws, retains ? 0 : 1);
        EXPECT_EQ(bool(marks->layer()->backing().content), retains);
        EXPECT_EQ(w.differingFromFresh(), 0);
    }
}

// The window's size in pixels at each step, and the scale and place the layout takes in it.
struct ResizeStep {
    const char* what;
    int width, height;
    double scale;
    PixelRect drawing;
};

struct ResizeCase {
    const char* profile;
    double profileScale;
    std::vector<ResizeStep> steps;
};

// Every step: the layout fitted and centred, drawn whole, equal to a fresh drawing at the scale it takes,
// black around; a change then draws only its own pixels at that scale; touches reach the points under
// the pixels.
TEST(RetainedDrawingWindowResize, TheLayoutFitsTheNewSizeAndEveryFrameStaysFresh) {
    const ResizeCase cases[] = {
        {"tablet",
         1,
         {{"opened at its points", 1024, 768, 1, {0, 0, 1024, 768}},
          {"dragged wider: bars left and right", 1280, 800, 800.0 / 768, {106, 0, 1067, 800}},
          {"dragged taller: bars above and below", 800, 900, 800.0 / 1024, {0, 150, 800, 600}},
          {"back to its points", 1024, 768, 1, {0, 0, 1024, 768}}}},
        {"tablet",
         2,
         {{"opened at twice its points", 2048, 1536, 2, {0, 0, 2048, 1536}},
          {"the display's density halved", 1024, 768, 1, {0, 0, 1024, 768}},
          {"dragged wider", 2400, 1536, 2, {176, 0, 2048, 1536}},
          {"maximised on a smaller screen", 1920, 1050, 1050.0 / 768, {260, 0, 1400, 1050}}}},
        {"phone",
         2,
         {{"opened at twice its points", 1334, 750, 2, {0, 0, 1334, 750}},
          {"dragged taller", 1334, 1000, 2, {0, 125, 1334, 750}}}},
    };
    for (const ResizeCase& c : cases) {
        DeviceProfile profile = DeviceProfile::fromSetting(c.profile);
        profile.scale = c.profileScale;
        FramedWindow w(profile);
        auto panel = std::make_shared<UIView>(CGRectMake(100.5, 80.25, 300, 200));
        panel->setBackgroundColor(UIColor::colorWithWhite(0.4, 1));
        panel->layer()->setCornerRadius(10);
        panel->setClipsToBounds(true);
        w.root->addSubview(panel);
        auto label = std::make_shared<UILabel>(CGRectMake(10, 10, 200, 30));
        label->setText("Vector Pad");
        label->setTextColor(UIColor::whiteColor());
        panel->addSubview(label);
        auto swatch = std::make_shared<UIView>(CGRectMake(20, 120, 60, 40));
        swatch->setBackgroundColor(UIColor::blueColor());
        panel->addSubview(swatch);
        bool red = false;
        for (const ResizeStep& step : c.steps) {
            SCOPED_TRACE(std::string(c.profile) + " @" + std::to_string(int(c.profileScale)) + ": " +
                         step.what);
            w.resize(step.width, step.height);
            EXPECT_DOUBLE_EQ(w.frame.fit().scale, step.scale);
            EXPECT_EQ(w.frame.fit().drawing, step.drawing);
            const std::vector<PixelRect> first = w.draw();
            ASSERT_EQ(first.size(), 1u);
            EXPECT_EQ(first[0], (PixelRect{0, 0, step.width, step.height})) << "the whole window is shown";
            EXPECT_EQ(w.differingFromFresh(), 0);
            EXPECT_TRUE(w.draw().empty()) << "nothing changed: nothing drawn";

            red = !red;
            swatch->setBackgroundColor(red ? UIColor::redColor() : UIColor::blueColor());
            const std::vector<PixelRect> changed = w.draw();
            ASSERT_FALSE(changed.empty());
            for (const PixelRect& r : changed)
                EXPECT_TRUE(w.pixels(swatch.get()).outset(1).contains(r)) << r.x << "," << r.y;
            EXPECT_EQ(w.differingFromFresh(), 0);

            // The middle of the swatch's pixels is the middle of its points.
            const PixelRect at = w.pixels(swatch.get());
            const CGPoint p = w.frame.pointAt({at.x + at.width / 2.0, at.y + at.height / 2.0});
            const CGPoint middle = swatch->convertPointToView({30, 20}, nullptr);
            EXPECT_NEAR(p.x, middle.x, 1 / step.scale);
            EXPECT_NEAR(p.y, middle.y, 1 / step.scale);
            EXPECT_EQ(w.host.window()->hitTest(p, nullptr), swatch.get());
        }
    }
}

TEST(WindowFit, NoPixelsNoDrawing) {
    EXPECT_TRUE(WindowFit::of({1024, 768}, 0, 768).drawing.isEmpty());
    EXPECT_TRUE(WindowFit::of({1024, 768}, 1024, -5).drawing.isEmpty());
    EXPECT_TRUE(WindowFit::of({0, 768}, 1024, 768).drawing.isEmpty());
    const WindowFit tiny = WindowFit::of({1024, 768}, 3, 1);
    EXPECT_FALSE(tiny.drawing.isEmpty());
    EXPECT_LE(tiny.drawing.maxX(), 3);
    WindowFrame frame;
    unsigned char pixel[4] = {};
    EXPECT_FALSE(frame.attach(pixel, 2, 1, 4, {1024, 768})) << "a stride shorter than a row";
    EXPECT_TRUE(frame.draw(nullptr).empty());
}

}  // namespace
}  // namespace window_frames_test
