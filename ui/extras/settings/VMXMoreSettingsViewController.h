// VMXMoreSettingsViewController: the settings menu's "More" page, the app's own settings that live in the
// user defaults (on the phone, the system Settings app's page of the app): the knob gesture, screen
// auto-lock, usage statistics, background audio and the audio buffer size; network MIDI, shown as not
// available here; and the application's version, read-only. A change is stored at once and applied the
// way the launch applies it (SettingsBundleLoader).
//
//   navigationController()->pushViewController(std::make_shared<vx::VMXMoreSettingsViewController>(), true);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/extras/settings/SettingsTableStyle.h"

namespace vx {

class UserDefaults;

class VMXMoreSettingsViewController : public SettingsListViewController {
  public:
    // The buffer sizes offered, in frames.
    static const std::vector<unsigned>& bufferSizes();

    // defaults: where the settings are kept (null: the standard user defaults).
    explicit VMXMoreSettingsViewController(UserDefaults* defaults = nullptr);
    ~VMXMoreSettingsViewController() override;

    CGSize preferredContentSize() const override { return {350, 600}; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    // A switch of the page changed: its key is stored and applied.
    void switchValueChanged(UIControl* sender);

  protected:
    std::string sectionTitle(int section) const override;

  private:
    struct Row;
    struct Section;
    static const std::vector<Section>& sections();
    UserDefaults& defaults() const;

    UserDefaults* defaults_;
};

}  // namespace vx
