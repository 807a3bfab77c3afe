// A table's row as a finger meets it: scrolled to the middle of the table first (clear of the pinned
// section headers) and laid out, then its cell, or a point of it in window points.
//
//   const NSIndexPath path = NSIndexPath::indexPathForRow(2, 0);
//   UITableViewCell* cell = vx::test::shownRow(host, table, path);
//   host.tap(vx::test::pointInRow(host, table, path));                 // the row's centre
//   host.tap(vx::test::pointInRow(host, table, path, CGPoint{120, 39})); // from its top left
#pragma once

#include <optional>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"

namespace vx::test {

inline UITableViewCell* shownRow(HeadlessHost& host, UITableView* table, NSIndexPath path) {
    table->scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
    host.window()->layoutIfNeeded();
    return table->cellForRowAtIndexPath(path).get();
}

inline CGPoint pointInRow(HeadlessHost& host, UITableView* table, NSIndexPath path,
                          std::optional<CGPoint> offset = std::nullopt) {
    shownRow(host, table, path);
    const CGRect r = table->rectForRowAtIndexPath(path);
    const CGPoint local = offset ? CGPoint{r.origin.x + offset->x, r.origin.y + offset->y}
                                 : CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)};
    return table->convertPointToView(local, nullptr);
}

}  // namespace vx::test
