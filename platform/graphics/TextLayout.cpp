/*
 * Builds pango layouts for a TextStyle and uses them to measure text, count lines, shrink a font
 * to fit a width and draw into a CGContext. Every layout is set to 72 dpi with unhinted metrics,
 * so pango sizes are points and measured widths match drawn ones at any scale. Measurement runs on
 * a shared 1x1 context and unrefs its layout at once, while drawing takes its layout from
 * TextLayoutCache. numberOfLines is applied both in the layout's ellipsizing and by counting only
 * the shown lines when sizing and drawing.
 */
#include "platform/graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/PangoText.h"
#include "platform/graphics/TextLayoutCache.h"

PangoFontDescription* createFontDescription(const UIFont& font) {
    FontFace face;
    // Returns no description for a nil font or a name FontRegistry does not know, and the layout
    // then keeps pango's default font.
    if (!font || !FontRegistry::sharedInstance().faceForName(font.fontName(), &face)) return nullptr;
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, FontRegistry::familyList(face).c_str());
    pango_font_description_set_weight(desc, static_cast<PangoWeight>(face.weight));
    pango_font_description_set_style(desc, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // The absolute size is in device units, which at the 72 dpi set in createTextLayout equal
    // points. The 0.01 floor keeps a zero or negative size positive.
    pango_font_description_set_absolute_size(desc, std::max(0.01, font.pointSize()) * PANGO_SCALE);
    return desc;
}

cairo_t* measuringContext() {
    // Created once on first use and never freed.
    static cairo_t* cr = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* c = cairo_create(s);
        // The cairo context holds its own reference to the surface, so dropping this one keeps the
        // surface alive as long as the context.
        cairo_surface_destroy(s);
        return c;
    }();
    return cr;
}

namespace {
bool wraps(const TextStyle& s) {
    // A style limited to exactly one line never wraps, while 0 or any other count wraps for the
    // listed modes.
    return s.numberOfLines != 1 &&
           (s.lineBreakMode == NSLineBreakByWordWrapping || s.lineBreakMode == NSLineBreakByCharWrapping ||
            s.lineBreakMode == NSLineBreakByTruncatingTail ||
            s.lineBreakMode == NSLineBreakByTruncatingHead ||
            s.lineBreakMode == NSLineBreakByTruncatingMiddle || s.lineBreakMode == NSLineBreakByClipping);
}

PangoEllipsizeMode ellipsis(NSLineBreakMode m) {
    switch (m) {
        case NSLineBreakByTruncatingHead:
            return PANGO_ELLIPSIZE_START;
        case NSLineBreakByTruncatingMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case NSLineBreakByTruncatingTail:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

// Lines shown, after the line limit.
int shownLines(PangoLayout* layout, const TextStyle& style) {
    // For example, 5 laid-out lines with numberOfLines 3 show 3, and a limit of 0 or less shows
    // all of them.
    const int n = pango_layout_get_line_count(layout);
    return style.numberOfLines > 0 ? std::min(n, style.numberOfLines) : n;
}

CGSize layoutSize(PangoLayout* layout, const TextStyle& style, double* inkLeft = nullptr) {
    const int n = shownLines(layout, style);
    // left starts large so that the first line's x replaces it.
    double width = 0, height = 0, left = 1e9;
    for (int i = 0; i < n; ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout, i);
        PangoRectangle logical;
        pango_layout_line_get_pixel_extents(line, nullptr, &logical);
        width = std::max(width, static_cast<double>(logical.width));
        // Logical x is where pango's alignment placed the line; the smallest one goes out through
        // inkLeft so callers can shift the text back.
        left = std::min(left, static_cast<double>(logical.x));
    }
    if (n > 0) {
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        for (int i = 0; i < n; ++i) {
            int y0 = 0, y1 = 0;
            pango_layout_iter_get_line_yrange(it, &y0, &y1);
            height = static_cast<double>(y1) / PANGO_SCALE;
            if (!pango_layout_iter_next_line(it)) break;
        }
        pango_layout_iter_free(it);
    }
    if (inkLeft) *inkLeft = n > 0 ? left : 0;
    return {width, height};
}
}  // namespace

PangoLayout* createTextLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double maxWidth) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* pc = pango_layout_get_context(layout);
    // At 72 dpi pango's sizes equal points.
    pango_cairo_context_set_resolution(pc, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted metrics keep widths fractional rather than snapped to whole pixels, so a measured
    // width matches the drawn one.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pc, options);
    cairo_font_options_destroy(options);
    // Needed after changing the context's options, so the layout drops metrics computed with the
    // old ones.
    pango_layout_context_changed(layout);

    if (PangoFontDescription* desc = createFontDescription(style.font)) {
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
    }
    // Letter spacing in Pango units over the whole text; kern 1.5 becomes 1.5 * PANGO_SCALE,
    // rounded.
    if (style.kern != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(std::lround(style.kern * PANGO_SCALE))));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    // With no positive width, no width is set, and the text is laid out at its natural width,
    // breaking only at newlines.
    if (maxWidth > 0) {
        if (wraps(style)) {
            pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
            // Word modes use WORD_CHAR so that a word longer than the width still breaks inside
            // itself.
            pango_layout_set_wrap(layout, style.lineBreakMode == NSLineBreakByCharWrapping
                                              ? PANGO_WRAP_CHAR
                                              : PANGO_WRAP_WORD_CHAR);
            if (style.numberOfLines > 0 && ellipsis(style.lineBreakMode) != PANGO_ELLIPSIZE_NONE) {
                pango_layout_set_ellipsize(layout, ellipsis(style.lineBreakMode));
                // A negative height asks pango for at most that many lines, with the last one
                // ellipsized.
                pango_layout_set_height(layout, -style.numberOfLines);
            }
        } else if (ellipsis(style.lineBreakMode) != PANGO_ELLIPSIZE_NONE) {
            pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
            pango_layout_set_ellipsize(layout, ellipsis(style.lineBreakMode));
        }
    }
    return layout;
}

CGSize measureText(const std::string& text, const TextStyle& style, CGFloat maxWidth) {
    // Empty text or a nil font measures as zero without building a layout.
    if (text.empty() || !style.font) return CGSizeZero;
    PangoLayout* layout = createTextLayout(measuringContext(), text, style, maxWidth);
    const CGSize size = layoutSize(layout, style);
    g_object_unref(layout);
    return size;
}

int lineCount(const std::string& text, const TextStyle& style, CGFloat maxWidth) {
    if (text.empty() || !style.font) return 0;
    PangoLayout* layout = createTextLayout(measuringContext(), text, style, maxWidth);
    const int n = shownLines(layout, style);
    g_object_unref(layout);
    return n;
}

double fittingFontSize(const std::string& text, const TextStyle& style, CGFloat width,
                       double minimumScaleFactor) {
    const double full = style.font.pointSize();
    if (!style.font || text.empty() || width <= 0) return full;
    TextStyle oneLine = style;
    oneLine.numberOfLines = 1;
    // A one-line clipping style sets no width, so this measures the full unwrapped width.
    oneLine.lineBreakMode = NSLineBreakByClipping;
    const double natural = measureText(text, oneLine).width;
    if (natural <= width) return full;
    const double floorSize = full * std::clamp(minimumScaleFactor, 0.0, 1.0);
    // Width is close to proportional to the size; refine downwards in small steps from the estimate.
    double size = std::max(floorSize, full * width / natural);
    for (int i = 0; i < 40 && size > floorSize; ++i) {
        oneLine.font = style.font.fontWithSize(size);
        if (measureText(text, oneLine).width <= width) break;
        // Each step is 2% of the full size (0.4 for 20), for at most 40 steps, and never goes
        // below the floor.
        size = std::max(floorSize, size - full * 0.02);
    }
    return std::max(size, floorSize);
}

void drawText(CGContext* context, const std::string& text, const TextStyle& style, const CGRect& rect,
              const UIColor& color) {
    if (!context || text.empty() || !style.font || !color) return;
    context->noteDraw();
    context->noteTextDraw();
    cairo_t* cr = context->cairo();
    // Wrapping is only used with a positive rect width.
    const bool wrapped = wraps(style) && rect.size.width > 0;
    // Pango aligns only within a set width, so unwrapped text is laid out left-aligned and
    // positioned by hand below.
    const PangoAlignment alignment = !wrapped                                   ? PANGO_ALIGN_LEFT
                                     : style.alignment == NSTextAlignmentCenter ? PANGO_ALIGN_CENTER
                                     : style.alignment == NSTextAlignmentRight  ? PANGO_ALIGN_RIGHT
                                                                                : PANGO_ALIGN_LEFT;
    PangoLayout* layout =
        TextLayoutCache::sharedInstance().layout(cr, text, style, rect.size.width, alignment);
    double left = 0;
    const CGSize size = layoutSize(layout, style, &left);
    double x = rect.origin.x;
    if (!wrapped) {
        // Subtracting left removes pango's own line offset. Then, for width 200 and text 120 wide,
        // centring turns a slack of 80 into a shift of 40.
        x -= left;
        const double slack = rect.size.width - size.width;
        if (style.alignment == NSTextAlignmentCenter) x += slack / 2;
        if (style.alignment == NSTextAlignmentRight) x += slack;
    }
    cairo_save(cr);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cr);
    // The colour's alpha is multiplied by the context's current alpha.
    const double a = color.alpha() * context->state().alpha;
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), a);
    cairo_move_to(cr, x, rect.origin.y);
    const int shown = shownLines(layout, style);
    // When the layout has more lines than the limit and ellipsizing did not cut them, a second
    // clip to the shown height hides the rest.
    if (shown == pango_layout_get_line_count(layout)) {
        pango_cairo_show_layout(cr, layout);
    } else {
        cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, size.height);
        cairo_clip(cr);
        // cairo_clip clears the current path and point, so the start point must be set again.
        cairo_move_to(cr, x, rect.origin.y);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_restore(cr);
}
