// R5ScaledPad: the common base of the mini keyboard's two strips, the scaled keyboard pad (one key per note
// of the play scale) and the scaled chord pad (one pad per chord of the play scale). It holds the link to the
// play scale, the key geometry and the strip itself: a row of equal-width keys from octave 0 upwards on a
// base view that scrolls, so that only scaleSteps x octRange + 1 keys show, starting at the scale's octave
// position (or aligned to end at the last key when fewer remain).
//
//   auto pad = std::make_shared<R5ScaledKeyboardPad>(frame);
//   pad->setScale(scaleHost);               // builds the strip
//   pad->reloadKeyboardAnimated(true);      // scale, key, steps or range changed: fade out, rebuild, fade in
//   pad->updateDisplay();                   // octave position changed: scroll over 0.5 s
//
// The pads read the scale host and never change it. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIControl.h"

namespace vx {

class R5ScaledKeyView;
class ScaleHost;

class R5ScaledPad : public UIControl {
  public:
    static constexpr double kFadeOutSeconds = 0.2;
    static constexpr double kFadeInSeconds = 0.15;
    static constexpr double kScrollSeconds = 0.5;
    static constexpr int kVelocity = 100;
    // Notes outside 0..127 (a scale reaching past the MIDI range) are neither played nor lit.
    static constexpr bool isMidiNote(int note) { return note >= 0 && note <= 127; }

    explicit R5ScaledPad(const CGRect& frame);
    ~R5ScaledPad() override;

    ScaleHost* scale() const { return scale_; }
    // Stores the play scale (not owned; null: no keys) and lays the strip out.
    void setScale(ScaleHost* scale);

    // Keys that fit the pad's width: scaleSteps x octRange + 1 (0 without a scale).
    int numberOfKey() const;
    double keyWidth() const;
    CGRect keyboardBoundsRect() const { return bounds(); }
    // Key `index` of the strip, in the base view's coordinates: keys tile the strip edge to edge.
    CGRect calcKeyRect2(int index) const;
    // Width of one octave of keys: keyWidth x scaleSteps.
    double calcOneOctWidth() const;
    // Every note plays at velocity 100.
    int calcVelocity(double ignored) const;

    // Builds the table, scrolls to the scale's octave position and sets up a key view per entry; held notes
    // stay lit.
    void setupViews();
    // Animated: fade out over 0.2 s, rebuild, fade in over 0.15 s. Not animated: rebuild at once.
    void reloadKeyboardAnimated(bool animated);
    void reloadKeyboardNoAnim();
    // Scrolls the strip over 0.5 s to the scale's octave position when it moved; keys are not rebuilt.
    void updateDisplay();

    // How far the base view is moved left for an octave position.
    double scrollOffset(int position) const;
    UIView* baseView() const { return baseView_.get(); }
    int octPosition() const { return octPosition_; }
    // Index = entry of the strip; views are reused across layouts, surplus views are hidden.
    const std::vector<std::shared_ptr<R5ScaledKeyView>>& keyViews() const { return keyViews_; }

  protected:
    // The strip's table from the play scale (empty without one) and its size.
    virtual void setUpScaleTable() = 0;
    virtual int entryCount() const = 0;
    // Note, index and light of entry `index`; the pad base sets colour, dot and frame.
    virtual void configureKey(R5ScaledKeyView& key, int index) const = 0;

  private:
    void moveBaseView(double offset);

    ScaleHost* scale_ = nullptr;
    std::shared_ptr<UIView> baseView_;
    std::vector<std::shared_ptr<R5ScaledKeyView>> keyViews_;
    int octPosition_ = 0;
};

// Whether a MIDI note's pitch class is a black key of a piano (1, 3, 6, 8, 10).
bool isBlackKeyNote(int note);

}  // namespace vx
