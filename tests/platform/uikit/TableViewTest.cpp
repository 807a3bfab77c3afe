/*
 * Drives the table view through a UITableViewController subclass, Rows, that serves sections of
 * fixed-height rows, reuses cells by identifier and records selections and committed deletions.
 * TableFixture puts the controller's view at (100,100) in the window, 320 by 300 by default, with
 * section headers set to zero height so row n of a single section sits at n * 30; onRow turns an
 * index path into a window point for taps and drags. Tests change the data source's fields,
 * reload, lay out and drive taps, drags and time through the headless host, then check offsets,
 * frames, cells and callbacks. The last two tests lay out single cells directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/TableIndexStrip.h"
#include "platform/uikit/UITableViewController.h"

namespace {

// Sections of rows with fixed heights; counts every cell it makes and every selection it hears.
class Rows : public UITableViewController {
  public:
    // Rows per section; tests edit it to change the data, and a committed deletion decrements it
    // so it matches the table afterwards.
    std::vector<int> counts;
    double height = 30;
    // Counts cells built because dequeue gave none back, so it measures reuse.
    int made = 0;
    std::vector<NSIndexPath> selected, committed;
    // index turns on one section index title per section ("0", "1", ...); editable is the answer
    // to every can-edit query.
    bool index = false, editable = false;

    explicit Rows(std::vector<int> c) : counts(std::move(c)) {}
    int numberOfSectionsInTableView(UITableView*) override { return static_cast<int>(counts.size()); }
    int tableViewNumberOfRowsInSection(UITableView*, int s) override {
        return counts[static_cast<size_t>(s)];
    }
    double tableViewHeightForRowAtIndexPath(UITableView*, NSIndexPath) override { return height; }
    std::string tableViewTitleForHeaderInSection(UITableView*, int s) override {
        return "Section " + std::to_string(s);
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* t, NSIndexPath p) override {
        // A new cell is built and counted only when none can be reused; the label is set every
        // time because a reused cell still carries its previous row's text.
        auto cell = t->dequeueReusableCellWithIdentifier("Row");
        if (!cell) {
            ++made;
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyleValue1, "Row");
        }
        cell->textLabel()->setText(std::to_string(p.section()) + "/" + std::to_string(p.row()));
        return cell;
    }
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView*) override {
        if (!index) return {};
        std::vector<std::string> t;
        for (size_t s = 0; s < counts.size(); ++s) t.push_back(std::to_string(s));
        return t;
    }
    void tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath p) override { selected.push_back(p); }
    bool tableViewCanEditRowAtIndexPath(UITableView*, NSIndexPath) override { return editable; }
    void tableViewCommitEditingStyleForRowAtIndexPath(UITableView* t, UITableViewCellEditingStyle style,
                                                      NSIndexPath p) override {
        // Only deletions are acted on; other styles return with nothing changed.
        if (style != UITableViewCellEditingStyleDelete) return;
        committed.push_back(p);
        // The count drops before deleteRowsAtIndexPaths, so the row count the table reads back
        // equals the old count minus one; a mismatch makes the table reload instead, as
        // UpdatesThatDoNotAddUpReload shows.
        --counts[static_cast<size_t>(p.section())];
        t->deleteRowsAtIndexPaths({p}, UITableViewRowAnimationFade);
    }
};

struct TableFixture {
    HeadlessHost host;
    std::shared_ptr<Rows> rows;
    explicit TableFixture(std::vector<int> counts, CGSize size = {320, 300})
        : rows(std::make_shared<Rows>(counts)) {
        host.window()->setRootViewController(std::make_shared<UIViewController>());
        UIView* root = host.window()->rootViewController()->view();
        root->addSubview(rows->viewRef());
        rows->view()->setFrame(CGRectMake(100, 100, size.width, size.height));
        // Zero-height headers keep row n of section 0 at y = n * 30, which the offset assertions
        // below depend on.
        rows->tableView()->setSectionHeaderHeight(0);
        layout();
    }
    UITableView* table() { return rows->tableView(); }
    void layout() { host.window()->layoutIfNeeded(); }
    // The row's rect is in table coordinates; converting to nullptr gives the window point the
    // host's input takes. The default x of 60 lies well inside the row.
    CGPoint onRow(NSIndexPath p, double x = 60) {
        const CGRect r = table()->rectForRowAtIndexPath(p);
        return table()->convertPointToView({x, CGRectGetMidY(r)}, nullptr);
    }
};

// Variant that answers 0 to every header height query.
class NoHeaders : public Rows {
  public:
    using Rows::Rows;
    double tableViewHeightForHeaderInSection(UITableView*, int) override { return 0; }
};

// Row 40 spans 1200 to 1230 with its middle at 1215; the table is 300 high, so centring it means
// offset + 150 = 1215, an offset of 1065.
TEST(TableView, SelectingRowFortyOfFiftyCentresIt) {
    TableFixture f({50});
    f.table()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(40, 0), false,
                                    UITableViewScrollPositionMiddle);
    f.layout();
    const CGRect row = f.table()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(40, 0));
    EXPECT_EQ(row, CGRectMake(0, 40 * 30, 320, 30));
    EXPECT_DOUBLE_EQ(f.table()->contentOffset().y + 150, CGRectGetMidY(row));
    EXPECT_EQ(f.table()->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(40, 0));
    EXPECT_TRUE(f.table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(40, 0))->isSelected());
    // Row 49 cannot be centred: the table stops at its end.
    f.table()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(49, 0), false,
                                    UITableViewScrollPositionMiddle);
    // Centring row 49 would need 49 * 30 + 15 - 150 = 1335, but 50 rows make 1500 points less the
    // 300-point view, a largest offset of 1200, so it stops there.
    EXPECT_EQ(f.table()->contentOffset().y, f.table()->maximumContentOffset().y);
}

// Each tap gives one select call, only the last row stays selected and the earlier row's cell is
// no longer shown as selected.
TEST(TableView, TapSelectsWithOneCallAndTheOldRowLetsGo) {
    TableFixture f({10});
    f.host.tap(f.onRow(NSIndexPath::indexPathForRow(2, 0)));
    f.host.tap(f.onRow(NSIndexPath::indexPathForRow(5, 0)));
    EXPECT_EQ(f.rows->selected, (std::vector<NSIndexPath>{NSIndexPath::indexPathForRow(2, 0),
                                                          NSIndexPath::indexPathForRow(5, 0)}));
    EXPECT_EQ(f.table()->indexPathsForSelectedRows(),
              (std::vector<NSIndexPath>{NSIndexPath::indexPathForRow(5, 0)}));
    EXPECT_FALSE(f.table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0))->isSelected());
    // A drag over the rows scrolls and selects nothing.
    f.host.drag(f.onRow(NSIndexPath::indexPathForRow(8, 0)), f.onRow(NSIndexPath::indexPathForRow(3, 0)),
                0.3);
    // Still the two selections from the taps: the drag from row 8 to row 3 only scrolled.
    EXPECT_EQ(f.rows->selected.size(), 2u);
}

TEST(TableView, IndexStripJumpsToTheSectionTouched) {
    // 21 sections of 5 rows, 105 rows or 3150 points of content with zero-height headers.
    auto rows = std::vector<int>(21, 5);
    TableFixture f(rows);
    f.rows->index = true;
    f.table()->reloadData();
    f.layout();
    TableIndexStrip* strip = f.table()->indexStrip();
    ASSERT_FALSE(strip->isHidden());
    // The strip sits flush with the table's right edge at 320.
    EXPECT_EQ(CGRectGetMaxX(strip->frame()), 320);
    // Cells leave the strip its room.
    EXPECT_EQ(f.table()->visibleCells().front()->frame().size.width, 320 - TableIndexStrip::kWidth);
    const CGRect ten = strip->rectForTitle(10);
    f.host.tap(strip->convertPointToView({8, CGRectGetMidY(ten)}, nullptr));
    // The tap at x 8, on title 10's middle, scrolls section 10's top to the view's top: 10
    // sections of 150 points, an offset of 1500.
    EXPECT_EQ(f.table()->contentOffset().y, f.table()->rectForSection(10).origin.y);
    // Dragging down the strip walks through the sections; past the end it holds the last.
    const CGRect first = strip->rectForTitle(0);
    // The drag ends near the strip's bottom; section 20 starts at 3000, beyond the largest offset
    // of 3150 - 300 = 2850, so the table rests at its end.
    f.host.drag(strip->convertPointToView({8, CGRectGetMidY(first)}, nullptr),
                strip->convertPointToView({8, 299}, nullptr), 0.5);
    EXPECT_EQ(f.table()->contentOffset().y, f.table()->maximumContentOffset().y);
}

TEST(TableView, IndexStripWidensToItsWidestTitle) {
    // Data source whose index titles are set by the test on each pass; it replaces Rows on the
    // table for this test.
    struct Named : Rows {
        using Rows::Rows;
        std::vector<std::string> titles;
        std::vector<std::string> sectionIndexTitlesForTableView(UITableView*) override { return titles; }
    };
    TableFixture f({5, 5, 5});
    Named named({5, 5, 5});
    // named lives on the stack and dies before f, so the table's data source is set back to Rows
    // before the test returns.
    f.table()->setDataSource(&named);
    TextStyle style;
    style.font = UIFont::boldSystemFontOfSize(11);
    for (const auto& titles :
         {std::vector<std::string>{"1", "2", "3"}, std::vector<std::string>{"1", "ZAR", "U3"}}) {
        named.titles = titles;
        f.table()->reloadData();
        f.layout();
        TableIndexStrip* strip = f.table()->indexStrip();
        // The strip must be at least its fixed width or titles[1] measured in bold 11-point text
        // plus 4, whichever is larger, and under 2 points wider than that.
        const double least = std::max(TableIndexStrip::kWidth, measureText(titles[1], style).width + 4);
        EXPECT_GE(strip->frame().size.width, least) << titles[1];
        EXPECT_LT(strip->frame().size.width, least + 2) << titles[1];
        EXPECT_EQ(CGRectGetMaxX(strip->frame()), 320);
        // Cells shrink by whatever width the strip takes.
        EXPECT_EQ(f.table()->visibleCells().front()->frame().size.width, 320 - strip->frame().size.width);
    }
    f.table()->setDataSource(f.rows.get());
}

TEST(TableView, SwipeShowsDeleteAndItsTapCommitsTheDeletion) {
    TableFixture f({3, 6});
    f.rows->editable = true;
    const NSIndexPath row = NSIndexPath::indexPathForRow(2, 1);
    // x 280 starts the swipe near the row's right end; the drag moves 150 points left in 0.3 s.
    const CGPoint start = f.onRow(row, 280);
    f.host.drag(start, {start.x - 150, start.y}, 0.3);
    ASSERT_EQ(f.table()->indexPathForRowShowingDelete(), row);
    // After 0.3 s more the delete button is shown in the window.
    f.host.advance(0.3);
    UIButton* del = f.table()->deleteConfirmationButton();
    EXPECT_EQ(del->currentTitle(), "Delete");
    ASSERT_TRUE(del->window());
    const CGRect b = del->convertRectToView(del->bounds(), nullptr);
    // The button's right edge meets the row's: table origin 100 plus width 320 in window
    // coordinates.
    EXPECT_NEAR(CGRectGetMaxX(b), 100 + 320, 0.5);  // at the row's right end
    // Held so the cells can be checked after the deletion runs.
    const auto doomed = f.table()->cellForRowAtIndexPath(row);
    const auto below = f.table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(3, 1));
    // Tapping Delete commits the deletion through the data source without selecting the row,
    // leaving section 1 with 5 rows.
    f.host.tap({CGRectGetMidX(b), CGRectGetMidY(b)});
    EXPECT_EQ(f.rows->committed, (std::vector<NSIndexPath>{row}));
    EXPECT_TRUE(f.rows->selected.empty());
    EXPECT_EQ(f.table()->numberOfRowsInSection(1), 5);
    // The row fades out while the rows under it move up, the cells going with them.
    f.host.advance(0.1);
    EXPECT_LT(doomed->layer()->presentation().opacity, 1.0);
    // After 0.1 s the cell that was below already answers for the deleted row's index path.
    EXPECT_EQ(f.table()->cellForRowAtIndexPath(row), below);
    f.host.advance(0.4);
    f.layout();
    // Once the fade is over the deleted cell is gone from the view tree and the next cell sits at
    // the row's position.
    EXPECT_FALSE(doomed->superview());
    EXPECT_EQ(below->frame().origin.y, f.table()->rectForRowAtIndexPath(row).origin.y);
}

TEST(TableView, SwipeOnARowThatIsNotEditableOrTheWrongWayDoesNothing) {
    TableFixture f({6});
    const CGPoint start = f.onRow(NSIndexPath::indexPathForRow(1, 0), 200);
    // Not editable yet: the left swipe opens nothing.
    f.host.drag(start, {start.x - 150, start.y}, 0.3);
    EXPECT_FALSE(f.table()->indexPathForRowShowingDelete());
    f.rows->editable = true;
    // Editable, but a rightward drag opens nothing either.
    f.host.drag(start, {start.x + 100, start.y}, 0.3);
    EXPECT_FALSE(f.table()->indexPathForRowShowingDelete());
    // Once open, a tap elsewhere closes it and selects nothing.
    f.host.drag(start, {start.x - 150, start.y}, 0.3);
    ASSERT_TRUE(f.table()->indexPathForRowShowingDelete());
    const size_t selections = f.rows->selected.size();
    // A tap on another row only closes the open delete and adds no selection.
    f.host.tap(f.onRow(NSIndexPath::indexPathForRow(4, 0)));
    EXPECT_FALSE(f.table()->indexPathForRowShowingDelete());
    EXPECT_EQ(f.rows->selected.size(), selections);
}

TEST(TableView, ScrollingFiveHundredRowsMakesAScreenfulOfCellsPlusTwo) {
    TableFixture f({500});
    const int onScreen = static_cast<int>(f.table()->visibleCells().size());
    // At offset 0 the 300-point view shows 300 / 30 = 10 rows.
    EXPECT_EQ(onScreen, 300 / 30);
    // Steps of 7 points leave most offsets with 11 rows partly in view; 12 or fewer cells made
    // over 500 rows shows they are reused. The last step is 14700, the largest offset, which
    // aligns rows and shows 10 again.
    for (double y = 0; y <= f.table()->maximumContentOffset().y; y += 7) {
        f.table()->setContentOffset({0, y});
        f.layout();
    }
    EXPECT_LE(f.rows->made, onScreen + 2);
    EXPECT_EQ(f.table()->visibleCells().size(), static_cast<size_t>(onScreen));
}

TEST(TableView, PlainHeadersStayAtTheTopOfTheirSection) {
    TableFixture f({20, 20});
    f.table()->setSectionHeaderHeight(28);
    f.table()->reloadData();
    f.table()->setContentOffset({0, 300});
    f.layout();
    UIView* header = f.table()->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    // At offset 300 the header of section 0 floats at 300, the top of what is seen.
    EXPECT_EQ(header->frame().origin.y, 300);
    // Near its section's end it is pushed up by the next header.
    const double end = f.table()->rectForSection(0).size.height;
    // Ten points before section 0 ends, its 28-point header is pushed up to end - 28 so its bottom
    // meets section 1's header at end.
    f.table()->setContentOffset({0, end - 10});
    f.layout();
    EXPECT_EQ(f.table()->headerViewForSection(0)->frame().origin.y, end - 28);
    EXPECT_EQ(f.table()->headerViewForSection(1)->frame().origin.y, end);
}

TEST(TableView, ARowScrolledIntoViewLandsBelowItsFloatingHeaderWhereATapReachesIt) {
    // Scrolled up to from below, and to the top: either way the row's top meets the header's bottom.
    for (UITableViewScrollPosition position : {UITableViewScrollPositionNone, UITableViewScrollPositionTop}) {
        SCOPED_TRACE(int(position));
        TableFixture f({20, 20});
        f.table()->setSectionHeaderHeight(28);
        f.table()->reloadData();
        f.table()->setContentOffset({0, f.table()->maximumContentOffset().y});
        f.layout();
        const NSIndexPath row = NSIndexPath::indexPathForRow(5, 1);
        f.table()->scrollToRowAtIndexPath(row, position, false);
        f.layout();
        const CGRect r = f.table()->rectForRowAtIndexPath(row);
        // The offset is the row's top less the 28-point header, so the header does not cover the
        // row.
        EXPECT_DOUBLE_EQ(f.table()->contentOffset().y, r.origin.y - 28);
        f.host.tap(f.onRow(row));
        // The tap lands on the row, not the header, and selects it.
        EXPECT_EQ(f.rows->selected, std::vector<NSIndexPath>{row});
    }
}

TEST(TableView, UpdatesThatDoNotAddUpReload) {
    TableFixture f({5});
    f.rows->counts = {7};  // two rows more, but only one insertion announced
    testing::internal::CaptureStderr();
    // Count went 5 to 7 but one insertion was announced; the table logs a line with "reloading" to
    // stderr and takes all 7 rows.
    f.table()->insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimationFade);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("reloading"), std::string::npos);
    EXPECT_EQ(f.table()->numberOfRowsInSection(0), 7);
    f.layout();
    // 7 rows of 30 points fit in 300, so all 7 have cells.
    EXPECT_EQ(f.table()->visibleCells().size(), 7u);
}

TEST(TableView, BatchedInsertionsAndDeletionsCarryCellsAndSelection) {
    TableFixture f({6});
    f.table()->selectRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0), false, UITableViewScrollPositionNone);
    const auto four = f.table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0));
    // The count stays 6 because one deletion and one insertion balance.
    f.rows->counts = {6};
    f.table()->beginUpdates();
    f.table()->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(1, 0)}, UITableViewRowAnimationFade);
    f.table()->insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 0)}, UITableViewRowAnimationFade);
    f.table()->endUpdates();
    // Old row 4 is still row 4 (one gone above it, one come): the same cell, still selected.
    EXPECT_EQ(f.table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0)), four);
    EXPECT_EQ(f.table()->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(4, 0));
    f.host.advance(0.4);
    f.layout();
    // After the animations, the 6 rows again have 6 cells.
    EXPECT_EQ(f.table()->visibleCells().size(), 6u);
}

TEST(TableViewCell, StylesPlaceTheirLabels) {
    // Each case states where the detail label should sit relative to the text label.
    const struct {
        UITableViewCellStyle style;
        bool detailRightOfText, detailUnderText;
    } cases[] = {{UITableViewCellStyleValue1, true, false},
                 {UITableViewCellStyleSubtitle, false, true},
                 {UITableViewCellStyleValue2, true, false}};
    for (const auto& c : cases) {
        UITableViewCell cell(c.style, "x");
        cell.setFrame(CGRectMake(0, 0, 320, 44));
        cell.textLabel()->setText("Global MIDI Channel");
        cell.detailTextLabel()->setText("Ch. 5");
        cell.setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
        cell.layoutSubviews();
        const CGRect t = cell.textLabel()->frame(), d = cell.detailTextLabel()->frame();
        EXPECT_EQ(d.origin.x >= CGRectGetMaxX(t), c.detailRightOfText) << c.style;
        EXPECT_EQ(d.origin.y >= CGRectGetMaxY(t), c.detailUnderText) << c.style;
        // The content leaves the chevron its room at the right.
        EXPECT_LE(CGRectGetMaxX(cell.contentView()->frame()), cell.accessoryShown()->frame().origin.x);
        // The chevron ends 15 points in from the cell's right edge.
        EXPECT_EQ(CGRectGetMaxX(cell.accessoryShown()->frame()), 320 - 15);
    }
    UITableViewCell plain(UITableViewCellStyleDefault, "y");
    // The default style has no detail label.
    EXPECT_EQ(plain.detailTextLabel(), nullptr);
}

TEST(TableViewCell, ASubtitleOfSeveralLinesGetsTheLinesItTakesWithinTheRow) {
    const std::string longDetail =
        "Sequencers and other programs connected through JACK, any class-compliant device through ALSA, "
        "and the keyboards and pads on the screen, played with the mouse or a touch screen";
    const struct {
        int lines;
        double rowHeight;
        int expectedLines;  // of the detail's height
    } cases[] = {{1, 88, 1}, {3, 88, 3}, {3, 40, 1}};
    for (const auto& c : cases) {
        UITableViewCell cell(UITableViewCellStyleSubtitle, "x");
        cell.setFrame(CGRectMake(0, 0, 300, c.rowHeight));
        cell.textLabel()->setText("JACK MIDI");
        cell.detailTextLabel()->setNumberOfLines(c.lines);
        cell.detailTextLabel()->setText(longDetail);
        cell.layoutSubviews();
        const CGRect t = cell.textLabel()->frame(), d = cell.detailTextLabel()->frame();
        // The line height rounded up is the unit; the detail's height divided by it must be within
        // half a line of the expected count.
        const double line = std::ceil(cell.detailTextLabel()->font().lineHeight());
        EXPECT_NEAR(d.size.height / line, c.expectedLines, 0.5) << c.lines << " lines in " << c.rowHeight;
        // The detail sits below the text and does not start above the cell.
        EXPECT_GE(d.origin.y, CGRectGetMaxY(t)) << c.lines;
        EXPECT_GE(d.origin.y, 0) << c.lines;
    }
}

}  // namespace
