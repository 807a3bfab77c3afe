/*
 * Draws on a cairo context for callers written against CG-style calls. CGContext keeps a stack of
 * State records (fill, stroke, alpha, shadow) beside cairo's own save stack, and save and restore
 * move both stacks together. Line width, cap, join, dash, blend operator, antialiasing, clip and
 * transform live only in cairo's state, so cairo_save/cairo_restore carry them. Each CG* function
 * returns early on a null context, builds cairo's current path, and paints through
 * fillCurrentPath, strokeCurrentPath or paintGradient. Those count the draw, paint any shadow
 * first, and scale colours by the state's alpha.
 */
#include "platform/graphics/CGContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics/ArcDirection.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/UIImage.h"

// Starting with one State means state() always has an element to return, and restore never removes
// it.
CGContext::CGContext(cairo_t* cr) : cr_(cr), states_(1) {}

void CGContext::save() {
    cairo_save(cr_);
    // Pushes a copy of the current State, so colour, alpha and shadow changes made after save are
    // undone by the matching restore.
    states_.push_back(states_.back());
}

void CGContext::restore() {
    // The stack is left alone as well as cairo, so the two stacks keep the same depth and state()
    // never reads an empty vector.
    if (states_.size() <= 1) return;  // unbalanced restore: ignored
    cairo_restore(cr_);
    states_.pop_back();
}

// When the number of locations differs from the number of colours, including the empty default,
// evenly spaced ones replace them. For 3 colours this gives 0, 0.5 and 1, and a single colour gets
// 0. No colours leaves both vectors empty, which the gradient draw calls then skip.
CGGradientRef CGGradientCreateWithColors(const std::vector<UIColor>& colors,
                                         const std::vector<CGFloat>& locations) {
    auto g = std::make_shared<CGGradient>();
    g->colors = colors;
    g->locations = locations;
    if (g->locations.size() != colors.size()) {
        g->locations.clear();
        for (size_t i = 0; i < colors.size(); ++i)
            g->locations.push_back(
                colors.size() > 1 ? static_cast<double>(i) / static_cast<double>(colors.size() - 1) : 0);
    }
    return g;
}

namespace {
// The source alpha is the colour's alpha times the context alpha, so fill alpha 0.5 under
// CGContextSetAlpha 0.5 paints at 0.25. A colour that tests false gets alpha 0.
void setSource(CGContextRef c, const UIColor& color) {
    const double a = color ? color.alpha() * c->state().alpha : 0;
    cairo_set_source_rgba(c->cairo(), color.red(), color.green(), color.blue(), a);
}

// A shadow is painted only when its colour tests true and has a positive alpha, so a zero-alpha
// shadow colour turns shadows off.
bool hasShadow(CGContextRef c) {
    const auto& s = c->state();
    return s.shadowColor && s.shadowColor.alpha() > 0;
}

// A soft shadow: the path painted offset a few times, growing and fading, under the real paint.
void paintShadow(CGContextRef c, bool stroke) {
    cairo_t* cr = c->cairo();
    const auto& s = c->state();
    // The path is copied because each pass replaces cairo's current path, and the caller still
    // needs it for the real paint afterwards.
    cairo_path_t* path = cairo_copy_path(cr);
    // A blur draws 4 widening passes. Without a blur there is a single hard-edged offset copy.
    const int passes = s.shadowBlur > 0 ? 4 : 1;
    const double baseWidth = cairo_get_line_width(cr);
    for (int i = 0; i < passes; ++i) {
        cairo_save(cr);
        // The translation is made inside cairo_save and the copied path is appended after it, so
        // only this pass is shifted by the offset.
        cairo_translate(cr, s.shadowOffset.width, s.shadowOffset.height);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        // For example, blur 8 gives spreads 2, 4, 6 and 8. Each pass carries a quarter of the
        // shadow alpha, so the middle, covered by every pass, is darkest and the outer rings fade.
        const double spread = passes > 1 ? s.shadowBlur * (i + 1) / passes : 0;
        cairo_set_source_rgba(cr, s.shadowColor.red(), s.shadowColor.green(), s.shadowColor.blue(),
                              s.shadowColor.alpha() * s.alpha / passes);
        if (stroke) {
            cairo_set_line_width(cr, baseWidth + spread);
            cairo_stroke(cr);
        } else {
            // A fill shadow grows by stroking the shape's outline with width spread (half of it
            // outside) and round joins, on top of the fill itself.
            if (spread > 0) {
                cairo_set_line_width(cr, spread);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_fill_preserve(cr);
                cairo_stroke(cr);
            } else {
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }
    // Every pass consumed its path, so the copy is put back in the caller's coordinates before the
    // real fill or stroke paints it.
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}
}  // namespace

// The fill rule stays set in cairo after this call. The shadow is painted before the fill so it
// lies underneath. preserve keeps the path for a following stroke.
void fillCurrentPath(CGContextRef c, bool evenOdd, bool preserve) {
    c->noteDraw();
    cairo_t* cr = c->cairo();
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    if (hasShadow(c)) paintShadow(c, false);
    setSource(c, c->state().fill);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
}

// Stroke width, cap, join and dash come from cairo's state. The shadow is drawn first, widened by
// its blur spread.
void strokeCurrentPath(CGContextRef c, bool preserve) {
    c->noteDraw();
    cairo_t* cr = c->cairo();
    if (hasShadow(c)) paintShadow(c, true);
    setSource(c, c->state().stroke);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

void setRoundedRectPath(cairo_t* cr, const CGRect& rect, CGFloat radius) {
    // The current path is cleared first, so the result is only the rounded rectangle, not appended
    // to earlier segments.
    cairo_new_path(cr);
    appendPathToCairo(cr, UIBezierPath::bezierPathWithRoundedRect(rect, radius));
}

// Each CurveTo element supplies two control points and then its end point, in that order.
void appendPathToCairo(cairo_t* cr, const UIBezierPath& path) {
    for (const PathElement& e : path.elements()) {
        switch (e.kind) {
            case PathElement::MoveTo:
                cairo_move_to(cr, e.points[0].x, e.points[0].y);
                break;
            case PathElement::LineTo:
                cairo_line_to(cr, e.points[0].x, e.points[0].y);
                break;
            case PathElement::CurveTo:
                cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                               e.points[2].y);
                break;
            case PathElement::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

void CGContextSaveGState(CGContextRef c) {
    if (c) c->save();
}
void CGContextRestoreGState(CGContextRef c) {
    if (c) c->restore();
}
// The colour setters write into the top State, so a later restore brings back the earlier colour.
void CGContextSetFillColorWithColor(CGContextRef c, const UIColor& color) {
    if (c) c->state().fill = color;
}
void CGContextSetStrokeColorWithColor(CGContextRef c, const UIColor& color) {
    if (c) c->state().stroke = color;
}
void CGContextSetRGBFillColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
    CGContextSetFillColorWithColor(c, UIColor(r, g, b, a));
}
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
    CGContextSetStrokeColorWithColor(c, UIColor(r, g, b, a));
}
void CGContextSetAlpha(CGContextRef c, CGFloat alpha) {
    // Alpha is clamped, so 1.5 becomes 1 and -0.2 becomes 0. It scales fills, strokes, shadows and
    // gradient stops.
    if (c) c->state().alpha = std::clamp(alpha, 0.0, 1.0);
}
void CGContextSetLineWidth(CGContextRef c, CGFloat w) {
    // A negative width becomes 0.
    if (c) cairo_set_line_width(c->cairo(), std::max(0.0, w));
}
void CGContextSetLineCap(CGContextRef c, CGLineCap cap) {
    // The cast relies on CGLineCap's values lining up with cairo_line_cap_t, and likewise for
    // joins below.
    if (c) cairo_set_line_cap(c->cairo(), static_cast<cairo_line_cap_t>(cap));
}
void CGContextSetLineJoin(CGContextRef c, CGLineJoin join) {
    if (c) cairo_set_line_join(c->cairo(), static_cast<cairo_line_join_t>(join));
}
void CGContextSetLineDash(CGContextRef c, CGFloat phase, const std::vector<CGFloat>& lengths) {
    // An empty lengths vector passes zero dashes, which turns dashing off in cairo.
    if (c) cairo_set_dash(c->cairo(), lengths.data(), static_cast<int>(lengths.size()), phase);
}

void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode) {
    if (!c) return;
    // Any mode not listed, kCGBlendModeNormal included, paints with OVER.
    cairo_operator_t op = CAIRO_OPERATOR_OVER;
    switch (mode) {
        case kCGBlendModeMultiply:
            op = CAIRO_OPERATOR_MULTIPLY;
            break;
        case kCGBlendModeScreen:
            op = CAIRO_OPERATOR_SCREEN;
            break;
        case kCGBlendModeOverlay:
            op = CAIRO_OPERATOR_OVERLAY;
            break;
        case kCGBlendModeDarken:
            op = CAIRO_OPERATOR_DARKEN;
            break;
        case kCGBlendModeLighten:
            op = CAIRO_OPERATOR_LIGHTEN;
            break;
        case kCGBlendModeClear:
            op = CAIRO_OPERATOR_CLEAR;
            break;
        case kCGBlendModeCopy:
            op = CAIRO_OPERATOR_SOURCE;
            break;
        case kCGBlendModeSourceIn:
            op = CAIRO_OPERATOR_IN;
            break;
        case kCGBlendModeDestinationOut:
            op = CAIRO_OPERATOR_DEST_OUT;
            break;
        case kCGBlendModePlusLighter:
            op = CAIRO_OPERATOR_ADD;
            break;
        default:
            break;
    }
    cairo_set_operator(c->cairo(), op);
}

void CGContextSetShouldAntialias(CGContextRef c, bool aa) {
    if (c) cairo_set_antialias(c->cairo(), aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, const UIColor& color) {
    if (!c) return;
    c->state().shadowOffset = offset;
    // A negative blur is stored as 0, which gives a single unblurred shadow pass.
    c->state().shadowBlur = std::max(0.0, blur);
    c->state().shadowColor = color;
}

void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur) {
    // The default shadow colour is black at one third alpha.
    CGContextSetShadowWithColor(c, offset, blur, UIColor::colorWithWhite(0, 1.0 / 3.0));
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty) {
    if (c) cairo_translate(c->cairo(), tx, ty);
}
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy) {
    // A zero scale is skipped because it would make cairo's matrix singular and put the context
    // into an error state.
    if (c && sx != 0 && sy != 0) cairo_scale(c->cairo(), sx, sy);
}
void CGContextRotateCTM(CGContextRef c, CGFloat r) {
    if (c) cairo_rotate(c->cairo(), r);
}
void CGContextConcatCTM(CGContextRef c, const CGAffineTransform& t) {
    if (!c) return;
    cairo_matrix_t m;
    // cairo's xx, yx, xy, yy, x0, y0 take a, b, c, d, tx, ty in order, matching x' = a·x + c·y +
    // tx as used in Geometry.
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(c->cairo(), &m);
}

void CGContextBeginPath(CGContextRef c) {
    if (c) cairo_new_path(c->cairo());
}
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y) {
    if (c) cairo_move_to(c->cairo(), x, y);
}
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y) {
    if (!c) return;
    // Without a current point, the first added point only starts a subpath.
    if (cairo_has_current_point(c->cairo()))
        cairo_line_to(c->cairo(), x, y);
    else
        cairo_move_to(c->cairo(), x, y);
}
void CGContextAddCurveToPoint(CGContextRef c, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2, CGFloat x,
                              CGFloat y) {
    if (!c) return;
    // With no current point, the curve starts at its first control point.
    if (!cairo_has_current_point(c->cairo())) cairo_move_to(c->cairo(), x1, y1);
    cairo_curve_to(c->cairo(), x1, y1, x2, y2, x, y);
}
void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y) {
    if (!c) return;
    // The quadratic curve is turned into a cubic, with controls two thirds of the way from each
    // end toward cp. For example, from (0,0) with cp (3,3) to (6,0), the controls are (2,2) and
    // (4,2). With no current point, the curve starts at cp.
    double x0 = cpx, y0 = cpy;
    if (cairo_has_current_point(c->cairo()))
        cairo_get_current_point(c->cairo(), &x0, &y0);
    else
        cairo_move_to(c->cairo(), x0, y0);
    cairo_curve_to(c->cairo(), x0 + 2.0 / 3.0 * (cpx - x0), y0 + 2.0 / 3.0 * (cpy - y0),
                   x + 2.0 / 3.0 * (cpx - x), y + 2.0 / 3.0 * (cpy - y), x, y);
}

void CGContextAddArc(CGContextRef c, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise) {
    if (!c) return;
    std::vector<PathElement> els;
    // clockwise is inverted into the direction flag, and the existence of a current point is
    // passed along. Elements other than MoveTo and LineTo are replayed as cubic curves.
    appendArcElements(els, {x, y}, radius, startAngle, endAngle, clockwise == 0,
                      cairo_has_current_point(c->cairo()));
    for (const PathElement& e : els) {
        if (e.kind == PathElement::MoveTo)
            cairo_move_to(c->cairo(), e.points[0].x, e.points[0].y);
        else if (e.kind == PathElement::LineTo)
            cairo_line_to(c->cairo(), e.points[0].x, e.points[0].y);
        else
            cairo_curve_to(c->cairo(), e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y,
                           e.points[2].x, e.points[2].y);
    }
}

void CGContextAddRect(CGContextRef c, const CGRect& r) {
    if (c) cairo_rectangle(c->cairo(), r.origin.x, r.origin.y, r.size.width, r.size.height);
}
void CGContextAddEllipseInRect(CGContextRef c, const CGRect& r) {
    if (c) appendPathToCairo(c->cairo(), UIBezierPath::bezierPathWithOvalInRect(r));
}
void CGContextAddPath(CGContextRef c, const UIBezierPath& path) {
    if (c) appendPathToCairo(c->cairo(), path);
}
void CGContextClosePath(CGContextRef c) {
    if (c) cairo_close_path(c->cairo());
}
void CGContextFillPath(CGContextRef c) {
    if (c) fillCurrentPath(c, false, false);
}
void CGContextEOFillPath(CGContextRef c) {
    if (c) fillCurrentPath(c, true, false);
}
void CGContextStrokePath(CGContextRef c) {
    if (c) strokeCurrentPath(c, false);
}
void CGContextDrawPath(CGContextRef c, CGPathDrawingMode mode) {
    if (!c) return;
    switch (mode) {
        case kCGPathFill:
            fillCurrentPath(c, false, false);
            break;
        case kCGPathEOFill:
            fillCurrentPath(c, true, false);
            break;
        case kCGPathStroke:
            strokeCurrentPath(c, false);
            break;
        case kCGPathFillStroke:
            // The fill keeps the path so the stroke can use the same one. The stroke comes second,
            // so it is drawn over the fill's edge.
            fillCurrentPath(c, false, true);
            strokeCurrentPath(c, false);
            break;
        case kCGPathEOFillStroke:
            fillCurrentPath(c, true, true);
            strokeCurrentPath(c, false);
            break;
    }
}
void CGContextClip(CGContextRef c) {
    if (!c) return;
    // The fill rule is set explicitly because the last fill may have left the even-odd rule set.
    // cairo_clip intersects with the existing clip and consumes the path.
    cairo_set_fill_rule(c->cairo(), CAIRO_FILL_RULE_WINDING);
    cairo_clip(c->cairo());
}
void CGContextEOClip(CGContextRef c) {
    if (!c) return;
    cairo_set_fill_rule(c->cairo(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(c->cairo());
}
void CGContextClipToRect(CGContextRef c, const CGRect& r) {
    if (!c) return;
    // Without clearing the path first, leftover segments would join the clip.
    cairo_new_path(c->cairo());
    CGContextAddRect(c, r);
    cairo_clip(c->cairo());
}

void CGContextFillRect(CGContextRef c, const CGRect& r) {
    if (!c) return;
    // The path is cleared so leftover segments are not filled with the rectangle.
    cairo_new_path(c->cairo());
    CGContextAddRect(c, r);
    fillCurrentPath(c, false, false);
}
void CGContextStrokeRect(CGContextRef c, const CGRect& r) {
    if (!c) return;
    cairo_new_path(c->cairo());
    CGContextAddRect(c, r);
    strokeCurrentPath(c, false);
}
void CGContextStrokeRectWithWidth(CGContextRef c, const CGRect& r, CGFloat w) {
    if (!c) return;
    // The width override lives inside cairo_save, so it ends with this call, while colours and
    // shadow still come from the State stack.
    cairo_save(c->cairo());
    cairo_set_line_width(c->cairo(), w);
    CGContextStrokeRect(c, r);
    cairo_restore(c->cairo());
}
void CGContextClearRect(CGContextRef c, const CGRect& r) {
    if (!c) return;
    c->noteDraw();
    cairo_t* cr = c->cairo();
    // CLEAR erases the rectangle to transparent, ignoring fill colour, alpha and shadow. The
    // operator is reset by cairo_restore.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_fill(cr);
    cairo_restore(cr);
}
void CGContextFillEllipseInRect(CGContextRef c, const CGRect& r) {
    if (!c) return;
    cairo_new_path(c->cairo());
    CGContextAddEllipseInRect(c, r);
    fillCurrentPath(c, false, false);
}
void CGContextStrokeEllipseInRect(CGContextRef c, const CGRect& r) {
    if (!c) return;
    cairo_new_path(c->cairo());
    CGContextAddEllipseInRect(c, r);
    strokeCurrentPath(c, false);
}
// The null check in CGContextFillRect covers the case where there is no current context.
void UIRectFill(const CGRect& rect) { CGContextFillRect(UIGraphicsGetCurrentContext(), rect); }

void CGContextDrawImage(CGContextRef c, const CGRect& rect, const std::shared_ptr<UIImage>& image) {
    if (c && image) image->draw(c, rect, 1, kCGBlendModeNormal);
}

namespace {
// One stop is added per colour at the same index in locations, which must be at least as long as
// colors. CGGradientCreateWithColors guarantees this. Stop alphas are scaled by the context alpha.
cairo_pattern_t* gradientPattern(cairo_pattern_t* p, const CGGradient& g, double alpha) {
    for (size_t i = 0; i < g.colors.size(); ++i) {
        const UIColor& col = g.colors[i];
        cairo_pattern_add_color_stop_rgba(p, g.locations[i], col.red(), col.green(), col.blue(),
                                          col.alpha() * alpha);
    }
    return p;
}

// This takes ownership of p and destroys it. Any nonzero option pads beyond both ends, so the two
// flags act alike, while 0 leaves the outside transparent. cairo_paint covers the whole clip, and
// the source is set inside save so the caller's source is kept.
void paintGradient(CGContextRef c, cairo_pattern_t* p, int options) {
    c->noteDraw();
    cairo_pattern_set_extend(p, options ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_save(c->cairo());
    cairo_set_source(c->cairo(), p);
    cairo_paint(c->cairo());
    cairo_restore(c->cairo());
    cairo_pattern_destroy(p);
}
}  // namespace

void CGContextDrawLinearGradient(CGContextRef c, const CGGradientRef& g, CGPoint s, CGPoint e, int options) {
    // A null gradient, or one without colours, draws nothing and is not counted.
    if (!c || !g || g->colors.empty()) return;
    paintGradient(c, gradientPattern(cairo_pattern_create_linear(s.x, s.y, e.x, e.y), *g, c->state().alpha),
                  options);
}

void CGContextDrawRadialGradient(CGContextRef c, const CGGradientRef& g, CGPoint sc, CGFloat sr, CGPoint ec,
                                 CGFloat er, int options) {
    if (!c || !g || g->colors.empty()) return;
    paintGradient(
        c, gradientPattern(cairo_pattern_create_radial(sc.x, sc.y, sr, ec.x, ec.y, er), *g, c->state().alpha),
        options);
}
