// FxEditor: the panel that edits the parameters of one effect: up to twelve slots, each a knob, an on/off
// switch or a source button with its caption and unit, as the effect parameter tables give them for the
// effect type; on a tablet also the signal-path diagram of the type; a "NO EFFECT" cover for type 0.
// It knows nothing of the engine: every value is read and written through its delegate by knob number
// (0..13), and the delegate presents the source lists.
//
//   auto editor = std::make_shared<vx::FxEditor>(CGRectMake(8, 262, 1008, 236));   // at its final size
//   editor->setDelegate(page);      // cleared by the page's destructor
//   editor->setIsOn(true);
//   editor->setFxType(16);          // also refreshes every value from the delegate
//
// Slots: on a tablet six columns by two rows at fixed places; on a phone four columns by three rows
// centred in the panel's right view as it is when the editor is made, which then keep their size and
// float when the panel is resized.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "ui/effects/FxParamDescriptor.h"
#include "ui/kit/VMXKnobValueFormatter.h"

namespace vx {

class FxEditor;
class FxPathBackView;
class VMXRotaryKnob;
class VMXToggleButton;

class FxEditorDelegate {
  public:
    virtual ~FxEditorDelegate() = default;
    virtual int getFxKnobValue(FxEditor* editor, int index) = 0;
    virtual void setFxKnobValue(FxEditor* editor, int index, int to) = 0;
    // Declared for the dry/wet knobs; the editor never sends them.
    virtual int getDryWetKnobValue(FxEditor* editor, int index) {
        (void)editor;
        (void)index;
        return 0;
    }
    virtual void setDryWetKnobValue(FxEditor* editor, int index, int to) {
        (void)editor;
        (void)index;
        (void)to;
    }
    // The pushed button is the anchor of the list the delegate presents.
    virtual void editorModSrcButtonPushed(UIButton* sender, int withIndex) = 0;
    virtual void vocoderSrcButtonPushed(UIButton* sender, int withIndex) = 0;
    virtual void compressorSrcButtonPushed(UIButton* sender, int withIndex) = 0;
};

class FxEditor : public UIControl {
  public:
    static constexpr int kSlotCount = kFxParamSlotCount;
    static constexpr int kPathLabelCount = 8;
    static constexpr double kDiagramWidthShare = 0.265;

    // initWithFrame: (a panel from an interface file is made the same way with its frame).
    explicit FxEditor(const CGRect& frame);
    ~FxEditor() override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    int fxType() const { return fxType_; }
    void setFxType(int fxType);
    FxEditorDelegate* delegate() const { return delegate_; }
    void setDelegate(FxEditorDelegate* d) { delegate_ = d; }
    int userIdiom() const { return userIdiom_; }

    void initializeParameters();
    void setupOutlets();
    void lineUpKnobs(const std::array<CGRect, kSlotCount>& slots);
    void updateUI();
    void updatePath();
    static void updateLabelFrame(UILabel* label, int labelState, const CGRect& knobFrame);

    CGRect leftViewFrame() const;
    CGRect rightViewFrame() const;
    CGRect blankViewFrame() const;
    CGRect blurEffectViewFrame() const;
    void layoutSubviews() override;

    // Actions of the slots' controls (their tag is the slot).
    void knobValueChanged(UIControl* sender);
    void toggleValueChanged(UIControl* sender);
    void buttonPushed(UIControl* sender);

    // The title a source button shows for a value, by the effect type and the slot's caption.
    std::string sourceName(const std::string& caption, int value) const;

    UIVisualEffectView* blurEffectView() const { return blurEffectView_.get(); }
    FxPathBackView* leftView() const { return leftView_.get(); }
    UIView* rightView() const { return rightView_.get(); }
    UIView* blankView() const { return blankView_.get(); }
    UILabel* path(int box) const { return paths_[static_cast<size_t>(box)].get(); }
    UILabel* cap(int slot) const { return caps_[static_cast<size_t>(slot)].get(); }
    UILabel* unit(int slot) const { return units_[static_cast<size_t>(slot)].get(); }
    VMXRotaryKnob* knob(int slot) const { return knobs_[static_cast<size_t>(slot)].get(); }
    VMXToggleButton* toggle(int slot) const { return switches_[static_cast<size_t>(slot)].get(); }
    UIButton* button(int slot) const { return buttons_[static_cast<size_t>(slot)].get(); }
    // The slots' controls by slot: caption, unit, knob, switch and source button.
    const std::array<std::shared_ptr<UILabel>, kSlotCount>& caps() const { return caps_; }
    const std::array<std::shared_ptr<UILabel>, kSlotCount>& units() const { return units_; }
    const std::array<std::shared_ptr<VMXRotaryKnob>, kSlotCount>& knobs() const { return knobs_; }
    const std::array<std::shared_ptr<VMXToggleButton>, kSlotCount>& switches() const { return switches_; }
    const std::array<std::shared_ptr<UIButton>, kSlotCount>& buttons() const { return buttons_; }
    const VMXKnobValueFormatterRef& format(int index) const { return formats_[static_cast<size_t>(index)]; }
    const std::vector<std::string>& labels() const { return labels_; }
    const std::vector<std::string>& vocoderLabels() const { return vocoderLabels_; }
    const std::vector<std::string>& compressorLabels() const { return compressorLabels_; }

  private:
    bool isPad() const { return userIdiom_ == 1; }
    FxParamDescriptor descriptorOf(int slot) const { return GetFxParamDescriptor(fxType_, slot, isPad()); }
    std::array<CGRect, kSlotCount> slotRects() const;

    bool isOn_ = false;
    int fxType_ = 0;
    FxEditorDelegate* delegate_ = nullptr;
    int userIdiom_ = 0;
    std::shared_ptr<UIVisualEffectView> blurEffectView_;
    std::shared_ptr<FxPathBackView> leftView_;
    std::shared_ptr<UIView> rightView_, blankView_;
    std::array<std::shared_ptr<UILabel>, kPathLabelCount> paths_;
    std::array<VMXKnobValueFormatterRef, kFxFormatterCount> formats_;
    std::array<std::shared_ptr<UILabel>, kSlotCount> caps_, units_;
    std::array<std::shared_ptr<VMXRotaryKnob>, kSlotCount> knobs_;
    std::array<std::shared_ptr<VMXToggleButton>, kSlotCount> switches_;
    std::array<std::shared_ptr<UIButton>, kSlotCount> buttons_;
    std::vector<std::string> labels_, vocoderLabels_, compressorLabels_;
};

}  // namespace vx
