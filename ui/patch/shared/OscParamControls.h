// OscParamControls: how the patch pages bind their controls to one oscillator's parameters in the engine's
// current part — knobs ranged by the engine's range table and tagged with the parameter index, modulation
// source buttons titled with the source's name, the "MOD SRC" list, envelope point selectors, and the
// curtain laid over a page last. Every page that edits oscillator parameters builds its controls with
// these, whatever its base:
//
//   // viewDidLoad
//   bindOscKnob(cutoffKnob_.get(), OscParamId::FilterCutoff, this,
//               [this](UIControl* c) { knobValueChanged(c); });
//   bindModSourceButton(mod1Button_.get(), OscParamId::FilterModSource1, this,
//                       [this](UIControl* c) { modSourceButtonPushed(c); });
//   setCurtainView(addCurtain(view()));                          // after every other subview
//   // refresh
//   showOscKnobs(oscIndex(), knobs_, animated);                  // each knob from the parameter in its tag
//   showModSourceTitles(oscIndex(), modButtons_);
//   // knobValueChanged
//   writeOscParam(oscIndex(), knob->tag(), knob->value());       // the notification brings the redraw
//   // modSourceButtonPushed: presentModSourceList(button, button->tag(), this) (OscEditingPage.h)
//
// Every read and write addresses the engine host's current part, read anew each time, and the oscillator
// given; without an engine host they do nothing. Main thread only.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIControl.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"

namespace vx {

// Styles a knob, tags it `tag` and gives it the range of the parameter `rangeIndex` (the tag when -1):
// minimum value min, resolution max - min + 1; startAtZero sets its value to 0. `action` on ValueChanged.
void bindOscKnob(VMXRotaryKnob* knob, int tag, const void* target, UIControl::Action action,
                 bool startAtZero = false, int rangeIndex = -1);
// Styles a modulation-source button (font size 16, no title yet) and tags it with the source parameter;
// `action` on TouchUpInside.
void bindModSourceButton(UIButton* button, int tag, const void* target, UIControl::Action action);
// Styles an envelope point selector with its text and tags it with the point it selects; `action` on
// ValueChanged.
void bindEnvelopeSelector(VMXToggleButton* toggle, const std::string& text, int point, const void* target,
                          UIControl::Action action);
// The curtain: black at 0.8, hidden, over the root's bounds, growing with it, the root's last subview.
std::shared_ptr<UIView> addCurtain(UIView* root);

// Whether the engine's current part plays a program (false without an engine host).
bool currentPartIsUsed();
// The stored value of a parameter of the oscillator in the current part (0 without an engine host).
int readOscParam(int osc, int index);
// Writes it; false when the engine refused or there is no engine host.
bool writeOscParam(int osc, int index, int value);

// Each knob (or button) from the parameter in its tag.
void showOscKnobs(int osc, std::span<const std::shared_ptr<VMXRotaryKnob>> knobs, bool animated);
void showModSourceTitles(int osc, std::span<const std::shared_ptr<UIButton>> buttons);

}  // namespace vx
