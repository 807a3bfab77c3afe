// The one place that settles which way an arc turns. The screen's y axis grows downwards, so angles that
// grow turn clockwise on screen (0 = +x, pi/2 = straight down).
// - UIBezierPath arcs (shape layers, pages' paths): clockwise = true turns clockwise on screen.
// - CGContextAddArc: the system draws in a context flipped against its own y-up convention, so its flag 1
//   ("clockwise") turns counter-clockwise on screen; we keep that meaning so drawing code reads as written.
#pragma once

#include <vector>

#include "platform/graphics/Geometry.h"

struct PathElement;

// Appends an arc as cubic curves (at most a quarter turn each). Angles in radians; the arc turns from
// startAngle to endAngle in the on-screen direction given, going round more than once never.
void appendArcElements(std::vector<PathElement>& out, CGPoint center, CGFloat radius, CGFloat startAngle,
                       CGFloat endAngle, bool clockwiseOnScreen, bool lineToStart);
