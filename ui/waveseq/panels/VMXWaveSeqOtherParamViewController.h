// VMXWaveSeqOtherParamViewController: the settings panel of the wave-sequence editor. It edits the seven
// header values of one oscillator's wave sequence in the current part: start step, loop start and end
// (knobs over the steps, shown from 1), loop direction ("FOR" / "B/F"), loop repeats ("OFF", 1..126,
// "INF"), modulation source (a "MOD SRC" list) and modulation amount (-127..127).
//
//   auto panel = std::make_shared<vx::VMXWaveSeqOtherParamViewController>();
//   panel->setOscIndex(osc);
//   panel->setDelegate(editor);            // dismissOtherVc closes it
//   editor->addChildViewController(panel); ... (the editor places and slides it)
//
// Every change is written into the engine host at once; the panel keeps no sound data. The loop knobs keep
// loop start <= loop end while a finger moves them. While on screen it follows the current part and
// oscillator. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/WeakDelegate.h"

namespace vx {

class PageEngine;

class VMXWavSeqOtherParamDelegate : public DelegateLifetime {
  public:
    virtual void dismissOtherVc() = 0;
};

class VMXWaveSeqOtherParamViewController : public UIViewController,
                                           public VMXTableViewControllerDelegate,
                                           public UIPopoverPresentationControllerDelegate,
                                           public UIGestureRecognizerDelegate {
  public:
    static constexpr const char* kNibName = "VMXWaveSeqOtherParamViewController";
    static constexpr int kModSourceTag = 5;
    static constexpr double kTabletListWidth = 170, kTabletListHeight = 500, kPhoneListHeight = 560;

    VMXWaveSeqOtherParamViewController();  // initWithNibName:bundle: with kNibName
    ~VMXWaveSeqOtherParamViewController() override;

    int64_t oscIndex() const { return oscIndex_; }
    void setOscIndex(int64_t osc) { oscIndex_ = osc; }
    VMXWavSeqOtherParamDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(VMXWavSeqOtherParamDelegate* d) { delegate_.set(d); }

    // Outlets.
    UIView* baseView() const { return baseView_.get(); }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    VMXRotaryKnob* startStepKnob() const { return startStepKnob_.get(); }
    VMXRotaryKnob* repeatsKnob() const { return repeatsKnob_.get(); }
    VMXRotaryKnob* loopStartKnob() const { return loopStartKnob_.get(); }
    VMXRotaryKnob* loopEndKnob() const { return loopEndKnob_.get(); }
    VMXRotaryKnob* modAmtKnob() const { return modAmtKnob_.get(); }
    UIButton* loopDirButton() const { return loopDirButton_.get(); }
    UIButton* modSrcButton() const { return modSrcButton_.get(); }
    // Kept as plain properties; the panel itself does not use them.
    std::vector<VMXKnobValueFormatterRef>& formats() { return formats_; }
    int64_t loopDirValue() const { return loopDirValue_; }
    void setLoopDirValue(int64_t v) { loopDirValue_ = v; }
    // The "MOD SRC" list last presented (it lives as long as its popover).
    const std::shared_ptr<VMXTableViewController>& modSourceList() const { return modSourceList_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void setupOutlets();
    void currentSelectionDidChange();
    void currentOscDidChange();
    void updateUI();
    void updateUIAnimated(bool animated);
    void knobChanged(UIControl* knob);
    void sendValueToHost(int value, int index);
    void loopDirButtonPushed(UIControl* sender);
    void buttonPushed(UIControl* button);
    void dismiss();
    CGRect desiredFrame();
    // Browser-page hooks that this panel answers with nothing.
    void currentSessionChanged() {}
    void currentTrackChanged() {}
    void popularProgramsFetched() {}
    void backgroundTouched() {}

    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

    PageEngine* core() const;
    PageEngine* host() const;

  private:
    int currentPart() const;
    void layoutControls();

    int64_t oscIndex_ = 0;
    WeakDelegate<VMXWavSeqOtherParamDelegate> delegate_;
    std::shared_ptr<UIView> baseView_;
    std::vector<std::shared_ptr<UILabel>> labels_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<VMXRotaryKnob> startStepKnob_, repeatsKnob_, loopStartKnob_, loopEndKnob_, modAmtKnob_;
    std::shared_ptr<UIButton> loopDirButton_, modSrcButton_;
    std::vector<VMXKnobValueFormatterRef> formats_;
    int64_t loopDirValue_ = 0;
    std::shared_ptr<VMXTableViewController> modSourceList_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
