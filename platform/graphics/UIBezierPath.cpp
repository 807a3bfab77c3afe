/*
 * Builds paths as a flat list of elements (move, line, cubic curve, close) and replays them into
 * cairo for drawing, clipping and hit tests, or works on them directly to blend and trim. The
 * builders keep two points in step with the list: current_, where the next segment starts, and
 * subpathStart_, where closePath returns. Quadratic curves are stored as cubics and arcs come from
 * appendArcElements, so no other element kinds are stored. interpolate and trimmed return new
 * paths and leave this one as it is.
 */
#include "platform/graphics/UIBezierPath.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/ArcDirection.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/ImageContext.h"

// Corners go origin, top-right, bottom-right, bottom-left, and the close draws the last edge back
// to the origin.
UIBezierPath UIBezierPath::bezierPathWithRect(const CGRect& r) {
    UIBezierPath p;
    p.moveToPoint(r.origin);
    p.addLineToPoint({CGRectGetMaxX(r), r.origin.y});
    p.addLineToPoint({CGRectGetMaxX(r), CGRectGetMaxY(r)});
    p.addLineToPoint({r.origin.x, CGRectGetMaxY(r)});
    p.closePath();
    return p;
}

UIBezierPath UIBezierPath::bezierPathWithOvalInRect(const CGRect& r) {
    UIBezierPath p;
    const double k = 0.5522847498;
    const double cx = CGRectGetMidX(r), cy = CGRectGetMidY(r), rx = r.size.width / 2, ry = r.size.height / 2;
    // Four cubic quarters start at the rightmost point and pass through the bottom (y grows
    // downwards), left and top points; each control point sits k times the radius from its end
    // point, along the tangent there.
    p.moveToPoint({cx + rx, cy});
    p.addCurveToPoint({cx, cy + ry}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry});
    p.addCurveToPoint({cx - rx, cy}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry});
    p.addCurveToPoint({cx, cy - ry}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry});
    p.addCurveToPoint({cx + rx, cy}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry});
    p.closePath();
    return p;
}

UIBezierPath UIBezierPath::bezierPathWithRoundedRect(const CGRect& r, CGFloat cornerRadius) {
    // The radius is held to half the shorter side: a 100 x 40 rect with radius 30 uses 20, so the
    // two arcs on each short side meet in its middle. Zero or a negative radius gives the plain
    // rect.
    const double rad = std::clamp(cornerRadius, 0.0, std::min(r.size.width, r.size.height) / 2);
    if (rad <= 0) return bezierPathWithRect(r);
    UIBezierPath p;
    const double x0 = r.origin.x, y0 = r.origin.y, x1 = CGRectGetMaxX(r), y1 = CGRectGetMaxY(r);
    // The path starts just after the top-left corner; each arc call joins from the current point
    // to the arc's start with a line, which draws the straight edges between the four clockwise
    // quarter turns.
    p.moveToPoint({x0 + rad, y0});
    p.addArcWithCenter({x1 - rad, y0 + rad}, rad, -M_PI / 2, 0, true);
    p.addArcWithCenter({x1 - rad, y1 - rad}, rad, 0, M_PI / 2, true);
    p.addArcWithCenter({x0 + rad, y1 - rad}, rad, M_PI / 2, M_PI, true);
    p.addArcWithCenter({x0 + rad, y0 + rad}, rad, M_PI, 3 * M_PI / 2, true);
    p.closePath();
    return p;
}

UIBezierPath UIBezierPath::bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle,
                                                   CGFloat endAngle, bool clockwise) {
    UIBezierPath p;
    p.addArcWithCenter(center, radius, startAngle, endAngle, clockwise);
    return p;
}

void UIBezierPath::moveToPoint(CGPoint pt) {
    elements_.push_back({PathElement::MoveTo, {pt, {}, {}}});
    current_ = subpathStart_ = pt;
}

void UIBezierPath::addLineToPoint(CGPoint pt) {
    // A line on an empty path only sets the start point.
    if (elements_.empty()) return moveToPoint(pt);
    elements_.push_back({PathElement::LineTo, {pt, {}, {}}});
    current_ = pt;
}

void UIBezierPath::addCurveToPoint(CGPoint end, CGPoint c1, CGPoint c2) {
    // With nothing before it, the curve starts from its own end point.
    if (elements_.empty()) moveToPoint(end);
    elements_.push_back({PathElement::CurveTo, {c1, c2, end}});
    current_ = end;
}

void UIBezierPath::addQuadCurveToPoint(CGPoint end, CGPoint cp) {
    if (elements_.empty()) moveToPoint(end);
    const CGPoint p0 = current_;
    // A quadratic is stored as the cubic with the same shape: each cubic control lies two thirds
    // of the way from its end towards the quadratic control. Example: start (0,0), control (3,0),
    // end (3,3) give controls (2,0) and (3,1).
    const CGPoint c1{p0.x + 2.0 / 3.0 * (cp.x - p0.x), p0.y + 2.0 / 3.0 * (cp.y - p0.y)};
    const CGPoint c2{end.x + 2.0 / 3.0 * (cp.x - end.x), end.y + 2.0 / 3.0 * (cp.y - end.y)};
    addCurveToPoint(end, c1, c2);
}

void UIBezierPath::addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                                    bool clockwise) {
    const bool first = elements_.empty();
    // The last argument tells appendArcElements whether the path already has elements to join the
    // arc to.
    appendArcElements(elements_, center, radius, startAngle, endAngle, clockwise, !first);
    // On an empty path the arc's first point opens the subpath, so a later closePath returns
    // there.
    if (first) subpathStart_ = elements_.front().points[0];
    const PathElement& last = elements_.back();
    // A curve's end is its third point; any other element's is its first.
    current_ = last.kind == PathElement::CurveTo ? last.points[2] : last.points[0];
}

void UIBezierPath::closePath() {
    // Closing an empty path adds nothing and leaves the current point as it is.
    if (elements_.empty()) return;
    elements_.push_back({PathElement::Close, {}});
    // The next segment starts from where the subpath began.
    current_ = subpathStart_;
}

void UIBezierPath::appendPath(const UIBezierPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    // An empty path appended leaves the current point and subpath start unchanged.
    if (!other.elements_.empty()) {
        current_ = other.current_;
        subpathStart_ = other.subpathStart_;
    }
}

void UIBezierPath::applyTransform(const CGAffineTransform& t) {
    // Every point slot is transformed, used or not; only the slots each element kind reads matter.
    for (PathElement& e : elements_)
        for (CGPoint& p : e.points) p = CGPointApplyAffineTransform(p, t);
    current_ = CGPointApplyAffineTransform(current_, t);
    subpathStart_ = CGPointApplyAffineTransform(subpathStart_, t);
}

CGRect UIBezierPath::bounds() const {
    CGRect r = CGRectNull;
    for (const PathElement& e : elements_) {
        // Points per kind: a curve gives three (controls included, so the box can be larger than
        // the drawn shape), a close none, a move or line one; each point is folded in as a
        // zero-size rect.
        const int n = e.kind == PathElement::CurveTo ? 3 : e.kind == PathElement::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) r = CGRectUnion(r, CGRectMake(e.points[i].x, e.points[i].y, 0, 0));
    }
    return r;
}

bool UIBezierPath::containsPoint(CGPoint p) const {
    cairo_t* cr = [] {
        // One 1 x 1 surface is made once and shared; each call makes a fresh context on it, so no
        // earlier path is left behind. cairo_in_fill tests the path's geometry, not the surface's
        // pixels, so its size does not matter.
        static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        return cairo_create(s);
    }();
    appendPathToCairo(cr, *this);
    const bool inside = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    return inside;
}

void UIBezierPath::fill() const {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    // Clears any path already in the context so that only this path is filled.
    cairo_new_path(c->cairo());
    appendPathToCairo(c->cairo(), *this);
    fillCurrentPath(c, false, false);
}

void UIBezierPath::stroke() const {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    cairo_t* cr = c->cairo();
    // save/restore scope the line settings to this stroke, so the context's own width, cap and
    // join return afterwards. The casts rely on the enums having cairo's values in cairo's order.
    cairo_save(cr);
    cairo_set_line_width(cr, lineWidth_);
    cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(lineCap_));
    cairo_set_line_join(cr, static_cast<cairo_line_join_t>(lineJoin_));
    cairo_new_path(cr);
    appendPathToCairo(cr, *this);
    strokeCurrentPath(c, false);
    cairo_restore(cr);
}

void UIBezierPath::addClip() const {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    cairo_new_path(c->cairo());
    appendPathToCairo(c->cairo(), *this);
    // The clip stays on the context with no save here; it narrows all later drawing until the
    // caller restores an earlier state.
    cairo_clip(c->cairo());
}

bool UIBezierPath::isInterpolableWith(const UIBezierPath& o) const {
    // Only element counts and kinds are compared, not points.
    if (elements_.size() != o.elements_.size()) return false;
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].kind != o.elements_[i].kind) return false;
    return true;
}

UIBezierPath UIBezierPath::interpolate(const UIBezierPath& to, double t) const {
    // Paths that cannot be blended jump: this path for any t below 1, then `to`.
    if (!isInterpolableWith(to)) return t < 1 ? *this : to;
    UIBezierPath r = *this;
    for (size_t i = 0; i < elements_.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const CGPoint a = elements_[i].points[k], b = to.elements_[i].points[k];
            r.elements_[i].points[k] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
    // Line width blends with the points, so a stroke can thicken during an animation.
    r.lineWidth_ = lineWidth_ + (to.lineWidth_ - lineWidth_) * t;
    return r;
}

UIBezierPath UIBezierPath::trimmed(double from, double to) const {
    // Out-of-range fractions are clamped; an empty or reversed span gives an empty path with this
    // path's style, and the whole span gives the path unchanged, curves kept.
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    UIBezierPath out;
    out.lineWidth_ = lineWidth_;
    out.lineCap_ = lineCap_;
    out.lineJoin_ = lineJoin_;
    if (elements_.empty() || to <= from) return out;
    if (from <= 0 && to >= 1) return *this;
    // Flatten into polylines (one per subpath), then keep the span of arc length.
    std::vector<std::vector<CGPoint>> polys;
    CGPoint cur{}, start{};
    for (const PathElement& e : elements_) {
        switch (e.kind) {
            case PathElement::MoveTo:
                polys.push_back({e.points[0]});
                cur = start = e.points[0];
                break;
            case PathElement::LineTo:
                // A line or curve with no move before it starts a polyline at the current point.
                if (polys.empty()) polys.push_back({cur});
                polys.back().push_back(e.points[0]);
                cur = e.points[0];
                break;
            case PathElement::CurveTo: {
                if (polys.empty()) polys.push_back({cur});
                const CGPoint p0 = cur, p1 = e.points[0], p2 = e.points[1], p3 = e.points[2];
                // Each curve becomes 16 straight pieces, its points found from the cubic Bernstein
                // form at t = i/16.
                for (int i = 1; i <= 16; ++i) {
                    const double t = i / 16.0, u = 1 - t;
                    polys.back().push_back(
                        {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                         u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
                }
                cur = p3;
                break;
            }
            case PathElement::Close:
                // A close adds the segment back to the subpath's start, so that edge counts
                // towards the length.
                if (!polys.empty()) polys.back().push_back(start);
                cur = start;
                break;
        }
    }
    // The length sums every subpath; the jump between subpaths counts nothing.
    double total = 0;
    for (const auto& poly : polys)
        for (size_t i = 1; i < poly.size(); ++i)
            total += std::hypot(poly[i].x - poly[i - 1].x, poly[i].y - poly[i - 1].y);
    if (total <= 0) return out;
    // The fractions become distances along the length: total 100 with from 0.25 and to 0.5 keeps
    // 25 to 50.
    const double a = from * total, b = to * total;
    double pos = 0;
    for (const auto& poly : polys) {
        bool open = false;
        for (size_t i = 1; i < poly.size(); ++i) {
            const CGPoint p = poly[i - 1], q = poly[i];
            const double len = std::hypot(q.x - p.x, q.y - p.y);
            const double s0 = pos, s1 = pos + len;
            pos = s1;
            // pos is advanced before the skip, so later segments keep their true positions along
            // the length.
            if (s1 < a || s0 > b || len == 0) continue;
            // Maps a distance to the point that far along this segment, held to its ends.
            auto at = [&](double s) {
                const double t = std::clamp((s - s0) / len, 0.0, 1.0);
                return CGPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            };
            // Each polyline that reaches the span opens with a move, so a span crossing two
            // subpaths comes out as two. Example: a segment covering 20..40 with span 25..50 moves
            // to a quarter of the way along and lines to its end.
            if (!open) {
                out.moveToPoint(at(std::max(a, s0)));
                open = true;
            }
            out.addLineToPoint(at(std::min(b, s1)));
        }
    }
    return out;
}

bool UIBezierPath::operator==(const UIBezierPath& o) const {
    // Points are compared exactly, all three slots each; cap and join are not compared.
    if (elements_.size() != o.elements_.size() || lineWidth_ != o.lineWidth_) return false;
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].kind != o.elements_[i].kind) return false;
        for (int k = 0; k < 3; ++k)
            if (!(elements_[i].points[k] == o.elements_[i].points[k])) return false;
    }
    return true;
}
