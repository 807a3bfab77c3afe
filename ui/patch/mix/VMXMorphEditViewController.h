// VMXMorphEditViewController: the vector mix page (MORPH) of the engine's current part. It edits the
// program's structure (SINGLE, DUAL, QUAD) and hard sync, the five-point mix envelope in a VMXMixEditView
// with its rates, repeats and loop mode (MORPH pane), the modulation of the mix position in X and Y
// (MODULATION pane) and each oscillator's wave source and level (MIX pane); while it is on screen it
// shows, 30 times a second, where every sounding voice of the part is in the mix.
//
//   auto page = std::make_shared<vx::VMXMorphEditViewController>();   // "VMXMorphEditViewController"
//   container->addChildViewController(page); container->view()->addSubview(page->viewRef()); ...
//
// The patch page container shows it for its WaveCompositContentType 1 (MORPH).
//
// Every control writes the engine host at once; the page redraws from the engine's notifications and
// keeps no sound data of its own. A part that plays no program is covered by a dark curtain. Observers,
// the live-position timer and the delayed envelope draw-on live from viewWillAppear to viewDidDisappear
// and never outlive the page. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/patch/mix/VMXMixEditView.h"

namespace vx {

class PageEngine;

class VMXMorphEditViewController : public UIViewController,
                                   public VMXMixEditViewDelegate,
                                   public VMXTableViewControllerDelegate,
                                   public UIPopoverPresentationControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXMorphEditViewController";
    static constexpr double kTimerInterval = 1.0 / 30;
    static constexpr double kEnvelopeDrawDelay = 0.1;
    static constexpr int kLevelParam = 73;  // OscParamId Level
    static constexpr double kListWidth = 170, kTabletModListHeight = 500, kPhoneModListHeight = 560;
    static constexpr double kLoopListHeight = 320;
    enum Pane : int64_t { PaneMorph = 0, PaneModulation = 1, PaneMix = 2 };

    VMXMorphEditViewController();  // initWithNibName:bundle: with kNibName
    ~VMXMorphEditViewController() override;

    // Names of the loop modes 0..6; "----" for any other value.
    static std::string loopString(int loop);

    // Outlets.
    VMXToggleButton* singleButton() const { return structureButtons_[0].get(); }
    VMXToggleButton* dualButton() const { return structureButtons_[1].get(); }
    VMXToggleButton* quadButton() const { return structureButtons_[2].get(); }
    VMXToggleButton* hardSyncButton() const { return hardSyncButton_.get(); }
    VMXMixEditView* mixerEditView() const { return mixerEditView_.get(); }
    VMXValueSlider* rateSlider(int i) const { return rateSliders_[size_t(i)].get(); }  // 0..3
    VMXValueSlider* repeatSlider() const { return repeatSlider_.get(); }
    UIButton* loopButton() const { return loopButton_.get(); }
    UIButton* modButton(int i) const { return modButtons_[size_t(i)].get(); }   // X1, X2, Y1, Y2
    VMXRotaryKnob* modKnob(int i) const { return modKnobs_[size_t(i)].get(); }  // X1, X2, Y1, Y2
    UIButton* oscButton(int osc) const { return oscButtons_[size_t(osc)].get(); }
    VMXValueSlider* levelSlider(int osc) const { return levelSliders_[size_t(osc)].get(); }
    VMXToggleButton* tabButton(int i) const { return tabButtons_[size_t(i)].get(); }  // MORPH, MOD, MIX
    // The same outlets by their own names.
    VMXValueSlider* rateSlider1() const { return rateSlider(0); }
    VMXValueSlider* rateSlider2() const { return rateSlider(1); }
    VMXValueSlider* rateSlider3() const { return rateSlider(2); }
    VMXValueSlider* rateSlider4() const { return rateSlider(3); }
    UIButton* modX1Button() const { return modButton(0); }
    UIButton* modX2Button() const { return modButton(1); }
    UIButton* modY1Button() const { return modButton(2); }
    UIButton* modY2Button() const { return modButton(3); }
    VMXRotaryKnob* modX1Knob() const { return modKnob(0); }
    VMXRotaryKnob* modX2Knob() const { return modKnob(1); }
    VMXRotaryKnob* modY1Knob() const { return modKnob(2); }
    VMXRotaryKnob* modY2Knob() const { return modKnob(3); }
    UIButton* oscAButton() const { return oscButton(0); }
    UIButton* oscBButton() const { return oscButton(1); }
    UIButton* oscCButton() const { return oscButton(2); }
    UIButton* oscDButton() const { return oscButton(3); }
    VMXValueSlider* levelASlider() const { return levelSlider(0); }
    VMXValueSlider* levelBSlider() const { return levelSlider(1); }
    VMXValueSlider* levelCSlider() const { return levelSlider(2); }
    VMXValueSlider* levelDSlider() const { return levelSlider(3); }
    VMXToggleButton* morphControlsButton() const { return tabButton(PaneMorph); }
    VMXToggleButton* modControlsButton() const { return tabButton(PaneModulation); }
    VMXToggleButton* mixerControlsButton() const { return tabButton(PaneMix); }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    const std::vector<std::shared_ptr<UILabel>>& morphLabels() const { return morphLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& morphSourceLabels() const { return morphSourceLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& modViewLabels() const { return modViewLabels_; }
    const std::vector<std::shared_ptr<UIView>>& modHolderViews() const { return modHolderViews_; }
    const std::vector<std::shared_ptr<UILabel>>& mixLabels() const { return mixLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& mix2Labels() const { return mix2Labels_; }
    UIView* greyView() const { return greyView_.get(); }
    UIView* curtainView() const { return curtainView_.get(); }
    bool timerRunning() const { return timer_ != nullptr; }
    int64_t currentPaneIndex() const { return currentPaneIndex_; }
    // The list last presented (it lives as long as its popover).
    VMXTableViewController* list() const { return list_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void updateUI();
    void updateUIWithAnimation();
    void updateUIAnimated(bool animated);
    void updateMixEditViewAnimated(bool animated);
    void updateStructureButtons(int structure, bool animated);
    void updateLevelSliders(bool animated);
    void waveDidChange();
    void oscParameterDidChange(const Notification& notification);

    // Actions.
    void knobValueChanged(UIControl* knob);
    void sliderValueChanged(UIControl* slider);
    void levelSliderValueChanged(UIControl* slider);
    void syncButtonValueChanged(UIControl* toggle);
    void toggleButtonValueChanged(UIControl* toggle);
    void tabButtonPushed(UIControl* tab);
    void oscButtonPushed(UIControl* button);
    void modSourceButtonPushed(UIControl* button);
    void loopButtonPushed(UIControl* button);
    void timerFired();

    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;
    void pointChanged(VMXMixEditView* view) override;
    void positionChanged(VMXMixEditView* view, int point) override;
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

    PageEngine* host() const;

  private:
    int currentPart() const;
    void setupOutlets();
    void layoutTablet();
    void layoutPhone();
    void layoutPanes(const CGRect& area, double rowHeight);
    void presentList(const std::shared_ptr<VMXTableViewController>& list, UIView* anchor, CGSize size);
    void stopLiveWork();
    void setTabsFontSize(double size, bool allTabs);

    bool phone_ = false;
    int64_t currentPaneIndex_ = PaneMorph;
    std::array<std::shared_ptr<VMXToggleButton>, 3> structureButtons_;
    std::shared_ptr<VMXToggleButton> hardSyncButton_;
    std::shared_ptr<VMXMixEditView> mixerEditView_;
    std::array<std::shared_ptr<VMXValueSlider>, 4> rateSliders_;
    std::shared_ptr<VMXValueSlider> repeatSlider_;
    std::shared_ptr<UIButton> loopButton_;
    std::array<std::shared_ptr<UIButton>, 4> modButtons_;
    std::array<std::shared_ptr<VMXRotaryKnob>, 4> modKnobs_;
    std::array<std::shared_ptr<UIButton>, 4> oscButtons_;
    std::array<std::shared_ptr<VMXValueSlider>, 4> levelSliders_;
    std::array<std::shared_ptr<VMXToggleButton>, 3> tabButtons_;
    std::vector<std::shared_ptr<UILabel>> labels_, morphLabels_, morphSourceLabels_, modViewLabels_;
    std::vector<std::shared_ptr<UILabel>> mixLabels_, mix2Labels_;
    std::vector<std::shared_ptr<UIView>> modHolderViews_;
    std::shared_ptr<UIView> greyView_, curtainView_;
    std::shared_ptr<VMXTableViewController> list_;
    std::vector<ObserverToken> observers_;
    TimerRef timer_;
    TimerRef envelopeDrawOn_;
};

}  // namespace vx
