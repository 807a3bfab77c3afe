// EnvelopePoints: an envelope view bound to one oscillator's parameters — which parameter each point's
// level and time edit, the view shown from the engine, and the point selectors beside it acting as a
// radio group for the view's selected point.
//
//   constexpr EnvelopeParamMap kAmpEnvelope{{{37, -1}, {38, 33}, {39, 34}, {40, 35}, {-1, 36}}};
//   showEnvelope(envelopeView_.get(), kAmpEnvelope, oscIndex(), animated);        // refresh
//   void timeChanged(VMXEnvelopeEditView* v, int point) override {                // a drag
//       if (writeEnvelopeTime(v, kAmpEnvelope, oscIndex(), point))
//           showEnvelope(v, kAmpEnvelope, oscIndex(), false);
//   }
//   void envButtonPushed(UIControl* c) { envelopeView_->setPoint(c->tag()); }    // a selector's tap
//   void pointChanged(VMXEnvelopeEditView* v) override { showSelectedPoint(selectors_, v->point()); }
//
// A tap on the lit selector switches it off before it reports; setPoint then reports the same point and
// showSelectedPoint lights it again, so exactly one selector stays lit. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXToggleButton.h"

namespace vx {

// The parameters of one point; -1 where the page edits nothing.
struct EnvelopePointParams {
    int level = -1;
    int time = -1;
};
using EnvelopeParamMap = std::array<EnvelopePointParams, VMXEnvelopeEditView::kPointCount>;

// The engine's answer for an address out of range; an envelope shows it as 0.
inline constexpr int kOscParamOutOfRange = 0xFFFF;

// Sets each mapped level and time from the engine (point 0 first, the level before the time), animated as
// asked, then lets the view redraw its labels (updateUI(false)).
void showEnvelope(VMXEnvelopeEditView* view, const EnvelopeParamMap& map, int osc, bool animated);
// Writes the dragged time (or level) of `point` to its parameter; false for a point without one.
bool writeEnvelopeTime(VMXEnvelopeEditView* view, const EnvelopeParamMap& map, int osc, int point);
bool writeEnvelopeLevel(VMXEnvelopeEditView* view, const EnvelopeParamMap& map, int osc, int point);

// The selector tagged `point` on and the others off; a point no selector is tagged with changes nothing.
void showSelectedPoint(std::span<const std::shared_ptr<VMXToggleButton>> selectors, int point);

}  // namespace vx
