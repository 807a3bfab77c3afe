// A page chosen as a person chooses it, on whatever stage shows the main screen: the header's PAGE button,
// then the page's row of the page-jump menu, scrolled into view. A menu left open (the row of the page
// already shown) is closed. False when the menu or the row is not there.
//
//   vx::test::choosePageFromMenu(*header, window, [&](UIView* v) { tap(v); }, [&] { settle(); }, 5);
#pragma once

#include <functional>

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"

namespace vx::test {

inline bool choosePageFromMenu(VMXHeaderViewController& header, UIWindow* window,
                               const std::function<void(UIView*)>& tap, const std::function<void()>& settle,
                               int page) {
    tap(header.screenTitleButton());
    settle();
    auto* nav = dynamic_cast<UINavigationController*>(header.presentedViewController());
    auto* menu = nav ? dynamic_cast<VMXTransitionMenuViewController*>(nav->topViewController()) : nullptr;
    if (menu == nullptr) return false;
    UITableView* table = menu->tableView();
    bool found = false;
    for (int section = 0; !found && section < menu->numberOfSectionsInTableView(table); ++section) {
        for (int row = 0; !found && row < menu->tableViewNumberOfRowsInSection(table, section); ++row) {
            const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
            if (menu->datasourceIndex(path) != page) continue;
            table->scrollToRowAtIndexPath(path, UITableViewScrollPositionNone, false);
            window->layoutIfNeeded();
            auto cell = table->cellForRowAtIndexPath(path);
            if (cell) tap(cell.get());
            found = cell != nullptr;
        }
    }
    settle();
    if (header.presentedViewController() != nullptr) {
        header.dismissViewControllerAnimated(false, nullptr);
        settle();
    }
    return found;
}

}  // namespace vx::test
