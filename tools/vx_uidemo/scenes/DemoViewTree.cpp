/*
 * Builds a demo view tree for a given window size. The tree has a root view, a scaled container
 * holding a clipping panel, a gradient view and a shape-layer arc, a column of labels in every
 * registered font, a button, and an image view. The image view shows an image drawn when it is
 * registered. buildDemoViewTree registers that image first, because the image view looks it up by
 * name right after. The returned struct keeps a shared pointer to each piece so callers can reach
 * them.
 */
#include "tools/vx_uidemo/scenes/DemoViewTree.h"

#include <cmath>
#include <string>

#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/ImageRegistry.h"

namespace {
// Fills its rect with a horizontal blue-to-green gradient clipped to a rounded rectangle of radius
// 8, then clears a 12-point circle at the centre.
class GradientView : public UIView {
  public:
    using UIView::UIView;
    void drawRect(const CGRect& rect) override {
        CGContextRef c = UIGraphicsGetCurrentContext();
        auto g = CGGradientCreateWithColors({UIColor(0.1, 0.2, 0.8, 1), UIColor(0.0, 0.94, 0.6, 1)});
        // The save and restore limit the rounded clip to the gradient, so the hole drawn after the
        // restore is not clipped.
        CGContextSaveGState(c);
        CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(rect, 8));
        CGContextClip(c);
        // Start and end points share y = 0, so the colour changes only across the width.
        CGContextDrawLinearGradient(c, g, {0, 0}, {rect.size.width, 0}, 0);
        CGContextRestoreGState(c);
        // A hole punched with the clear blend mode.
        CGContextSetBlendMode(c, kCGBlendModeClear);
        // When rect is the whole 260 x 60 view, the circle's corner is at 124, 24. It is centred
        // because 6 is half its 12-point size.
        CGContextFillEllipseInRect(c, CGRectMake(rect.size.width / 2 - 6, rect.size.height / 2 - 6, 12, 12));
    }
};

void registerDemoImage() {
    // Registers a 48 x 48 drawing block under the name the image view later asks for: a
    // translucent white disc with a green arc over it.
    ImageRegistry::sharedInstance().registerImage("demo-knob", {48, 48}, [](CGContextRef c, CGSize s) {
        CGContextSetFillColorWithColor(c, UIColor::colorWithWhite(1, 0.3));
        CGContextFillEllipseInRect(c, CGRectMake(0, 0, s.width, s.height));
        CGContextSetStrokeColorWithColor(c, UIColor(0, 0.9412, 0.6, 1));
        CGContextSetLineWidth(c, 4);
        // The radius is half the width less 4, which is 20 for the 48-point image. The 4-point
        // stroke then stays inside the image.
        CGContextAddArc(c, s.width / 2, s.height / 2, s.width / 2 - 4, M_PI * 0.75, M_PI * 0.25, 0);
        CGContextStrokePath(c);
    });
}
}  // namespace

// RGB 38, 50, 56 out of 255. It is also the clipper's background below.
UIColor demoPanelColor() { return UIColor(38 / 255.0, 50 / 255.0, 56 / 255.0, 1); }

DemoViewTree buildDemoViewTree(CGSize size) {
    // Must come before UIImage::imageNamed("demo-knob") further down. It runs again on every call.
    registerDemoImage();
    DemoViewTree t;
    t.root = std::make_shared<UIView>(CGRectMake(0, 0, size.width, size.height));
    t.root->setBackgroundColor(UIColor::colorWithWhite(0.08, 1));
    t.root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

    // A container laid out at 300 x 240 points and shown 1.33 times larger.
    t.scaled = std::make_shared<UIView>(CGRectMake(0, 0, 300, 240));
    // The transform is set before the frame, so the frame is in the parent's points: 300 x 1.33 =
    // 399 by 240 x 1.33 = 319.2, at 20, 20.
    t.scaled->setTransform(CGAffineTransformMakeScale(kDemoScale, kDemoScale));
    t.scaled->setFrame(CGRectMake(20, 20, 300 * kDemoScale, 240 * kDemoScale));
    t.scaled->setBackgroundColor(UIColor::colorWithWhite(0.2, 1));
    t.root->addSubview(t.scaled);

    t.clipper = std::make_shared<UIView>(CGRectMake(20, 20, 160, 100));
    t.clipper->setBackgroundColor(demoPanelColor());
    t.clipper->layer()->setCornerRadius(16);
    // Clipping makes the 200 x 200 child at 100, 50 show only its top-left 60 x 50, the part
    // inside the 160 x 100 panel.
    t.clipper->setClipsToBounds(true);
    t.clipper->layer()->setBorderWidth(2);
    t.clipper->layer()->setBorderColor(UIColor::whiteColor());
    t.scaled->addSubview(t.clipper);

    t.overflow = std::make_shared<UIView>(CGRectMake(100, 50, 200, 200));
    t.overflow->setBackgroundColor(UIColor(0.9, 0.2, 0.3, 1));
    t.clipper->addSubview(t.overflow);

    auto title = std::make_shared<UILabel>(CGRectMake(10, 10, 140, 30));
    title->setAttributedText(NSAttributedString("CLIPPED", 0.6));
    title->setFont(UIFont::fontWithName("Roboto-Bold", 16));
    title->setTextColor(UIColor::whiteColor());
    title->setTextAlignment(NSTextAlignmentCenter);
    t.clipper->addSubview(title);

    t.gradient = std::make_shared<GradientView>(CGRectMake(20, 140, 260, 60));
    // Not opaque, because the rounded corners and the cleared hole leave transparent pixels.
    t.gradient->setOpaque(false);
    t.gradient->layer()->setShadowOpacity(0.8f);
    t.gradient->layer()->setShadowOffset({0, 4});
    t.scaled->addSubview(t.gradient);

    t.arc = CAShapeLayer::layer();
    t.arc->setPath(
        UIBezierPath::bezierPathWithArcCenter({240, 70}, 36, -225 * M_PI / 180, 45 * M_PI / 180, true));
    t.arc->setStrokeColor(UIColor(0, 0.9412, 0.6, 1));
    t.arc->setFillColor(UIColor::clearColor());
    t.arc->setLineWidth(8);
    t.arc->setStrokeEnd(0.7);
    t.scaled->layer()->addSublayer(t.arc);

    // One label per registered font, in a column on the right.
    const auto names = FontRegistry::sharedInstance().registeredFontNames();
    // Rows are at most 22 points, shrunk to fit the window height less 40. For example, a
    // 600-point window with 40 fonts gives floor(560 / 40) = 14.
    const double rowHeight =
        std::floor(std::min(22.0, (size.height - 40) / static_cast<double>(names.size())));
    // Starts at x 460 and ends 20 points before the right edge. It is exactly as tall as its rows.
    t.fontColumn = std::make_shared<UIView>(CGRectMake(460, 20, size.width - 480, rowHeight * names.size()));
    t.fontColumn->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    t.root->addSubview(t.fontColumn);
    for (size_t i = 0; i < names.size(); ++i) {
        auto label = std::make_shared<UILabel>(
            CGRectMake(0, rowHeight * i, t.fontColumn->bounds().size.width, rowHeight));
        // The font size is 70 percent of the row, so 9.8 for a 14-point row.
        label->setFont(UIFont::fontWithName(names[i], rowHeight * 0.7));
        label->setTextColor(UIColor::colorWithWhite(1, 0.9));
        label->setText(names[i] + "  Vector 0123");
        label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
        t.fontColumn->addSubview(label);
        t.fontLabels.push_back(label);
    }

    t.button = UIButton::buttonWithType(UIButtonTypeSystem);
    t.button->setFrame(CGRectMake(20, 360, 180, 44));
    t.button->setBackgroundColor(UIColor(52 / 255.0, 62 / 255.0, 83 / 255.0, 0.9));
    t.button->setTitle("PLAY", UIControlStateNormal);
    t.button->setTitleColor(UIColor(0, 0.9412, 0.6, 1), UIControlStateNormal);
    t.button->titleLabel()->setFont(UIFont::fontWithName("Roboto-Light", 18));
    t.button->layer()->setCornerRadius(6);
    t.root->addSubview(t.button);

    // Resolves the image registered above. The 48 x 48 frame matches its registered size.
    t.imageView = std::make_shared<UIImageView>(UIImage::imageNamed("demo-knob"));
    t.imageView->setFrame(CGRectMake(230, 358, 48, 48));
    t.root->addSubview(t.imageView);
    return t;
}
