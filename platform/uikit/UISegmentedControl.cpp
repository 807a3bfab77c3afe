/*
 * Keeps an ordered list of segments, each with a title, an enabled flag and a width, where 0 means
 * an equal share of the room the fixed widths leave. It also keeps the selected index and the
 * pressed index. List edits shift or clear the selected index so it still names the same segment,
 * and each change only asks for a redraw. Touch tracking maps a point to a segment through
 * rectForSegment and on a release over the same segment selects it and sends
 * UIControlEventValueChanged. drawRect reads the same geometry to fill, label and divide the
 * segments inside a rounded outline.
 */
#include "platform/uikit/UISegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/TextLayout.h"
#include "platform/uikit/StoreChanged.h"

// Function-local static, so there is one Appearance shared by every control, built on first use.
// Its tint is read only in the constructor, so a later change reaches only controls created
// afterwards.
UISegmentedControl::Appearance& UISegmentedControl::appearance() {
    static Appearance a;
    return a;
}

// An empty item list gives zero segments; sizeThatFits then still counts one slot, so the frame
// starts at ceil(20 * 1) = 20 by 29.
UISegmentedControl::UISegmentedControl() : UISegmentedControl(std::vector<std::string>{}) {}

UISegmentedControl::UISegmentedControl(const std::vector<std::string>& items) {
    setOpaque(false);
    if (appearance().tintColor) setTintColor(appearance().tintColor);
    for (const auto& t : items) segments_.push_back({t});
    // The frame is sized from the titles at construction. For example, a widest title of 40 points
    // with three items gives ceil(60 * 3) = 180 by 29.
    const CGSize s = sizeThatFits({0, 0});
    setFrame(CGRectMake(0, 0, s.width, s.height));
}

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, int atIndex, bool) {
    // An out-of-range index is clamped rather than refused: -3 inserts at the front and 99
    // appends.
    const int i = std::clamp(atIndex, 0, numberOfSegments());
    segments_.insert(segments_.begin() + i, Segment{title});
    // A selection at or after the insertion point moves up one so it keeps naming the same
    // segment: selected 2, insert at 1, selected becomes 3. UISegmentedControlNoSegment (-1) is
    // never >= i because i is at least 0.
    if (selected_ >= i) ++selected_;
    setNeedsDisplay();
}

void UISegmentedControl::removeSegmentAtIndex(int index, bool) {
    // An index outside the list is ignored.
    if (index < 0 || index >= numberOfSegments()) return;
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment clears the selection; a selection after it shifts down one.
    if (selected_ == index)
        selected_ = UISegmentedControlNoSegment;
    else if (selected_ > index)
        --selected_;
    setNeedsDisplay();
}

void UISegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
}

std::string UISegmentedControl::titleForSegmentAtIndex(int index) const {
    return index >= 0 && index < numberOfSegments() ? segments_[static_cast<size_t>(index)].title
                                                    : std::string();
}

// The redraw is requested only when storeChanged reports that it stored a different value.
void UISegmentedControl::setTitle(const std::string& title, int index) {
    if (index >= 0 && index < numberOfSegments() &&
        storeChanged(segments_[static_cast<size_t>(index)].title, title))
        setNeedsDisplay();
}

void UISegmentedControl::setEnabledForSegmentAtIndex(bool enabled, int index) {
    if (index >= 0 && index < numberOfSegments() &&
        storeChanged(segments_[static_cast<size_t>(index)].enabled, enabled))
        setNeedsDisplay();
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(int index) const {
    return index >= 0 && index < numberOfSegments() && segments_[static_cast<size_t>(index)].enabled;
}

// Negative widths are stored as 0, which turns the segment back into a flexible one.
void UISegmentedControl::setWidth(double width, int index) {
    if (index >= 0 && index < numberOfSegments() &&
        storeChanged(segments_[static_cast<size_t>(index)].width, std::max(0.0, width)))
        setNeedsDisplay();
}

double UISegmentedControl::widthForSegmentAtIndex(int index) const {
    return index >= 0 && index < numberOfSegments() ? segments_[static_cast<size_t>(index)].width : 0;
}

// An index outside the list becomes UISegmentedControlNoSegment; no control event is sent.
void UISegmentedControl::setSelectedSegmentIndex(int index) {
    if (storeChanged(selected_,
                     index >= 0 && index < numberOfSegments() ? index : UISegmentedControlNoSegment))
        setNeedsDisplay();
}

// The state bits pick one slot, tested in the order selected, highlighted, disabled, else normal.
// Combined states such as selected plus highlighted land in the selected slot, and
// titleTextAttributesForState reads them back in the same order.
void UISegmentedControl::setTitleTextAttributes(const NSTextAttributes& attributes, unsigned state) {
    if (state & UIControlStateSelected)
        selectedAttributes_ = attributes;
    else if (state & UIControlStateHighlighted)
        highlighted_ = attributes;
    else if (state & UIControlStateDisabled)
        disabled_ = attributes;
    else
        normal_ = attributes;
    setNeedsDisplay();
}

NSTextAttributes UISegmentedControl::titleTextAttributesForState(unsigned state) const {
    if (state & UIControlStateSelected) return selectedAttributes_;
    if (state & UIControlStateHighlighted) return highlighted_;
    if (state & UIControlStateDisabled) return disabled_;
    return normal_;
}

// Sums the fixed widths, then splits whatever width remains equally among the zero-width segments.
CGRect UISegmentedControl::rectForSegment(int index) const {
    const CGRect b = bounds();
    if (index < 0 || index >= numberOfSegments()) return CGRectNull;
    double fixed = 0;
    int flexible = 0;
    for (const auto& s : segments_) {
        fixed += s.width;
        flexible += s.width > 0 ? 0 : 1;
    }
    // For example, bounds 300 wide and widths {100, 0, 0} give share (300 - 100) / 2 = 100. If the
    // fixed widths exceed the bounds, the share is 0.
    const double share = flexible > 0 ? std::max(0.0, b.size.width - fixed) / flexible : 0;
    double x = b.origin.x;
    for (int i = 0; i < index; ++i) {
        const auto& s = segments_[static_cast<size_t>(i)];
        // x adds up the widths of the earlier segments: for segment 2 above, 0 + 100 + 100 = 200.
        x += s.width > 0 ? s.width : share;
    }
    const auto& s = segments_[static_cast<size_t>(index)];
    return CGRectMake(x, b.origin.y, s.width > 0 ? s.width : share, b.size.height);
}

// Linear scan, and the first segment containing the point wins. Each call to rectForSegment sums
// all widths again.
int UISegmentedControl::segmentAtPoint(CGPoint p) const {
    for (int i = 0; i < numberOfSegments(); ++i)
        if (CGRectContainsPoint(rectForSegment(i), p)) return i;
    return UISegmentedControlNoSegment;
}

// The size argument is not used. Every segment gets the widest title plus 20 points, measured in
// the normal font or system 13.
CGSize UISegmentedControl::sizeThatFits(CGSize) const {
    TextStyle style;
    style.font = normal_.font ? normal_.font : UIFont::systemFontOfSize(13);
    double widest = 0;
    for (const auto& s : segments_) widest = std::max(widest, measureText(s.title, style).width);
    return {std::ceil((widest + 20) * std::max<size_t>(1, segments_.size())), 29};
}

// A touch down on a disabled segment counts as no press. Returning true keeps tracking either way.
bool UISegmentedControl::beginTrackingWithTouch(UITouch* touch, UIEvent*) {
    pressed_ = segmentAtPoint(touch->locationInView(this));
    if (pressed_ != UISegmentedControlNoSegment && !isEnabledForSegmentAtIndex(pressed_))
        pressed_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
    return true;
}

// Only redraws; pressed_ stays the segment touched at the start.
bool UISegmentedControl::continueTrackingWithTouch(UITouch* touch, UIEvent*) {
    const int under = segmentAtPoint(touch->locationInView(this));
    if (under != pressed_) setNeedsDisplay();
    return true;
}

void UISegmentedControl::endTrackingWithTouch(UITouch* touch, UIEvent*) {
    const int pressed = pressed_;
    pressed_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
    // The release must land on the segment pressed at touch down; a finger that slid off sends
    // nothing.
    if (pressed == UISegmentedControlNoSegment || segmentAtPoint(touch->locationInView(this)) != pressed)
        return;
    // A momentary control sends the event on every tap and leaves the selection alone. A
    // non-momentary control sends nothing when the already selected segment is tapped again.
    if (!momentary_ && pressed == selected_) return;
    if (!momentary_) selected_ = pressed;
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISegmentedControl::cancelTrackingWithEvent(UIEvent*) {
    pressed_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
}

void UISegmentedControl::drawRect(const CGRect&) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c || segments_.empty()) return;
    // When the control is disabled, everything is drawn in the tint at 40% alpha.
    const UIColor tint = isEnabled() ? tintColor() : tintColor().colorWithAlphaComponent(0.4);
    // Inset by half a point so the 1-point outline stroke falls on whole pixels.
    const CGRect frame = CGRectInset(bounds(), 0.5, 0.5);
    const UIBezierPath outline = UIBezierPath::bezierPathWithRoundedRect(frame, 4);
    CGContextSaveGState(c);
    CGContextAddPath(c, outline);
    // Clipping to the rounded outline lets the rectangular segment fills follow the rounded
    // corners.
    CGContextClip(c);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const CGRect r = rectForSegment(i);
        const bool selected = i == selected_;
        // The pressed highlight shows only while the control is still tracking the touch.
        const bool pressed = i == pressed_ && isTracking();
        if (selected || pressed) {
            CGContextSetFillColorWithColor(c, selected ? tint : tint.colorWithAlphaComponent(0.15));
            CGContextFillRect(c, r);
        }
        const auto& s = segments_[static_cast<size_t>(i)];
        NSTextAttributes a = normal_;
        // The selected attributes replace the normal ones only when they set a font or a colour.
        // The colour is then taken as is, so an unset colour falls back to white at the fallback
        // below.
        if (selected && (selectedAttributes_.font || selectedAttributes_.foregroundColor)) {
            if (selectedAttributes_.font) a.font = selectedAttributes_.font;
            a.foregroundColor = selectedAttributes_.foregroundColor;
        }
        TextStyle style;
        style.font = a.font ? a.font : UIFont::systemFontOfSize(13);
        style.kern = a.kern;
        style.alignment = NSTextAlignmentCenter;
        // With no colour attribute, the selected title is white on the tint fill and the other
        // titles are drawn in the tint.
        UIColor color = a.foregroundColor ? a.foregroundColor : (selected ? UIColor::whiteColor() : tint);
        if (!s.enabled || !isEnabled()) color = color.colorWithAlphaComponent(color.alpha() * 0.4);
        // Centres the line vertically: a segment 29 high with a line height of 16 puts the text at
        // y + round(6.5) = y + 7.
        const double h = std::ceil(style.font.lineHeight());
        drawText(
            c, s.title, style,
            CGRectMake(r.origin.x + 2, r.origin.y + std::round((r.size.height - h) / 2), r.size.width - 4, h),
            color);
        // Each segment except the first draws a 1-point divider centred on its rounded left edge.
        if (i > 0) {
            CGContextSetFillColorWithColor(c, tint);
            CGContextFillRect(c, CGRectMake(std::round(r.origin.x) - 0.5, r.origin.y, 1, r.size.height));
        }
    }
    // Restoring the state removes the clip before stroking, so the outer half of the outline
    // stroke is not cut off.
    CGContextRestoreGState(c);
    CGContextSetStrokeColorWithColor(c, tint);
    CGContextSetLineWidth(c, 1);
    CGContextAddPath(c, outline);
    CGContextStrokePath(c);
}
