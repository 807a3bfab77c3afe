// VMXEssencialParamViewController: the compact editor of one oscillator's most used sound parameters,
// shown by a step-sequence row instead of its step sliders in the "param" view: level, filter cutoff,
// filter mode (EXCITER / RESONANCE) with its amount, and the amplifier envelope with its five points.
//
//   auto params = std::make_shared<vx::VMXEssencialParamViewController>();
//   params->setPartIndex(3); params->setOscIndex(1);
//   params->updateUIAnimated(true);     // everything again from the engine
//
// Every change is written to the engine host at once (OscParamId 73, 66, 67, 43, 33..36, 37..40); point
// 0's time and point 4's level are not stored. The strip is divided in sevenths: the level knob in the
// first, cutoff and filter mode in the next three, the envelope in the last three. Main thread only.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"

namespace vx {

class PageEngine;

class VMXEssencialParamViewController : public UIViewController, public VMXEnvelopeEditViewDelegate {
  public:
    static constexpr int kPointCount = 5;

    VMXEssencialParamViewController();
    ~VMXEssencialParamViewController() override;

    int partIndex() const { return partIndex_; }
    void setPartIndex(int part) { partIndex_ = part; }
    int oscIndex() const { return oscIndex_; }
    void setOscIndex(int osc) { oscIndex_ = osc; }

    VMXRotaryKnob* levelKnob() const { return levelKnob_.get(); }
    VMXRotaryKnob* cutoffKnob() const { return cutoffKnob_.get(); }
    VMXRotaryKnob* typeKnob() const { return typeKnob_.get(); }
    UILabel* levelLabel() const { return levelLabel_.get(); }
    UILabel* cutoffLabel() const { return cutoffLabel_.get(); }
    UILabel* resoLabel() const { return resoLabel_.get(); }
    UILabel* typeLabel() const { return typeLabel_.get(); }
    UILabel* ampEnvLabel() const { return ampEnvLabel_.get(); }
    VMXToggleButton* excitorButton() const { return excitorButton_.get(); }
    VMXToggleButton* resonanceButton() const { return resonanceButton_.get(); }
    VMXEnvelopeEditView* ampEnvelopeView() const { return ampEnvelopeView_.get(); }
    // START, ATTACK, DECAY, SUSTAIN, RELEASE (tags 0..4); nullptr outside.
    VMXToggleButton* pointButton(int point) const;
    VMXToggleButton* startButton() const { return pointButton(0); }
    VMXToggleButton* attackButton() const { return pointButton(1); }
    VMXToggleButton* decayButton() const { return pointButton(2); }
    VMXToggleButton* sustainButton() const { return pointButton(3); }
    VMXToggleButton* releaseButton() const { return pointButton(4); }
    UIView* line1() const { return line1_.get(); }
    UIView* line2() const { return line2_.get(); }

    void setProgramValueParameter(int index, int value);
    void knobValueChanged(UIControl* knob);
    void toggleButtonValueChanged(UIControl* toggle);
    void envButtonPushed(UIControl* selector);
    void updateUIAnimated(bool animated);
    void updateEnvToggles();
    void updateEnvelopeAnimated(bool animated);

    // VMXEnvelopeEditViewDelegate.
    void pointChanged(VMXEnvelopeEditView* view) override;
    void timeChanged(VMXEnvelopeEditView* view, int point) override;
    void levelChanged(VMXEnvelopeEditView* view, int point) override;

    void loadView() override;
    void viewWillLayoutSubviews() override;

    PageEngine* host() const;

  private:
    std::shared_ptr<VMXRotaryKnob> makeKnob(int paramId);
    std::shared_ptr<UILabel> makeCaption(const char* text, int alignment);

    int partIndex_ = 0, oscIndex_ = 0;
    std::shared_ptr<VMXRotaryKnob> levelKnob_, cutoffKnob_, typeKnob_;
    std::shared_ptr<UILabel> levelLabel_, cutoffLabel_, resoLabel_, typeLabel_, ampEnvLabel_;
    std::shared_ptr<VMXToggleButton> excitorButton_, resonanceButton_;
    std::shared_ptr<VMXEnvelopeEditView> ampEnvelopeView_;
    std::shared_ptr<VMXToggleButton> pointButtons_[kPointCount];
    std::shared_ptr<UIView> line1_, line2_;
};

}  // namespace vx
