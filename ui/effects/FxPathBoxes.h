// The boxes of the effect signal-path diagram: for every effect type (0..55) up to eight labelled boxes
// (the effect stages, the EQs and the dry/wet mixers) with their frames in the diagram's own coordinates
// (the content fits in about 250 x 215 points, whatever the diagram view's size). The editor places its
// box labels from this table, and FxPathBackView erases its lines under the same boxes.
//
//   for (const FxPathBox& box : vx::kFxPathBoxes[type])
//       if (box.visible) label->setFrame(box.frame);
#pragma once

#include <array>
#include <string_view>

#include "platform/graphics/Geometry.h"

namespace vx {

struct FxPathBox {
    bool visible;    // the box exists for this effect type
    bool alwaysLit;  // painted in the highlight colour even while the editor is off
    std::string_view label;
    CGRect frame;  // in diagram coordinates
};

inline constexpr int kFxPathTypeCount = 56;
inline constexpr int kFxPathBoxCount = 8;  // box 7 is never used

using FxPathBoxTable = std::array<std::array<FxPathBox, kFxPathBoxCount>, kFxPathTypeCount>;

// Every entry invisible ({false, false, "", zero}) except those the diagram of each type shows.
FxPathBoxTable BuildFxPathBoxes();

// Made once before any view exists (at compile time) and never changed.
extern const FxPathBoxTable kFxPathBoxes;

// The table's boxes of a type as a row; an empty row for a type outside 0..55.
const std::array<FxPathBox, kFxPathBoxCount>& fxPathBoxesOf(int fxType);

}  // namespace vx
