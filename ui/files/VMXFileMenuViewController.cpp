/*
 * A popover table of three rows: new, import and export. Choosing a row pushes a
 * VMXTableViewController tagged kNewTag, kImportTag or kExportTag, and its choice comes back to
 * vmxTableViewControllerValueSelected. That handler then randomizes the session, opens a document
 * picker or a help page for an import kind, or opens the save-as dialog. A picked document goes to
 * VMXDumpFileImporter according to its extension, and an export name returns through the dialog's
 * block into exportSession. push remembers the popover's presenter weakly, so alerts raised after
 * the popover closes still have a controller to appear on.
 */
#include "ui/files/VMXFileMenuViewController.h"

#include <algorithm>
#include <cctype>

#include "app/R5EditBuffer.h"
#include "app/VMXLocalizedMessage.h"
#include "platform/foundation/AppFolders.h"
#include "platform/uikit/UINavigationController.h"
#include "ui/files/FileAlerts.h"
#include "ui/files/R5FileSaveAsDialogViewController.h"
#include "ui/files/VMXDumpFileImporter.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/R5DocumentText.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

struct ImportKind {
    const char* extension;
    const char* caption;
    LocalizedMessageId noFiles;
};

// Indexed by the import picker's value, so the order must match importChoices: 0 is vmx, 1 is fxb,
// 2 is syx.
constexpr ImportKind kImportKinds[] = {
    {"vmx", "iVELMORANTIX", LocalizedMessageId::ImportSoundData},
    {"fxb", "TAVO Archivon", LocalizedMessageId::ImportFxbFilesViaITunes},
    {"syx", "TAVO iVELMORANTIX", LocalizedMessageId::ImportSyxFilesViaITunes},
};

// The row order must match the cases in tableViewDidSelectRowAtIndexPath.
constexpr LocalizedMessageId kRows[] = {LocalizedMessageId::CreateNewPerformance,
                                        LocalizedMessageId::ImportSoundData,
                                        LocalizedMessageId::ExportSoundData};

std::string text(LocalizedMessageId id) { return VMXLocalizedMessage::getText(id); }

// The Documents folder as a person would type it: "~/..." when it lies in the home folder.
std::string documentsFolderText() {
    const std::filesystem::path documents = AppFolders::documentsDirectory();
    const std::filesystem::path home = AppFolders::homeDirectory();
    const std::filesystem::path relative = documents.lexically_relative(home);
    // For example, home /Users/a with documents at /Users/a/Documents gives "~/Documents". A
    // folder outside home, whose relative path starts with "..", or an empty relative path falls
    // back to the full path.
    if (!home.empty() && !relative.empty() && *relative.begin() != "..") return "~/" + relative.string();
    return documents.string();
}

}  // namespace

VMXFileMenuViewController::VMXFileMenuViewController() = default;

PageEngine* VMXFileMenuViewController::retrieveCore() { return engineHost(); }

Array VMXFileMenuViewController::newChoices() {
    // Values 0–3 are passed unchanged to Randomize in the kNewTag case.
    return pickerList(
        text(LocalizedMessageId::PickTemplate),
        {{"EP", 0}, {"Random Drum Sequence", 1}, {"Random Wave Sequence", 2}, {"Full Random Sequence", 3}});
}

Array VMXFileMenuViewController::importChoices() {
    return pickerList(text(LocalizedMessageId::PickImportType),
                      {{"iVELMORANTIX", 0}, {"TAVO Archivon", 1}, {"Original VELMORANTIX SysEx", 2}});
}

Array VMXFileMenuViewController::exportChoices() {
    return pickerList(text(LocalizedMessageId::PickExportType), {{"iVELMORANTIX", 0}});
}

void VMXFileMenuViewController::viewDidLoad() {
    UITableViewController::viewDidLoad();
    navigationItem()->setTitle(text(LocalizedMessageId::FileMenu));
    if (UINavigationController* nav = navigationController()) {
        nav->navigationBar()->setTranslucent(false);
        nav->navigationBar()->setBarTintColor(UIColor::whiteColor());
    }
    view()->setBackgroundColor(UIColor::whiteColor());
    VMXUIFactory::decorateTableViewInsideOfPopover(tableView());
    tableView()->registerClassForCellReuseIdentifier<UITableViewCell>(kCellIdentifier);
}

int VMXFileMenuViewController::tableViewNumberOfRowsInSection(UITableView* tableView, int section) {
    (void)tableView;
    // Only section 0 has rows.
    return section == 0 ? int(std::size(kRows)) : 0;
}

std::shared_ptr<UITableViewCell> VMXFileMenuViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifierForIndexPath(kCellIdentifier, indexPath);
    VMXUIFactory::decorateTableViewCellInsideOfPopover(cell.get());
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    const int row = indexPath.row();
    // A row outside kRows gets empty text, so the array is never read out of bounds.
    cell->textLabel()->setText(row >= 0 && row < int(std::size(kRows)) ? text(kRows[row]) : std::string());
    return cell;
}

void VMXFileMenuViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView,
                                                                 NSIndexPath indexPath) {
    (void)tableView;
    switch (indexPath.row()) {
        case 0:
            pushChoices(newChoices(), kNewTag);
            break;
        case 1:
            pushChoices(importChoices(), kImportTag);
            break;
        case 2:
            pushChoices(exportChoices(), kExportTag);
            break;
        default:
            break;
    }
}

void VMXFileMenuViewController::push(const std::shared_ptr<UIViewController>& page) {
    UINavigationController* nav = navigationController();
    if (nav == nullptr) return;
    // Alerts that come after the popover has closed show on what presented it.
    if (UIViewController* presenter = nav->presentingViewController())
        alertPresenter_ = presenter->weak_from_this();
    nav->pushViewController(page, true);
}

void VMXFileMenuViewController::pushChoices(Array datasource, int tag) {
    auto picker = std::make_shared<VMXTableViewController>(std::move(datasource), tag);
    picker->setDelegate(this);
    // -1 lies outside every range handled in vmxTableViewControllerValueSelected, so nothing
    // counts as chosen until the user actually picks a row.
    picker->setValue(-1);
    push(picker);
}

void VMXFileMenuViewController::vmxTableViewControllerValueSelected(VMXTableViewController* picker) {
    const int value = picker->value();
    switch (picker->tag()) {
        case kNewTag:
            // The range matches the four entries of newChoices; after randomizing, the edit state
            // is saved through keep.
            if (value >= 0 && value <= 3) {
                if (PageEngine* core = retrieveCore()) {
                    core->Randomize(value);
                    R5EditBuffer::sharedInstance().keep(R5EditBuffer::SessionChange::EditState);
                }
            }
            break;
        case kImportTag:
            // The bounds check keeps the index within kImportKinds before pushImport uses it.
            if (value >= 0 && value < int(std::size(kImportKinds))) pushImport(value);
            break;
        case kExportTag:
            if (value == 0) pushExport();
            break;
        default:
            break;
    }
}

void VMXFileMenuViewController::pushImport(int kind) {
    const ImportKind& k = kImportKinds[kind];
    auto picker = std::make_shared<vMXDocumentPicker>(std::vector<std::string>{k.extension});
    // With no matching files, a text page takes the picker's place and says where such files
    // belong.
    if (picker->fileCount() >= 1) {
        picker->setDelegate(this);
        picker->setCaption(k.caption);
        picker->setEnableEdit(true);
        push(picker);
        return;
    }
    auto page = std::make_shared<R5DocumentText>();
    page->setCaption(k.caption);
    // Where to put such files on this machine, on a line of its own.
    page->setText(text(k.noFiles) + "\n" + documentsFolderText());
    push(page);
}

void VMXFileMenuViewController::pushExport() {
    auto dialog = std::make_shared<R5FileSaveAsDialogViewController>();
    dialog->setInitialFileName(R5EditBuffer::sharedInstance().name());
    std::weak_ptr<UIViewController> self = weak_from_this();
    // `this` is used only after the weak pointer locks, so the block does nothing once the menu is
    // gone.
    dialog->setBlock([self, this](const std::string& name, const void*) {
        if (self.lock()) exportSession(name);
    });
    push(dialog);
}

void VMXFileMenuViewController::exportSession(const std::string& name) {
    // The presenter is chosen when the name arrives, not when the dialog was pushed.
    const std::weak_ptr<UIViewController> presenter =
        alertPresenter_.expired() ? weak_from_this() : alertPresenter_;
    // A blank name produces an alert and is not saved.
    if (R5EditBuffer::isBlankName(name)) {
        presentFileAlertLater(presenter, "iVELMORANTIX", text(LocalizedMessageId::ExportNameMissing));
        return;
    }
    // An empty path returned by saveAs is taken to mean the save failed.
    if (R5EditBuffer::sharedInstance().saveAs(name, R5EditBuffer::kSessionExtension).empty())
        presentFileAlertLater(presenter, "iVELMORANTIX", text(LocalizedMessageId::ExportNotSaved));
}

void VMXFileMenuViewController::documentPicker(vMXDocumentPicker* picker, const std::filesystem::path& url) {
    (void)picker;
    std::string extension = url.extension().string();
    // The leading dot is dropped and the rest lower-cased, so "Dump.SYX" becomes "syx".
    if (!extension.empty()) extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Every other extension, vmx included, goes to importFxbDump, which shares doImport with
    // importVmxDump.
    if (extension == "syx")
        VMXDumpFileImporter::importSysExDump(url, this);
    else
        VMXDumpFileImporter::importFxbDump(url, this);
}

void VMXFileMenuViewController::documentPickerDidCancel(vMXDocumentPicker* picker) {
    (void)picker;
    // Cancelling is answered by dismissing through this controller.
    dismissViewControllerAnimated(true, nullptr);
}

}  // namespace vx
