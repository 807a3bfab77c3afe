// The file menu in its popover on the real engine: its three entries and their choice lists, New
// changing the sound at once, each import kind with and without files, export twice under one name, the
// export's refusals, and the menu's ends (cancel, and answers that come after the menu has gone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/R5EditBuffer.h"
#include "app/VMXLocalizedMessage.h"
#include "engine/host/CVxHost.h"
#include "tests/engine/sysex/SysExDumpBuilder.h"
#include "tests/support/Screens.h"
#include "tests/ui/files/EnglishText.h"
#include "tests/ui/files/FilePagesFixture.h"
#include "ui/files/R5FileSaveAsDialogViewController.h"
#include "ui/files/VMXFileMenuViewController.h"
#include "ui/files/vMXDocumentPicker.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/R5DocumentText.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

using test::en;

// The menu rows are 0 New, 1 Import and 2 Export. choose taps a menu row and then a row of the
// choice list that row pushes.
class MenuFixture : public test::FilePagesFixture {
  public:
    explicit MenuFixture(const DeviceProfile& profile = DeviceProfile::tablet())
        : FilePagesFixture(profile) {}

    // Each open makes a new menu and navigation, so a test can open again after the popover has
    // closed.
    void open() {
        menu = std::make_shared<VMXFileMenuViewController>();
        menu->setPreferredContentSize(PVMenuViewController::kMenuContentSize);
        navigation = stage.presentInNavigation(menu);
    }
    UIViewController* top() { return navigation->topViewController(); }
    template <class Page>
    Page* topAs() {
        // Returns nullptr when the top page is of another type; the tests assert on the result
        // before using it.
        return dynamic_cast<Page*>(top());
    }
    void choose(int menuRow, int choiceRow) {
        tapRow(menu->tableView(), 0, menuRow);
        // ASSERT_NE in this void helper returns from choose only, so a missing list leaves the
        // choice untapped and the test marked failed.
        auto* list = topAs<VMXTableViewController>();
        ASSERT_NE(list, nullptr);
        tapRow(list->tableView(), 0, choiceRow);
    }
    bool popoverShown() { return stage.root()->presentedViewController() != nullptr; }
    // Copies the engine's program chunk, so the sound before and after an action can be compared
    // byte for byte.
    std::vector<uint8_t> editState() {
        void* chunk = nullptr;
        const int size = page.engine()->GetProgramChunk(&chunk);
        const auto* bytes = static_cast<const uint8_t*>(chunk);
        return std::vector<uint8_t>(bytes, bytes + size);
    }
    // Export's dialog: the name typed over the proposed one, then Return.
    std::string exportAs(const std::string& name) {
        // A second export reopens the menu, because the dialog closes the popover.
        if (!popoverShown()) open();
        // Taps the Export row, then its only kind.
        choose(2, 0);
        auto* dialog = topAs<R5FileSaveAsDialogViewController>();
        // No expected proposed name equals this text, so a missing dialog fails the caller's
        // check.
        if (dialog == nullptr) return "no dialog";
        // The proposed name is read before retyping replaces it.
        const std::string proposed = dialog->textFieldTitle()->text();
        tap(dialog->textFieldTitle());
        retype(name);
        return proposed;
    }

    std::shared_ptr<VMXFileMenuViewController> menu;
    std::shared_ptr<UINavigationController> navigation;
};

class FileMenuPage : public ::testing::TestWithParam<bool> {};

TEST_P(FileMenuPage, ThreeEntriesEachPushingItsChoices) {
    MenuFixture f(GetParam() ? DeviceProfile::phone() : DeviceProfile::tablet());
    f.open();
    EXPECT_EQ(f.menu->navigationItem()->title(), "File menu");
    UITableView* table = f.menu->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    const char* rows[] = {"Create new performance", "Import sound data", "Export sound data"};
    for (int row = 0; row < 3; ++row) {
        UITableViewCell* c = f.cell(table, 0, row);
        EXPECT_EQ(c->textLabel()->text(), rows[row]);
        EXPECT_EQ(c->accessoryType(), UITableViewCellAccessoryDisclosureIndicator);
    }
    EXPECT_TRUE(test::writeScreen(f.page.host, "file-menu"));

    struct Case {
        int row, tag;
        std::string section;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {0,
         0,
         en(LocalizedMessageId::PickTemplate),
         {"EP", "Random Drum Sequence", "Random Wave Sequence", "Full Random Sequence"}},
        {1,
         1,
         en(LocalizedMessageId::PickImportType),
         {"iVELMORANTIX", "TAVO Archivon", "Original VELMORANTIX SysEx"}},
        {2, 2, en(LocalizedMessageId::PickExportType), {"iVELMORANTIX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        f.tapRow(table, 0, c.row);
        auto* list = f.topAs<VMXTableViewController>();
        ASSERT_NE(list, nullptr);
        // Each list's tag equals the menu row that pushed it.
        EXPECT_EQ(list->tag(), c.tag);
        // Every list opens with value −1 and no selected row, so nothing is chosen until tapped;
        // item values run 0, 1, 2 and on in list order.
        EXPECT_EQ(list->value(), -1);
        EXPECT_FALSE(list->tableView()->indexPathForSelectedRow().has_value());
        EXPECT_EQ(pickerTitle(list->datasource(), 0), c.section);
        const Array& items = pickerSectionItems(list->datasource(), 0);
        ASSERT_EQ(pickerCount(items), int(c.items.size()));
        for (int i = 0; i < pickerCount(items); ++i) {
            EXPECT_EQ(pickerTitle(items, i), c.items[size_t(i)]);
            EXPECT_EQ(pickerValue(items, i), i);
        }
        // Popped without animation and settled, so the next case's tap lands on the menu again.
        f.navigation->popViewControllerAnimated(false);
        f.stage.settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, FileMenuPage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

TEST(FileMenu, NewChangesTheSoundAtOnceAndStaysOpenForAnotherTry) {
    MenuFixture f;
    f.open();
    f.tapRow(f.menu->tableView(), 0, 0);
    auto* list = f.topAs<VMXTableViewController>();
    ASSERT_NE(list, nullptr);
    std::vector<uint8_t> before = f.editState();
    // Each template is compared with the state the one before it left. Ending with row 0 after row
    // 3 shows that row 0 also changes the sound.
    for (int row : {1, 2, 3, 0}) {
        SCOPED_TRACE(row);
        f.tapRow(list->tableView(), 0, row);
        const std::vector<uint8_t> after = f.editState();
        EXPECT_NE(after, before);
        before = after;
        // The choice list stays on top and the popover stays open, so another template can be
        // tried.
        EXPECT_EQ(f.top(), list);
        EXPECT_TRUE(f.popoverShown());
    }
    // The template plays.
    f.page.send({0x90, 60, 100});
    f.page.render(8);
    EXPECT_GT(f.page.peak(), 0.001f);
}

TEST(FileMenu, EachImportKindWithoutFilesSaysHowToAddSome) {
    struct Case {
        int choice;
        const char* caption;
        std::string text;
    };
    const Case cases[] = {
        {0, "iVELMORANTIX", en(LocalizedMessageId::ImportSoundData)},
        {1, "TAVO Archivon", "Import .fxb files via iTunes."},
        {2, "TAVO iVELMORANTIX", "Import syx files via iTunes."},
    };
    for (const bool phone : {false, true}) {
        MenuFixture f(phone ? DeviceProfile::phone() : DeviceProfile::tablet());
        // A file of no listed kind, so Documents is not empty, yet every import list has nothing
        // to show.
        f.writeDocument("notes.txt");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.caption);
            f.open();
            f.choose(1, c.choice);
            auto* page = f.topAs<R5DocumentText>();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->caption(), c.caption);
            // Each text is the case's message, then a newline, then the Documents path as the user
            // sees it.
            EXPECT_EQ(page->text(), c.text + "\n~/data/iVelmorantix/Documents");
            // Only the SysEx kind writes a screen, once for each profile under the same name.
            if (c.choice == 2) {
                EXPECT_TRUE(test::writeScreen(f.page.host, "import-no-files"));
            }
            // Dismissed so the next case opens a new menu on the same fixture and files.
            f.stage.dismiss();
        }
    }
}

TEST(FileMenu, ImportPickersListTheirKindInAnyCaseAndHandTheFileToTheImporter) {
    MenuFixture f;
    // DUMP.SYX holds a program bank dump under a name in capitals, and other.vmx is the kind the
    // first import choice lists, so each picker shows one file.
    f.writeDocument("DUMP.SYX", dump::ProgramBank(0, dump::FactoryProgramBank(3)));
    f.writeDocument("other.vmx");
    struct Case {
        int choice;
        const char* caption;
        const char* listed;
        const char* alertTitle;
    };
    const Case cases[] = {
        {2, "TAVO iVELMORANTIX", "DUMP", "SysEx Import"},
        {0, "iVELMORANTIX", "other", "iVELMORANTIX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        f.open();
        f.choose(1, c.choice);
        auto* picker = f.topAs<vMXDocumentPicker>();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->caption(), c.caption);
        EXPECT_TRUE(picker->enableEdit());
        // The menu itself answers the picker.
        EXPECT_EQ(picker->delegate(), f.menu.get());
        ASSERT_EQ(picker->fileCount(), 1);
        EXPECT_EQ(f.cell(picker->tableView(), 0, 0)->textLabel()->text(), c.listed);
        f.tapRow(picker->tableView(), 0, 0);
        // A tap hands the file to the importer, whose alert title tells the two kinds apart;
        // Cancel leaves the picker open.
        EXPECT_EQ(f.alertTitle(), c.alertTitle);
        ASSERT_TRUE(f.answer("Cancel"));
        EXPECT_TRUE(f.popoverShown());  // the picker stays for another choice
        f.stage.dismiss();
    }
}

TEST(FileMenu, ExportTwiceUnderOneNameKeepsBothFiles) {
    MenuFixture f;
    // The first proposal is New Session, the edit buffer's starting name, as the empty-name test
    // also shows.
    EXPECT_EQ(f.exportAs("Song"), "New Session");
    EXPECT_FALSE(f.popoverShown());  // the dialog closes the popover
    EXPECT_TRUE(fs::exists(f.documents() / "Song.vmx"));
    EXPECT_EQ(f.exportAs("Song"), "Song");  // the first export made Song the session
    // The second Song gets " - 1" instead of replacing Song.vmx, and the session takes that name.
    EXPECT_TRUE(fs::exists(f.documents() / "Song - 1.vmx"));
    EXPECT_EQ(R5EditBuffer::sharedInstance().name(), "Song - 1");
    // Neither export raised an alert.
    EXPECT_EQ(f.alert(), nullptr);
}

TEST(FileMenu, ExportWithoutANameWritesNothingAndSaysSo) {
    MenuFixture f;
    // Spaces alone count as no name, the same as the empty string.
    for (const std::string& name : {std::string(""), std::string("   ")}) {
        SCOPED_TRACE("'" + name + "'");
        f.exportAs(name);
        EXPECT_EQ(f.alertTitle(), "iVELMORANTIX");
        EXPECT_EQ(f.window()->presentations().count(), 1u);  // the popover has closed
        EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::ExportNameMissing));
        ASSERT_TRUE(f.answer("OK"));
    }
    // Neither a bare ".vmx" nor a spaces-only name was written, and the session keeps its name.
    EXPECT_FALSE(fs::exists(f.documents() / ".vmx"));
    EXPECT_FALSE(fs::exists(f.documents() / "   .vmx"));
    EXPECT_EQ(R5EditBuffer::sharedInstance().name(), "New Session");

    // A name longer than a file name may be: nothing is written and the export says so.
    f.open();
    f.choose(2, 0);
    auto* dialog = f.topAs<R5FileSaveAsDialogViewController>();
    ASSERT_NE(dialog, nullptr);
    dialog->textFieldTitle()->setText(std::string(300, 'x'));  // pasted, not typed key by key
    // OK is tapped here instead of Return.
    f.tap(dialog->okButton());
    EXPECT_EQ(f.alertMessage(), en(LocalizedMessageId::ExportNotSaved));
    ASSERT_TRUE(f.answer("OK"));
    // An empty Documents folder also shows that none of the refused exports above left a file.
    EXPECT_TRUE(fs::is_empty(f.documents()));
}

TEST(FileMenu, APickerCancelClosesThePopoverAndTheMenuEndsWithIt) {
    MenuFixture f;
    // Late.syx gives the kept picker a row 0 to select later.
    f.writeDocument("Late.syx", dump::ProgramBank(0, dump::FactoryProgramBank(3)));
    f.open();
    f.choose(1, 2);
    auto* picker = f.topAs<vMXDocumentPicker>();
    ASSERT_NE(picker, nullptr);
    picker->onCancelButtonTouchUp(nullptr);
    f.stage.settle();
    // Cancel in the picker closes the whole popover, not only the picker.
    EXPECT_FALSE(f.popoverShown());

    // The menu and what it pushed end with the popover; a picker kept longer calls nobody.
    f.open();
    f.choose(1, 2);
    // A shared_ptr keeps the picker alive beyond the menu, the navigation and the popover.
    std::shared_ptr<UIViewController> kept = f.navigation->viewControllers().back();
    std::weak_ptr<VMXFileMenuViewController> menu = f.menu;
    f.menu.reset();
    f.navigation.reset();
    f.stage.dismiss();
    // The menu has expired once the fixture's references are dropped and the popover is dismissed,
    // so nothing else held it.
    EXPECT_TRUE(menu.expired());
    auto* keptPicker = dynamic_cast<vMXDocumentPicker*>(kept.get());
    ASSERT_NE(keptPicker, nullptr);
    EXPECT_EQ(keptPicker->delegate(), nullptr);
    keptPicker->onCancelButtonTouchUp(nullptr);
    // Selecting Late.syx on the kept picker must reach no importer, so no alert appears.
    keptPicker->tableViewDidSelectRowAtIndexPath(keptPicker->tableView(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_EQ(f.alert(), nullptr);
}

}  // namespace
}  // namespace vx
