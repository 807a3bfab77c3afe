/*
 * Tests the list and grid pickers shown the way pages show them: as a popover anchored on a button
 * of a page in a headless host. The sections and tiles builders make datasources with known titles
 * and values. Picks records the delegate calls of both picker kinds in one list. PickerHost
 * presents, dismisses and taps, advancing time after each step so animation and layout finish
 * before the checks. The cases cover preselection from a value, scrolling, header and cell
 * styling, what a pick stores and reports, delegate lifetime, malformed data and tile sizing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXCollectionViewCell.h"
#include "ui/kit/VMXCollectionViewController.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXTableViewController2.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

// Sections of `rows` items titled "S<section> R<row>", each item's value 100 + its running index.
Array sections(const std::vector<int>& rows) {
    Array out;
    // Values run across sections while titles restart per section: sections({5, 3}) gives values
    // 100 to 104, then 105 to 107, with titles "S1 R0" to "S1 R2" in the second section.
    int running = 0;
    for (size_t s = 0; s < rows.size(); ++s) {
        std::vector<PickerRow> items;
        for (int r = 0; r < rows[s]; ++r)
            items.push_back({"S" + std::to_string(s) + " R" + std::to_string(r), 100 + running++});
        out.push_back(pickerSection("SECTION " + std::to_string(s), pickerItems(items)));
    }
    return out;
}

Array tiles(int count) {
    std::vector<PickerRow> items;
    // Tile i carries value 10 * i, so a test can tell a tile's index from its reported value: tile
    // 6 reports 60.
    for (int i = 0; i < count; ++i) items.push_back({"CC " + std::to_string(i), 10 * i});
    return pickerItems(items);
}

struct Picks : VMXTableViewControllerDelegate, VMXCollectionViewControllerDelegate {
    std::vector<std::pair<int, int>> selected;  // tag, value
    int dismissed = 0;
    // The tag comes from the picker's constructor and the value is read after the pick has been
    // stored.
    void vmxTableViewControllerValueSelected(VMXTableViewController* p) override {
        selected.emplace_back(p->tag(), p->value());
    }
    void vmxTableViewControllerWasDismissed(VMXTableViewController*) override { ++dismissed; }
    void vmxCollectionViewControllerValueSelected(VMXCollectionViewController* p) override {
        selected.emplace_back(p->tag(), p->value());
    }
};

// A page with a button that shows pickers as the pages do: a popover anchored on the button.
struct PickerHost {
    HeadlessHost host;
    std::shared_ptr<UIViewController> page = std::make_shared<UIViewController>();
    std::shared_ptr<UIButton> button = std::make_shared<UIButton>(CGRectMake(60, 60, 80, 30));

    // The page becomes the root before any presentation, because it is the presenter in present().
    PickerHost() {
        host.window()->setRootViewController(page);
        page->view()->addSubview(button);
    }
    void present(const std::shared_ptr<UIViewController>& picker, CGSize size = {170, 400}) {
        picker->setPreferredContentSize(size);
        picker->setModalPresentationStyle(UIModalPresentationPopover);
        UIPopoverPresentationController* pop = picker->popoverPresentationController();
        pop->setSourceView(button.get());
        pop->setSourceRect(button->bounds());
        // The later advance and layout pass let the popover's animation finish and its cells
        // exist, so the index-path queries in the tests find them.
        page->presentViewController(picker, true, nullptr);
        host.advance(0.5);
        host.window()->layoutIfNeeded();
    }
    void dismiss() {
        page->dismissViewControllerAnimated(true, nullptr);
        host.advance(0.5);
    }
    void tapRow(VMXTableViewController* list, NSIndexPath p) {
        UITableView* table = list->tableView();
        const CGRect r = table->rectForRowAtIndexPath(p);
        // Takes the row's centre from table coordinates into window coordinates, which are the
        // coordinates host.tap takes.
        host.tap(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    }
};

// For the first list, the value is a row index within section 0. With rows {5, 3}, the values 0
// and 4 select a row, 5 does not reach into section 1, and -1 and 40 select nothing.
TEST(ListPicker, PreselectsTheRowOfTheFirstSectionThatValueNames) {
    struct Case {
        int value;
        std::optional<int> row;
    };
    for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{-1, {}}, Case{5, {}}, Case{40, {}}}) {
        SCOPED_TRACE(c.value);
        PickerHost f;
        auto list = std::make_shared<VMXTableViewController>(sections({5, 3}), 7);
        list->setValue(c.value);
        f.present(list);
        const auto selected = list->tableView()->indexPathForSelectedRow();
        if (c.row)
            EXPECT_EQ(selected, NSIndexPath::indexPathForRow(*c.row, 0));
        else
            EXPECT_FALSE(selected.has_value());
    }
}

TEST(ListPicker, APickedRowInALongListShowsInTheMiddleInTheAccentColour) {
    PickerHost f;
    auto list = std::make_shared<VMXTableViewController>(sections({40}), 1);
    list->setValue(30);
    // A 300-point-tall popover cannot show all 40 rows, so row 30 has to be scrolled into view.
    f.present(list, {170, 300});
    f.host.advance(0.5);  // the animated scroll ends
    UITableView* table = list->tableView();
    const CGRect row = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(30, 0));
    const CGRect shown = table->bounds();
    // The picked row ends centred in the visible bounds within one point.
    EXPECT_NEAR(CGRectGetMidY(row), CGRectGetMidY(shown), 1.0);
    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(30, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->textLabel()->isHighlighted());
    EXPECT_EQ(cell->textLabel()->highlightedTextColor(), VMXUIFactory::activeColor());
    EXPECT_EQ(cell->textLabel()->text(), "S0 R30");
}

// The second list counts the value through all sections as a running row position. With rows {3,
// 4}, value 3 is row 0 of section 1, value 6 is row 3 of section 1, and value 7 is past the end,
// so nothing is selected.
TEST(ListPicker, TheSecondListCountsValueThroughAllSections) {
    struct Case {
        int value;
        std::optional<NSIndexPath> row;
    };
    const Case cases[] = {{0, NSIndexPath::indexPathForRow(0, 0)},
                          {2, NSIndexPath::indexPathForRow(2, 0)},
                          {3, NSIndexPath::indexPathForRow(0, 1)},
                          {5, NSIndexPath::indexPathForRow(2, 1)},
                          {6, NSIndexPath::indexPathForRow(3, 1)},
                          {7, {}},
                          {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PickerHost f;
        auto list = std::make_shared<VMXTableViewController2>(sections({3, 4}), 2);
        list->setValue(c.value);
        f.present(list);
        EXPECT_EQ(list->tableView()->indexPathForSelectedRow(), c.row);
    }
}

// The first list's headers are 40 points tall and the second list's 26. Switching headers off
// gives zero height and no header view, while the rows are kept.
TEST(ListPicker, HeadersAreFortyOrTwentySixPointsInTheAccentColourAndNoneWhenSwitchedOff) {
    struct Case {
        bool second, headers;
        double height;
    };
    for (const Case& c :
         {Case{false, true, 40}, Case{true, true, 26}, Case{false, false, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(std::string(c.second ? "second" : "first") + (c.headers ? " with" : " without"));
        PickerHost f;
        std::shared_ptr<VMXTableViewController> list =
            c.second ? std::make_shared<VMXTableViewController2>(sections({2, 3}), 0)
                     : std::make_shared<VMXTableViewController>(sections({2, 3}), 0);
        list->setHasHeaderView(c.headers);
        f.present(list);
        UITableView* table = list->tableView();
        EXPECT_EQ(table->rectForHeaderInSection(1).size.height, c.height);
        EXPECT_EQ(table->numberOfRowsInSection(1), 3);  // the rows stay
        UIView* header = table->headerViewForSection(0);
        if (!c.headers) {
            EXPECT_EQ(header, nullptr);
            continue;
        }
        ASSERT_NE(header, nullptr);
        ASSERT_EQ(header->subviews().size(), 1u);
        auto* label = dynamic_cast<UILabel*>(header->subviews().front().get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "SECTION 0");
        // The label covers the whole header, so the accent colour fills it.
        EXPECT_EQ(label->frame(), header->bounds());  // fills the header
        EXPECT_EQ(label->backgroundColor(), VMXUIFactory::activeColor());
        EXPECT_EQ(label->textColor(), VMXUIFactory::titleDarkLabelColor());
        EXPECT_EQ(label->textAlignment(), NSTextAlignmentCenter);
        EXPECT_EQ(label->font().pointSize(), 11);
    }
}

// The list stores and reports item values, not row indexes: tapping row 2 and then row 1 reports
// -3 and then 12, each with tag 42.
TEST(ListPicker, APickStoresTheItemsValueTellsTheDelegateAndLeavesTheListOpen) {
    PickerHost f;
    Picks picks;
    Array menu{
        pickerSection("", {pickerItem("FULL", 0), pickerItem("WAVESEQS", 12), pickerItem("DRUMS", -3)})};
    auto list = std::make_shared<VMXTableViewController>(menu, 42);
    list->setValue(-1);
    list->setHasHeaderView(false);
    list->setDelegate(&picks);
    f.present(list);
    f.tapRow(list.get(), NSIndexPath::indexPathForRow(2, 0));
    f.host.advance(0.5);
    f.tapRow(list.get(), NSIndexPath::indexPathForRow(1, 0));
    f.host.advance(0.5);
    EXPECT_EQ(picks.selected, (std::vector<std::pair<int, int>>{{42, -3}, {42, 12}}));
    EXPECT_EQ(list->value(), 12);
    // A pick leaves the popover presented and reports no dismissal.
    EXPECT_EQ(f.page->presentedViewController(), list.get());
    EXPECT_EQ(picks.dismissed, 0);
}

// The same dismissal reports once to the first list's delegate and never to the second's.
TEST(ListPicker, OnlyTheFirstListReportsItsDismissal) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "second" : "first");
        PickerHost f;
        Picks picks;
        std::shared_ptr<VMXTableViewController> list =
            second ? std::make_shared<VMXTableViewController2>(sections({3}), 0)
                   : std::make_shared<VMXTableViewController>(sections({3}), 0);
        list->setDelegate(&picks);
        f.present(list);
        f.dismiss();
        EXPECT_EQ(picks.dismissed, second ? 0 : 1);
    }
}

TEST(ListPicker, ADelegateThatDiesFirstIsNeverCalled) {
    PickerHost f;
    auto list = std::make_shared<VMXTableViewController>(sections({3}), 0);
    {
        Picks picks;
        list->setDelegate(&picks);
        EXPECT_EQ(list->delegate(), &picks);
        f.present(list);
    }
    // The delegate slot empties when the delegate object is destroyed.
    EXPECT_EQ(list->delegate(), nullptr);
    f.tapRow(list.get(), NSIndexPath::indexPathForRow(1, 0));
    // Even with no delegate, a tap still stores the value: row 1 of the section holds 101.
    EXPECT_EQ(list->value(), 101);
    f.dismiss();  // would report to the dead delegate
}

// A non-dictionary entry and a dictionary without data each become an empty section, and a numeric
// title still lets its rows show. A bare number as an item shows an empty title, and an item
// without a value cannot change the stored value.
TEST(ListPicker, AMalformedDatasourceShowsWhatItCanAndPicksNothingElse) {
    PickerHost f;
    Picks picks;
    Array odd{Value("not a section"), Dictionary{{"title", "NO DATA"}},
              Dictionary{{"title", 5},
                         {"data", Array{Value(3), pickerItem("OK", 9), Dictionary{{"title", "NO VALUE"}}}}}};
    auto list = std::make_shared<VMXTableViewController>(odd, 0);
    list->setDelegate(&picks);
    f.present(list);
    UITableView* table = list->tableView();
    // All three entries stay as sections, so index paths line up with the array's positions.
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    EXPECT_EQ(table->numberOfRowsInSection(2), 3);
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 2))->textLabel()->text(), "");
    f.tapRow(list.get(), NSIndexPath::indexPathForRow(2, 2));
    // Tapping "NO VALUE" leaves the value at its starting 0, and tapping "OK" then takes 9.
    EXPECT_EQ(list->value(), 0);
    f.tapRow(list.get(), NSIndexPath::indexPathForRow(1, 2));
    EXPECT_EQ(list->value(), 9);
}

TEST(ListPicker, CellsAndTableTakeThePopoverStyle) {
    PickerHost f;
    auto list = std::make_shared<VMXTableViewController>(sections({2}), 0);
    f.present(list);
    UITableView* table = list->tableView();
    EXPECT_FALSE(table->allowsMultipleSelection());
    EXPECT_EQ(table->sectionHeaderHeight(), 20);
    EXPECT_EQ(table->backgroundColor(), UIColor::colorWithWhite(1, 1));
    EXPECT_EQ(table->separatorStyle(), UITableViewCellSeparatorStyleNone);
    EXPECT_EQ(table->separatorColor(), UIColor::clearColor());
    EXPECT_EQ(table->separatorInset(), UIEdgeInsetsZero);
    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "VMXTableViewControllerCell");
    EXPECT_EQ(cell->textLabel()->text(), "S0 R1");
    EXPECT_EQ(cell->textLabel()->font().pointSize(), 13);
    EXPECT_EQ(cell->textLabel()->textAlignment(), NSTextAlignmentCenter);
    EXPECT_EQ(cell->textLabel()->textColor(), VMXUIFactory::titleDarkLabelColor());
    EXPECT_EQ(cell->textLabel()->accessibilityLanguage(), "en-US");
    EXPECT_EQ(cell->separatorInset(), UIEdgeInsetsZero);
    ASSERT_NE(cell->selectedBackgroundView(), nullptr);
    EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), UIColor::clearColor());
    EXPECT_TRUE(cell->selectedBackgroundView()->clipsToBounds());

    // A detail cell's second label takes the same colour and font.
    UITableViewCell detail(UITableViewCellStyleValue1, "x");
    VMXUIFactory::decorateTableViewCellInsideOfPopover(&detail);
    EXPECT_EQ(detail.detailTextLabel()->textColor(), VMXUIFactory::titleDarkLabelColor());
    EXPECT_EQ(detail.detailTextLabel()->font(), detail.textLabel()->font());
}

// Both cases fit side = (width - 8) / 4: (328 - 8) / 4 = 80 and (408 - 8) / 4 = 100.
TEST(GridPicker, TilesAreSquaresFourToARow) {
    struct Case {
        double width, side;
    };
    for (const Case& c : {Case{328, 80}, Case{408, 100}}) {
        SCOPED_TRACE(c.width);
        PickerHost f;
        auto grid = std::make_shared<VMXCollectionViewController>(tiles(12), 0);
        f.present(grid, {c.width, 300});
        // The popover must give the view exactly the requested width, or the expected side would
        // not follow.
        ASSERT_EQ(grid->view()->bounds().size.width, c.width);
        EXPECT_EQ(grid->flowLayout()->itemSize(), CGSizeMake(c.side, c.side));
        auto first = grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0));
        auto fifth = grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(4, 0));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(fifth, nullptr);
        EXPECT_EQ(first->frame().size, CGSizeMake(c.side, c.side));
        // Item 4 wraps to the start of the second row, and its y of side + 2 puts 2 points between
        // rows.
        EXPECT_EQ(fifth->frame().origin.x, first->frame().origin.x);  // the second row starts again
        EXPECT_EQ(fifth->frame().origin.y, c.side + 2);
    }
}

// The grid selects by item index: value 11 selects item 11 even though that tile's value is 110.
// Values of -1 and 12 fall outside the 12 items and select nothing.
TEST(GridPicker, SelectsTheTileOfValueOrNothingOutsideTheItems) {
    struct Case {
        int value;
        bool selects;
    };
    for (const Case& c : {Case{0, true}, Case{11, true}, Case{-1, false}, Case{12, false}}) {
        SCOPED_TRACE(c.value);
        PickerHost f;
        auto grid = std::make_shared<VMXCollectionViewController>(tiles(12), 0);
        grid->setValue(c.value);
        f.present(grid, {328, 300});
        const auto selected = grid->collectionView()->indexPathsForSelectedItems();
        if (!c.selects) {
            EXPECT_TRUE(selected.empty());
            continue;
        }
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected.front(), NSIndexPath::indexPathForItem(c.value, 0));
        // The extra time lets the selected tile's highlight settle before its label is read.
        f.host.advance(0.5);
        auto* tile = dynamic_cast<VMXCollectionViewCell*>(
            grid->collectionView()->cellForItemAtIndexPath(selected.front()).get());
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->titleLabel()->isHighlighted());
    }
}

TEST(GridPicker, APickReportsTheItemsValue) {
    PickerHost f;
    Picks picks;
    // The 9 here becomes the tag that each pick reports.
    auto grid = std::make_shared<VMXCollectionViewController>(tiles(12), 9);
    grid->setDelegate(&picks);
    f.present(grid, {328, 300});
    UICollectionView* view = grid->collectionView();
    auto cell = view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(6, 0));
    ASSERT_NE(cell, nullptr);
    const CGRect r = cell->frame();
    f.host.tap(view->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    // Tapping tile 6 reports tag 9 with value 60, and the grid stays presented.
    EXPECT_EQ(picks.selected, (std::vector<std::pair<int, int>>{{9, 60}}));
    EXPECT_EQ(grid->value(), 60);
    EXPECT_EQ(f.page->presentedViewController(), grid.get());
}

TEST(GridPicker, TilesShowTheirTitlesInTheirStyle) {
    PickerHost f;
    auto grid = std::make_shared<VMXCollectionViewController>(tiles(4), 0);
    f.present(grid, {328, 300});
    EXPECT_EQ(grid->collectionView()->backgroundColor(), UIColor::colorWithWhite(0.8, 1));
    auto* tile = dynamic_cast<VMXCollectionViewCell*>(
        grid->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(3, 0)).get());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->reuseIdentifier(), "FlowLayoutCell");
    EXPECT_EQ(tile->backgroundColor(), UIColor::colorWithWhite(0.95, 1));
    UILabel* title = tile->titleLabel();
    EXPECT_EQ(title->text(), "CC 3");
    EXPECT_EQ(title->numberOfLines(), 2);
    EXPECT_EQ(title->textColor(), UIColor::lightGrayColor());
    EXPECT_EQ(title->highlightedTextColor(), VMXUIFactory::activeColor());
    EXPECT_EQ(title->frame().size, tile->bounds().size);
    // Selection alone drives the title's highlight, both on and off.
    tile->setSelected(true);
    EXPECT_TRUE(title->isHighlighted());
    tile->setSelected(false);
    EXPECT_FALSE(title->isHighlighted());
}

}  // namespace
}  // namespace vx
