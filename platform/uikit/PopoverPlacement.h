// Where a popover goes: the frame of its content and the side and position of its arrow, for a content
// size, the rectangle it points at and the window. The content stays inside the window less the margins;
// a size too large for every permitted side is cut to the most room there is (the content then scrolls).
#pragma once

#include "platform/graphics/Geometry.h"

enum UIPopoverArrowDirection : unsigned {
    UIPopoverArrowDirectionUp = 1u << 0,  // the arrow points up: the popover lies below its source
    UIPopoverArrowDirectionDown = 1u << 1,
    UIPopoverArrowDirectionLeft = 1u << 2,
    UIPopoverArrowDirectionRight = 1u << 3,
    UIPopoverArrowDirectionAny = 15u,
    UIPopoverArrowDirectionUnknown = ~0u,
};

inline constexpr double kPopoverArrowHeight = 13;
inline constexpr double kPopoverArrowBase = 26;  // the arrow's width where it meets the content
inline constexpr double kPopoverCornerRadius = 8;

struct PopoverPlacement {
    CGRect contentFrame{};  // window coordinates
    UIPopoverArrowDirection arrowDirection = UIPopoverArrowDirectionUnknown;
    CGPoint arrowTip{};  // window coordinates; the arrow's base is centred on the tip along the edge
};

// Tries the permitted sides in the order up (below the source), down, left, right and takes the first
// where the whole size fits, else the one with the most room. Along the edge the content is centred on
// the source and moved inside the margins; the arrow points at the source's middle, kept clear of the
// rounded corners. An empty `permitted` counts as any.
PopoverPlacement placePopover(const CGRect& window, const CGRect& source, CGSize size, unsigned permitted,
                              const UIEdgeInsets& margins);
