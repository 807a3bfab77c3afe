// The Documents lists and the document picker: which files a list takes and in which order, renames and
// removals with their notifications (and the names a rename refuses), and the picker page worked by touch
// with the dates it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/Screens.h"
#include "tests/ui/files/FilePagesFixture.h"
#include "ui/files/FileInDocumentsManagedContext.h"
#include "ui/files/vMXDocumentPicker.h"

namespace vx {
namespace {

using test::FilePagesFixture;
using Clock = std::chrono::system_clock;
namespace fs = std::filesystem;

// Reads the names in the list's current order, as the last fetch left it.
std::vector<std::string> names(const FileInDocumentsManagedContext& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.fileObjectAt(i)->fileName());
    return out;
}

// Sets the file's modification time to the given age before now, so the date sort has fixed
// distances to go by.
void setAge(const fs::path& p, std::chrono::hours age) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - age);
}

// Records each notification's name and row. ASSERT_TRUE in add returns from add only, so a
// notification without an index path fails the test and is not recorded.
struct Recorder : FileInDocumentsObserver {
    std::vector<std::pair<std::string, int>> heard;
    void fileInDocumentsFileWasUpdated(const Notification& n) override { add(n); }
    void fileInDocumentsFileWasRemoved(const Notification& n) override { add(n); }
    void add(const Notification& n) {
        auto p = FileInDocumentsManagedContext::indexPathOf(n);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->section(), 0);
        heard.emplace_back(n.name, p->row());
    }
};

TEST(DocumentList, TakesAcceptedExtensionsInAnyCaseFilteredAndSorted) {
    test::ScratchHome home;
    const fs::path d = home.documents;
    // Only b.syx, A.SYX and Kit.Syx are expected. c.vmx and notes.txt have other extensions, and
    // neither "syx" nor ".syx" is taken.
    for (const char* n : {"b.syx", "A.SYX", "Kit.Syx", "c.vmx", "notes.txt", "syx", ".syx"})
        std::ofstream(d / n) << "x";
    fs::create_directories(d / "x.syx");  // a folder is never listed
    // The ages are 1 h for b.syx, 5 h for Kit.Syx and 30 h for A.SYX, so the date sort expects
    // newest first: b, Kit, A.
    setAge(d / "b.syx", std::chrono::hours(1));
    setAge(d / "A.SYX", std::chrono::hours(30));
    setAge(d / "Kit.Syx", std::chrono::hours(5));

    struct Case {
        const char* query;
        int sort;
        std::vector<std::string> expected;
    };
    // Name order goes by character code, so capitals come first: A.SYX, Kit.Syx, b.syx, where a
    // case-blind sort would put b.syx second. Queries are trimmed and match any part of the name
    // in any case, so " kit " finds Kit.Syx, "SYX" finds all three, and white space alone filters
    // nothing.
    const Case cases[] = {
        {"", FileInDocumentsManagedContext::kSortByName, {"A.SYX", "Kit.Syx", "b.syx"}},
        {" \t\n", FileInDocumentsManagedContext::kSortByName, {"A.SYX", "Kit.Syx", "b.syx"}},
        {"", FileInDocumentsManagedContext::kSortByDate, {"b.syx", "Kit.Syx", "A.SYX"}},
        {" kit ", FileInDocumentsManagedContext::kSortByName, {"Kit.Syx"}},
        {"SYX", FileInDocumentsManagedContext::kSortByName, {"A.SYX", "Kit.Syx", "b.syx"}},
        {"zzz", FileInDocumentsManagedContext::kSortByName, {}},
    };
    FileInDocumentsManagedContext list({"syx"});
    // Without given locations, the list reads Documents alone.
    ASSERT_EQ(list.locations(), std::vector<fs::path>{d});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("query '") + c.query + "' sort " + std::to_string(c.sort));
        list.fetch(c.query, c.sort);
        EXPECT_EQ(names(list), c.expected);
    }
    // Any other sort keeps the folder's order: the same files, whatever their order.
    list.fetch("", 7);
    auto unordered = names(list);
    std::sort(unordered.begin(), unordered.end());
    EXPECT_EQ(unordered, (std::vector<std::string>{"A.SYX", "Kit.Syx", "b.syx"}));

    // Two extensions, two folders; a missing folder gives nothing and a path that is not a folder falls
    // back to Documents.
    fs::create_directories(home.root / "more");
    std::ofstream(home.root / "more" / "z.fxb") << "x";
    // "VMX" still takes c.vmx, so the extension match ignores case in both directions, and the
    // name sort runs across both folders.
    FileInDocumentsManagedContext two({"fxb", "VMX"},
                                      std::vector<fs::path>{d, home.root / "more", home.root / "none"});
    two.fetch("", FileInDocumentsManagedContext::kSortByName);
    EXPECT_EQ(names(two), (std::vector<std::string>{"c.vmx", "z.fxb"}));
    FileInDocumentsManagedContext fallback({"vmx"}, home.root / "none");
    EXPECT_EQ(fallback.locations(), std::vector<fs::path>{d});
}

// renameFileAt returns the new full path on success, the current name without its extension on
// refusal, and an empty string for a row that does not exist.
TEST(DocumentList, RenameAndRemovePostTheOldRowAndRefuseHostileNames) {
    test::ScratchHome home;
    const fs::path d = home.documents;
    for (const char* n : {"a.syx", "b.syx", "c.syx"}) std::ofstream(d / n) << n;
    FileInDocumentsManagedContext list({"syx"});
    list.fetch("", FileInDocumentsManagedContext::kSortByName);
    Recorder recorder;
    list.addObserver(&recorder);

    EXPECT_EQ(list.renameFileAt(1, "Drums.syx"), (d / "Drums.syx").string());
    // The renamed file keeps row 1, and the old path no longer resolves.
    EXPECT_EQ(list.indexForFileURL(d / "Drums.syx"), 1);
    EXPECT_EQ(list.indexForFileURL(d / "b.syx"), -1);
    EXPECT_EQ(list.fileNameAt(1), "Drums");
    EXPECT_TRUE(fs::exists(d / "Drums.syx"));
    EXPECT_FALSE(fs::exists(d / "b.syx"));

    // Names that are not one plain file name, or that would replace another file, are refused: the old
    // name comes back, nothing moves and nothing is posted.
    const std::string hostile[] = {
        "", ".", "..", "../escape.syx", "sub/x.syx", "/tmp/x.syx", std::string("a\0b.syx", 7), "c.syx"};
    // The seven-byte string keeps its embedded NUL, and "c.syx" names a file that exists in the
    // folder.
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        EXPECT_EQ(list.renameFileAt(1, name), "Drums");
        // After each refusal the row still points at Drums.syx.
        EXPECT_EQ(list.fileUrlAt(1), d / "Drums.syx");
    }
    EXPECT_FALSE(fs::exists(home.root / "data" / "iVelmorantix" / "escape.syx"));
    EXPECT_EQ(names(list), (std::vector<std::string>{"a.syx", "Drums.syx", "c.syx"}));
    EXPECT_EQ(list.renameFileAt(9, "x.syx"), "");  // no such row

    // After the rename the rows are a.syx, Drums.syx and c.syx, so row 2 is c.syx.
    EXPECT_TRUE(list.removeFileAt(2));
    EXPECT_FALSE(fs::exists(d / "c.syx"));
    // A file that has gone already cannot be removed: the list stays as it is.
    fs::remove(d / "a.syx");
    // a.syx is gone from disk but its row stays, so the count is still 2: a.syx and Drums.syx.
    EXPECT_FALSE(list.removeFileAt(0));
    EXPECT_EQ(list.count(), 2);

    // There are exactly two posts, the rename at row 1 and the removal at row 2; the refused
    // renames and the failed removal add nothing.
    EXPECT_EQ(recorder.heard, (std::vector<std::pair<std::string, int>>{{kFileInDocumentsUpdated, 1},
                                                                        {kFileInDocumentsRemoved, 2}}));
    // Removed observers, and observers of another list, hear nothing.
    FileInDocumentsManagedContext::removeObserver(&recorder);
    EXPECT_EQ(list.renameFileAt(1, "Kit.syx"), (d / "Kit.syx").string());
    EXPECT_EQ(recorder.heard.size(), 2u);
    {
        // gone is destroyed at the closing brace while it is still added to list. The next rename
        // passes only if the list does not call it.
        Recorder gone;
        list.addObserver(&gone);
    }
    EXPECT_EQ(list.renameFileAt(1, "Kit2.syx"), (d / "Kit2.syx").string());  // no call into the dead one
}

// Counts the cancels and keeps every handed-over path in order.
struct PickerDelegate : vMXDocumentPickerDelegate {
    std::vector<fs::path> chosen;
    int cancelled = 0;
    void documentPicker(vMXDocumentPicker*, const fs::path& url) override { chosen.push_back(url); }
    void documentPickerDidCancel(vMXDocumentPicker*) override { ++cancelled; }
};

class DocumentPickerPage : public ::testing::TestWithParam<bool> {};

TEST_P(DocumentPickerPage, ListsNamesAndDatesHandsOverATappedFileAndDeletesBySwipe) {
    FilePagesFixture f(GetParam() ? DeviceProfile::phone() : DeviceProfile::tablet());
    // ignored.vmx is left out by its extension, while DUMP.SYX is taken in capitals. The rows show
    // the names without extension, in the order Bass Kit, DUMP, Pads.
    for (const char* n : {"Bass Kit.syx", "DUMP.SYX", "Pads.syx", "ignored.vmx"}) f.writeDocument(n);
    // Pads.syx is dated forty days back while the others are new; only row 0 is checked against
    // the text Today.
    setAge(f.documents() / "Pads.syx", std::chrono::hours(24 * 40));
    auto picker = std::make_shared<vMXDocumentPicker>(std::vector<std::string>{"syx"});
    PickerDelegate delegate;
    picker->setDelegate(&delegate);
    picker->setCaption("TAVO iVELMORANTIX");
    picker->setEnableEdit(true);
    picker->setPreferredContentSize({380, 350});
    f.stage.presentInNavigation(picker);
    EXPECT_EQ(picker->titleLabel()->text(), "TAVO iVELMORANTIX");
    UITableView* table = picker->tableView();
    ASSERT_EQ(picker->fileCount(), 3);
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(picker->tableViewTitleForHeaderInSection(table, 0), "Documents");
    const char* expected[] = {"Bass Kit", "DUMP", "Pads"};
    for (int row = 0; row < 3; ++row) {
        UITableViewCell* c = f.cell(table, 0, row);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->textLabel()->text(), expected[row]);
        // Each date text must match the picker's own formatter applied to that row's modification
        // time, so this checks the wiring rather than a fixed string.
        EXPECT_EQ(c->detailTextLabel()->text(),
                  picker->formatter().stringFromDate(picker->context().fileModifiedAt(row)));
    }
    EXPECT_EQ(f.cell(table, 0, 0)->detailTextLabel()->text(), "Today");
    EXPECT_TRUE(test::writeScreen(f.page.host, "import-picker"));

    // A tap hands the file over; the picker stays as it was.
    f.tapRow(table, 0, 1);
    EXPECT_EQ(delegate.chosen, std::vector<fs::path>{f.documents() / "DUMP.SYX"});
    // The topmost controller is still the one the stage presented, so the tap did not close the
    // popover.
    EXPECT_EQ(f.topmost(), f.stage.root()->presentedViewController());
    EXPECT_EQ(picker->fileCount(), 3);

    // A swipe shows "Delete"; its tap removes the file and the row.
    const CGPoint start = test::centreInWindow(f.cell(table, 0, 2));
    // A 150-point leftward drag over 0.3 s, followed by 0.3 s more for the row to settle before
    // the delete button is looked up.
    f.page.host.drag(start, {start.x - 150, start.y}, 0.3);
    f.page.host.advance(0.3);
    UIButton* del = table->deleteConfirmationButton();
    ASSERT_NE(del, nullptr);
    EXPECT_EQ(del->currentTitle(), "Delete");
    f.tap(del);
    // Half a second lets the row removal finish before the table is counted.
    f.page.host.advance(0.5);
    EXPECT_FALSE(fs::exists(f.documents() / "Pads.syx"));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(picker->fileCount(), 2);

    // A null sender is enough, and the delegate is told once.
    picker->onCancelButtonTouchUp(nullptr);
    EXPECT_EQ(delegate.cancelled, 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DocumentPickerPage, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

// Edit stays at its default here, and the test expects that default to allow no swipe delete.
TEST(DocumentPicker, WithoutEditingNoSwipeDeletesAndAnEmptyFolderShowsAnEmptySection) {
    FilePagesFixture f;
    f.writeDocument("Keep.syx");
    auto picker = std::make_shared<vMXDocumentPicker>(std::vector<std::string>{"syx"});
    f.stage.presentInNavigation(picker);
    UITableView* table = picker->tableView();
    const CGPoint start = test::centreInWindow(f.cell(table, 0, 0));
    f.page.host.drag(start, {start.x - 150, start.y}, 0.3);
    f.page.host.advance(0.3);
    EXPECT_FALSE(table->indexPathForRowShowingDelete().has_value());
    EXPECT_TRUE(fs::exists(f.documents() / "Keep.syx"));
    f.stage.dismiss();

    auto empty = std::make_shared<vMXDocumentPicker>(std::vector<std::string>{"fxb"});
    // fileCount is read before the picker is presented, so the picker fills its list when it is
    // made. No .fxb file exists, yet the table keeps its one section.
    EXPECT_EQ(empty->fileCount(), 0);
    f.stage.presentInNavigation(empty);
    EXPECT_EQ(empty->tableView()->numberOfSections(), 1);
    EXPECT_EQ(empty->tableView()->numberOfRowsInSection(0), 0);
}

TEST(DocumentPicker, ADelegateThatDiesBeforeThePickerIsNeverCalled) {
    FilePagesFixture f;
    f.writeDocument("One.syx");
    auto picker = std::make_shared<vMXDocumentPicker>(std::vector<std::string>{"syx"});
    {
        PickerDelegate shortLived;
        picker->setDelegate(&shortLived);
    }
    f.stage.presentInNavigation(picker);
    f.tapRow(picker->tableView(), 0, 0);  // would call into the dead delegate
    picker->onCancelButtonTouchUp(nullptr);
    // The picker no longer reports the destroyed delegate.
    EXPECT_EQ(picker->delegate(), nullptr);
}

}  // namespace
}  // namespace vx
