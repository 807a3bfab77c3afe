// The scale chooser over a real scale host, presented as a popover above the real engine: five lists that
// write the host and follow its notifications, and a changed scale type counted when the popover closes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleHostEventListener.h"
#include "tests/support/EngineSound.h"
#include "tests/support/PopoverStage.h"
#include "tests/support/Screens.h"
#include "tests/support/SequencePart.h"
#include "tests/ui/extras/ScopedUsageService.h"
#include "ui/keyboard/chooser/R5ScaleChooserViewController.h"
#include "ui/keyboard/chooser/ScaleParamTableHeaderView.h"

namespace vx {
namespace {

struct Chooser {
    // consent is handed to the usage service; without it no scale type is counted on close.
    explicit Chooser(const DeviceProfile& profile = DeviceProfile::tablet(), bool consent = true)
        : page(profile), stage(page), usage(consent) {
        // chooser is declared after scale, so it is destroyed first and never outlives the host it
        // is given here.
        chooser->setScale(&scale);
    }
    void open() { stage.present(chooser); }
    void close() {
        stage.dismiss();
        // Running pending host work after the dismissal lets the records checked after close be
        // written.
        page.host.runPending();
    }
    // Taps a row of a list as a finger would, scrolling it into view first.
    void tapRow(UITableView* table, int row) {
        const NSIndexPath p = NSIndexPath::indexPathForRow(row, 0);
        // Scrolling without animation puts the row on screen at once, and the layout pass then
        // places its cell so its rect maps to real window points.
        table->scrollToRowAtIndexPath(p, UITableViewScrollPositionMiddle, false);
        page.host.window()->layoutIfNeeded();
        const CGRect r = table->convertRectToView(table->rectForRowAtIndexPath(p), nullptr);
        // The tap goes through the host to the row's centre, and settle lets the stage finish what
        // the tap set off.
        page.host.tap({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
        stage.settle();
    }
    static int selected(UITableView* table) {
        auto p = table->indexPathForSelectedRow();
        // -1 when nothing is selected.
        return p ? p->row() : -1;
    }
    // The text of the selected row, as the list shows it once scrolled to it.
    static std::string selectedText(UITableView* table) {
        auto p = table->indexPathForSelectedRow();
        // Empty text when nothing is selected.
        if (!p) return "";
        table->scrollToRowAtIndexPath(*p, UITableViewScrollPositionNone, false);
        table->layoutIfNeeded();
        auto cell = table->cellForRowAtIndexPath(*p);
        // A cell comes back only for a row on screen, which is why the list is scrolled first.
        return cell ? cell->textLabel()->text() : "";
    }

    test::EnginePage page;
    test::PopoverStage stage;
    ScopedUsageService usage;
    ScaleHostEventListener listener;
    // The listener is declared before the host that takes its address, so it exists when the host
    // is built.
    ScaleHost scale{&listener};
    std::shared_ptr<R5ScaleChooserViewController> chooser = std::make_shared<R5ScaleChooserViewController>();
};

TEST(ScaleChooser, FiveColumnsSideBySide) {
    Chooser c;
    EXPECT_EQ(c.chooser->title(), "Scale");
    EXPECT_EQ(c.chooser->preferredContentSize().width, 394);
    EXPECT_EQ(c.chooser->preferredContentSize().height, 540);
    c.open();
    struct Column {
        UITableView* table;
        double x, width;
        int rows;
        const char* header;
        const char* first;
        const char* last;
    };
    R5ScaleChooserViewController& s = *c.chooser;
    // Columns are 114 points wide for types and 69 for the rest, 1 point apart: 0, 115, 185, 255
    // and 325, ending at 394, the preferred width.
    const Column columns[] = {
        {s.typeTableView(), 0, 114, 35, "Scale Type", "Chromatic", "Octave"},
        {s.keyTableView(), 115, 69, 12, "Key", "C", "B"},
        {s.octPositionTableView(), 185, 69, 8, "Oct Position", "-1", "6"},
        {s.octRangeTableView(), 255, 69, 4, "Oct Range", "1", "4"},
        {s.numStepsTableView(), 325, 69, 12, "Scale Step", "1", "12"},
    };
    const double height = s.view()->bounds().size.height;
    for (const Column& col : columns) {
        SCOPED_TRACE(col.header);
        EXPECT_EQ(col.table->frame(), CGRectMake(col.x, 0, col.width, height));
        EXPECT_EQ(col.table->numberOfRowsInSection(0), col.rows);
        EXPECT_EQ(col.table->rowHeight(), 28);
        // The header comes from the data source call, and the cast assumes it is a
        // ScaleParamTableHeaderView.
        auto header = s.tableViewViewForHeaderInSection(col.table, 0);
        auto* title = static_cast<ScaleParamTableHeaderView*>(header.get())->title();
        EXPECT_EQ(title->text(), col.header);
        EXPECT_EQ(title->accessibilityLanguage(), "en-US");
        EXPECT_NEAR(header->alpha(), 0.9, 1e-6);
        // Only the first and last row of each list are checked.
        for (auto [row, text] : {std::pair{0, col.first}, std::pair{col.rows - 1, col.last}}) {
            auto cell = s.tableViewCellForRowAtIndexPath(col.table, NSIndexPath::indexPathForRow(row, 0));
            EXPECT_EQ(cell->textLabel()->text(), text);
        }
    }
}

TEST(ScaleChooser, OpensWithTheHostSettingsSelected) {
    Chooser c;
    c.scale.SetScaleType(16);
    c.scale.SetKey(9);
    c.scale.SetOctPosition(4);
    c.scale.SetOctRange(3);
    c.open();
    R5ScaleChooserViewController& s = *c.chooser;
    // The long list is scrolled so that its selection sits in the middle.
    UITableView* types = s.typeTableView();
    ASSERT_EQ(Chooser::selected(types), 16);
    const CGRect row = types->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(16, 0));
    // The selected row's centre, less the scroll offset, lies within a point of the list's half
    // height.
    EXPECT_NEAR(CGRectGetMidY(row) - types->contentOffset().y, types->bounds().size.height / 2, 1);
    EXPECT_EQ(Chooser::selectedText(types), "Raga 1");
    EXPECT_EQ(Chooser::selectedText(s.keyTableView()), "A");
    // Position 4 shows as 3: position labels run one below the stored value.
    EXPECT_EQ(Chooser::selectedText(s.octPositionTableView()), "3");
    EXPECT_EQ(Chooser::selectedText(s.octRangeTableView()), "3");
    EXPECT_EQ(Chooser::selectedText(s.numStepsTableView()), "7");  // the raga's degrees
}

TEST(ScaleChooser, ANewScaleTypeBringsItsStepCount) {
    Chooser c;
    c.open();
    R5ScaleChooserViewController& s = *c.chooser;
    struct Step {
        int typeRow;
        const char* name;
        int steps;
    };
    for (const Step& step : {Step{1, "Ionian", 7}, Step{14, "Major Penta", 5}, Step{0, "Chromatic", 12}}) {
        SCOPED_TRACE(step.name);
        c.tapRow(s.typeTableView(), step.typeRow);
        EXPECT_EQ(c.scale.scaleType(), step.typeRow);
        EXPECT_EQ(Chooser::selectedText(s.typeTableView()), step.name);
        // A type's step list has one row per degree, and its last row, all degrees, is selected.
        EXPECT_EQ(s.numStepsTableView()->numberOfRowsInSection(0), step.steps);
        EXPECT_EQ(Chooser::selected(s.numStepsTableView()), step.steps - 1);
    }
    // A smaller step count is kept when the type changes to one with more degrees than that.
    c.tapRow(s.numStepsTableView(), 4);
    // Row 4 is five steps.
    EXPECT_EQ(c.scale.scaleSteps(), 5);
    c.tapRow(s.typeTableView(), 1);
    // Ionian has 7 degrees, more than 5, so row 4 stays selected.
    EXPECT_EQ(Chooser::selected(s.numStepsTableView()), 4);
}

TEST(ScaleChooser, EachListWritesItsSetting) {
    Chooser c;
    c.open();
    R5ScaleChooserViewController& s = *c.chooser;
    c.tapRow(s.keyTableView(), 2);
    c.tapRow(s.octPositionTableView(), 0);
    c.tapRow(s.octRangeTableView(), 3);
    c.tapRow(s.numStepsTableView(), 7);
    // Rows map to values as key row 2 to 2, position row 0 to 0 (shown as -1), range row 3 to 4
    // and steps row 7 to 8.
    EXPECT_EQ(c.scale.key(), 2);
    EXPECT_EQ(c.scale.octPosition(), 0);
    EXPECT_EQ(c.scale.octRange(), 4);
    EXPECT_EQ(c.scale.scaleSteps(), 8);
    EXPECT_EQ(Chooser::selectedText(s.octPositionTableView()), "-1");
    EXPECT_EQ(Chooser::selectedText(s.octRangeTableView()), "4");
}

TEST(ScaleChooser, FollowsChangesMadeElsewhereWhileOpenAndNotAfter) {
    Chooser c;
    c.open();
    c.scale.SetOctPosition(6);  // the mini keyboard's octave button
    // Position 6 selects the row shown as 5.
    EXPECT_EQ(Chooser::selectedText(c.chooser->octPositionTableView()), "5");
    c.scale.SetKey(11);
    EXPECT_EQ(Chooser::selectedText(c.chooser->keyTableView()), "B");
    c.close();
    c.scale.SetOctPosition(1);
    // After close the list no longer follows the host, so row 6 from before is still selected.
    EXPECT_EQ(Chooser::selected(c.chooser->octPositionTableView()), 6);
    c.chooser.reset();  // gone: the host's notifications reach nothing
    c.scale.SetOctPosition(2);
    // No expectation follows: these notifications only have to run after the chooser is released.
    c.scale.SetScaleType(3);
}

TEST(ScaleChooser, CountsAChangedScaleTypeWhenItCloses) {
    struct Case {
        const char* what;
        bool consent;
        std::vector<int> typeRows;
        int counted;  // the type counted, or -1 for none
    };
    // A type changed and then changed back to 0 counts nothing; only a type that differs at close
    // from the one at opening is recorded, once.
    const Case cases[] = {
        {"unchanged", true, {}, -1},
        {"changed and changed back", true, {4, 9, 0}, -1},
        {"changed", true, {4, 29}, 29},
        {"changed without consent", false, {29}, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chooser c(DeviceProfile::tablet(), k.consent);
        c.open();
        for (int row : k.typeRows) c.tapRow(c.chooser->typeTableView(), row);
        c.close();
        const std::vector<BackendRecord> records = c.usage.service->records("Scale");
        if (k.counted < 0) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        ASSERT_EQ(records.size(), 1u);
        // Only the type-29 case is counted, and its record is named Wholetone.
        EXPECT_EQ(records[0].string("name"), "Wholetone");
        EXPECT_EQ(records[0].integer("index"), k.counted);
    }
}

TEST(ScaleChooser, TheChosenScaleIsWhatThePadsPlay) {
    // D Ionian: the third step of the scale is F#; a pad sends that note and the engine sounds it.
    Chooser c;
    test::PlayPlainToneOnPartZero(*c.page.engine());
    c.open();
    c.tapRow(c.chooser->keyTableView(), 2);
    c.tapRow(c.chooser->typeTableView(), 1);
    // The note's pitch class must be 6, F#, the third degree of D Ionian.
    const int note = c.scale.NoteForStep(2, 6);
    EXPECT_EQ(note % 12, 6);
    c.page.send({0x90, uint8_t(note), 100});
    // 22050 samples of the left channel, half a second at the 44100 rate used below.
    const std::vector<float> left = test::RenderLeft(c.page, 22050);
    // Equal temperament from A4 = 440 Hz at note 69; note 66 gives about 370 Hz.
    const double expected = 440.0 * std::pow(2.0, (note - 69) / 12.0);
    // The frequency measured from rising crossings must be within 1% of it.
    EXPECT_NEAR(test::RisingCrossingFrequency(left, 44100, 4410) / expected, 1.0, 0.01);
}

class ScaleChooserScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(ScaleChooserScreen, AsAPopover) {
    // Each profile given by name renders the popover with type 8 in key 4 and writes its screen
    // image.
    Chooser c(DeviceProfile::fromSetting(GetParam()));
    c.scale.SetScaleType(8);
    c.scale.SetKey(4);
    c.open();
    EXPECT_TRUE(test::writeScreen(c.page.host, "scale-chooser"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScaleChooserScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
