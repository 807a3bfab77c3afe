// The arrangement of the oscillator pages (PITCH, FILTER, AMP) on the shared cell helpers
// (ui/patch/shared/OutletArrangement.h): their sizes per device profile and their two shapes. A page is
// wide (the patch container's content area, tablet or phone) with its sections side by side, or a column
// (a tab page's column on the tablet, about 250 pt wide) with its sections stacked.
//
//   const vx::OscPageMetrics& m = vx::oscPageMetrics();
//   if (vx::isColumnShape(view()->bounds())) ...
//   vx::placeKnobCell(caption, knob, CGRectMake(x, y, m.cellW, m.captionH + m.knob), m);
#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

namespace vx {

struct OscPageMetrics {
    double margin;     // between the page's edges and its controls
    double gap;        // between sections
    double captionH;   // a caption over a control
    double knob;       // a knob's square
    double cellW;      // a captioned knob's cell
    double buttonH;    // modulation-source and edit buttons
    double selectorH;  // envelope point selectors and mode toggles
};

// The sizes of the current device profile (tablet or phone).
const OscPageMetrics& oscPageMetrics();

// A page narrower than this stacks its sections in one column.
inline constexpr double kOscPageColumnWidth = 460;
inline bool isColumnShape(const CGRect& bounds) { return bounds.size.width < kOscPageColumnWidth; }

// A knob under its caption in a cell, the caption kept 2 pt from the cell's sides.
void placeKnobCell(UILabel* caption, UIView* knob, const CGRect& cell, const OscPageMetrics& m);

// A modulation routing on one line (the shared placeModRouting in the page's sizes).
void placeModRow(UILabel* sourceCaption, UIView* source, UILabel* amountCaption, UIView* amount,
                 const CGRect& row, const OscPageMetrics& m);

// The gap that spreads `rows` rows of `rowH` over `room`, within minGap..maxGap.
double spreadGap(double room, int rows, double rowH, double minGap, double maxGap);

// Cells of width `cellW` in rows across `width`: the columns that fit (at least one).
int cellsPerRow(double width, double cellW);

}  // namespace vx
