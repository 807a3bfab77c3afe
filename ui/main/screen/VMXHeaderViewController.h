// VMXHeaderViewController: the bar across the top of the main screen. It shows the edit performance's
// name (a touch on it asks for the performance browser), steps to the previous or next performance across
// all 21 banks by sending a bank select and a program change into the engine's MIDI input (DEC, INC),
// opens the write dialog (WRITE), builds a random performance (RANDOM; a long press offers FULL, WAVESEQS
// and DRUMS), and opens the menus: on tablets SETTINGS, INFO, FILE and PAGE (the page-jump menu), on phones
// PAGE and MENU. With an inter-app audio host it carries the host's transport view.
//
//   auto header = std::make_shared<vx::VMXHeaderViewController>();   // the main screen frames and scales it
//   header->setCurrentPage(vx::ScreenPageMixer);                     // the page button shows "MIXER"
//
// The bar keeps no copy of the engine: the name follows VMXHostEventPerformanceDidChange. Its observers
// exist only while it is shown, and its popovers die with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {

class PageEngine;

class VMXHeaderViewController : public UIViewController,
                                public UIPopoverPresentationControllerDelegate,
                                public VMXTableViewControllerDelegate {
  public:
    static constexpr int kBankCount = 21;
    static constexpr int kPerformanceCount = 50;
    static constexpr double kLongPressDuration = static_cast<double>(0.15f);
    static constexpr CGSize kTransitionMenuSize{170, 560};
    static constexpr CGSize kRandomListSize{150, 150};
    static constexpr CGSize kSettingsSize{350, 650};
    static constexpr CGSize kPhoneMenuSize{170, 200};
    static constexpr CGSize kInfoSize{350, 560};
    static constexpr CGSize kFileMenuSize{350, 350};
    // The random performance kinds (the values of the long-press list and of PageEngine::Randomize).
    static constexpr int kRandomFull = 0, kRandomWaveSeqs = 1, kRandomDrums = 2;

    VMXHeaderViewController();
    ~VMXHeaderViewController() override;

    int userInterfaceIdiom() const { return userInterfaceIdiom_; }
    bool isTablet() const { return userInterfaceIdiom_ == 1; }
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    bool iaaTransportViewShouldAppear() const { return iaaTransportViewShouldAppear_; }
    UIView* iaaTransportView() const { return iaaTransportView_.get(); }
    // Where the transport view sits: at the bar's right end, as wide as its shown buttons need and clear of
    // INC.
    CGRect iaaTransportViewFrame();

    UIImageView* backgroundImageView() const { return backgroundImageView_.get(); }
    UILabel* soundNameLabel() const { return soundNameLabel_.get(); }
    UIButton* browserButton() const { return browserButton_.get(); }
    UIButton* decPerfButton() const { return decPerfButton_.get(); }
    UIButton* incPerfButton() const { return incPerfButton_.get(); }
    UIButton* writeButton() const { return writeButton_.get(); }
    UIButton* randomButton() const { return randomButton_.get(); }
    UIButton* settingsButton() const { return settingsButton_.get(); }
    UIButton* helpButton() const { return helpButton_.get(); }  // tablets
    UIButton* fileButton() const { return fileButton_.get(); }  // tablets
    UIButton* screenTitleButton() const { return screenTitleButton_.get(); }
    UILabel* screenTitleLabel() const { return screenTitleLabel_.get(); }
    UILabel* decLabel() const { return decLabel_.get(); }
    UILabel* incLabel() const { return incLabel_.get(); }
    UILabel* writeLabel() const { return writeLabel_.get(); }
    UILabel* randomLabel() const { return randomLabel_.get(); }
    UILabel* settingsLabel() const { return settingsLabel_.get(); }
    UILabel* infoLabel() const { return infoLabel_.get(); }  // tablets
    UILabel* fileLabel() const { return fileLabel_.get(); }  // tablets
    // The captions in the order they are added.
    const std::vector<std::shared_ptr<UILabel>>& captions() const { return captions_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void updateCurrentPerformance();
    // The edit performance's name ("" without an engine). The slot is not consulted: the edit buffer
    // holds the performance being played, whichever slot it came from.
    std::string retrievePerformanceName(int bank, int number) const;
    PageEngine* retrieveCore() const;
    int retrieveCurrentBankIndex() const;
    int retrieveCurrentProgramIndex() const;

    // DEC and INC: the previous or next performance, wrapping across the banks.
    void incButtonPushed();
    void decButtonPushed();
    void progButtonPushed(int delta);
    void sendProgramChange(int bank, int index);
    // Into the engine's MIDI input, now; nothing without an environment.
    virtual void sendMidi(const std::vector<uint8_t>& message);

    // The engine builds a new edit performance: 3 full random, 2 random wave sequences, 1 random drums.
    virtual void randomize(int mode);
    void randomButtonPushed(UIControl* sender);
    // Opens the list of random kinds when the press begins.
    void randomButtonLongPressed(UIGestureRecognizer* recognizer);
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;

    void browseButtonPushed();
    void writeButtonPushed(UIControl* sender);
    void screenButtonPushed(UIControl* sender);
    void settingsButtonPushed(UIControl* sender);
    void helpButtonPushed(UIControl* sender);
    void fileButtonPushed(UIControl* sender);

    void movedToForeground();
    void iaaTransportStatusChanged(const Notification& notification);

    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

  private:
    void setupOutlets();
    void setUpPerformanceBrowserControl();
    void layoutProgramDisplay();
    std::shared_ptr<UIButton> makeImageButton(const char* offImage, const char* onImage);
    std::shared_ptr<UILabel> makeCaption(const char* text);
    void presentPopover(const std::shared_ptr<UIViewController>& content, UIView* source, CGSize size,
                        const UIColor& background);

    int userInterfaceIdiom_ = 0;
    int currentPage_ = 0;
    bool iaaTransportViewShouldAppear_ = true;
    bool shownOnce_ = false;
    std::shared_ptr<UIView> iaaTransportView_;
    std::shared_ptr<UIImageView> backgroundImageView_;
    std::shared_ptr<UILabel> soundNameLabel_;
    std::shared_ptr<UIButton> browserButton_, decPerfButton_, incPerfButton_, writeButton_, randomButton_,
        settingsButton_, helpButton_, fileButton_, screenTitleButton_;
    std::shared_ptr<UILabel> decLabel_, incLabel_, writeLabel_, randomLabel_, settingsLabel_, infoLabel_,
        fileLabel_, screenTitleLabel_;
    std::vector<std::shared_ptr<UILabel>> captions_;
    std::shared_ptr<UILongPressGestureRecognizer> randomPress_;
    std::vector<ObserverToken> observers_;
    std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);  // work queued by the header sees it gone
};

}  // namespace vx
