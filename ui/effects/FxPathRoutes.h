// The lines of the effect signal-path diagram, type by type, in the diagram's own coordinates: for each
// channel the dry line from input to output, the tap into the effect stage, the return into the dry/wet
// mixer and any feedback line, and the modulation connector of the modulated types. Every line is a
// filled rectangle one point wide or high; arrowheads are small filled polygons with their tip at (x, y).
//
//   for (const FxPathStroke& s : vx::fxPathRoute(type, FxPathChannel::Upper)) ...
#pragma once

#include <array>
#include <span>

#include "platform/graphics/CGContext.h"

namespace vx {

enum class FxPathMark { Line, RightArrow, LeftArrow, UpArrow, DownArrow };

struct FxPathStroke {
    FxPathMark mark;
    double x, y;
    double w = 0, h = 0;  // lines only
};

enum class FxPathChannel {
    Upper,      // the left channel, drawn in the left line colour
    Lower,      // the right channel, drawn in the right line colour
    Modulation  // the connector from the MOD box into both channel stages
};

// The strokes of one route of an effect type; empty for type 0 and types outside 0..55.
std::span<const FxPathStroke> fxPathRoute(int fxType, FxPathChannel channel);

// The four corners of an arrowhead (of a line: its rectangle), in drawing order.
std::array<std::array<double, 2>, 4> fxPathArrowPolygon(const FxPathStroke& arrow);

// Fills the stroke in the context's fill colour.
void fillFxPathStroke(CGContextRef context, const FxPathStroke& stroke);

}  // namespace vx
