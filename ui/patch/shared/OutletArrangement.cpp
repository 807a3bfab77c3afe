/*
 * Computes view frames inside a rectangle. It can build a uniform grid with gaps, slice strips off
 * the top or left of a remaining area, spread rows evenly, and place a caption with a knob or
 * control in a cell. takeTop and takeLeft shrink the area passed in, so successive calls carve
 * consecutive strips. The place functions set frames on the views directly.
 */
#include "ui/patch/shared/OutletArrangement.h"

#include <algorithm>

#include "platform/uikit/DeviceProfile.h"

namespace vx {

bool isTabletProfile() { return DeviceProfile::current().idiom == UIUserInterfaceIdiomPad; }

CGRect OutletGrid::cell(int column, int row, int columnSpan, int rowSpan) const {
    // Counts below 1 become 1, so there is no division by zero, and cell sizes clamp at 0 when the
    // gaps exceed the area. Example: width 300, 3 columns and gapX 10 give cellW (300 - 20) / 3 ≈
    // 93.3, so column 1 starts at x + 103.3.
    const int cols = std::max(columns, 1), rowCount = std::max(rows, 1);
    const double cellW = std::max(0.0, (area.size.width - gapX * (cols - 1)) / cols);
    const double cellH = std::max(0.0, (area.size.height - gapY * (rowCount - 1)) / rowCount);
    const int spanX = std::max(columnSpan, 1), spanY = std::max(rowSpan, 1);
    // A span also covers the inner gaps it crosses; span 2 is 2 × 93.3 + 10 ≈ 196.7 wide.
    return CGRectMake(area.origin.x + column * (cellW + gapX), area.origin.y + row * (cellH + gapY),
                      cellW * spanX + gapX * (spanX - 1), cellH * spanY + gapY * (spanY - 1));
}

CGRect takeTop(CGRect& area, double height, double gap) {
    // The strip is at most the area's height, and the gap it uses never leaves a negative height.
    // Example: height 40 and gap 8 on a 100-high area return a 40-high strip and leave 52,
    // starting 48 lower.
    const double h = std::clamp(height, 0.0, area.size.height);
    const CGRect top = CGRectMake(area.origin.x, area.origin.y, area.size.width, h);
    const double used = std::min(area.size.height, h + gap);
    area.origin.y += used;
    area.size.height -= used;
    return top;
}

CGRect takeLeft(CGRect& area, double width, double gap) {
    const double w = std::clamp(width, 0.0, area.size.width);
    const CGRect left = CGRectMake(area.origin.x, area.origin.y, w, area.size.height);
    const double used = std::min(area.size.width, w + gap);
    area.origin.x += used;
    area.size.width -= used;
    return left;
}

std::vector<CGRect> spreadRows(const CGRect& area, std::span<const double> heights) {
    double total = 0;
    for (double h : heights) total += h;
    // The spare height is split over the gaps between rows, so {20, 30, 20} in 100 gives gap 15
    // and rows at 0, 35 and 80. A single row sits at the top, and heights taller than the area
    // give gap 0 and run past the bottom.
    const size_t gaps = heights.size() > 1 ? heights.size() - 1 : 1;
    const double gap = std::max(0.0, area.size.height - total) / double(gaps);
    std::vector<CGRect> rows;
    double y = area.origin.y;
    for (double h : heights) {
        rows.push_back(CGRectMake(area.origin.x, y, area.size.width, h));
        y += h + gap;
    }
    return rows;
}

void placeCaptionedKnob(UILabel* caption, UIView* knob, const CGRect& cell, double captionHeight,
                        double maxSide) {
    // The knob is a square no larger than the cell width, the height left under the caption, or
    // maxSide. Caption and knob are centred together vertically. Example: a 60×90 cell, caption 20
    // and maxSide 50 give side 50 and top y + 10.
    const double side = std::max(0.0, std::min({cell.size.width, cell.size.height - captionHeight, maxSide}));
    const double top = cell.origin.y + std::max(0.0, (cell.size.height - captionHeight - side) / 2);
    if (caption) caption->setFrame(CGRectMake(cell.origin.x, top, cell.size.width, captionHeight));
    knob->setFrame(CGRectMake(CGRectGetMidX(cell) - side / 2, top + captionHeight, side, side));
}

void placeCaptioned(UILabel* caption, UIView* control, const CGRect& cell, double captionHeight,
                    double controlHeight) {
    CGRect rest = cell;
    const CGRect top = takeTop(rest, captionHeight);
    if (caption) caption->setFrame(top);
    // The control goes right under the caption, with takeTop's default gap between them.
    control->setFrame(takeTop(rest, controlHeight));
}

void placeModRouting(UILabel* sourceCaption, UIView* sourceButton, UILabel* amountCaption, UIView* amountKnob,
                     const CGRect& row, double captionHeight, double buttonHeight, double knobSide,
                     double gap) {
    CGRect left = row;
    // The knob column on the right is knobSide + gap wide, capped at the row width, and the gap
    // falls on its left; the source button fills the rest.
    const double knobCellW = std::min(row.size.width, std::max(knobSide, 0.0) + gap);
    const CGRect right =
        CGRectMake(CGRectGetMaxX(row) - knobCellW + gap, row.origin.y, knobCellW - gap, row.size.height);
    left.size.width = std::max(0.0, row.size.width - knobCellW);
    placeCaptionedKnob(amountCaption, amountKnob, right, captionHeight, knobSide);
    // The button's middle on the knob's middle, its caption right above it.
    const double knobMid = CGRectGetMidY(amountKnob->frame());
    // The clamp keeps the caption above the button from rising past the row's top.
    const double buttonTop = std::max(row.origin.y + captionHeight, knobMid - buttonHeight / 2);
    if (sourceCaption)
        sourceCaption->setFrame(
            CGRectMake(left.origin.x, buttonTop - captionHeight, left.size.width, captionHeight));
    sourceButton->setFrame(CGRectMake(left.origin.x, buttonTop, left.size.width, buttonHeight));
}

}  // namespace vx
