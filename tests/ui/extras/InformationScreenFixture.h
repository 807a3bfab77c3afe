// The information screen as the header bar shows it: a stand-in main screen with an INFO button that
// presents the screen in a navigation controller, in a popover on a tablet (350 x 560 pt) and over the
// whole window on a phone. Links go to a recording opener; relative file addresses count from a folder
// of the test's own, which holds "vx_render" (so that program reads as installed).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "tests/support/RecordingOpener.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/extras/information/TAVInformationDecoder.h"
#include "ui/extras/information/TavoiAppTableViewCell.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx::test {

// The screen, with the store pages it was asked to open.
class RecordingInfoScreen : public TAInfoViewController {
  public:
    std::vector<std::string> storeRequests;
    void openAppStore(const std::string& appNumber) override {
        storeRequests.push_back(appNumber);
        TAInfoViewController::openAppStore(appNumber);
    }
};

// Sets the language the user prefers for the fixture's life ("ja_JP.UTF-8", "en_US.UTF-8").
class PreferredLanguage {
  public:
    explicit PreferredLanguage(const std::string& locale) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", locale.c_str(), 1);
    }
    ~PreferredLanguage() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i])
                ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }
    PreferredLanguage(const PreferredLanguage&) = delete;
    PreferredLanguage& operator=(const PreferredLanguage&) = delete;

  private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

inline std::filesystem::path programFolderWithRenderer(const std::string& name) {
    auto dir = std::filesystem::path(VX_TEST_OUT_DIR) / name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "vx_render") << "#!/bin/sh\n";
    return dir;
}

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(VX_TEST_DATA_DIR) / "fixtures" / name;
}

class InformationScreenRig {
  public:
    // `resource`: the app-information table to read (nullopt: the bundle's own).
    InformationScreenRig(const DeviceProfile& profile, std::optional<std::filesystem::path> resource,
                         const std::string& locale = "en_US.UTF-8")
        : language(locale),
          host(profile),
          application(opener, programFolderWithRenderer("info-program-folder")),
          resource_(resource ? std::make_unique<TAVInformationDecoder::ResourceOverride>(*resource)
                             : nullptr) {
        main = std::make_shared<UIViewController>();
        host.window()->setRootViewController(main);
        main->view()->setBackgroundColor(UIColor::colorWithRed(0.09, 0.12, 0.13, 1));
        infoButton = VMXUIFactory::generateTitledButtonAt(
            CGRectMake(host.window()->bounds().size.width - 70, 8, 60, 30), "INFO", 14);
        main->view()->addSubview(infoButton);
        host.runPending();
    }

    void present() {
        info = std::make_shared<RecordingInfoScreen>();
        navigation = std::make_shared<UINavigationController>(info);
        if (host.profile().idiom == UIUserInterfaceIdiomPad) {
            info->setPreferredContentSize({350, 560});
            navigation->setModalPresentationStyle(UIModalPresentationPopover);
            UIPopoverPresentationController* pop = navigation->popoverPresentationController();
            pop->setSourceView(infoButton.get());
            pop->setSourceRect(infoButton->bounds());
            pop->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
            pop->setBackgroundColor(UIColorTavo::popoverBackgroundColor());
        }
        main->presentViewController(navigation, true, nullptr);
        host.advance(1.0);
    }

    UITableView* table() const { return info->tableView(); }

    // The cell of a row, scrolled into the middle of the table first (clear of the pinned headers).
    TavoiAppTableViewCell* cell(int section, int row) {
        const auto path = NSIndexPath::indexPathForRow(row, section);
        table()->scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
        host.window()->layoutIfNeeded();
        return dynamic_cast<TavoiAppTableViewCell*>(table()->cellForRowAtIndexPath(path).get());
    }

    // The centre of a row (or of a point in it, from its top left) in window points.
    CGPoint pointInRow(int section, int row, std::optional<CGPoint> offset = std::nullopt) {
        cell(section, row);
        const CGRect r = table()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section));
        const CGPoint local = offset ? CGPoint{r.origin.x + offset->x, r.origin.y + offset->y}
                                     : CGPoint{CGRectGetMidX(r), CGRectGetMidY(r)};
        return table()->convertPointToView(local, nullptr);
    }

    void tapRow(int section, int row) {
        host.tap(pointInRow(section, row));
        host.advance(0.5);
    }

    PreferredLanguage language;
    HeadlessHost host;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    UIApplication::Override application;
    std::shared_ptr<UIViewController> main;
    std::shared_ptr<UIButton> infoButton;
    std::shared_ptr<RecordingInfoScreen> info;
    std::shared_ptr<UINavigationController> navigation;

  private:
    std::unique_ptr<TAVInformationDecoder::ResourceOverride> resource_;
};

}  // namespace vx::test
