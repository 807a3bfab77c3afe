// The drawing context on cairo, with the system's drawing calls as free functions on CGContextRef:
// graphics state, colours, line style, paths (rect, ellipse, lines, curves, arcs), fill/stroke, clip,
// blend modes (kCGBlendModeClear erases), transforms, shadows, images and gradients.
// Coordinates are points, y down; an image drawn with CGContextDrawImage appears upright in its rect.
// Arc direction of CGContextAddArc: see ArcDirection.h (flag 1 turns counter-clockwise on screen).
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIBezierPath.h"
#include "platform/graphics/UIColor.h"

typedef struct _cairo cairo_t;
class UIImage;

enum CGBlendMode {
    kCGBlendModeNormal = 0,
    kCGBlendModeMultiply,
    kCGBlendModeScreen,
    kCGBlendModeOverlay,
    kCGBlendModeDarken,
    kCGBlendModeLighten,
    kCGBlendModeClear = 16,
    kCGBlendModeCopy = 17,
    kCGBlendModeSourceIn = 18,
    kCGBlendModeDestinationOut = 23,
    kCGBlendModePlusLighter = 27
};

enum CGPathDrawingMode {
    kCGPathFill = 0,
    kCGPathEOFill = 1,
    kCGPathStroke = 2,
    kCGPathFillStroke = 3,
    kCGPathEOFillStroke = 4
};

enum CGGradientDrawingOptions {
    kCGGradientDrawsBeforeStartLocation = 1,
    kCGGradientDrawsAfterEndLocation = 2
};

// A colour gradient: colours at locations 0..1 (evenly spaced when no locations are given).
struct CGGradient {
    std::vector<UIColor> colors;
    std::vector<CGFloat> locations;
};
using CGGradientRef = std::shared_ptr<CGGradient>;
CGGradientRef CGGradientCreateWithColors(const std::vector<UIColor>& colors,
                                         const std::vector<CGFloat>& locations = {});

// Wraps a cairo context; does not own it. The fill and stroke colours, line width and shadow are kept
// here and saved/restored with the graphics state.
class CGContext {
  public:
    explicit CGContext(cairo_t* cr);
    cairo_t* cairo() const { return cr_; }

    struct State {
        UIColor fill = UIColor::blackColor();
        UIColor stroke = UIColor::blackColor();
        CGFloat alpha = 1;
        UIColor shadowColor;
        CGSize shadowOffset{};
        CGFloat shadowBlur = 0;
    };
    State& state() { return states_.back(); }
    void save();
    void restore();
    // Counts painting operations (fills, strokes, images, text, gradients, clears) made through it.
    void noteDraw() { ++draws_; }
    unsigned drawCount() const { return draws_; }
    // Whether text was drawn through it: glyphs are placed on the device's pixels by the whole transform
    // (position included), so a drawing with text moved by whole pixels may differ from one made there.
    void noteTextDraw() { text_ = true; }
    bool drewText() const { return text_; }
    // Whether the drawing must reach its target straight, never through a kept surface of its own: text
    // (above), and a view that paints straight over what lies beneath (no backing of its own), whose
    // translucent strokes over pixels its clip cuts would round differently composed in a surface first.
    void noteStraightDrawing() { straight_ = true; }
    bool wantsStraightDrawing() const { return text_ || straight_; }
    // Whether the target is one layer's own surface, clear before it draws (a retained drawing): a view
    // that would draw into a backing of its own draws straight into it, and notes that its drawing is to
    // be shown through its bounds, as a backing is painted.
    bool drawsIntoOwnLayer() const { return ownLayer_; }
    void setDrawsIntoOwnLayer(bool own) { ownLayer_ = own; }
    void noteShownThroughBounds() { throughBounds_ = true; }
    bool shownThroughBounds() const { return throughBounds_; }

  private:
    cairo_t* cr_;
    unsigned draws_ = 0;
    bool text_ = false;
    bool straight_ = false;
    bool ownLayer_ = false;
    bool throughBounds_ = false;
    std::vector<State> states_;
};
using CGContextRef = CGContext*;

void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);
void CGContextSetFillColorWithColor(CGContextRef c, const UIColor& color);
void CGContextSetStrokeColorWithColor(CGContextRef c, const UIColor& color);
void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetAlpha(CGContextRef c, CGFloat alpha);
void CGContextSetLineWidth(CGContextRef c, CGFloat width);
void CGContextSetLineCap(CGContextRef c, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef c, CGLineJoin join);
void CGContextSetLineDash(CGContextRef c, CGFloat phase, const std::vector<CGFloat>& lengths);
void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode);
void CGContextSetShouldAntialias(CGContextRef c, bool antialias);
void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, const UIColor& color);
void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur);

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef c, CGFloat radians);
void CGContextConcatCTM(CGContextRef c, const CGAffineTransform& t);

void CGContextBeginPath(CGContextRef c);
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y,
                              CGFloat x, CGFloat y);
void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y);
// clockwise follows the system's flipped meaning: 1 turns counter-clockwise on screen (ArcDirection.h).
void CGContextAddArc(CGContextRef c, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise);
void CGContextAddRect(CGContextRef c, const CGRect& rect);
void CGContextAddEllipseInRect(CGContextRef c, const CGRect& rect);
void CGContextAddPath(CGContextRef c, const UIBezierPath& path);
void CGContextClosePath(CGContextRef c);
void CGContextFillPath(CGContextRef c);
void CGContextEOFillPath(CGContextRef c);
void CGContextStrokePath(CGContextRef c);
void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode);
void CGContextClip(CGContextRef c);
void CGContextEOClip(CGContextRef c);
void CGContextClipToRect(CGContextRef c, const CGRect& rect);

void CGContextFillRect(CGContextRef c, const CGRect& rect);
void CGContextStrokeRect(CGContextRef c, const CGRect& rect);
void CGContextStrokeRectWithWidth(CGContextRef c, const CGRect& rect, CGFloat width);
void CGContextClearRect(CGContextRef c, const CGRect& rect);
void CGContextFillEllipseInRect(CGContextRef c, const CGRect& rect);
void CGContextStrokeEllipseInRect(CGContextRef c, const CGRect& rect);
void UIRectFill(const CGRect& rect);  // fills in the current context with its fill colour

void CGContextDrawImage(CGContextRef c, const CGRect& rect, const std::shared_ptr<UIImage>& image);
void CGContextDrawLinearGradient(CGContextRef c, const CGGradientRef& g, CGPoint start, CGPoint end,
                                 int options);
void CGContextDrawRadialGradient(CGContextRef c, const CGGradientRef& g, CGPoint startCenter,
                                 CGFloat startRadius, CGPoint endCenter, CGFloat endRadius, int options);

// Replays a path into cairo's current path (used by the layers and UIBezierPath).
void appendPathToCairo(cairo_t* cr, const UIBezierPath& path);
// Makes cairo's current path a rectangle with rounded corners (square ones for radius 0).
void setRoundedRectPath(cairo_t* cr, const CGRect& rect, CGFloat radius);
// Fills / strokes cairo's current path with the context's colour, shadow and alpha; keeps the path when
// asked.
void fillCurrentPath(CGContextRef c, bool evenOdd, bool preserve);
void strokeCurrentPath(CGContextRef c, bool preserve);
