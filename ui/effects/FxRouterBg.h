// FxRouterBg: the signal-flow drawing behind the routing control's diagram. Each signal pair is two
// parallel 1-point lines 7 points apart, the first channel (A, C) in the left colour and the second (B, D)
// in the right colour. A/B run from their inputs through FX 1 (and in series through FX 2) to the
// output; in parallel C/D run through FX 2 to the C and D knobs (the phone's MIX marks), which feed the
// A/B pair before the output; in series C/D run to the knobs, and each knob feeds the pair both between
// FX 1 and FX 2 and after FX 2. The tablet adds the MOD 3 / MOD 4 arrows into the knobs. Lines end 6
// points short of the FX buttons (and the tablet's knobs). Takes no touches.
//
//   auto bg = std::make_shared<vx::FxRouterBg>(diagram->bounds(), /*pad=*/true);
//   bg->setMode(kFxRoutingSeries);
//   bg->setNeedsDisplay();
#pragma once

#include <vector>

#include "platform/uikit/UIView.h"
#include "ui/effects/FxPathRoutes.h"

namespace vx {

class FxRouterBg : public UIView {
  public:
    // pad: the tablet drawing (the pad idiom), else the phone drawing.
    FxRouterBg(const CGRect& frame, bool pad);

    int mode() const { return mode_; }
    void setMode(int mode);
    const UIColor& leftLineColor() const { return leftLineColor_; }
    void setLeftLineColor(const UIColor& c);
    const UIColor& rightLineColor() const { return rightLineColor_; }
    void setRightLineColor(const UIColor& c);
    bool isPad() const { return pad_; }

    struct Stroke {
        bool secondChannel;  // drawn in the right line colour
        FxPathStroke stroke;
    };
    // What the drawing holds for a device class and mode, in diagram-section coordinates.
    static std::vector<Stroke> strokes(bool pad, int mode);
    // The rectangles cleared at the end (the FX buttons and the tablet's knobs, grown by 6 points).
    static std::vector<CGRect> clearedAreas(bool pad, int mode);

    void drawRect(const CGRect& rect) override;

  private:
    bool pad_;
    int mode_ = 1;
    UIColor leftLineColor_, rightLineColor_;
};

}  // namespace vx
