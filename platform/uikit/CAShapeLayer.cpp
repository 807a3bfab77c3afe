#include "platform/uikit/CAShapeLayer.h"

#include <cairo.h>

#include <algorithm>

const char* const kCALineCapButt = "butt";
const char* const kCALineCapRound = "round";
const char* const kCALineCapSquare = "square";
const char* const kCALineJoinMiter = "miter";
const char* const kCALineJoinRound = "round";
const char* const kCALineJoinBevel = "bevel";

void CAShapeLayer::setPath(const UIBezierPath& p) {
    model_.path = p;
    changed();
}
void CAShapeLayer::setFillColor(const UIColor& c) {
    model_.fillColor = c;
    changed();
}
void CAShapeLayer::setStrokeColor(const UIColor& c) {
    model_.strokeColor = c;
    changed();
}
void CAShapeLayer::setLineWidth(double w) {
    model_.lineWidth = std::max(0.0, w);
    changed();
}
void CAShapeLayer::setStrokeStart(double s) {
    model_.strokeStart = std::clamp(s, 0.0, 1.0);
    changed();
}
void CAShapeLayer::setStrokeEnd(double e) {
    model_.strokeEnd = std::clamp(e, 0.0, 1.0);
    changed();
}
void CAShapeLayer::setLineCap(const std::string& c) {
    lineCap_ = c;
    changed();
}
void CAShapeLayer::setLineJoin(const std::string& j) {
    lineJoin_ = j;
    changed();
}

void CAShapeLayer::drawShown(CGContextRef context, const LayerProps& shown) {
    if (shown.path.isEmpty()) return;
    cairo_t* cr = context->cairo();
    const double alpha = context->state().alpha;
    cairo_save(cr);
    if (shown.fillColor && shown.fillColor.alpha() > 0) {
        cairo_new_path(cr);
        appendPathToCairo(cr, shown.path);
        const UIColor& f = shown.fillColor;
        cairo_set_source_rgba(cr, f.red(), f.green(), f.blue(), f.alpha() * alpha);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    }
    const double from = std::clamp(shown.strokeStart, 0.0, 1.0), to = std::clamp(shown.strokeEnd, 0.0, 1.0);
    if (shown.strokeColor && shown.strokeColor.alpha() > 0 && shown.lineWidth > 0 && to > from) {
        cairo_new_path(cr);
        appendPathToCairo(cr, shown.path.trimmed(from, to));
        const UIColor& s = shown.strokeColor;
        cairo_set_source_rgba(cr, s.red(), s.green(), s.blue(), s.alpha() * alpha);
        cairo_set_line_width(cr, shown.lineWidth);
        cairo_set_line_cap(cr, lineCap_ == kCALineCapRound    ? CAIRO_LINE_CAP_ROUND
                               : lineCap_ == kCALineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, lineJoin_ == kCALineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                                : lineJoin_ == kCALineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                                : CAIRO_LINE_JOIN_MITER);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}
