// VMXSettingsMenuViewController: the app's global settings list. It shows and changes the engine's
// global settings (saved with the engine state): the MIDI channel or omni reception, the four controller
// assignments, the three receive filters, the master tune, the transpose, the tempo source and the master
// volume; and it leads to the Bluetooth MIDI page, the user-scale page, the tempo page and the "More"
// page of the app's other settings. It keeps no copy: every cell reads the engine when it is built and
// every control writes the engine at once.
//
//   auto menu = std::make_shared<vx::VMXSettingsMenuViewController>();
//   menu->setPreferredContentSize({350, 650});
//   auto navigation = std::make_shared<UINavigationController>(menu);   // shown in a popover
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/UITextField.h"
#include "ui/extras/settings/SettingsTableStyle.h"
#include "ui/kit/VMXCollectionViewController.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {

class PageEngine;

class VMXSettingsMenuViewController : public SettingsListViewController,
                                      public VMXCollectionViewControllerDelegate,
                                      public VMXTableViewControllerDelegate,
                                      public UITextFieldDelegate {
  public:
    static constexpr float kMinMasterTune = 420.0f;
    static constexpr float kMaxMasterTune = 460.0f;
    static constexpr size_t kMasterTuneMaxCharacters = 6;

    VMXSettingsMenuViewController();
    ~VMXSettingsMenuViewController() override;

    // The sections (an NSArray of dictionaries on the phone): "Title" and "Contents" (the rows: "Title",
    // "AccessoryType", "AccessoryView", "Type", "Parameter", "Detail"). Built once when the view loads.
    const Array& datasournce() const { return datasournce_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    // The controls of the cells.
    void toggleValueChanged(UIControl* sender);
    void transposeSliderValueChanged(UIControl* sender);
    void masterVolumeSliderValueChanged(UIControl* sender);
    // The controller grid: the slot (its tag) takes the picked controller, and the rows are read again.
    void vmxCollectionViewControllerValueSelected(VMXCollectionViewController* grid) override;
    // The channel list: -1 switches omni reception on (the channel stays); a channel switches it off and
    // then becomes the global channel.
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;
    void vmxTableViewControllerWasDismissed(VMXTableViewController* list) override;

    // Pushes the page of the app's other settings (where the phone opens the system Settings app's page
    // of the app, UIApplicationOpenSettingsURLString).
    void moreButtonPushed();

    // The master-tune field.
    bool textFieldShouldReturn(UITextField* textField) override;
    bool textField(UITextField* textField, NSRange range, const std::string& replacementString) override;
    void textFieldDidEndEditing(UITextField* textField) override;

    // The engine host of the app environment; null without one.
    PageEngine* host() const;

    // A text read as the master-tune field reads it: the leading number written with "." whatever the
    // locale ("440.5Hz" reads 440.5), 0 when the text does not begin with one; NaN for "nan".
    static float leadingNumber(const std::string& text);
    // The tune a field's text stores: 420..460 Hz, 420 for no number.
    static float clampedMasterTune(const std::string& text);

  protected:
    std::string sectionTitle(int section) const override;

  private:
    const Dictionary& row(NSIndexPath indexPath) const;
    void configureCell(UITableViewCell* cell, const Dictionary& row);
    void push(const std::shared_ptr<UIViewController>& page);
    void openChannelList();
    void openControllerGrid(const Dictionary& row);

    Array datasournce_;
};

}  // namespace vx
