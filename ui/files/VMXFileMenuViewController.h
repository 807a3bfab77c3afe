// VMXFileMenuViewController: the file menu: New, Import and Export. Each entry pushes a list of its
// choices onto the same navigation controller: New starts a sound from a template at once (the list stays
// open to try another); Import opens the Documents folder's files of one kind (or a page saying how to
// add some) and hands the chosen file to VMXDumpFileImporter; Export asks for a name and saves the
// session as Documents/<name>.vmx. The header bar shows it in a popover, the phone menu pushes it.
//
//   auto menu = std::make_shared<vx::VMXFileMenuViewController>();
//   menu->setPreferredContentSize(vx::PVMenuViewController::kMenuContentSize);
//   presentInNavigationPopover(menu);
//
// An export given an empty or blank name, or one that wrote nothing, says so in an alert once the popover
// has closed; no file named ".vmx" is ever written.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UITableViewController.h"
#include "ui/files/vMXDocumentPicker.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {

class PageEngine;

class VMXFileMenuViewController : public UITableViewController,
                                  public VMXTableViewControllerDelegate,
                                  public vMXDocumentPickerDelegate {
  public:
    static constexpr const char* kCellIdentifier = "VMXFileMenuViewControllerCell";
    enum PickerTag { kNewTag = 0, kImportTag = 1, kExportTag = 2 };

    VMXFileMenuViewController();  // init

    static PageEngine* retrieveCore();
    // The choices of one entry, in the pickers' datasource form.
    static Array newChoices();
    static Array importChoices();
    static Array exportChoices();

    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    void vmxTableViewControllerValueSelected(VMXTableViewController* picker) override;
    void documentPicker(vMXDocumentPicker* picker, const std::filesystem::path& url) override;
    void documentPickerDidCancel(vMXDocumentPicker* picker) override;

    // What Export's name dialog does with the typed name.
    void exportSession(const std::string& name);

  private:
    void pushChoices(Array datasource, int tag);
    void pushImport(int kind);
    void pushExport();
    void push(const std::shared_ptr<UIViewController>& page);

    std::weak_ptr<UIViewController> alertPresenter_;
};

}  // namespace vx
