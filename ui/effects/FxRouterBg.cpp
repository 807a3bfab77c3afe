/*
 * Builds the diagram's lines as a list of strokes, then paints them. strokes() reads element
 * frames from the layout table for a device class and mode, and traces each signal path through
 * one Pen per channel into 1-point rectangles and arrowheads. clearedAreas() gives the rectangles
 * around the FX buttons and the tablet's knobs. drawRect fills the strokes in their channel
 * colours, then erases those rectangles, so any line that enters one appears to stop 6 points
 * short.
 */
#include "ui/effects/FxRouterBg.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/graphics/ImageContext.h"
#include "ui/effects/FxRouterLayout.h"
#include "ui/kit/ChangeMarksView.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

// The second line's y or x is the first's plus this gap; it also spaces the C and D turn and join
// columns.
constexpr double kPairGap = 7;      // between the two lines of a pair
// Used as the outset of the cleared rectangles, and, plus 1, to place arrow tips just outside them
// so the clear does not erase the tips.
constexpr double kClearMargin = 6;  // lines end this far from the buttons and knobs

// Collects the strokes of one channel: polylines of horizontal and vertical runs, and arrowheads.
class Pen {
  public:
    Pen(std::vector<FxRouterBg::Stroke>& out, bool second) : out_(out), second_(second) {}

    // A run through the corners, each corner joined to the next by a 1-point line.
    Pen& through(std::initializer_list<CGPoint> corners) {
        // prev points into the initializer list, which lives until the call returns.
        const CGPoint* prev = nullptr;
        for (const CGPoint& p : corners) {
            if (prev) run(*prev, p);
            prev = &p;
        }
        return *this;
    }
    Pen& arrow(FxPathMark mark, double x, double y) {
        out_.push_back({second_, {mark, x, y}});
        return *this;
    }

  private:
    // A run is a filled rectangle 1 point thick that covers both ends: (190, 63) to (236, 63)
    // gives x 190, y 63, width 47, height 1. Neighbouring corners must share an x or a y; when the
    // y values differ, the run is taken as vertical at the smaller x.
    void run(CGPoint a, CGPoint b) {
        const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        const double w = std::fabs(b.x - a.x) + 1, h = std::fabs(b.y - a.y) + 1;
        out_.push_back({second_, {FxPathMark::Line, x, y, a.y == b.y ? w : 1, a.y == b.y ? 1 : h}});
    }
    std::vector<FxRouterBg::Stroke>& out_;
    bool second_;
};

// Floored so lines sit on whole points; a rectangle at y 60 with height 32 gives 76.
double midY(const CGRect& r) { return std::floor(CGRectGetMidY(r)); }

}  // namespace

FxRouterBg::FxRouterBg(const CGRect& frame, bool pad)
    : UIView(frame),
      pad_(pad),
      leftLineColor_(UIColor::colorWithWhite(0.9, 1)),
      rightLineColor_(VMXUIFactory::activeColor()) {
    setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
}

void FxRouterBg::setMode(int mode) { changeAndRedraw(*this, mode_, mode); }

void FxRouterBg::setLeftLineColor(const UIColor& c) { changeAndRedraw(*this, leftLineColor_, c); }

void FxRouterBg::setRightLineColor(const UIColor& c) { changeAndRedraw(*this, rightLineColor_, c); }

std::vector<FxRouterBg::Stroke> FxRouterBg::strokes(bool pad, int mode) {
    using E = FxRouterElement;
    auto frame = [&](E e) { return fxRouterFrame(e, pad, mode); };
    const bool series = mode != kFxRoutingParallel;
    const CGRect fx1 = frame(E::Fx1Button), fx2 = frame(E::Fx2Button);
    // The tablet routes C and D into its knobs, the phone into its MIX marks.
    const CGRect targetC = pad ? frame(E::CKnob) : frame(E::MixCMark);
    const CGRect targetD = pad ? frame(E::DKnob) : frame(E::MixDMark);
    const double inX = frame(E::InputA).origin.x + (pad ? 12 : 10);  // just right of the input letters
    const double outX = CGRectGetMaxX(fxRouterOutputLabelFrame(pad));
    // Tablet: FX 1 at y 60, height 32, gives yA 72 and yB 79, with xA 236 and xB 243.
    const double yA = midY(fx1) - 4, yB = yA + kPairGap;      // the A/B pair, through FX 1
    const double xA = fx1.origin.x - 14, xB = xA + kPairGap;  // where the inputs join their pairs
    const double yInA = midY(frame(E::InputA)), yInB = midY(frame(E::InputB));
    const double yInC = midY(frame(E::InputC)), yInD = midY(frame(E::InputD));
    const double yTC = midY(targetC), yTD = midY(targetD);
    // On the tablet the C knob's tip lands at 419, one point outside its cleared rectangle, which
    // starts at 420; the line ends at 415. The phone's marks are not cleared, so 2 points are
    // enough.
    const double arrowIntoTarget = targetC.origin.x - (pad ? kClearMargin + 1 : 2);
    const double fromTarget = CGRectGetMaxX(targetC) + (pad ? kClearMargin + 1 : 2);

    std::vector<Stroke> out;
    Pen first(out, false), second(out, true);
    first.through({{inX, yInA}, {xA, yInA}, {xA, yA}, {outX - 4, yA}})
        .arrow(FxPathMark::RightArrow, outX, yA);
    second.through({{inX, yInB}, {xB, yInB}, {xB, yB}, {outX - 4, yB}})
        .arrow(FxPathMark::RightArrow, outX, yB);

    if (!series) {
        // C/D through FX 2 (its place in parallel), then up to the knobs, and from each knob into the pair.
        const double yC = midY(fx2) - 4, yD = yC + kPairGap;
        // Tablet parallel: yC is 210, C turns up at x 360, leaves its knob at 483 and climbs at
        // 560 to yA + 5, with the arrow tip at yA - 1.
        const double turnC = targetC.origin.x - (pad ? 66 : 20), turnD = turnC + kPairGap;
        const double joinC = CGRectGetMaxX(targetC) + (pad ? 84 : 18), joinD = joinC + kPairGap;
        first
            .through(
                {{inX, yInC}, {xA, yInC}, {xA, yC}, {turnC, yC}, {turnC, yTC}, {arrowIntoTarget - 4, yTC}})
            .arrow(FxPathMark::RightArrow, arrowIntoTarget, yTC);
        second
            .through(
                {{inX, yInD}, {xB, yInD}, {xB, yD}, {turnD, yD}, {turnD, yTD}, {arrowIntoTarget - 4, yTD}})
            .arrow(FxPathMark::RightArrow, arrowIntoTarget, yTD);
        first.through({{fromTarget, yTC}, {joinC, yTC}, {joinC, yA + 5}})
            .arrow(FxPathMark::UpArrow, joinC, yA - 1);
        second.through({{fromTarget, yTD}, {joinD, yTD}, {joinD, yB + 5}})
            .arrow(FxPathMark::UpArrow, joinD, yB - 1);
    } else {
        // C/D straight to the knobs; each knob feeds FX 2's input and the output.
        const double join1C = CGRectGetMaxX(targetC) + (pad ? 24 : 18), join1D = join1C + kPairGap;
        const double join2C = CGRectGetMaxX(fx2) + (pad ? 20 : 13), join2D = join2C + kPairGap;
        first.through({{inX, yInC}, {xA, yInC}, {xA, yTC}, {arrowIntoTarget - 4, yTC}})
            .arrow(FxPathMark::RightArrow, arrowIntoTarget, yTC);
        second.through({{inX, yInD}, {xB, yInD}, {xB, yTD}, {arrowIntoTarget - 4, yTD}})
            .arrow(FxPathMark::RightArrow, arrowIntoTarget, yTD);
        first.through({{fromTarget, yTC}, {join2C, yTC}, {join2C, yA + 5}})
            .arrow(FxPathMark::UpArrow, join2C, yA - 1);
        // This vertical starts on the horizontal already drawn to join2C, so it needs no
        // horizontal of its own.
        first.through({{join1C, yTC}, {join1C, yA + 5}}).arrow(FxPathMark::UpArrow, join1C, yA - 1);
        second.through({{fromTarget, yTD}, {join2D, yTD}, {join2D, yB + 5}})
            .arrow(FxPathMark::UpArrow, join2D, yB - 1);
        second.through({{join1D, yTD}, {join1D, yB + 5}}).arrow(FxPathMark::UpArrow, join1D, yB - 1);
    }

    if (pad) {
        // MOD 3 and MOD 4 into the C and D knobs, from beside their "Mix Mod" captions.
        const CGRect knobC = frame(E::CKnob), knobD = frame(E::DKnob);
        // Both arrows use the C knob's centre x, 451, which the tablet's D knob shares. Each line
        // rises from its caption's bottom to 6 points below its tip.
        const double x = std::floor(CGRectGetMidX(knobC));
        const double tipC = CGRectGetMaxY(knobC) + kClearMargin - 1,
                     tipD = CGRectGetMaxY(knobD) + kClearMargin - 1;
        first.through({{x, tipC + 6}, {x, CGRectGetMaxY(frame(E::CModLabel))}})
            .arrow(FxPathMark::UpArrow, x, tipC);
        second.through({{x, tipD + 6}, {x, CGRectGetMaxY(frame(E::DModLabel))}})
            .arrow(FxPathMark::UpArrow, x, tipD);
    }
    return out;
}

std::vector<CGRect> FxRouterBg::clearedAreas(bool pad, int mode) {
    using E = FxRouterElement;
    std::vector<CGRect> areas = {fxRouterFrame(E::Fx1Button, pad, mode),
                                 fxRouterFrame(E::Fx2Button, pad, mode)};
    if (pad) {
        areas.push_back(fxRouterFrame(E::CKnob, pad, mode));
        areas.push_back(fxRouterFrame(E::DKnob, pad, mode));
    }
    // Negative insets grow each rectangle by 6 points per side: FX 1 on a tablet becomes (244, 54,
    // 94, 44).
    for (CGRect& r : areas) r = CGRectInset(r, -kClearMargin, -kClearMargin);
    return areas;
}

void FxRouterBg::drawRect(const CGRect& rect) {
    (void)rect;
    CGContextRef c = UIGraphicsGetCurrentContext();
    if (!c) return;
    // Saved so the Clear blend mode set below does not outlast this call.
    CGContextSaveGState(c);
    for (const Stroke& s : strokes(pad_, mode_)) {
        CGContextSetFillColorWithColor(c, s.secondChannel ? rightLineColor_ : leftLineColor_);
        fillFxPathStroke(c, s.stroke);
    }
    // In Clear mode, filling the rectangles erases the line pieces inside them; this is why lines
    // end short of the buttons.
    CGContextSetBlendMode(c, kCGBlendModeClear);
    CGContextBeginPath(c);
    for (const CGRect& r : clearedAreas(pad_, mode_)) CGContextAddRect(c, r);
    CGContextFillPath(c);
    CGContextRestoreGState(c);
}

}  // namespace vx
