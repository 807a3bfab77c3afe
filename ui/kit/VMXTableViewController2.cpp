/*
 * Overrides preselection to treat value() as a running row count across all sections, selecting
 * the matching row without animation. Header height and dismissal reporting come from the
 * overridden hooks.
 */
#include "ui/kit/VMXTableViewController2.h"

#include <cstdint>

#include "ui/kit/PickerDatasource.h"

namespace vx {

VMXTableViewController2::VMXTableViewController2(Array datasource, int tag)
    : VMXTableViewController(std::move(datasource), tag) {}

void VMXTableViewController2::preselect() {
    const Array& sections = datasource();
    int64_t before = 0;  // rows of the sections walked so far
    for (int s = 0; s < pickerCount(sections); ++s) {
        const int rows = pickerCount(pickerSectionItems(sections, s));
        // Example with sections of 3 and 4 rows and value 5: section 0 fails (5 ≥ 3), before
        // becomes 3, and section 1 gives row 2. A value past all rows selects nothing.
        if (value() - before < rows) {
            const int row = static_cast<int>(value() - before);
            tableView()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(row, s), false,
                                              UITableViewScrollPositionMiddle);
            return;
        }
        before += rows;
    }
}

}  // namespace vx
