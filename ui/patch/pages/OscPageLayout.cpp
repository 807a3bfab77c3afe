/*
 * Sizes and placement helpers shared by the oscillator pages: one metrics set per device profile
 * (tablet first, then phone, handed to forProfile), knob and routing placement in those sizes, and
 * the arithmetic for spreading rows and counting columns.
 */
#include "ui/patch/pages/OscPageLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/patch/shared/OutletArrangement.h"

namespace vx {

namespace osc_page_layout {
constexpr OscPageMetrics kTablet{12, 16, 18, 64, 84, 32, 24};
constexpr OscPageMetrics kPhone{6, 8, 14, 46, 60, 26, 20};
}  // namespace osc_page_layout

const OscPageMetrics& oscPageMetrics() {
    return forProfile(osc_page_layout::kTablet, osc_page_layout::kPhone);
}

void placeKnobCell(UILabel* caption, UIView* knob, const CGRect& cell, const OscPageMetrics& m) {
    // Example: an 84-wide cell at x 10 becomes x 12 and width 80. A cell under 4 wide gets width
    // 0, and the height never exceeds caption plus knob.
    const CGRect inset = CGRectMake(cell.origin.x + 2, cell.origin.y, std::max(0.0, cell.size.width - 4),
                                    std::min(cell.size.height, m.captionH + m.knob));
    placeCaptionedKnob(caption, knob, inset, m.captionH, m.knob);
}

void placeModRow(UILabel* sourceCaption, UIView* source, UILabel* amountCaption, UIView* amount,
                 const CGRect& row, const OscPageMetrics& m) {
    placeModRouting(sourceCaption, source, amountCaption, amount, row, m.captionH, m.buttonH, m.knob,
                    m.cellW - m.knob);
}

double spreadGap(double room, int rows, double rowH, double minGap, double maxGap) {
    if (rows < 2) return minGap;
    // Example: room 300 and three rows of 82 give (300 − 246) / 2 = 27 before clamping. Too little
    // room goes negative and yields minGap.
    return std::clamp((room - rows * rowH) / (rows - 1), minGap, maxGap);
}

int cellsPerRow(double width, double cellW) {
    // A zero or negative cellW gives 1 instead of dividing.
    return cellW > 0 ? std::max(1, static_cast<int>(std::floor(width / cellW))) : 1;
}

}  // namespace vx
