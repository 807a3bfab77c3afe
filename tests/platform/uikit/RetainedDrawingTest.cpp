// Retained drawing and damaged pixels: a view is drawn again only when it asks, a window draws only the
// pixels a change touched and its frame stays what a fresh drawing gives, animations draw until they end,
// the glass blurs what lies behind it and blurs again only when that changes, and hidden or removed views
// keep no surfaces.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/RetainedFrameCheck.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "platform/uikit/ViewRenderer.h"
#include "platform/uikit/WindowCompositor.h"
#include "tests/support/DrawnSetters.h"

namespace retained_drawing_test {
namespace {

// A view that fills its bounds with a colour and counts its drawings.
class CountingView : public UIView {
  public:
    using UIView::UIView;
    // Each call bumps draws, so a test can tell a real redraw from a reuse of the kept surface.
    // The fill is inset 2 points, so the view's background colour shows as a border around it.
    void drawRect(const CGRect&) override {
        ++draws;
        CGContextRef c = UIGraphicsGetCurrentContext();
        CGContextSetFillColorWithColor(c, fill);
        CGContextFillRect(c, CGRectInset(bounds(), 2, 2));
    }
    int draws = 0;
    // Assigning fill alone asks for no drawing. Callers that want it seen pair it with
    // setNeedsDisplay, as the 'changed while not shown' case does.
    UIColor fill = UIColor(0.9, 0.3, 0.2, 1);
};

// Vertical stripes, black and white, `width` points each.
class StripesView : public UIView {
  public:
    using UIView::UIView;
    // Only the white stripes are filled and the gaps stay transparent. With width 2, stripes start
    // at x = 0, 4, 8 and so on, so the pattern repeats every 4 points.
    void drawRect(const CGRect&) override {
        CGContextRef c = UIGraphicsGetCurrentContext();
        CGContextSetFillColorWithColor(c, UIColor::whiteColor());
        for (double x = 0; x < bounds().size.width; x += 2 * width)
            CGContextFillRect(c, CGRectMake(x, 0, width, bounds().size.height));
    }
    // The stripe width in points. Changing it shows only after setNeedsDisplay.
    double width = 2;
};

// A window drawn by a compositor of the test's own into a frame kept between frames.
class Stage {
  public:
    // The kept frame is sized in device pixels, the window size times the profile's scale. The
    // root covers the window in 0.2 grey, so every later view is drawn over a known colour.
    explicit Stage(const DeviceProfile& profile = DeviceProfile::tablet()) : host(profile) {
        const CGSize size = host.window()->bounds().size;
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.width * profile.scale),
                                            int(size.height * profile.scale));
        root = std::make_shared<UIView>(host.window()->bounds());
        root->setBackgroundColor(UIColor::colorWithWhite(0.2, 1));
        host.window()->addSubview(root);
    }
    // Releases the surface created in the constructor.
    ~Stage() { cairo_surface_destroy(frame_); }

    // One frame: the pixels it drew (device pixels).
    const DamageRegion& frame() {
        // Pending work runs and layout settles first, so the compositor sees the tree as the
        // changes left it. The returned region lists the device pixels it repainted into frame_.
        host.runPending();
        host.window()->layoutIfNeeded();
        return compositor_.drawFrame(host.window(), frame_, host.profile().scale);
    }
    // Where the kept frame differs from a fresh drawing of the window ("" where it does not).
    std::string differenceFromFresh() {
        // Compares frame_, built up from partial redraws, against drawing the whole window anew.
        // describe() gives an empty string when they match, and every test asserts that after each
        // change.
        return checkRetainedFrame(host.window(), frame_, host.profile().scale).describe();
    }
    // A copy of the kept frame.
    UIImageRef picture() {
        // The flush makes cairo's view of frame_'s pixels current before they are copied. The copy
        // lets later frames repaint frame_ without changing the returned picture.
        cairo_surface_flush(frame_);
        cairo_surface_t* copy =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(frame_),
                                       cairo_image_surface_get_height(frame_));
        cairo_t* cr = cairo_create(copy);
        cairo_set_source_surface(cr, frame_, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        // The image keeps the profile's scale, so its pixelAt indices are device pixels.
        return std::make_shared<UIImage>(copy, host.profile().scale);
    }
    // Grows the view's bounds by outset points on each side, converts them to window points and
    // then to device pixels, and takes the enclosing integer rect so fractional edges are
    // included. For example, at scale 2 a view at x = 40.5 with outset 1 starts at 39.5 points,
    // which is pixel 79.
    PixelRect pixels(UIView* v, double outset = 0) const {
        const double s = host.profile().scale;
        const CGRect r = v->convertRectToView(CGRectInset(v->bounds(), -outset, -outset), nullptr);
        return PixelRect::enclosing(
            CGRectMake(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s));
    }

    HeadlessHost host;
    std::shared_ptr<UIView> root;

  private:
    // The same compositor draws every frame of a stage into frame_.
    WindowCompositor compositor_;
    // An ARGB32 surface of the window's device pixels, kept between frames so that each frame
    // repaints only the damaged pixels into it.
    cairo_surface_t* frame_ = nullptr;
};

// True when every rect of the drawn region lies wholly inside allowed. An empty region passes, so
// callers check that it is non-empty separately.
bool within(const DamageRegion& drawn, const PixelRect& allowed) {
    for (const PixelRect& r : drawn.rects())
        if (!allowed.contains(r)) return false;
    return true;
}

// The first frame must draw the view exactly once, and a second frame with nothing changed must
// repaint no pixels.
TEST(RetainedDrawing, AViewIsDrawnAgainOnlyWhenItAsksOrLandsOnOtherPixels) {
    Stage s;
    auto view = std::make_shared<CountingView>(CGRectMake(100, 100, 80, 40));
    s.root->addSubview(view);
    ASSERT_FALSE(s.frame().isEmpty());
    EXPECT_EQ(view->draws, 1);
    EXPECT_TRUE(s.frame().isEmpty()) << "nothing changed: nothing drawn";

    // drawnAgain says whether the view's drawRect must run once more for the change, or the kept
    // drawing must be reused.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawnAgain;
    };
    const Step steps[] = {
        {"asks to be drawn again", [&] { view->setNeedsDisplay(); }, true},
        {"a new background only", [&] { view->setBackgroundColor(UIColor::blueColor()); }, false},
        {"moved by whole points",
         [&] {
             // A whole-point move keeps the view on the same pixel grid, so the kept drawing is
             // only composited in its new place. A background colour is likewise composited
             // without calling drawRect.
             view->setCenter({view->center().x + 7, view->center().y - 3});
         },
         false},
        {"moved by half a point",
         [&] {
             // Half a point shifts the drawing against the pixel grid, so it must be drawn anew
             // instead of being reused.
             view->setCenter({view->center().x + 0.5, view->center().y});
         },
         true},
        {"the same value again", [&] { view->setBackgroundColor(UIColor::blueColor()); }, false},
        {"resized", [&] { view->setBounds(CGRectMake(0, 0, 90, 40)); }, true},
        {"hidden and shown",
         [&] {
             // Hiding drops the view's kept surface (see the surfaces test below). The frame in
             // between lets the hide take effect, so showing the view again draws it afresh.
             view->setHidden(true);
             s.frame();
             view->setHidden(false);
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = view->draws;
        step.change();
        s.frame();
        // Exactly one drawing or none: a change must never make drawRect run twice in one frame.
        EXPECT_EQ(view->draws - before, step.drawnAgain ? 1 : 0);
        EXPECT_EQ(s.differenceFromFresh(), "");  // (a fresh drawing draws the view once more)
    }
}

// Each change draws again only the pixels it touched (in both frames' places, antialiased edges and
// shadows included) and leaves a frame equal to a fresh drawing.
class DamagedPixels : public ::testing::TestWithParam<const char*> {};

// The panel sits at fractional points and clips with rounded corners, so the damage must include
// antialiased edge pixels. The shadowed view lies outside the panel, so its shadow's damage is
// measured on its own.
TEST_P(DamagedPixels, EachChangeDrawsOnlyWhatItTouched) {
    Stage s(DeviceProfile::fromSetting(GetParam()));
    auto panel = std::make_shared<UIView>(CGRectMake(40.5, 60.25, 400, 300));
    panel->setBackgroundColor(UIColor::colorWithWhite(0.35, 1));
    panel->layer()->setCornerRadius(12);
    panel->setClipsToBounds(true);
    s.root->addSubview(panel);
    auto a = std::make_shared<CountingView>(CGRectMake(20, 20, 120, 60));
    // b overlaps a and is translucent (alpha 0.8), so changes to a show through b and must damage
    // b's area as well.
    auto b = std::make_shared<CountingView>(CGRectMake(90, 50, 120, 60));
    b->fill = UIColor(0.2, 0.7, 0.4, 0.8);
    auto label = std::make_shared<UILabel>(CGRectMake(10, 200, 200, 30));
    label->setText("Vector Pad");
    label->setTextColor(UIColor::whiteColor());
    auto shape = CAShapeLayer::layer();
    shape->setPath(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(250, 150, 60, 60)));
    shape->setStrokeColor(UIColor::yellowColor());
    shape->setLineWidth(4);
    for (const auto& v : {a, b}) panel->addSubview(v);
    panel->addSubview(label);
    panel->layer()->addSublayer(shape);
    auto shadowed = std::make_shared<UIView>(CGRectMake(520, 200, 80, 80));
    shadowed->setBackgroundColor(UIColor::whiteColor());
    shadowed->layer()->setShadowOpacity(0.8f);
    shadowed->layer()->setShadowRadius(8);
    s.root->addSubview(shadowed);
    // The baseline frame. Every case below is measured against what the previous frame left.
    s.frame();

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<PixelRect()> allowed;  // every drawn pixel lies in it
    };
    // Allowed rects are in device pixels. For a partial redraw of b, the limit is b's pixels grown
    // by the smaller of one point and one pixel. Moves, paths, removal, scrolling, corners and
    // transforms may touch anything in the clipping panel. The shadow gets 20 points for its new
    // 16-point radius.
    const Case cases[] = {
        {"a fill's colour", [&] { a->setBackgroundColor(UIColor::redColor()); },
         [&] { return s.pixels(a.get(), 1); }},
        {"part of a drawing", [&] { b->setNeedsDisplayInRect(CGRectMake(0, 0, 20, 20)); },
         [&] { return s.pixels(b.get(), 1).intersected(s.pixels(b.get()).outset(1)); }},
        {"a move within the panel",
         [&] {
             // The damage must cover both the old and the new place of a, so the whole panel is
             // allowed.
             a->setCenter({a->center().x + 30, a->center().y + 15});
         },
         [&] { return s.pixels(panel.get(), 1); }},
        {"order: the lower one to the front", [&] { panel->bringSubviewToFront(a.get()); },
         [&] { return s.pixels(a.get(), 1); }},
        {"a label's text", [&] { label->setText("Glass Pad"); }, [&] { return s.pixels(label.get(), 1); }},
        {"a path that grows",
         [&] { shape->setPath(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(240, 140, 90, 90))); },
         [&] { return s.pixels(panel.get(), 1); }},
        {"a shadow's radius", [&] { shadowed->layer()->setShadowRadius(16); },
         [&] { return s.pixels(shadowed.get(), 20); }},
        {"hidden", [&] { b->setHidden(true); }, [&] { return s.pixels(b.get(), 1); }},
        {"removed", [&] { label->removeFromSuperview(); }, [&] { return s.pixels(panel.get(), 1); }},
        {"scrolled: the panel's bounds move", [&] { panel->setBounds(CGRectMake(0, 13, 400, 300)); },
         [&] { return s.pixels(panel.get(), 1); }},
        {"the panel's corners", [&] { panel->layer()->setCornerRadius(30); },
         [&] { return s.pixels(panel.get(), 1); }},
        {"a transform", [&] { a->setTransform(CGAffineTransformMakeScale(1.5, 0.8)); },
         [&] { return s.pixels(panel.get(), 1); }},
    };
    // The cases run in order on shared state: 'hidden' acts on b after the earlier changes, and
    // the cases after 'removed' run with the label gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const DamageRegion drawn = s.frame();
        EXPECT_FALSE(drawn.isEmpty());
        // On failure, the drawn region's bounds are printed to show how far the damage spread.
        EXPECT_TRUE(within(drawn, c.allowed())) << drawn.bounds().x << "," << drawn.bounds().y << " "
                                                << drawn.bounds().width << "x" << drawn.bounds().height;
        EXPECT_EQ(s.differenceFromFresh(), "");
    }
}

// Both profiles run, so pixel rounding is checked at each profile's scale.
INSTANTIATE_TEST_SUITE_P(Profiles, DamagedPixels, ::testing::Values("tablet", "phone"));

// The fade runs 0.5 s at 60 Hz, about 30 frames of change. 29 to 32 allows for the first tick and
// the final frame. The 40 ticks cover about 0.67 s, so the animation has ended before the last
// check.
TEST(RetainedDrawing, AnAnimationDrawsEveryFrameUntilItEnds) {
    Stage s;
    auto view = std::make_shared<CountingView>(CGRectMake(100, 100, 80, 40));
    s.root->addSubview(view);
    s.frame();
    // Only alpha animates, so the compositor can blend the kept drawing without calling drawRect.
    UIView::animateWithDurationAnimations(0.5, [&] { view->setAlpha(0.2); });
    int frames = 0;
    const int drawsBefore = view->draws;
    for (int i = 0; i < 40; ++i) {
        s.host.advance(1.0 / 60);
        if (!s.frame().isEmpty()) ++frames;
        EXPECT_EQ(s.differenceFromFresh(), "") << "frame " << i;
    }
    EXPECT_GE(frames, 29) << "every frame of the half second, and the end";
    EXPECT_LE(frames, 32);
    // Each of the 40 differenceFromFresh calls draws the view once, so exactly 40 drawings means
    // the compositor drew it zero times during the fade.
    EXPECT_EQ(view->draws - drawsBefore, 40)
        << "the fade shows the kept drawing: only the fresh drawings draw it";
    EXPECT_TRUE(s.frame().isEmpty());
}

// A 300×200 view's surface takes at least 300·200·4 = 240 000 bytes as ARGB at scale 1, so a
// larger scale still satisfies the bound once the surface is freed.
TEST(RetainedDrawing, HiddenAndRemovedViewsKeepNoSurfaces) {
    Stage s;
    auto view = std::make_shared<CountingView>(CGRectMake(100, 100, 300, 200));
    s.root->addSubview(view);
    s.frame();
    // backing().content is the view's kept drawn surface. It must exist after the first frame.
    ASSERT_TRUE(view->layer()->backing().content);
    const int64_t shown = retainedSurfaceBytes();
    view->setHidden(true);
    s.frame();
    EXPECT_FALSE(view->layer()->backing().content);
    EXPECT_LE(retainedSurfaceBytes(), shown - 300 * 200 * 4);
    view->setHidden(false);
    s.frame();
    EXPECT_TRUE(view->layer()->backing().content);
    // Two drawings: the first frame and the one after showing again. No fresh-drawing check ran in
    // between, so nothing else drew the view.
    EXPECT_EQ(view->draws, 2);
    view->removeFromSuperview();
    s.frame();
    EXPECT_FALSE(view->layer()->backing().content);
    // After removal the frame must still match a fresh drawing, so the area the view left is
    // repainted.
    EXPECT_EQ(s.differenceFromFresh(), "");
}

// The largest step between horizontal neighbours in a rectangle of device pixels.
int sharpestStep(const UIImageRef& image, const PixelRect& r) {
    // Only the low byte of each ARGB pixel, the blue channel, is compared. White (255) stripes
    // beside the 0.2-grey root (51) give a step of 204, above 200, while a blur keeps neighbouring
    // steps small.
    int sharpest = 0;
    for (int y = r.y; y < r.maxY(); ++y)
        for (int x = r.x + 1; x < r.maxX(); ++x)
            sharpest = std::max(
                sharpest, std::abs(int(image->pixelAt(x, y) & 255) - int(image->pixelAt(x - 1, y) & 255)));
    return sharpest;
}

// The rects passed to sharpestStep are device pixels of the kept frame, one beside the glass and
// one under it.
TEST(RetainedDrawing, TheGlassBlursWhatLiesBehindAndBlursAgainOnlyWhenThatChanges) {
    Stage s;
    auto stripes = std::make_shared<StripesView>(CGRectMake(0, 0, 600, 400));
    s.root->addSubview(stripes);
    auto glass = std::make_shared<UIVisualEffectView>(UIBlurEffect::effectWithStyle(UIBlurEffectStyleDark));
    glass->setFrame(CGRectMake(100, 100, 300, 200));
    s.root->addSubview(glass);
    auto above = std::make_shared<CountingView>(CGRectMake(150, 150, 40, 40));
    s.root->addSubview(above);
    s.frame();
    const UIImageRef picture = s.picture();
    EXPECT_GT(sharpestStep(picture, {20, 20, 60, 60}), 200) << "the stripes beside the glass";
    EXPECT_LT(sharpestStep(picture, {220, 220, 60, 60}), 8) << "the stripes under the glass";
    // Dark: the tint over stripes of half white.
    const unsigned under = picture->pixelAt(250, 250) & 255;
    // The expected blue byte is 255 × (0.5 × 0.22 + 0.11 × 0.78) ≈ 49.9, and ±6 allows for blur
    // and rounding.
    EXPECT_NEAR(double(under), 255 * (0.5 * 0.22 + 0.11 * 0.78), 6);
    // The backdrop pointer's identity shows whether the glass blurred again: a new blur gives a
    // new surface.
    const cairo_surface_t* blur = glass->layer()->backing().backdrop.get();
    ASSERT_NE(blur, nullptr);

    above->setNeedsDisplay();  // above the glass: what lies behind it stays
    EXPECT_FALSE(s.frame().isEmpty());
    // Redrawing a view above the glass must reuse the same blurred backdrop.
    EXPECT_EQ(glass->layer()->backing().backdrop.get(), blur);
    stripes->width = 5;  // behind it: blurred again
    stripes->setNeedsDisplay();
    s.frame();
    EXPECT_NE(glass->layer()->backing().backdrop.get(), blur);
    EXPECT_EQ(s.differenceFromFresh(), "");
}

// A layer delegate that fills its layer's bounds with one colour.
class FillDelegate : public CALayerDelegate {
  public:
    explicit FillDelegate(UIColor colour) : colour_(std::move(colour)) {}
    // Fills the layer's bounds inset by 3 points with the colour given at construction.
    void drawLayerInContext(CALayer* layer, CGContextRef c) override {
        CGContextSetFillColorWithColor(c, colour_);
        CGContextFillRect(c, CGRectInset(layer->bounds(), 3, 3));
    }

  private:
    UIColor colour_;
};

// Changes that reach what a window kept by other roads than a drawn property of one view (time, the tree's
// order and shape, a whole subtree fading out): every frame after each stays what a fresh drawing gives.
TEST(RetainedDrawing, EveryFrameOfEachChangeEqualsAFreshDrawing) {
    Stage s;
    // Two clipping panels at fractions of a point (the pixel grid lands differently in each).
    auto left = std::make_shared<UIView>(CGRectMake(30.5, 40.25, 300, 260));
    auto right = std::make_shared<UIView>(CGRectMake(360.75, 60.5, 280, 240));
    for (const auto& panel : {left, right}) {
        panel->setBackgroundColor(UIColor::colorWithWhite(0.35, 1));
        panel->layer()->setCornerRadius(10);
        panel->setClipsToBounds(true);
        s.root->addSubview(panel);
    }
    auto a = std::make_shared<CountingView>(CGRectMake(20, 20, 120, 70));
    auto b = std::make_shared<CountingView>(CGRectMake(80, 50, 120, 70));
    b->fill = UIColor(0.2, 0.7, 0.4, 0.8);
    left->addSubview(a);
    left->addSubview(b);
    // A layer showing an image as its contents rather than a drawing, placed at a half-point x
    // inside the right panel.
    auto picture = CALayer::layer();
    // A 40×30 scale-1 image context holds a yellow ellipse. It is ended before the image is used,
    // so the current context goes back to what it was.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(40, 30), false, 1);
    CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), UIColor::yellowColor());
    CGContextFillEllipseInRect(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, 40, 30));
    const UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    picture->setContents(image);
    picture->setFrame(CGRectMake(150.5, 150, 40, 30));
    right->layer()->addSublayer(picture);
    FillDelegate red(UIColor::redColor()), blue(UIColor::blueColor());
    auto drawn = CALayer::layer();
    drawn->setDelegate(&red);
    drawn->setFrame(CGRectMake(20, 160, 80, 50));
    right->layer()->addSublayer(drawn);
    s.frame();

    struct Case {
        const char* what;
        std::function<void()> change;
        double seconds;  // frames at 60 Hz after it, each proven
    };
    // seconds is how long frames keep being compared after a case: a little longer than each
    // animation's duration, and zero for instant changes. Each case builds on the state the
    // previous ones left.
    const Case cases[] = {
        {"a bounds animation, resized again while it runs",
         [&] {
             // After 8 ticks (about 0.13 s) of the 0.4 s animation, a is resized again, so the new
             // frame must replace the running one without leaving stale pixels.
             UIView::animateWithDurationAnimations(0.4, [&] { a->setFrame(CGRectMake(10, 15, 200, 120)); });
             for (int i = 0; i < 8; ++i) {
                 s.host.advance(1.0 / 60);
                 s.frame();
                 EXPECT_EQ(s.differenceFromFresh(), "") << "frame " << i;
             }
             a->setFrame(CGRectMake(25, 30, 90, 60));
         },
         0.5},
        {"a shrinking bounds animation",
         [&] {
             UIView::animateWithDurationAnimations(0.3, [&] { b->setFrame(CGRectMake(85, 55, 60, 40)); });
         },
         0.4},
        {"z-order: the lower one raised", [&] { a->layer()->setZPosition(1); }, 0},
        {"z-order: back to the tree's order", [&] { a->layer()->setZPosition(0); }, 0},
        {"reparented into another clip", [&] { right->addSubview(a); }, 0},
        {"reparented back, below its old sibling", [&] { left->insertSubviewAtIndex(a, 0); }, 0},
        {"faded to nothing", [&] { left->setAlpha(0); }, 0},
        {"changed while not shown",
         [&] {
             // b's drawing changes while its panel has alpha 0. The 'shown again' case then proves
             // the new drawing appears and the old one is not kept.
             b->fill = UIColor::whiteColor();
             b->setNeedsDisplay();
         },
         0},
        {"shown again", [&] { left->setAlpha(1); }, 0},
        {"a new layer delegate", [&] { drawn->setDelegate(&blue); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        s.frame();
        EXPECT_EQ(s.differenceFromFresh(), "");
        // After one frame for the change itself, about seconds × 60 more frames follow, for
        // example around 30 for 0.5 s, each compared with a fresh drawing.
        for (double t = 0; t < c.seconds; t += 1.0 / 60) {
            s.host.advance(1.0 / 60);
            s.frame();
            EXPECT_EQ(s.differenceFromFresh(), "") << t << " s after";
        }
    }

    // The same image again changes nothing: no damage, nothing drawn anew.
    picture->setContents(image);
    // contentStale is null when no part of the layer's contents is marked to be drawn anew.
    EXPECT_TRUE(CGRectIsNull(picture->backing().contentStale));
    EXPECT_TRUE(s.frame().isEmpty());
    // The same delegate again neither.
    drawn->setDelegate(&blue);
    // Setting the delegate the layer already has must damage nothing.
    EXPECT_TRUE(s.frame().isEmpty());
    drawn->setDelegate(nullptr);  // before the delegates go
    s.frame();
    EXPECT_EQ(s.differenceFromFresh(), "");
}

// A view whose setter forgets to ask for a drawing: the proof names its class and its pixels.
class ForgetfulSwatch : public UIView {
  public:
    using UIView::UIView;
    // Changes the colour without setNeedsDisplay, so the kept surface stays red while a fresh
    // drawing would be blue.
    void setColourForgetting(const UIColor& c) { colour_ = c; }
    void drawRect(const CGRect&) override {
        CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), colour_);
        CGContextFillRect(UIGraphicsGetCurrentContext(), bounds());
    }

  private:
    UIColor colour_ = UIColor::redColor();
};

TEST(RetainedDrawing, AViewThatChangesWithoutAskingIsNamedWithItsPixels) {
    for (const char* profile : {"tablet", "phone"}) {
        SCOPED_TRACE(profile);
        HeadlessHost host(DeviceProfile::fromSetting(profile));
        auto swatch = std::make_shared<ForgetfulSwatch>(CGRectMake(300, 200, 40, 30));
        host.window()->addSubview(swatch);
        // A view just added must already match a fresh drawing before any change.
        EXPECT_TRUE(host.checkRetainedFrame().same());
        swatch->setColourForgetting(UIColor::blueColor());
        const RetainedFrameCheck check = host.checkRetainedFrame();
        const double k = host.profile().scale;
        ASSERT_EQ(check.parts.size(), 1u) << check.describe();
        // The stale part is the swatch's rect scaled by k. At k = 2 that is 600,400 with size
        // 80×60.
        EXPECT_EQ(check.parts[0].pixels, (PixelRect{int(300 * k), int(200 * k), int(40 * k), int(30 * k)}));
        EXPECT_EQ(check.parts[0].layer, "ForgetfulSwatch");
        // Red and blue differ in every pixel of the fill, so all 40·30·k² pixels differ, for
        // example 4800 at k = 2.
        EXPECT_EQ(check.difference.pixels, int64_t(40 * 30 * k * k));
        // Once the view asks to be drawn, the kept frame and a fresh drawing agree again.
        swatch->setNeedsDisplay();
        EXPECT_TRUE(host.checkRetainedFrame().same());
    }
}

// The kit's setters: a new value is drawn, the value a view has draws nothing (pages set their texts,
// colours and states on every change of the engine).
TEST(RetainedDrawing, TheKitsSettersAskToBeDrawnOnlyForNewValues) {
    HeadlessHost host;
    auto label = std::make_shared<UILabel>(CGRectMake(20, 20, 200, 30));
    label->setText("Vector Pad");
    label->setTextColor(UIColor::whiteColor());
    // A 20×20 red image, drawn at scale 1, that the image view does not yet show.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(20, 20), false, 1);
    CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(), UIColor::redColor());
    CGContextFillRect(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, 20, 20));
    const UIImageRef red = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    auto image = std::make_shared<UIImageView>(CGRectMake(20, 60, 40, 40));
    auto button = UIButton::buttonWithType(UIButtonTypeSystem);
    button->setFrame(CGRectMake(20, 110, 120, 40));
    button->setTitle("WRITE", UIControlStateNormal);
    auto segments = std::make_shared<UISegmentedControl>(std::vector<std::string>{"A", "B", "C"});
    segments->setFrame(CGRectMake(20, 160, 240, 30));
    auto field = std::make_shared<UITextField>(CGRectMake(20, 200, 240, 30));
    // Every view starts with a value, so each setter listed below gives its view a new, different
    // one.
    field->setText("Init Program");
    field->setTextColor(UIColor::whiteColor());
    for (const std::shared_ptr<UIView>& v :
         std::vector<std::shared_ptr<UIView>>{label, image, button, segments, field})
        host.window()->addSubview(v);
    // Each entry is a name and a setter call that changes a drawn value. The checks made on it are
    // in the shared support code.
    vx::test::expectSettersAskToBeDrawn(
        host, {
                  {"a label's text", [&] { label->setText("Glass Pad"); }},
                  {"a label's colour", [&] { label->setTextColor(UIColor::yellowColor()); }},
                  {"a label's font", [&] { label->setFont(UIFont::boldSystemFontOfSize(20)); }},
                  {"a label's alignment", [&] { label->setTextAlignment(NSTextAlignmentRight); }},
                  {"an image", [&] { image->setImage(red); }},
                  {"a button's title", [&] { button->setTitle("WRITE ALL", UIControlStateNormal); }},
                  {"a button's title colour",
                   [&] { button->setTitleColor(UIColor::greenColor(), UIControlStateNormal); }},
                  {"a button held", [&] { button->setHighlighted(true); }},
                  {"a segment chosen", [&] { segments->setSelectedSegmentIndex(1); }},
                  {"a segment's title", [&] { segments->setTitle("Z", 2); }},
                  {"a field's text", [&] { field->setText("Glass Pad"); }},
                  {"a field's colour", [&] { field->setTextColor(UIColor::redColor()); }},
              });
}

// Two far-apart 10-pixel squares stay separate, with bounds 0,0 to 110,110. Overlapping or
// touching ones become their union, for example (0,0,10,10) plus (10,0,10,10) gives (0,0,20,10). A
// rect inside another adds nothing, and zero-width or zero-height rects leave no rects and empty
// bounds.
TEST(DamageRegionMerging, NearRectanglesMergeAndTheCountStaysSmall) {
    struct Case {
        const char* what;
        std::vector<PixelRect> added;
        size_t rects;
        PixelRect bounds;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, 2, {0, 0, 110, 110}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 1, {0, 0, 15, 15}},
        {"inside", {{0, 0, 50, 50}, {10, 10, 5, 5}}, 1, {0, 0, 50, 50}},
        {"touching", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 1, {0, 0, 20, 10}},
        {"empty ones", {{0, 0, 0, 10}, {3, 3, 4, 0}}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageRegion region;
        for (const PixelRect& r : c.added) region.add(r);
        EXPECT_EQ(region.rects().size(), c.rects);
        EXPECT_EQ(region.bounds(), c.bounds);
    }
    DamageRegion many;
    // Forty 8-pixel squares are spread 50 pixels apart across seven rows. However many merge to
    // stay within kMaxRects, each square must still be covered by the region.
    for (int i = 0; i < 40; ++i) many.add({i * 50, (i % 7) * 60, 8, 8});
    EXPECT_LE(many.rects().size(), DamageRegion::kMaxRects);
    for (int i = 0; i < 40; ++i) {
        const PixelRect r{i * 50, (i % 7) * 60, 8, 8};
        EXPECT_TRUE(many.intersects(r)) << i;
    }
}

}  // namespace
}  // namespace retained_drawing_test
