// TAInfoViewController: the information screen. A table of four sections: the app's name and version
// with its product page, manuals, FAQ and review rows; the controllers that play it (the second list of
// the app-information table, TAVInformationDecoder); the news rows; and the companion programs (the
// table's fourth list), each with a button that reads "Installed" when the program is found and "App
// Store" when a store sells it. Rows with a page of ours open it through UIApplication
// (InformationLinks.h); a row without one, or a store button without a store page, is not shown, and the
// news section without rows shows no header either.
//
//   auto info = std::make_shared<vx::TAInfoViewController>();
//   info->setPreferredContentSize({350, 560});
//   auto nav = std::make_shared<UINavigationController>(info);   // in a popover from the INFO button
//
// The version text of the first row hides a button: a touch on it dismisses the screen and, once the
// dismissal has finished (at once when the screen is not presented), posts "VMXPongButtonPushed" with
// no object and no user info, once; the main screen starts the ball game on it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"
#include "ui/extras/information/InformationCellContent.h"

namespace vx {

class TavoiAppTableViewCell;

inline constexpr const char* kPongButtonPushedNotification = "VMXPongButtonPushed";

class TAInfoViewController : public UIViewController,
                             public UITableViewDataSource,
                             public UITableViewDelegate {
  public:
    static constexpr int kSectionCount = 4;
    // The fixed rows there are; only those with a page of ours show.
    static constexpr int kAppInfoRowCount = 6;
    static constexpr int kFollowUsRowCount = 3;
    static constexpr double kPadRowHeight = 78;
    static constexpr double kPhoneRowHeight = 60;
    static constexpr double kLinkRowHeight = 50;
    static constexpr double kControllerRowExtra = 10;
    static constexpr double kHeaderHeight = 32;
    // The hidden trigger over the version text: from the row's right edge (at 250 in a 350-pt row).
    static constexpr double kTriggerFromRight = 100;
    static constexpr CGRect kTriggerFrame{{250, 25}, {80, 20}};

    TAInfoViewController();
    ~TAInfoViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void reloadInformation();
    bool isPreferredLanguageJapanese() const;
    std::string versionString() const;
    std::string titleForHeaderInSection(int section) const;

    UITableView* tableView() const { return tableView_.get(); }
    const tavo::vmxapp::InformationTableContent& content() const { return content_; }

    // UITableViewDataSource.
    int numberOfSectionsInTableView(UITableView* tableView) override;
    int tableViewNumberOfRowsInSection(UITableView* tableView, int section) override;
    std::string tableViewTitleForHeaderInSection(UITableView* tableView, int section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView* tableView,
                                                                    NSIndexPath indexPath) override;

    // UITableViewDelegate.
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView* tableView, int section) override;
    double tableViewHeightForHeaderInSection(UITableView* tableView, int section) override;
    double tableViewHeightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

    void configureInfoCell(TavoiAppTableViewCell* cell, NSIndexPath indexPath);
    void configureAppCell(TavoiAppTableViewCell* cell, NSIndexPath indexPath);
    void configureLinkCell(TavoiAppTableViewCell* cell, NSIndexPath indexPath);

    void selectAppInfoCell(int row);
    void selectFollowUsCell(int row);
    void selectControllerCell(int row);
    // Asks the application to open the address; nothing for nullopt (a row without a page of ours).
    void presentWebView(const std::optional<std::string>& url, const std::string& title);
    bool appInstalled(const std::string& url) const;
    void configureJumpButton(UIButton* button, bool installed);
    void appButtonPushed(UIButton* button);
    // Opens the store page of the app with that number, when there is one and the system can open it.
    virtual void openAppStore(const std::string& appNumber);
    void runPong(UIControl* sender);

  private:
    // The rows of section 1 or 3: the table's second or fourth list, none when it has no such list.
    const std::vector<tavo::vmxapp::InformationCellContent>* rowsOfSection(int section) const;
    // The fixed rows shown (indices into their tables): those whose link leads to a page of ours.
    void findShownLinkRows();

    std::vector<size_t> shownAppInfoRows_, shownFollowUsRows_;

    std::shared_ptr<UITableView> tableView_;
    tavo::vmxapp::InformationTableContent content_;
    bool pongRequested_ = false;
};

}  // namespace vx
