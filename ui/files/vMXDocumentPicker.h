// vMXDocumentPicker: the table page of the Documents folder's files of some extensions, sorted by name,
// each row with the file's name and its date; a tap hands the file to the delegate (the picker neither
// closes nor changes), and with editing on a row swipes to a "Delete" button that removes the file.
//
//   auto picker = std::make_shared<vMXDocumentPicker>(std::vector<std::string>{"syx"});
//   if (picker->fileCount() > 0) {
//       picker->setDelegate(this);          // documentPicker(picker, url)
//       picker->setCaption("TAVO iVELMORANTIX");
//       picker->setEnableEdit(true);
//       navigationController()->pushViewController(picker, true);
//   }
//
// The list is read once, when the picker is made; only deleted rows leave it afterwards.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/RelativeDateText.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewController.h"
#include "ui/files/FileInDocumentsManagedContext.h"
#include "ui/kit/WeakDelegate.h"

namespace vx {

class vMXDocumentPicker;

class vMXDocumentPickerDelegate : public DelegateLifetime {
  public:
    virtual void documentPicker(vMXDocumentPicker* picker, const std::filesystem::path& selectedFileAt) = 0;
    virtual void documentPickerDidCancel(vMXDocumentPicker* picker) = 0;
};

class vMXDocumentPicker : public UITableViewController {
  public:
    static constexpr const char* kCellIdentifier = "Cell";

    explicit vMXDocumentPicker(const std::vector<std::string>& extensions);  // initWithExtensions:
    // The same over a list of the caller's (tests: other folders, another date text).
    vMXDocumentPicker(std::unique_ptr<FileInDocumentsManagedContext> context, RelativeDateText formatter);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool enableEdit() const { return enableEdit_; }
    void setEnableEdit(bool enable) { enableEdit_ = enable; }
    vMXDocumentPickerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(vMXDocumentPickerDelegate* delegate) { delegate_.set(delegate); }
    int fileCount() const { return context_->count(); }
    FileInDocumentsManagedContext& context() { return *context_; }
    const RelativeDateText& formatter() const { return formatter_; }
    UILabel* titleLabel() const { return titleLabel_.get(); }

    void onCancelButtonTouchUp(UIView* sender);

    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    std::string tableViewTitleForHeaderInSection(UITableView* tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
    bool tableViewCanEditRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(UITableView* tableView,
                                                                           NSIndexPath indexPath) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(UITableView* tableView,
                                                      UITableViewCellEditingStyle style,
                                                      NSIndexPath indexPath) override;

  private:
    std::unique_ptr<FileInDocumentsManagedContext> context_;
    RelativeDateText formatter_;
    std::string caption_;
    bool enableEdit_ = false;
    WeakDelegate<vMXDocumentPickerDelegate> delegate_;
    std::shared_ptr<UILabel> titleLabel_;
};

}  // namespace vx
