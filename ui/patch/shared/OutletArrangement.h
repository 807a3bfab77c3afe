// OutletArrangement: how the patch pages place the controls they build in code, one arrangement per
// device profile. A page keeps its sizes in a metrics struct per profile, divides its bounds into
// sections and each section into a grid of cells, and puts a control under its caption in a cell:
//
//   struct Metrics { double margin, captionH, titleH; };
//   constexpr Metrics kTablet{10, 18, 24}, kPhone{4, 12, 16};
//   const Metrics& m = forProfile(kTablet, kPhone);
//   const OutletGrid knobs{CGRectMake(x, y, w, h), 4, 2, 8, 6};    // 4 columns, 2 rows, gaps 8 and 6
//   placeCaptionedKnob(semiCaption, semiKnob_.get(), knobs.cell(0, 0), m.captionH);
//   placeCaptioned(mod1Caption, mod1Button_.get(), knobs.cell(2, 1, 2), m.captionH, 28);  // spans 2
//
// Cells never get a negative size: an area too small for its grid yields empty cells at the area's
// corner. Main thread only (the profile is read from DeviceProfile::current()).
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

namespace vx {

// True on the tablet profile; every other device is laid out as a phone.
bool isTabletProfile();

template <class Metrics>
const Metrics& forProfile(const Metrics& tablet, const Metrics& phone) {
    return isTabletProfile() ? tablet : phone;
}

// The outlets a page builds in code in place of an interface file: one control of the frame added to
// `parent`, or a row of like controls each of the frame, added in order (later ones lie above).
template <class View>
std::shared_ptr<View> addOutlet(UIView* parent, const CGRect& frame) {
    auto outlet = std::make_shared<View>(frame);
    parent->addSubview(outlet);
    return outlet;
}
template <class View, size_t N>
void addOutlets(UIView* parent, std::array<std::shared_ptr<View>, N>& outlets, const CGRect& frame) {
    for (auto& outlet : outlets) outlet = addOutlet<View>(parent, frame);
}

struct OutletGrid {
    CGRect area;
    int columns = 1, rows = 1;
    double gapX = 0, gapY = 0;

    // The cell at (column, row) spanning columnSpan x rowSpan cells, gaps included inside the span.
    CGRect cell(int column, int row, int columnSpan = 1, int rowSpan = 1) const;
};

// Splits an area into a top strip of `height` and the rest below it, `gap` apart.
CGRect takeTop(CGRect& area, double height, double gap = 0);
// Splits an area into a left strip of `width` and the rest right of it, `gap` apart.
CGRect takeLeft(CGRect& area, double width, double gap = 0);

// Rows of the given heights down the area, the height left over shared evenly between them as gaps (none
// above the first row); rows that do not fit keep their heights and run past the area's bottom.
std::vector<CGRect> spreadRows(const CGRect& area, std::span<const double> heights);

// A knob under its caption, the pair centred in the cell: the caption across the cell's width,
// `captionHeight` high; the knob a square of the largest side the cell leaves, at most `maxSide`.
void placeCaptionedKnob(UILabel* caption, UIView* knob, const CGRect& cell, double captionHeight,
                        double maxSide = 1e9);
// The caption over the cell's top, the control below it across the cell's width, `controlHeight` high (at
// most what the cell leaves).
void placeCaptioned(UILabel* caption, UIView* control, const CGRect& cell, double captionHeight,
                    double controlHeight);
// A modulation routing in one row: the source button under its caption on the left, the amount knob under
// its caption on the right (`knobSide` square), `gap` apart; the pair centred in the row's height.
void placeModRouting(UILabel* sourceCaption, UIView* sourceButton, UILabel* amountCaption, UIView* amountKnob,
                     const CGRect& row, double captionHeight, double buttonHeight, double knobSide,
                     double gap);

}  // namespace vx
