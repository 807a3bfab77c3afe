#include "platform/uikit/PopoverPlacement.h"

#include <algorithm>
#include <array>

namespace {
struct Side {
    UIPopoverArrowDirection direction;
    double room;    // along the axis away from the source
    bool vertical;  // the popover lies above or below the source
};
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
        if (!chosen && s.room >= need) chosen = &s;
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
    const double inset = kPopoverCornerRadius + kPopoverArrowBase / 2;
    if (chosen->vertical) {
        double x = CGRectGetMidX(src) - size.width / 2;
        x = std::clamp(x, CGRectGetMinX(area),
                       std::max(CGRectGetMinX(area), CGRectGetMaxX(area) - size.width));
        const bool below = chosen->direction == UIPopoverArrowDirectionUp;
        const double y = below ? CGRectGetMaxY(src) + a : CGRectGetMinY(src) - a - size.height;
        p.contentFrame = CGRectMake(x, y, size.width, size.height);
        const double tipX = std::clamp(CGRectGetMidX(src), x + std::min(inset, size.width / 2),
                                       x + size.width - std::min(inset, size.width / 2));
        p.arrowTip = {tipX, below ? CGRectGetMaxY(src) : CGRectGetMinY(src)};
    } else {
        double y = CGRectGetMidY(src) - size.height / 2;
        y = std::clamp(y, CGRectGetMinY(area),
                       std::max(CGRectGetMinY(area), CGRectGetMaxY(area) - size.height));
        const bool right = chosen->direction == UIPopoverArrowDirectionLeft;
        const double x = right ? CGRectGetMaxX(src) + a : CGRectGetMinX(src) - a - size.width;
        p.contentFrame = CGRectMake(x, y, size.width, size.height);
        const double tipY = std::clamp(CGRectGetMidY(src), y + std::min(inset, size.height / 2),
                                       y + size.height - std::min(inset, size.height / 2));
        p.arrowTip = {right ? CGRectGetMaxX(src) : CGRectGetMinX(src), tipY};
    }
    return p;
}
