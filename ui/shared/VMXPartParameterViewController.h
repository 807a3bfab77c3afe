// VMXPartParameterViewController: one part's strip. It shows and edits which program the part plays (the
// name opens the program browser; a long press offers REMOVE), its power, mute and solo, and one of two
// column sets: the mixer columns (level, delay, FX bus, scale, root key) or the MIDI columns (key and
// velocity zones, detune, transpose, sustain, voice mode, key priority). In the MIDI columns the zones
// also mark the notes the engine is playing.
//
//   auto strip = std::make_shared<vx::VMXPartParameterViewController>();
//   strip->setPartIndex(3);                 // before the view loads
//   strip->setDelegate(this);               // the step screen: the EDIT button leads to the part's editor
//   parent->addChildViewController(strip); parent->view()->addSubview(strip->viewRef()); ...
//   strip->setMode(vx::PartParameterRowModeMidi);
//
// Every action is written into the engine at once; the strip keeps no copy of a value and redraws from
// the engine's notifications while it is shown (from viewWillAppear to viewDidDisappear).
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/shared/PartRowViewController.h"

namespace vx {

class VMXToggleButton;
class VMXValueSlider;
class VMXPartParameterViewController;

// 0 shows the mixer columns, any other value the MIDI columns.
enum PartParameterRowMode : int { PartParameterRowModeMixer = 0, PartParameterRowModeMidi = 1 };

class VMXPartParameterViewControllerDelegate {
  public:
    virtual ~VMXPartParameterViewControllerDelegate() = default;
    // The EDIT button of a strip whose part plays a program.
    virtual void vmxPartParameterViewController(VMXPartParameterViewController* strip,
                                                int partEditButtonPushed) = 0;
};

class VMXPartParameterViewController : public PartRowViewController,
                                       public VMXTableViewControllerDelegate,
                                       public UIPopoverPresentationControllerDelegate {
  public:
    // The menus' tags.
    static constexpr int kRootKeyMenuTag = 0;
    static constexpr int kScaleMenuTag = 1;
    static constexpr int kRemoveMenuTag = 2;
    static constexpr CGSize kRemoveMenuSize{170, 50};
    // The root-key and scale menus: 170 x 500 on a tablet, 170 x 560 on a phone.
    static CGSize valueMenuSize();

    struct HeldNote {
        int note;
        int velocity;
    };

    VMXPartParameterViewController();
    ~VMXPartParameterViewController() override;

    PartParameterRowMode mode() const { return mode_; }
    // A new mode shows its columns (updateVisiblity); the mode the strip has already does nothing.
    void setMode(int mode);
    VMXPartParameterViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXPartParameterViewControllerDelegate* delegate) { delegate_ = delegate; }
    // The strip's own column captions; a page that captions the columns itself switches them off.
    bool showsCaptions() const { return showsCaptions_; }
    void setShowsCaptions(bool shows);

    // Reads every parameter of the part from the engine into the controls of both column sets.
    void updateUIAnimated(bool animated);
    void updateUI() { updateUIAnimated(false); }
    // Shows the columns of the current mode; the zones open from their middles, the sliders rise from 0.
    void updateVisiblity();
    // Mute and solo toggles from the engine's masks.
    void updateSoloMute();

    // Control actions (those of the MIDI columns are PartRowViewController's).
    void activityButtonPushed(UIControl* sender);
    void muteButtonPushed(UIControl* sender);
    void soloButtonPushed(UIControl* sender);
    void patchButtonPushed(UIControl* sender);
    void keyButtonPushed(UIControl* sender);
    void scaleButtonPushed(UIControl* sender);
    void partEditButtonPushed(UIControl* sender);
    void longPress(UIGestureRecognizer* recognizer);

    // Notification handlers.
    void patchParameterChanged(const Notification& notification);
    void performanceParameterChanged(const Notification& notification);
    void midiEventDidReached(const Notification& notification);

    // VMXTableViewControllerDelegate: a root key or scale is written and its menu stays open; REMOVE
    // closes its menu and leaves the part without a program.
    void vmxTableViewControllerValueSelected(VMXTableViewController* menu) override;
    // UIPopoverPresentationControllerDelegate: menus stay popovers on a phone.
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

    // Texts.
    static std::string scaleString(int scale);
    static std::string rootKeyString(int key);
    std::string voiceModeString(int voiceMode) const;  // short names on a phone

    // Outlets.
    UIButton* patchNameButton() const { return patchNameButton_.get(); }
    VMXToggleButton* activationButton() const { return activationButton_.get(); }
    VMXToggleButton* muteButton() const { return muteButton_.get(); }
    VMXToggleButton* soloButton() const { return soloButton_.get(); }
    UIButton* partEditButton() const { return partEditButton_.get(); }
    VMXValueSlider* levelSlider() const { return levelSlider_.get(); }
    VMXValueSlider* busSlider() const { return busSlider_.get(); }
    VMXValueSlider* delaySlider() const { return delaySlider_.get(); }
    UIButton* scaleButton() const { return scaleButton_.get(); }
    UIButton* keyButton() const { return keyButton_.get(); }
    const std::vector<std::shared_ptr<UILabel>>& mixerLabels() const { return mixerLabels_; }
    const std::vector<std::shared_ptr<UILabel>>& midiLabels() const { return midiLabels_; }
    UILabel* velocityZoneLabel() const { return velocityZoneLabel_; }
    const std::vector<HeldNote>& noteArray() const { return noteArray_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    struct Column;
    void buildControls();
    void placeControls();
    // A one-section menu of a value list, the current value preselected.
    std::shared_ptr<VMXTableViewController> makeValueMenu(int tag, const char* title, int count,
                                                          std::string (*name)(int), int current);
    bool tablet_ = true;
    PartParameterRowMode mode_ = PartParameterRowModeMixer;
    VMXPartParameterViewControllerDelegate* delegate_ = nullptr;
    bool showsCaptions_ = true;
    std::vector<HeldNote> noteArray_;
    std::vector<ObserverToken> observers_;

    std::shared_ptr<UIButton> patchNameButton_, partEditButton_, scaleButton_, keyButton_;
    std::shared_ptr<VMXToggleButton> activationButton_, muteButton_, soloButton_;
    std::shared_ptr<VMXValueSlider> levelSlider_, busSlider_, delaySlider_;
    std::vector<std::shared_ptr<UILabel>> mixerLabels_, midiLabels_;
    UILabel* velocityZoneLabel_ = nullptr;
    std::shared_ptr<UILongPressGestureRecognizer> longPress_;
};

}  // namespace vx
