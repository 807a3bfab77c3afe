// VMXSubmenuViewController: the tablet's row of page buttons below the main screen's header: WAVESEQ,
// MIXER and EFFECT on the left; the current part's patch name (opens the patch browser) with WRITE (the
// patch write dialog) in the middle; MORPH, WAVE, TONE, OUTPUT and MOD on the right. A button asks the
// main screen for its page; the main screen answers with setCurrentPage, which lights that page's button.
// The patch controls show only while a patch editing page (6 and up) is on screen.
//
//   auto bar = std::make_shared<vx::VMXSubmenuViewController>();   // the main screen, tablet only
//   ... after each page change:
//   bar->setCurrentPage(page);
//
// A press never changes the current page itself; a press on the lit button relights it and asks for
// nothing. WRITE stays lit while its popover shows and goes off however the popover closes. Main thread
// only; its observers die with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXToggleButton.h"

namespace vx {

class VMXSubmenuViewController : public UIViewController, public UIPopoverPresentationControllerDelegate {
  public:
    static constexpr double kButtonWidth = 84, kButtonHeight = 32, kTop = 13;
    static constexpr double kPatchNameWidth = 200, kPatchAreaWidth = 300;

    VMXSubmenuViewController();
    ~VMXSubmenuViewController() override;

    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);

    VMXToggleButton* mainButton() const { return mainButton_.get(); }
    VMXToggleButton* mixerButton() const { return mixerButton_.get(); }
    VMXToggleButton* effectButton() const { return effectButton_.get(); }
    VMXToggleButton* writePatchButton() const { return writePatchButton_.get(); }
    VMXToggleButton* morphButton() const { return morphButton_.get(); }
    VMXToggleButton* pitchButton() const { return pitchButton_.get(); }
    VMXToggleButton* ampButton() const { return ampButton_.get(); }
    VMXToggleButton* modButton() const { return modButton_.get(); }
    VMXToggleButton* waveSeqButton() const { return waveSeqButton_.get(); }
    UIImageView* patchNameBackgroundView() const { return patchNameBackgroundView_.get(); }
    UIButton* patchButton() const { return patchButton_.get(); }
    // The nine page buttons in the order they were made (WAVESEQ, MIXER, EFFECT, WRITE, MORPH, TONE,
    // OUTPUT, MOD, WAVE); each one's tag is its page.
    const std::vector<std::shared_ptr<VMXToggleButton>>& pageButtons() const { return pageButtons_; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

    virtual void updateUI();
    void buttonPushed(UIControl* sender);
    void patchButtonPushed(UIControl* sender);

    void popoverPresentationControllerDidDismissPopover(UIPopoverPresentationController* popover) override;
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

  private:
    void writeClosed();

    int currentPage_ = 0;
    std::shared_ptr<VMXToggleButton> mainButton_, mixerButton_, effectButton_, writePatchButton_,
        morphButton_, pitchButton_, ampButton_, modButton_, waveSeqButton_;
    std::vector<std::shared_ptr<VMXToggleButton>> pageButtons_;
    std::shared_ptr<UIImageView> patchNameBackgroundView_;
    std::shared_ptr<UIButton> patchButton_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
