// UIBezierPath: a path in points (move, line, cubic and quadratic curves, arcs, close) with its own line
// width, cap and join, for shape layers and drawing. Arcs: `clockwise` = true turns clockwise ON SCREEN
// (y grows downwards, angles in radians grow clockwise from +x); see ArcDirection.h. CGPath() is the path
// itself (the system's CGPathRef); an empty path is the nil path.
#pragma once

#include <vector>

#include "platform/graphics/Geometry.h"

enum CGLineCap { kCGLineCapButt = 0, kCGLineCapRound = 1, kCGLineCapSquare = 2 };
enum CGLineJoin { kCGLineJoinMiter = 0, kCGLineJoinRound = 1, kCGLineJoinBevel = 2 };

struct PathElement {
    enum Kind { MoveTo, LineTo, CurveTo, Close } kind;
    CGPoint points[3];  // LineTo/MoveTo: [0]; CurveTo: control 1, control 2, end
};

class UIBezierPath {
  public:
    UIBezierPath() = default;

    static UIBezierPath bezierPath() { return {}; }
    static UIBezierPath bezierPathWithRect(const CGRect& rect);
    static UIBezierPath bezierPathWithOvalInRect(const CGRect& rect);
    static UIBezierPath bezierPathWithRoundedRect(const CGRect& rect, CGFloat cornerRadius);
    static UIBezierPath bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle,
                                                CGFloat endAngle, bool clockwise);

    void moveToPoint(CGPoint p);
    void addLineToPoint(CGPoint p);
    void addCurveToPoint(CGPoint endPoint, CGPoint controlPoint1, CGPoint controlPoint2);
    void addQuadCurveToPoint(CGPoint endPoint, CGPoint controlPoint);
    // Adds a line from the current point to the arc's start (or a move when the path is empty), then the arc.
    void addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                          bool clockwise);
    void closePath();
    void appendPath(const UIBezierPath& other);
    void removeAllPoints() { elements_.clear(); }
    void applyTransform(const CGAffineTransform& t);

    bool isEmpty() const { return elements_.empty(); }
    CGPoint currentPoint() const { return current_; }
    CGRect bounds() const;  // bounding box of all points, control points included; CGRectNull when empty
    bool containsPoint(CGPoint p) const;  // non-zero winding fill
    const UIBezierPath& CGPath() const { return *this; }
    const std::vector<PathElement>& elements() const { return elements_; }

    CGFloat lineWidth() const { return lineWidth_; }
    void setLineWidth(CGFloat w) { lineWidth_ = w; }
    CGLineCap lineCapStyle() const { return lineCap_; }
    void setLineCapStyle(CGLineCap c) { lineCap_ = c; }
    CGLineJoin lineJoinStyle() const { return lineJoin_; }
    void setLineJoinStyle(CGLineJoin j) { lineJoin_ = j; }

    // Draw into the current drawing context (UIGraphicsGetCurrentContext) with its colours.
    void fill() const;
    void stroke() const;
    void addClip() const;

    // Same element kinds in the same order: such paths can be blended point by point.
    bool isInterpolableWith(const UIBezierPath& other) const;
    UIBezierPath interpolate(const UIBezierPath& to, double t) const;
    // The part of the path between fractions `from` and `to` of its length (0..1), curves flattened.
    UIBezierPath trimmed(double from, double to) const;

    bool operator==(const UIBezierPath& o) const;

  private:
    std::vector<PathElement> elements_;
    CGPoint current_{}, subpathStart_{};
    CGFloat lineWidth_ = 1;
    CGLineCap lineCap_ = kCGLineCapButt;
    CGLineJoin lineJoin_ = kCGLineJoinMiter;
};
