// The factories of popover contents: the plain view, the list and its rows.
#include "platform/uikit/UITableView.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

// Clears the view's background so the popover's own backdrop shows through behind the content.
void VMXUIFactory::decorateViewInsideOfPopover(UIView* view) {
    view->setBackgroundColor(UIColor::clearColor());
}

// Rows can be selected one at a time and have no separators. The background is opaque white (white
// 1, alpha 1), and section headers are 20 points high.
void VMXUIFactory::decorateTableViewInsideOfPopover(UITableView* tableView) {
    tableView->setAllowsMultipleSelection(false);
    tableView->setSectionHeaderHeight(20);
    tableView->setBackgroundColor(UIColor::colorWithWhite(1, 1));
    tableView->setSeparatorColor(UIColor::clearColor());
    tableView->setSeparatorInset(UIEdgeInsetsZero);
    tableView->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
    tableView->setIndicatorStyle(UIScrollViewIndicatorStyleDefault);
}

// Both labels get the dark title colour and the same font, and the title turns the active colour
// when highlighted. The selected-background view is clear, so a selected row is marked only by its
// highlighted text colour. The check is needed because the detail label may be null.
void VMXUIFactory::decorateTableViewCellInsideOfPopover(UITableViewCell* cell) {
    cell->setBackgroundColor(UIColor::clearColor());
    UILabel* text = cell->textLabel();
    text->setFont(UIFont::fontWithName("Roboto-Regular", 13));
    text->setTextAlignment(NSTextAlignmentCenter);
    text->setTextColor(titleDarkLabelColor());
    text->setHighlightedTextColor(activeColor());
    text->setBackgroundColor(UIColor::clearColor());
    if (UILabel* detail = cell->detailTextLabel()) {
        detail->setTextColor(titleDarkLabelColor());
        detail->setFont(text->font());
    }
    text->setIsAccessibilityElement(true);
    text->setAccessibilityLanguage("en-US");
    cell->setSeparatorInset(UIEdgeInsetsZero);
    auto selected = std::make_shared<UIView>();
    selected->setBackgroundColor(UIColor::clearColor());
    selected->setClipsToBounds(true);
    cell->setSelectedBackgroundView(selected);
}

}  // namespace vx
