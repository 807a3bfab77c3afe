/*
 * Shows the files held by a FileInDocumentsManagedContext as a one-section table. The list is
 * fetched once, sorted by name, when the picker is constructed. Each row reads its name, modified
 * date (formatted by formatter_) and URL from the context by row index. A tap hands the URL to the
 * weakly held delegate, and a delete asks the context to remove the file before dropping the row.
 */
#include "ui/files/vMXDocumentPicker.h"

#include "app/VMXLocalizedMessage.h"
#include "ui/kit/MenuTitleLabel.h"

namespace vx {

// Delegates to the injectable constructor with a default RelativeDateText.
vMXDocumentPicker::vMXDocumentPicker(const std::vector<std::string>& extensions)
    : vMXDocumentPicker(std::make_unique<FileInDocumentsManagedContext>(extensions), RelativeDateText()) {}

vMXDocumentPicker::vMXDocumentPicker(std::unique_ptr<FileInDocumentsManagedContext> context,
                                     RelativeDateText formatter)
    : context_(std::move(context)), formatter_(std::move(formatter)) {
    // Fetching here makes fileCount valid before the view loads, so callers can skip pushing an
    // empty picker.
    context_->fetch("", FileInDocumentsManagedContext::kSortByName);
}

void vMXDocumentPicker::setCaption(const std::string& caption) {
    // caption_ is kept even before the label exists, because viewDidLoad builds the label from it.
    caption_ = caption;
    setMenuTitleText(titleLabel_.get(), caption_);
}

void vMXDocumentPicker::onCancelButtonTouchUp(UIView* sender) {
    (void)sender;
    if (auto* d = delegate_.get()) d->documentPickerDidCancel(this);
}

void vMXDocumentPicker::viewDidLoad() {
    UITableViewController::viewDidLoad();
    titleLabel_ = makeMenuTitleLabel(caption_);
    navigationItem()->setTitleView(titleLabel_);
    // Subtitle-style cells are what give each row a detail label for the date.
    tableView()->registerClassForCellReuseIdentifier(
        [](const std::string& id) {
            return std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, id);
        },
        kCellIdentifier);
}

int vMXDocumentPicker::tableViewNumberOfRowsInSection(UITableView* tableView, int section) {
    (void)tableView;
    // Only section 0 has rows, one per fetched file.
    return section == 0 ? context_->count() : 0;
}

std::shared_ptr<UITableViewCell> vMXDocumentPicker::tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                                   NSIndexPath indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifierForIndexPath(kCellIdentifier, indexPath);
    cell->textLabel()->setText(context_->fileNameAt(indexPath.row()));
    if (UILabel* detail = cell->detailTextLabel())
        detail->setText(formatter_.stringFromDate(context_->fileModifiedAt(indexPath.row())));
    return cell;
}

std::string vMXDocumentPicker::tableViewTitleForHeaderInSection(UITableView* tableView, int section) {
    (void)tableView;
    return section == 0 ? "Documents" : "";
}

void vMXDocumentPicker::tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
    (void)tableView;
    const auto url = context_->fileUrlAt(indexPath.row());
    // A row whose URL comes back empty does not reach the delegate.
    if (url.empty()) return;
    if (auto* d = delegate_.get()) d->documentPicker(this, url);
}

bool vMXDocumentPicker::tableViewCanEditRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) {
    (void)tableView;
    (void)indexPath;
    return enableEdit_;
}

std::string vMXDocumentPicker::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    (void)tableView;
    (void)indexPath;
    return VMXLocalizedMessage::getText(LocalizedMessageId::Delete);
}

void vMXDocumentPicker::tableViewCommitEditingStyleForRowAtIndexPath(UITableView* tableView,
                                                                     UITableViewCellEditingStyle style,
                                                                     NSIndexPath indexPath) {
    // enableEdit_ is checked again here, and the row leaves the table only when the context
    // removed the file, so the row count stays equal to context_->count().
    if (style != UITableViewCellEditingStyleDelete || !enableEdit_) return;
    if (context_->removeFileAt(indexPath.row()))
        tableView->deleteRowsAtIndexPaths({indexPath}, UITableViewRowAnimationFade);
}

}  // namespace vx
