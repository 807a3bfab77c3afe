/*
 * Runs the column of eight part buttons. setupTrackButtons, run from viewDidLoad, builds for each
 * part a button with drawn bar images and a long-press recogniser, plus a number label over it;
 * viewWillLayoutSubviews centres them. From viewWillAppear to viewDidDisappear it listens for
 * current-part, part-parameter, performance, MIDI and mute notifications and runs a repeating
 * timer. Engine changes go through syncParameters, which sets the enabled and selected states;
 * note-ons light the labels of parts whose zones take the note, and the timer darkens them again
 * after kLightNanos. A tap makes a part current, and a long press opens a solo menu.
 */
#include "ui/main/performance/VMXPartSelectViewController.h"

#include <algorithm>
#include <string>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "platform/graphics/ImageContext.h"
#include "ui/kit/FactoryText.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

namespace {

// Used both for the rows in the layout and for the number of buttons built.
constexpr int kSelectPartCount = 8;
constexpr double kTop = 10;
// This is taken off each row's height, so the eight rows stay a little short of the view's full
// height.
constexpr double kRowShortening = 2.5;
// Inside each button image the bar is 8 wide at x 5, inset 4 at top and bottom, with 4-point
// corners.
constexpr double kBarX = 5, kBarWidth = 8, kBarInset = 4, kBarCorner = 4;
// Control points of a quarter circle drawn as one cubic curve.
constexpr double kKappa = 0.5522847498;

// Which background image to draw; the same values reach drawTrackButton as isOn.
enum BarImage { kBarFilled = 0, kBarOutlined = 1, kBarDisabled = 2 };

// A part's number. While lit (highlighted) it stands on a rounded spot of the theme's colour, so that the
// lit colour reads on the dark column: as wide as the number and a little more, inside the label so that
// none of it is cut, the number drawn in its middle.
class PartNumberLabel : public UILabel {
  public:
    using UILabel::UILabel;
    void drawRect(const CGRect&) override {
        CGRect text = textRectForBounds(bounds());
        if (isHighlighted()) {
            const CGRect b = bounds();
            const CGSize size = sizeThatFits(b.size);
            // The spot is 4 points taller and 6 wider than the text's fitting size, capped by the
            // bounds; e.g. a 20×18 number in a 40×30 label gives a 26×22 spot.
            const double h = std::min(b.size.height, size.height + kSpotMargin);
            const double w = std::min(b.size.width, size.width + 2 * kSpotPad);
            // The spot is right-aligned in the label and centred vertically.
            const CGRect spot = CGRectMake(CGRectGetMaxX(b) - w, CGRectGetMidY(b) - h / 2, w, h);
            CGContextRef c = UIGraphicsGetCurrentContext();
            CGContextSetFillColorWithColor(c, VMXUIFactory::activeColor());
            // A radius of half the shorter side makes the short ends fully round.
            CGContextAddPath(c, UIBezierPath::bezierPathWithRoundedRect(spot, std::min(w, h) / 2));
            CGContextFillPath(c);
            text.size.width -= (w - size.width) / 2;  // right-aligned: ends where the spot's middle puts it
        }
        // With the 26-wide spot and 20-wide number above, the text rect is 3 points narrower, so
        // the right-aligned number ends 3 points before the label's edge, in the middle of the
        // spot.
        drawTextInRect(text);
    }

  private:
    static constexpr double kSpotMargin = 4, kSpotPad = 3;
};

}  // namespace

VMXPartSelectViewController::VMXPartSelectViewController() = default;

// Stops the timer and detaches the long-press targets, since their callbacks capture this.
VMXPartSelectViewController::~VMXPartSelectViewController() {
    observers_.clear();
    if (timer_) timer_->invalidate();
    for (auto& press : pressRecognizers_) press->removeTarget(this);
}

PageEngine* VMXPartSelectViewController::host() const { return engineHost(); }

bool VMXPartSelectViewController::isPartActive(int part) const {
    PageEngine* h = host();
    // A part counts as active only while the engine gives it a program of 0 or more.
    return h != nullptr && h->GetPartParam(part, PartParamId::Program) >= 0;
}

bool VMXPartSelectViewController::partPlayable(int part, int note, int velocity) const {
    PageEngine* h = host();
    if (h == nullptr) return false;
    // Both zones are inclusive, and a part plays the note only if the note and the velocity each
    // lie between their low and high bounds.
    return h->GetPartParam(part, PartParamId::KeyZoneLow) <= note &&
           note <= h->GetPartParam(part, PartParamId::KeyZoneHigh) &&
           h->GetPartParam(part, PartParamId::VelocityZoneLow) <= velocity &&
           velocity <= h->GetPartParam(part, PartParamId::VelocityZoneHigh);
}

double VMXPartSelectViewController::rowHeight() {
    // E.g. a 400-point view gives rows of 400/8 − 2.5 = 47.5.
    return view()->bounds().size.height / kSelectPartCount - kRowShortening;
}

uint64_t VMXPartSelectViewController::hostClockNow() const { return MainQueue::main().clock().now(); }

// ---------------------------------------------------------------------------------------------------------
// Building and layout

void VMXPartSelectViewController::viewDidLoad() { setupTrackButtons(); }

void VMXPartSelectViewController::setupTrackButtons() {
    // roundType 0 rounds both ends of each bar (see addRoundedRectToPath).
    roundType_ = 0;
    const double r = rowHeight();
    // At least 1 point high, so the image context still gets a positive size when the view has no
    // height yet.
    const CGSize imageSize{kButtonWidth, std::max(r, 1.0)};
    // All eight buttons share these three images.
    const UIImageRef filled = createTrackButtonImage(imageSize, kBarFilled, roundType_);
    const UIImageRef outlined = createTrackButtonImage(imageSize, kBarOutlined, roundType_);
    const UIImageRef disabled = createTrackButtonImage(imageSize, kBarDisabled, roundType_);
    const UIFont font = UIFont::fontWithName("AvenirNextCondensed-Medium", 16);
    for (int k = 0; k < kSelectPartCount; ++k) {
        const double y = kTop + k * r;
        auto button = std::make_shared<UIButton>(UIButtonTypeCustom);
        // The x of 10 is provisional; viewWillLayoutSubviews centres the buttons.
        button->setFrame(CGRectMake(10, y, kButtonWidth, r));
        button->setBackgroundImage(outlined, UIControlStateNormal);
        button->setBackgroundImage(filled, UIControlStateSelected);
        button->setBackgroundImage(disabled, UIControlStateDisabled);
        // A pressed button, selected or not, shows the filled bar as well.
        button->setBackgroundImage(filled, UIControlStateHighlighted);
        button->setBackgroundImage(filled, UIControlStateSelected | UIControlStateHighlighted);
        // The tag is the part index read back by the tap handler, the long-press menu and
        // syncParameters.
        button->setTag(k);
        makeAccessible(button.get(), "track " + std::to_string(k + 1));
        button->addTarget(
            this, [this](UIControl* c) { trackButtonPushed(c); }, UIControlEventTouchDown);
        auto press = std::make_shared<UILongPressGestureRecognizer>();
        press->setMinimumPressDuration(kLongPressDuration);
        press->addTarget(this, [this](UIGestureRecognizer* g) { buttonLongPressed(g); });
        button->addGestureRecognizer(press);
        // The recognisers are kept so the destructor can remove this target from each of them.
        pressRecognizers_.push_back(press);
        view()->addSubview(button);
        partButtons_.push_back(button);

        // The label shares the button's origin and height and is laid over it.
        auto label = std::make_shared<PartNumberLabel>(CGRectMake(10, y, kLabelWidth, r));
        label->setBackgroundColor(UIColor::clearColor());
        label->setTextColor(VMXUIFactory::activeColor());
        label->setHighlightedTextColor(VMXUIFactory::excitedColor());
        label->setFont(font);
        label->setTextAlignment(NSTextAlignmentRight);
        label->setText(std::to_string(k + 1));
        label->setTag(k);
        // Lit at first only for parts with a program; syncParameters clears the light again when
        // the view appears.
        label->setHighlighted(isPartActive(k));
        view()->addSubview(label);
        partLabels_.push_back(label);
    }
}

void VMXPartSelectViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const double r = rowHeight();
    // Buttons and labels are centred on the view's midline, and their rows step by rowHeight from
    // y 10.
    const double x = CGRectGetMidX(b) - kButtonWidth / 2;
    for (size_t k = 0; k < partButtons_.size(); ++k) {
        const double y = kTop + double(k) * r;
        partLabels_[k]->setFrame(CGRectMake(x, y, kLabelWidth, r));
        partButtons_[k]->setFrame(CGRectMake(x, y, kButtonWidth, r));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Appearance

void VMXPartSelectViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    // Clearing first keeps a repeated appearance from adding observers twice.
    observers_.clear();
    observers_.push_back(center.addObserver(VMXHostCurrentPartDidChanged, nullptr,
                                            [this](const Notification& n) { partDidChanged(n); }));
    observers_.push_back(
        center.addObserver(VMXPartParameterDidChange, nullptr,
                           [this](const Notification& n) { performanceParameterChanged(n); }));
    observers_.push_back(
        center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                           [this](const Notification& n) { performanceParameterChanged(n); }));
    observers_.push_back(center.addObserver(VMXHostEventMIDI, nullptr,
                                            [this](const Notification& n) { midiEventDidReached(n); }));
    observers_.push_back(center.addObserver(VMXHostEventPartMuteStatusDidChange, nullptr,
                                            [this](const Notification& n) { soloMuteStateChanged(n); }));
    // Brings the buttons and labels up to the engine's state before any notification arrives.
    syncParameters();
    // With zeroed times, any label still lit goes dark on the first timer tick once the clock is
    // past kLightNanos.
    eventTimes_.fill(0);
    // Invalidated first, so a second appearance doesn't leave two timers firing.
    if (timer_) timer_->invalidate();
    // Repeats every kTimerInterval; the block captures this, so the timer is invalidated on
    // disappearance and in the destructor.
    timer_ = MainQueue::main().scheduleTimer(kTimerInterval, true, [this](Timer& t) { timerFired(t); });
}

void VMXPartSelectViewController::viewDidDisappear(bool) {
    observers_.clear();
    if (timer_) timer_->invalidate();
    timer_.reset();
}

// ---------------------------------------------------------------------------------------------------------
// The engine's state, notes and lights

void VMXPartSelectViewController::syncParameters() {
    PageEngine* h = host();
    if (h == nullptr) return;
    const int current = h->GetCurrentPart();
    const int muted = h->GetMuteMask();
    for (auto& button : partButtons_) {
        const int k = button->tag();
        // Parts without a program get a disabled button, which also shows the disabled bar image.
        button->setEnabled(isPartActive(k));
        button->setSelected(k == current);
    }
    for (auto& label : partLabels_) {
        const int k = label->tag();
        // A label is enabled only if the part's Active value is non-zero, its bit in the mute mask
        // is clear and it has a program; e.g. mask 0b0100 disables part 2's label.
        label->setEnabled(h->GetPartParam(k, PartParamId::Active) != 0 && (muted & (1 << k)) == 0 &&
                          isPartActive(k));
        // Every sync also clears any note light.
        label->setHighlighted(false);
    }
}

void VMXPartSelectViewController::partDidChanged(const Notification&) { syncParameters(); }
void VMXPartSelectViewController::performanceParameterChanged(const Notification&) { syncParameters(); }
void VMXPartSelectViewController::soloMuteStateChanged(const Notification&) { syncParameters(); }

void VMXPartSelectViewController::midiEventDidReached(const Notification& notification) {
    const Dictionary& info = notification.userInfo;
    // A message with no type reads as a control change, so only messages typed note-on get
    // through.
    if (info.getInt(VMXHostEventMIDIType, kHostMidiControlChange) != kHostMidiNoteOn) return;
    const int note = info.getInt(VMXHostEventMIDIData1), velocity = info.getInt(VMXHostEventMIDIData2);
    const uint64_t now = hostClockNow();
    for (auto& label : partLabels_) {
        const int k = label->tag();
        if (!partPlayable(k, note, velocity)) continue;
        label->setHighlighted(true);
        // Records when each part was last lit, for timerFired to compare against.
        eventTimes_[size_t(k)] = now;
    }
}

void VMXPartSelectViewController::timerFired(Timer&) {
    const uint64_t now = hostClockNow();
    for (auto& label : partLabels_)
        if (now - eventTimes_[size_t(label->tag())] > kLightNanos) label->setHighlighted(false);
}

// ---------------------------------------------------------------------------------------------------------
// Touches

void VMXPartSelectViewController::trackButtonPushed(UIControl* sender) {
    // This check ignores a tap on a part without a program, on top of the disabled button.
    if (isPartActive(sender->tag())) setCurrentTrackNumber(sender->tag());
}

void VMXPartSelectViewController::setCurrentTrackNumber(int part) {
    PageEngine* h = host();
    // The engine is called only when the part really changes.
    if (h != nullptr && part != h->GetCurrentPart()) h->SetCurrentPart(part);
}

void VMXPartSelectViewController::buttonLongPressed(UIGestureRecognizer* recognizer) {
    // Acts once, when the press is recognised, and not again on later state changes or release.
    if (recognizer->state() != UIGestureRecognizerStateBegan || recognizer->view() == nullptr) return;
    UIView* button = recognizer->view();
    const Array rows{pickerSection(
        "", {pickerItem("SOLO ON", kSoloOn), pickerItem("ALL SOLO/MUTE OFF", kAllSoloMuteOff)})};
    // The menu carries the button's tag, so the selection handler knows which part was pressed.
    auto menu = std::make_shared<VMXTableViewController>(rows, button->tag());
    menu->setHasHeaderView(false);
    menu->setDelegate(this);
    menu->setValue(-1);
    presentPopoverMenu(this, menu, button, kMenuSize, this);
}

void VMXPartSelectViewController::vmxTableViewControllerValueSelected(VMXTableViewController* menu) {
    if (PageEngine* h = host()) {
        if (menu->value() == kSoloOn) {
            // Solo sets a mask holding only this part's bit (e.g. part 3 gives 0b1000) and leaves
            // the mute mask as it is.
            h->SetSoloMask(1 << menu->tag());
        } else if (menu->value() == kAllSoloMuteOff) {
            // Clears the mute mask and the solo mask together.
            h->SetMuteMask(0);
            h->SetSoloMask(0);
        }
    }
    menu->dismissViewControllerAnimated(true, nullptr);
}

UIModalPresentationStyle VMXPartSelectViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Returning none keeps the menu as a popover rather than letting a compact width turn it into
    // a full-screen sheet.
    return UIModalPresentationNone;
}

// ---------------------------------------------------------------------------------------------------------
// Bar images

void VMXPartSelectViewController::addRoundedRectToPath(CGContextRef c, const CGRect& rect, double ovalWidth,
                                                       double ovalHeight, int roundType) {
    // Radii of zero or less give a plain rectangle.
    if (ovalWidth <= 0 || ovalHeight <= 0) {
        CGContextAddRect(c, rect);
        return;
    }
    // Each radius is capped at half the matching side, so opposite corners never overlap.
    const double rx = std::min(ovalWidth / 2, rect.size.width / 2),
                 ry = std::min(ovalHeight / 2, rect.size.height / 2);
    const double x0 = CGRectGetMinX(rect), x1 = CGRectGetMaxX(rect), y0 = CGRectGetMinY(rect),
                 y1 = CGRectGetMaxY(rect);
    // roundType 0 rounds both sides, 1 only the left corners and 2 only the right; any other value
    // draws square corners.
    const bool roundLeft = roundType == 0 || roundType == 1, roundRight = roundType == 0 || roundType == 2;
    const double lx = roundLeft ? rx : 0, ly = roundLeft ? ry : 0, qx = roundRight ? rx : 0,
                 qy = roundRight ? ry : 0;
    // The path starts at the top edge's left end and goes clockwise; each curve approximates a
    // quarter ellipse, with its control points kKappa of a radius along the tangents.
    CGContextMoveToPoint(c, x0 + lx, y0);
    CGContextAddLineToPoint(c, x1 - qx, y0);
    CGContextAddCurveToPoint(c, x1 - qx + qx * kKappa, y0, x1, y0 + qy - qy * kKappa, x1, y0 + qy);
    CGContextAddLineToPoint(c, x1, y1 - qy);
    CGContextAddCurveToPoint(c, x1, y1 - qy + qy * kKappa, x1 - qx + qx * kKappa, y1, x1 - qx, y1);
    CGContextAddLineToPoint(c, x0 + lx, y1);
    CGContextAddCurveToPoint(c, x0 + lx - lx * kKappa, y1, x0, y1 - ly + ly * kKappa, x0, y1 - ly);
    CGContextAddLineToPoint(c, x0, y0 + ly);
    CGContextAddCurveToPoint(c, x0, y0 + ly - ly * kKappa, x0 + lx - lx * kKappa, y0, x0 + lx, y0);
    CGContextClosePath(c);
}

void VMXPartSelectViewController::drawTrackButton(CGContextRef c, const CGRect& bounds, int isOn,
                                                  int roundType) {
    // The bar spans the bounds' height less 4 at top and bottom; e.g. a 47.5-point image gives a
    // bar 39.5 high at y 4.
    const CGRect bar =
        CGRectInset(CGRectMake(kBarX, bounds.origin.y, kBarWidth, bounds.size.height), 0, kBarInset);
    // A row too short for the insets draws nothing.
    if (bar.size.height <= 0) return;
    CGContextSaveGState(c);
    // Clipping to the bar keeps the outer half of the 1-point stroke from showing; the clip uses
    // up the path, so the path is added again for drawing.
    addRoundedRectToPath(c, bar, 2 * kBarCorner, 2 * kBarCorner, roundType);
    CGContextClip(c);
    addRoundedRectToPath(c, bar, 2 * kBarCorner, 2 * kBarCorner, roundType);
    CGContextSetLineWidth(c, 1);
    // The disabled image uses the disabled colour, while the filled and outlined images use the
    // active colour.
    const UIColor color = isOn == kBarDisabled ? VMXUIFactory::disabledColor() : VMXUIFactory::activeColor();
    CGContextSetStrokeColorWithColor(c, color);
    CGContextSetFillColorWithColor(c, color);
    // Only the filled image is filled; the other two are stroked only.
    CGContextDrawPath(c, isOn == kBarFilled ? kCGPathFillStroke : kCGPathStroke);
    CGContextRestoreGState(c);
}

UIImageRef VMXPartSelectViewController::createTrackButtonImage(CGSize size, int isOn, int roundType) {
    // A transparent context at the screen's scale (0).
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    drawTrackButton(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, size.width, size.height), isOn,
                    roundType);
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

}  // namespace vx
