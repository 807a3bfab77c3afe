/*
 * Chooses the side of a source rectangle where a popover sits, and where its content and arrow tip
 * go. placePopover measures the room on each of the four sides inside the window less its margins.
 * It picks the first permitted side that holds the whole size, or else the side offering the
 * largest area, and trims the size to that side's room. alongEdge then centres the content on the
 * source along the edge that carries the arrow.
 */
#include "platform/uikit/PopoverPlacement.h"

#include <algorithm>
#include <array>

namespace {
struct Side {
    UIPopoverArrowDirection direction;
    double room;    // along the axis away from the source
    bool vertical;  // the popover lies above or below the source
};
// Along the edge that carries the arrow: the content centred on the source and kept inside the area, the
// arrow's tip on the source's middle and clear of the rounded corners.
struct Span {
    double start, tip;
};
Span alongEdge(double sourceMin, double sourceMax, double areaMin, double areaMax, double length) {
    const double middle = (sourceMin + sourceMax) / 2;
    // The upper bound is never below areaMin, so content longer than the area starts at areaMin.
    // Example: a source from 100 to 140 has its middle at 120; with area 0 to 300 and length 200,
    // 120-100=20 is clamped into [0,100], so start is 20.
    const double start = std::clamp(middle - length / 2, areaMin, std::max(areaMin, areaMax - length));
    // The tip stays at least a corner radius plus half the arrow base (8+13=21) from either end,
    // or sits at the centre when the length is under 42.
    const double inset = std::min(kPopoverCornerRadius + kPopoverArrowBase / 2, length / 2);
    return {start, std::clamp(middle, start + inset, start + length - inset)};
}
}  // namespace

PopoverPlacement placePopover(const CGRect& window, const CGRect& source, CGSize size, unsigned permitted,
                              const UIEdgeInsets& margins) {
    if ((permitted & UIPopoverArrowDirectionAny) == 0) permitted = UIPopoverArrowDirectionAny;
    const CGRect area = UIEdgeInsetsInsetRect(window, margins);
    const CGRect src = CGRectStandardize(source);
    const double a = kPopoverArrowHeight;
    const std::array<Side, 4> sides{{
        {UIPopoverArrowDirectionUp, CGRectGetMaxY(area) - CGRectGetMaxY(src) - a, true},
        {UIPopoverArrowDirectionDown, CGRectGetMinY(src) - a - CGRectGetMinY(area), true},
        {UIPopoverArrowDirectionLeft, CGRectGetMaxX(area) - CGRectGetMaxX(src) - a, false},
        {UIPopoverArrowDirectionRight, CGRectGetMinX(src) - a - CGRectGetMinX(area), false},
    }};
    // Never wider or taller than the window less its margins.
    size.width = std::clamp(size.width, 0.0, std::max(0.0, area.size.width));
    size.height = std::clamp(size.height, 0.0, std::max(0.0, area.size.height));
    const Side* chosen = nullptr;
    const Side* roomiest = nullptr;
    double bestArea = -1;
    for (const Side& s : sides) {
        if (!(permitted & s.direction)) continue;
        const double need = s.vertical ? size.height : size.width;
        // The first permitted side that fits, in array order, wins. Every side is still scored
        // afterwards, so a fallback exists when none fits.
        if (!chosen && s.room >= need) chosen = &s;
        // The room is multiplied by the size across the other axis, which is already clamped, so
        // the score is a usable area. Negative room counts as zero.
        const double room = std::max(0.0, s.room) * (s.vertical ? size.width : size.height);
        if (room > bestArea) {
            bestArea = room;
            roomiest = &s;
        }
    }
    if (!chosen) chosen = roomiest;
    if (chosen->vertical)
        size.height = std::min(size.height, std::max(0.0, chosen->room));
    else
        size.width = std::min(size.width, std::max(0.0, chosen->room));

    PopoverPlacement p;
    p.arrowDirection = chosen->direction;
    if (chosen->vertical) {
        const Span x = alongEdge(CGRectGetMinX(src), CGRectGetMaxX(src), CGRectGetMinX(area),
                                 CGRectGetMaxX(area), size.width);
        const bool below = chosen->direction == UIPopoverArrowDirectionUp;
        const double y = below ? CGRectGetMaxY(src) + a : CGRectGetMinY(src) - a - size.height;
        p.contentFrame = CGRectMake(x.start, y, size.width, size.height);
        p.arrowTip = {x.tip, below ? CGRectGetMaxY(src) : CGRectGetMinY(src)};
    } else {
        const Span y = alongEdge(CGRectGetMinY(src), CGRectGetMaxY(src), CGRectGetMinY(area),
                                 CGRectGetMaxY(area), size.height);
        const bool right = chosen->direction == UIPopoverArrowDirectionLeft;
        const double x = right ? CGRectGetMaxX(src) + a : CGRectGetMinX(src) - a - size.width;
        p.contentFrame = CGRectMake(x, y.start, size.width, size.height);
        p.arrowTip = {right ? CGRectGetMaxX(src) : CGRectGetMinX(src), y.tip};
    }
    return p;
}
