#include "ui/patch/shared/OutletArrangement.h"

#include <algorithm>

#include "platform/uikit/DeviceProfile.h"

namespace vx {

bool isTabletProfile() { return DeviceProfile::current().idiom == UIUserInterfaceIdiomPad; }

CGRect OutletGrid::cell(int column, int row, int columnSpan, int rowSpan) const {
    const int cols = std::max(columns, 1), rowCount = std::max(rows, 1);
    const double cellW = std::max(0.0, (area.size.width - gapX * (cols - 1)) / cols);
    const double cellH = std::max(0.0, (area.size.height - gapY * (rowCount - 1)) / rowCount);
    const int spanX = std::max(columnSpan, 1), spanY = std::max(rowSpan, 1);
    return CGRectMake(area.origin.x + column * (cellW + gapX), area.origin.y + row * (cellH + gapY),
                      cellW * spanX + gapX * (spanX - 1), cellH * spanY + gapY * (spanY - 1));
}

CGRect takeTop(CGRect& area, double height, double gap) {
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

void placeCaptionedKnob(UILabel* caption, UIView* knob, const CGRect& cell, double captionHeight) {
    CGRect rest = cell;
    const CGRect top = takeTop(rest, captionHeight);
    if (caption) caption->setFrame(top);
    const double side = std::max(0.0, std::min(rest.size.width, rest.size.height));
    knob->setFrame(CGRectMake(CGRectGetMidX(rest) - side / 2, rest.origin.y, side, side));
}

void placeCaptioned(UILabel* caption, UIView* control, const CGRect& cell, double captionHeight,
                    double controlHeight) {
    CGRect rest = cell;
    const CGRect top = takeTop(rest, captionHeight);
    if (caption) caption->setFrame(top);
    control->setFrame(takeTop(rest, controlHeight));
}

}  // namespace vx
