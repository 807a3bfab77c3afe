/*
 * Stores a shape layer's path, colours, line width, stroke fractions, cap and join, and draws them
 * with cairo. Each setter stores its clamped value and calls contentChanged only when storeChanged
 * reports a change, so setting an unchanged value marks nothing. contentExtent measures the filled
 * and stroked area on a one-pixel scratch surface. drawShown fills the whole path, then strokes
 * its trimmed part with the context's alpha. Both read path, colours and width from the shown
 * props, but cap and join from the layer's own fields.
 */
#include "platform/uikit/CAShapeLayer.h"

#include <cairo.h>

#include <algorithm>

const char* const kCALineCapButt = "butt";
const char* const kCALineCapRound = "round";
const char* const kCALineCapSquare = "square";
const char* const kCALineJoinMiter = "miter";
const char* const kCALineJoinRound = "round";
const char* const kCALineJoinBevel = "bevel";

namespace {

// Compares string contents, so any string equal to a cap name matches; any other string, unknown
// ones included, gives a butt cap.
cairo_line_cap_t capOf(const std::string& cap) {
    return cap == kCALineCapRound    ? CAIRO_LINE_CAP_ROUND
           : cap == kCALineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                     : CAIRO_LINE_CAP_BUTT;
}
// As with caps, any unknown join name gives a miter join.
cairo_line_join_t joinOf(const std::string& join) {
    return join == kCALineJoinRound   ? CAIRO_LINE_JOIN_ROUND
           : join == kCALineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                      : CAIRO_LINE_JOIN_MITER;
}
}  // namespace

void CAShapeLayer::setPath(const UIBezierPath& p) {
    if (storeChanged(model_.path, p)) contentChanged();
}
void CAShapeLayer::setFillColor(const UIColor& c) {
    if (storeChanged(model_.fillColor, c)) contentChanged();
}
void CAShapeLayer::setStrokeColor(const UIColor& c) {
    if (storeChanged(model_.strokeColor, c)) contentChanged();
}
void CAShapeLayer::setLineWidth(double w) {
    // A negative width is stored as 0, which contentExtent and drawShown both treat as no stroke.
    if (storeChanged(model_.lineWidth, std::max(0.0, w))) contentChanged();
}
void CAShapeLayer::setStrokeStart(double s) {
    // Stored within [0, 1]: 1.5 becomes 1. A start at or above the end leaves nothing stroked.
    if (storeChanged(model_.strokeStart, std::clamp(s, 0.0, 1.0))) contentChanged();
}
void CAShapeLayer::setStrokeEnd(double e) {
    if (storeChanged(model_.strokeEnd, std::clamp(e, 0.0, 1.0))) contentChanged();
}
void CAShapeLayer::setLineCap(const std::string& c) {
    if (storeChanged(lineCap_, c)) contentChanged();
}
void CAShapeLayer::setLineJoin(const std::string& j) {
    if (storeChanged(lineJoin_, j)) contentChanged();
}

bool CAShapeLayer::drawsContent() const {
    return !model_.path.isEmpty() || hasAnimations();  // an animated path may grow from nothing
}

CGRect CAShapeLayer::contentExtent(const LayerProps& shown) const {
    if (shown.path.isEmpty()) return CGRectNull;
    // Measured by cairo as it will draw: the fill and the whole stroke (a trimmed stroke lies inside it).
    static cairo_surface_t* const scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    appendPathToCairo(cr, shown.path);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CGRect extent = CGRectNull;
    if (shown.fillColor.paints()) {
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        extent = CGRectUnion(extent, CGRectMake(x0, y0, x1 - x0, y1 - y0));
    }
    if (shown.strokeColor.paints() && shown.lineWidth > 0) {
        cairo_set_line_width(cr, shown.lineWidth);
        cairo_set_line_cap(cr, capOf(lineCap_));
        cairo_set_line_join(cr, joinOf(lineJoin_));
        cairo_stroke_extents(cr, &x0, &y0, &x1, &y1);
        // Square caps where a trimmed stroke ends reach a little beyond the whole path's stroke.
        const double cap = shown.lineWidth / 2;
        // The whole path's stroke extents are widened by half the line width on each side: with
        // width 4 and stroke extents spanning 0 to 10, the rect spans -2 to 12, 14 wide.
        extent = CGRectUnion(extent, CGRectMake(x0 - cap, y0 - cap, x1 - x0 + 2 * cap, y1 - y0 + 2 * cap));
    }
    cairo_destroy(cr);
    return extent;
}

void CAShapeLayer::drawShown(CGContextRef context, const LayerProps& shown) {
    if (shown.path.isEmpty()) return;
    cairo_t* cr = context->cairo();
    const double alpha = context->state().alpha;
    // Saved and restored around both passes, so the source, line width, cap and join set here do
    // not leak into the caller's drawing.
    cairo_save(cr);
    // The context's alpha scales each colour's own: a fill alpha of 0.5 under a context alpha of
    // 0.4 paints at 0.2.
    if (shown.fillColor && shown.fillColor.alpha() > 0) {
        // Clears any path left in the context so the fill covers only this shape.
        cairo_new_path(cr);
        appendPathToCairo(cr, shown.path);
        const UIColor& f = shown.fillColor;
        cairo_set_source_rgba(cr, f.red(), f.green(), f.blue(), f.alpha() * alpha);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    // With from 0.25 and to 0.75, only the middle half of the path's length is stroked; to <= from
    // skips the stroke.
    const double from = std::clamp(shown.strokeStart, 0.0, 1.0), to = std::clamp(shown.strokeEnd, 0.0, 1.0);
    if (shown.strokeColor && shown.strokeColor.alpha() > 0 && shown.lineWidth > 0 && to > from) {
        cairo_new_path(cr);
        appendPathToCairo(cr, shown.path.trimmed(from, to));
        const UIColor& s = shown.strokeColor;
        cairo_set_source_rgba(cr, s.red(), s.green(), s.blue(), s.alpha() * alpha);
        cairo_set_line_width(cr, shown.lineWidth);
        cairo_set_line_cap(cr, capOf(lineCap_));
        cairo_set_line_join(cr, joinOf(lineJoin_));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}
