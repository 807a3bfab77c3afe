// The settings menu on the real engine: its rows read the engine, its controls write it at once, and the
// master-tune field takes what a person types the way the menu promises.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "tests/support/EngineSound.h"
#include "tests/support/Screens.h"
#include "tests/support/SequencePart.h"
#include "tests/ui/extras/settings/SettingsFixture.h"
#include "tests/ui/kit/ValueDrag.h"
#include "ui/extras/settings/BluetoothMidiViewController.h"
#include "ui/extras/settings/VMXMoreSettingsViewController.h"
#include "ui/extras/settings/VMXTempoViewController.h"
#include "ui/extras/settings/VMXUserScaleViewController.h"
#include "ui/kit/VMXCollectionViewController.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXValueSlider.h"

namespace vx {
namespace {

// The sections hold 6 + 3 + 3 + 1 + 1 = 14 rows. The Bluetooth and User Scale rows show a
// disclosure indicator, and a filter row has none.
TEST(SettingsMenu, FiveSectionsOfFourteenRows) {
    SettingsFixture s;
    s.open();
    EXPECT_EQ(s.menu->navigationItem()->title(), "Settings");
    ASSERT_NE(s.menu->navigationItem()->rightBarButtonItem(), nullptr);
    EXPECT_EQ(s.menu->navigationItem()->rightBarButtonItem()->title(), "More");
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"MIDI Settings",
         {"Global MIDI Channel", "Bluetooth MIDI", "MIDI Controller 1", "MIDI Controller 2", "Joystick-X",
          "Joystick-Y"}},
        {"MIDI Filtering", {"Control Change Filter", "Program Change Filter", "After Touch Filter"}},
        {"Tuning", {"Master Tune", "Transpose", "User Scale"}},
        {"Tempo Source", {"Tempo"}},
        {"Volume", {"Master Volume"}},
    };
    ASSERT_EQ(s.table()->numberOfSections(), 5);
    int rows = 0;
    for (int section = 0; section < 5; ++section) {
        const auto& [title, titles] = expected[size_t(section)];
        SCOPED_TRACE(title);
        // The section titles come from the "Title" entry of each datasournce dictionary.
        EXPECT_EQ(s.menu->datasournce()[size_t(section)].dictionaryValue().getString("Title"), title);
        ASSERT_EQ(s.table()->numberOfRowsInSection(section), int(titles.size()));
        for (int row = 0; row < int(titles.size()); ++row) {
            UITableViewCell* cell = s.cell(section, row);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), titles[size_t(row)]);
            ++rows;
        }
    }
    EXPECT_EQ(rows, 14);
    EXPECT_EQ(s.detail(0, 1), "Scan");
    EXPECT_EQ(s.cell(0, 1)->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
    EXPECT_EQ(s.cell(2, 2)->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
    EXPECT_EQ(s.cell(1, 0)->accessoryType(), UITableViewCellAccessoryNone);
}

// Typed text is clamped to 420 to 460 and shown with two decimals. Text that does not start with a
// number, empty text, a negative value and 1e-50 all give 420. 500 and 1e3 give 460. Trailing text
// such as "Hz" is ignored, and a leading space is accepted.
TEST(SettingsMenu, MasterTuneFieldClampsWhatIsTyped) {
    struct Case {
        const char* typed;
        float stored;
        const char* shown;
    };
    const Case cases[] = {
        {"abc", 420.0f, "420.00"},     {"", 420.0f, "420.00"},      {"500", 460.0f, "460.00"},
        {"440.05", 440.05f, "440.05"}, {"430Hz", 430.0f, "430.00"}, {"-441", 420.0f, "420.00"},
        {"1e3", 460.0f, "460.00"},     {"1e-50", 420.0f, "420.00"}, {" 445", 445.0f, "445.00"},
    };
    SettingsFixture s;
    s.open();
    EXPECT_EQ(s.masterTune()->text(), "440.00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        s.page.engine()->SetMasterTune(441.0f);  // so that every case changes the engine
        s.typeMasterTune(c.typed);
        EXPECT_FALSE(s.masterTune()->isEditing());
        EXPECT_EQ(s.page.engine()->GetMasterTune(), c.stored);
        EXPECT_EQ(s.masterTune()->text(), c.shown);
    }
}

// leadingNumber reads only the leading number. A comma is never a decimal point, so "440,5" gives
// 440. Text with no number gives 0. NaN passes through leadingNumber, but the clamp turns it into
// 420 and infinity into 460.
TEST(SettingsMenu, MasterTuneTextIsReadTheSameWhateverTheLocale) {
    EXPECT_EQ(VMXSettingsMenuViewController::leadingNumber("440.5Hz"), 440.5f);
    EXPECT_EQ(VMXSettingsMenuViewController::leadingNumber("440,5"), 440.0f);
    EXPECT_EQ(VMXSettingsMenuViewController::leadingNumber("abc"), 0.0f);
    EXPECT_EQ(VMXSettingsMenuViewController::leadingNumber("+450"), 450.0f);
    EXPECT_TRUE(std::isnan(VMXSettingsMenuViewController::leadingNumber("nan")));
    EXPECT_EQ(VMXSettingsMenuViewController::clampedMasterTune("nan"), 420.0f);
    EXPECT_EQ(VMXSettingsMenuViewController::clampedMasterTune("inf"), 460.0f);
}

TEST(SettingsMenu, MasterTuneFieldRefusesASeventhCharacter) {
    SettingsFixture s;
    s.open();
    // Seven characters are typed but the field keeps six, "440.05".
    s.typeMasterTune("440.055", false);
    EXPECT_EQ(s.masterTune()->text(), "440.05");
    UITextField* field = s.masterTune();
    // The delegate is only asked here; the text stays "440.05", so Return stores 440.05. A range
    // running past the sixth character is refused, while replacing one character inside the text
    // is allowed.
    EXPECT_FALSE(s.menu->textField(field, NSMakeRange(5, 2), "1")) << "a range past the end";
    EXPECT_TRUE(s.menu->textField(field, NSMakeRange(5, 1), "9"));
    s.page.host.pressKey(UIKeyCode::Return);
    EXPECT_EQ(s.page.engine()->GetMasterTune(), 440.05f);
}

// The text is typed without Return. Dismissing the popover or pushing More must still end the edit
// within 1 s, store 452 and show it as "452.00".
TEST(SettingsMenu, LeavingTheMenuWhileTypingStoresTheTune) {
    // Closing the popover, or opening another page, ends the edit as Return does.
    for (bool close : {true, false}) {
        SCOPED_TRACE(close ? "popover closed" : "page pushed");
        SettingsFixture s;
        s.open();
        s.typeMasterTune("452", false);
        ASSERT_TRUE(s.masterTune()->isEditing());
        UITextField* field = s.masterTune();
        if (close)
            s.stage.dismiss();
        else
            s.menu->moreButtonPushed();
        s.page.host.advance(1.0);
        EXPECT_FALSE(field->isEditing());
        EXPECT_EQ(s.page.engine()->GetMasterTune(), 452.0f);
        EXPECT_EQ(field->text(), "452.00");
    }
}

TEST(SettingsMenu, ControllerRowsNameTheAssignedControllers) {
    SettingsFixture s;
    CVxHost& engine = *s.page.engine();
    const std::pair<int, const char*> assigned[] = {
        {0, "Off"}, {1, "CC 1:Modulation"}, {13, "CC13"}, {64, "CC64:Damper Pedal"}};
    // The engine is set before the menu opens, so the rows show these names on first load. Slots 0
    // to 3 are rows 2 to 5.
    for (int slot = 0; slot < 4; ++slot) ASSERT_TRUE(engine.SetControllerAssign(slot, assigned[slot].first));
    s.open();
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(s.detail(0, 2 + slot), assigned[slot].second) << slot;
}

TEST(SettingsMenu, GlobalChannelRowShowsOmniOrTheChannel) {
    SettingsFixture s;
    CVxHost& engine = *s.page.engine();
    // With omni on, the row shows "All Channels" whatever the channel is.
    engine.SetOmniMode(1);
    engine.SetGlobalMidiChannel(4);
    s.open();
    EXPECT_EQ(s.detail(0, 0), "All Channels");
    engine.SetOmniMode(0);
    // Without reloadData, the row would keep its old text after the engine changes. Engine channel
    // 4 is shown one-based, as "Ch. 5".
    s.table()->reloadData();
    EXPECT_EQ(s.detail(0, 0), "Ch. 5");
}

// Taps a row of a pushed list, scrolled into view.
void tapListRow(SettingsFixture& s, VMXTableViewController* list, int row) {
    // The row rect is in table coordinates, so its centre is converted to the window before the
    // tap.
    UITableView* table = list->tableView();
    const NSIndexPath p = NSIndexPath::indexPathForRow(row, 0);
    table->scrollToRowAtIndexPath(p, UITableViewScrollPositionMiddle, false);
    s.page.host.window()->layoutIfNeeded();
    const CGRect r = table->rectForRowAtIndexPath(p);
    s.page.host.tap(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
    s.stage.settle();
}

void popToMenu(SettingsFixture& s) {
    // The pop is animated, and settle waits it out before the menu is read.
    s.navigation->popViewControllerAnimated(true);
    s.stage.settle();
}

// The list has 17 rows: row 0 is All Channels and rows 1 to 16 are engine channels 0 to 15. With
// omni off on channel 2, row 3 is marked. Tapping row 0 turns omni on and keeps channel 2. Rows 5
// and 16 set channels 4 and 15.
TEST(SettingsMenu, ChannelListSwitchesOmniOrSetsTheChannel) {
    SettingsFixture s;
    CVxHost& engine = *s.page.engine();
    engine.SetOmniMode(0);
    engine.SetGlobalMidiChannel(2);
    s.open();
    EXPECT_EQ(s.detail(0, 0), "Ch. 3");

    struct Step {
        int markedRow;  // what the list marks when it opens
        int tappedRow;
        bool omni;
        int channel;
        const char* row;
    };
    const Step steps[] = {
        {3, 0, true, 2, "All Channels"},  // omni on, the channel kept
        {0, 5, false, 4, "Ch. 5"},        // the fifth channel row
        {5, 16, false, 15, "Ch. 16"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row);
        s.tapRow(0, 0);
        auto* list = dynamic_cast<VMXTableViewController*>(s.navigation->topViewController());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->navigationItem()->title(), "Global MIDI Channel");
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 17);
        EXPECT_FALSE(list->hasHeaderView());
        ASSERT_TRUE(list->tableView()->indexPathForSelectedRow().has_value());
        EXPECT_EQ(list->tableView()->indexPathForSelectedRow()->row(), step.markedRow);
        tapListRow(s, list, step.tappedRow);
        EXPECT_EQ(engine.GetOmniMode() != 0, step.omni);
        EXPECT_EQ(engine.GetGlobalMidiChannel(), step.channel);
        popToMenu(s);
        EXPECT_EQ(s.detail(0, 0), step.row);
    }
}

// Menu row r opens the grid for slot r − 2, and the grid's tag is that slot. The grid has 96
// tiles. Tapping tile n assigns controller n to the slot and renames the menu row.
TEST(SettingsMenu, AControllerPickedFromTheGridIsAssignedAndNamed) {
    SettingsFixture s;
    s.open();
    struct Case {
        int row, slot, tile;
        const char* title;
        const char* name;
    };
    const Case cases[] = {{2, 0, 13, "MIDI Controller 1", "CC13"},
                          {5, 3, 64, "Joystick-Y", "CC64:Damper Pedal"},
                          {4, 2, 0, "Joystick-X", "Off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        s.tapRow(0, c.row);
        auto* grid = dynamic_cast<VMXCollectionViewController*>(s.navigation->topViewController());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->navigationItem()->title(), c.title);
        EXPECT_EQ(grid->tag(), c.slot);
        EXPECT_EQ(grid->value(), s.page.engine()->GetControllerAssign(c.slot));
        UICollectionView* tiles = grid->collectionView();
        EXPECT_EQ(tiles->numberOfItemsInSection(0), 96);
        const NSIndexPath p = NSIndexPath::indexPathForItem(c.tile, 0);
        // Scrolling and laying out first makes sure the tile's cell exists before its frame is
        // read.
        tiles->scrollToItemAtIndexPath(p, 0, false);
        s.page.host.window()->layoutIfNeeded();
        auto tile = tiles->cellForItemAtIndexPath(p);
        ASSERT_NE(tile, nullptr);
        const CGRect r = tile->frame();
        s.page.host.tap(tiles->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        EXPECT_EQ(s.page.engine()->GetControllerAssign(c.slot), c.tile);
        popToMenu(s);
        EXPECT_EQ(s.detail(0, c.row), c.name);
    }
}

// Filter 1 is on before the menu opens. Each switch's tag is its filter index, and each tap flips
// that engine filter between 0 and 1.
TEST(SettingsMenu, FilterSwitchesSetTheEngineFilters) {
    SettingsFixture s;
    s.page.engine()->SetMidiFilter(1, 1);
    s.open();
    for (int filter = 0; filter < 3; ++filter) {
        SCOPED_TRACE(filter);
        UISwitch* toggle = s.accessory<UISwitch>(1, filter);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->tag(), filter);
        const bool was = toggle->isOn();
        EXPECT_EQ(was, filter == 1);
        s.tap(toggle);
        EXPECT_EQ(s.page.engine()->GetMidiFilter(filter), was ? 0 : 1);
    }
}

TEST(SettingsMenu, TransposeMasterTuneAndVolumeChangeWhatTheEnginePlays) {
    SettingsFixture s;
    test::PlayPlainToneOnPartZero(*s.page.engine());
    s.open();
    // Plays note 69 for 22050 frames (0.5 s at 44100 Hz). The first 4410 frames (0.1 s) are
    // skipped when measuring the frequency and the peak. The note is released and rendered out so
    // each play starts silent.
    auto play = [&s] {
        s.page.send({0x90, 69, 100});
        const std::vector<float> left = test::RenderLeft(s.page, 22050);
        s.page.send({0x80, 69, 0});
        test::RenderLeft(s.page, 22050);
        float peak = 0;
        for (size_t i = 4410; i < left.size(); ++i) peak = std::max(peak, std::fabs(left[i]));
        return std::pair{test::RisingCrossingFrequency(left, 44100, 4410), peak};
    };
    const auto [hz, level] = play();
    ASSERT_GT(level, 0.01f);

    auto* transpose = s.accessory<VMXValueSlider>(2, 1);
    ASSERT_NE(transpose, nullptr);
    EXPECT_EQ(transpose->valueLabel()->text(), "+0");
    dragValueControlTo(s.page.host, *transpose, 12, DragAxis::Right, VMXValueSlider::kDragDivisor);
    EXPECT_EQ(s.page.engine()->GetTranspose(), 12);
    EXPECT_NEAR(play().first / hz, 2.0, 0.01);
    // Transpose goes back to 0 before the tune change, so the next ratio is measured against 440
    // only.
    dragValueControlTo(s.page.host, *transpose, 0, DragAxis::Right, VMXValueSlider::kDragDivisor);

    s.typeMasterTune("460");
    EXPECT_NEAR(play().first / hz, 460.0 / 440.0, 0.005);

    auto* volume = s.accessory<VMXValueSlider>(4, 0);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->value(), 127);
    EXPECT_EQ(volume->valueLabel()->text(), "127");
    dragValueControlTo(s.page.host, *volume, 64, DragAxis::Right, VMXValueSlider::kDragDivisor);
    // 64 out of 127 is stored as 64/127, and the level ratio is expected near its square, about
    // 0.254.
    EXPECT_EQ(s.page.engine()->GetMasterVolume(), 64.0f / 127.0f);
    // The output level follows the square of the volume.
    EXPECT_NEAR(play().second / level, (64.0 / 127.0) * (64.0 / 127.0), 0.01);
}

// The row reads "Internal : 104.50 bpm" at first. After the external source is chosen and the page
// popped, the row shows "MIDI Clock" without the test reloading the table.
TEST(SettingsMenu, TempoRowFollowsTheTempoPage) {
    SettingsFixture s;
    s.page.engine()->SetTempo(104.5);
    s.open();
    EXPECT_EQ(s.detail(3, 0), "Internal : 104.50 bpm");
    s.tapRow(3, 0);
    auto* tempo = dynamic_cast<VMXTempoViewController*>(s.navigation->topViewController());
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->view()->backgroundColor(), UIColor::colorWithWhite(0.95, 1));
    s.tap(tempo->externalSourceButton());
    s.navigation->popViewControllerAnimated(true);
    s.page.host.advance(1.0);
    EXPECT_EQ(s.detail(3, 0), "MIDI Clock");
}

TEST(SettingsMenu, RowsOpenTheirPages) {
    SettingsFixture s;
    s.open();
    s.tapRow(0, 1);
    auto* bluetooth = dynamic_cast<BluetoothMidiViewController*>(s.navigation->topViewController());
    ASSERT_NE(bluetooth, nullptr);
    EXPECT_EQ(bluetooth->messageLabel()->text(), "Bluetooth MIDI is not available here.");
    s.navigation->popViewControllerAnimated(false);
    s.stage.settle();

    s.tapRow(2, 2);
    auto* scales = dynamic_cast<VMXUserScaleViewController*>(s.navigation->topViewController());
    ASSERT_NE(scales, nullptr);
    EXPECT_EQ(scales->navigationItem()->title(), "User Scale");
    s.navigation->popViewControllerAnimated(false);
    s.stage.settle();

    // The More page is also reachable through the view the bar button item shows, not only through
    // moreButtonPushed.
    UIView* moreButton = s.menu->navigationItem()->rightBarButtonItem()->shownView();
    ASSERT_NE(moreButton, nullptr);
    s.tap(moreButton);
    auto* more = dynamic_cast<VMXMoreSettingsViewController*>(s.navigation->topViewController());
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->navigationItem()->title(), "More");
}

class SettingsMenuScreen : public ::testing::TestWithParam<const char*> {};

// A controller, a filter and a transpose of −5 are set away from their defaults, so the screen
// image shows non-default values.
TEST_P(SettingsMenuScreen, InItsPopover) {
    SettingsFixture s(DeviceProfile::fromSetting(GetParam()));
    s.page.engine()->SetControllerAssign(0, 1);
    s.page.engine()->SetMidiFilter(0, 1);
    s.page.engine()->SetTranspose(-5);
    s.open();
    EXPECT_TRUE(test::writeScreen(s.page.host, "settings-menu"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, SettingsMenuScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
