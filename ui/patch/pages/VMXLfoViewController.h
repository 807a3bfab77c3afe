// VMXLfoViewController: the LFO page, the two LFOs of one oscillator of the engine's current part. Two
// tabs choose the LFO shown; for it the page edits the rate, delay, initial amount and fade-in, the shape
// (TRI, SQU, SAW, RAMP, RAND) with its sync switch, and the depth and rate modulation routings (a source
// from the "MOD SRC" list and an amount each).
//
//   auto page = std::make_shared<vx::VMXLfoViewController>();   // "VMXLfoViewController"
//   page->setOscIndex(host->GetCurrentOsc());             // or a fixed column: setKeepsOsc(true)
//
// Its knobs and source buttons carry a control position (LfoControlPosition), not a parameter: the
// parameter is looked up in lfoIndexes for the LFO shown, so one set of controls edits either LFO. The
// shape byte packs the shape in bits 0-6 and the sync switch in bit 7; the page reads and writes the whole
// byte, as 0..255, so rewriting the stored byte is no change. Every change is written into the engine at
// once; the page redraws from its notifications and follows the current oscillator unless it keeps its
// own. The outlets are arranged by the page's size: a wide pane (tablet), a low one (phone) or a narrow
// column (the tablet's oscillator tab page). Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/pages/ModulationParams.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class VMXLfoViewController : public VMXWaveViewController, public VMXTableViewControllerDelegate {
  public:
    static constexpr const char* kNibName = "VMXLfoViewController";
    static constexpr int kShapeCount = kLfoShapeCount;  // TRI, SQU, SAW, RAMP, RAND
    static constexpr int kSyncTag = 128;                // the sync switch's tag; bit 7 of the shape byte

    VMXLfoViewController();  // initWithNibName:bundle: with kNibName
    ~VMXLfoViewController() override;

    // The OscParamId that a control position edits for LFO 0 (LFO 1) or 1 (LFO 2).
    static const std::array<LfoIndexRow, kLfoCount>& lfoIndexes() { return kLfoIndexes; }

    int whichLfo() const { return whichLfo_; }

    // Outlets.
    VMXToggleButton* lfo1Button() const { return tabs_[0].get(); }
    VMXToggleButton* lfo2Button() const { return tabs_[1].get(); }
    VMXRotaryKnob* rateKnob() const { return knob(LfoControlRate); }
    VMXRotaryKnob* delayKnob() const { return knob(LfoControlDelay); }
    VMXRotaryKnob* initialAmountKnob() const { return knob(LfoControlAmount); }
    VMXRotaryKnob* fadeInKnob() const { return knob(LfoControlFadeIn); }
    VMXRotaryKnob* depthModAmountKnob() const { return knob(LfoControlDepthModAmount); }
    VMXRotaryKnob* rateModAmountKnob() const { return knob(LfoControlRateModAmount); }
    UIButton* depthModSource() const { return sourceButtons_[0].get(); }
    UIButton* rateModSource() const { return sourceButtons_[1].get(); }
    // Shape selectors 0 TRI .. 4 RAND; nullptr outside.
    VMXToggleButton* shapeButton(int shape) const;
    VMXToggleButton* triangleButton() const { return shapeButton(0); }
    VMXToggleButton* squareButton() const { return shapeButton(1); }
    VMXToggleButton* sawButton() const { return shapeButton(2); }
    VMXToggleButton* rampButton() const { return shapeButton(3); }
    VMXToggleButton* randomButton() const { return shapeButton(4); }
    VMXToggleButton* syncEnableButton() const { return syncButton_.get(); }
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    // The knob at a control position (nullptr for the shape and source positions).
    VMXRotaryKnob* knob(int position) const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void updateUI() { updateUIAnimated(false); }
    void updateUIAnimated(bool animated);
    // Lights the selector of the byte's shape (none for a shape outside 0..4) and shows its sync bit.
    void updateLfoShape(int shapeByte, bool animated);
    // What the page observes while on screen reaches this: a parameter of its oscillator (any part) not
    // animated; the current part, the performance, a program loaded into the part and the current
    // oscillator (unless the page keeps its own) animated, the curtain re-evaluated each time.
    void refreshFromEngine(bool animated);

    // Actions.
    void setProgramValueParameter(int index, int value);
    void lfoKnobValueChanged(UIControl* knob);
    void lfoSelectButtonPushed(UIControl* tab);
    void toggleButtonValueChanged(UIControl* toggle);
    void modSourceButtonPushed(UIControl* button);

    // The open "MOD SRC" list, if any.
    void vmxTableViewControllerValueSelected(VMXTableViewController* list) override;

  private:
    int param(int position) const { return lfoParam(whichLfo_, position); }
    void styleSizedToggles();
    void layoutWide(bool phone);
    void layoutColumn();

    int whichLfo_ = 0;
    std::array<std::shared_ptr<VMXToggleButton>, 2> tabs_;
    std::array<std::shared_ptr<VMXRotaryKnob>, kLfoControlPositionCount> knobs_;  // by position
    std::array<std::shared_ptr<UIButton>, 2> sourceButtons_;                      // depth, rate
    std::array<std::shared_ptr<VMXToggleButton>, kShapeCount> shapeButtons_;
    std::shared_ptr<VMXToggleButton> syncButton_;
    std::vector<std::shared_ptr<UILabel>> labels_;
};

}  // namespace vx
