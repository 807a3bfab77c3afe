// VMXWaveCompositViewController: the page the main screen shows for every patch editing page (MORPH,
// WAVE, PITCH, FILTER, AMP, PAN, ENV, LFO, TONE, OUTPUT, MOD). It hosts one content page, chosen by its
// content type (WaveCompositContentType), and around it what all patch pages share: on the tablet the
// four oscillators' wave panels above the page; on the phone a top bar with the current part's patch
// name (opens the patch browser), "Write" (the patch write dialog) and the oscillator selector A..D.
//
//   auto container = std::make_shared<vx::VMXWaveCompositViewController>(WaveCompositContentTypePitch);
//   ... shown by the main screen ...
//   container->setTypeAnimated(WaveCompositContentTypeFilter, true);  // slides the filter page in
//
// The content page and the panels are made at each appearance and released at each disappearance, so a
// page always starts from the engine's present state. An animated switch slides the new page in from
// 30 pt to the right over 0.3 s and removes the old one when it ends; a switch asked for meanwhile first
// completes the running one, so exactly one content page stays a child. The container writes nothing to
// the engine but the current oscillator. Main thread only; its observers and animations die with it.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UIViewController.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/mix/VMXMorphWaveViewController.h"

namespace vx {

class VMXWaveCompositViewController : public UIViewController,
                                      public UIPopoverPresentationControllerDelegate {
  public:
    static constexpr double kSwitchDuration = 0.3;
    static constexpr double kSwitchOffset = 30;  // the new page starts this far to the right
    static constexpr double kMargin = 4;
    static constexpr double kPanelHeight = 120;  // tablet
    static constexpr double kTopBarHeight = 32;  // phone

    explicit VMXWaveCompositViewController(int type);  // initWithContentType:
    ~VMXWaveCompositViewController() override;

    int type() const { return type_; }
    void setType(int type) { type_ = type; }
    void setTypeAnimated(int type, bool animated);
    UIViewController* mainViewController() const { return mainViewController_.get(); }
    // The four wave panels (tablet, while on screen; empty otherwise).
    const std::vector<std::shared_ptr<VMXMorphWaveViewController>>& viewControllers() const {
        return panels_;
    }
    // Phone only (nullptr on the tablet).
    UISegmentedControl* oscSegmentedControl() const { return oscSegmentedControl_.get(); }
    UILabel* patchLabel() const { return patchLabel_.get(); }
    UILabel* oscLabel() const { return oscLabel_.get(); }
    UIButton* patchButton() const { return patchButton_.get(); }
    UIButton* writeButton() const { return writeButton_.get(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewDidLayoutSubviews() override;

    void setupOutlets();
    std::shared_ptr<UIViewController> setupMainContentViewController();
    void tearDownMainContentViewController();
    void addAllChildren();
    void removeAllChildren();
    void addChild(const std::shared_ptr<UIViewController>& child);
    void removeChild(const std::shared_ptr<UIViewController>& child);

    void patchButtonPushed(UIControl* sender);
    void writeButtonPushed(UIControl* sender);
    void oscSegmentedControlValueChanged(UIControl* control);
    void oscButtonPushed(UIControl* sender);
    void showOsc(int osc, bool animated) {
        (void)osc;
        (void)animated;
    }
    virtual void updateUI();

    CGSize viewSize();
    CGRect oscButtonRect(int i);

    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

  private:
    static bool isTablet();
    void completeRunningSwitch();
    void addObservers();

    int type_;
    std::shared_ptr<UIViewController> mainViewController_;
    std::shared_ptr<UIViewController> incoming_;  // the page sliding in, until its animation ends
    unsigned switchGeneration_ = 0;
    CGRect incomingFrame_ = CGRectZero;
    std::vector<std::shared_ptr<VMXMorphWaveViewController>> panels_;
    std::shared_ptr<UISegmentedControl> oscSegmentedControl_;
    std::shared_ptr<UILabel> patchLabel_, oscLabel_;
    std::shared_ptr<UIButton> patchButton_, writeButton_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
