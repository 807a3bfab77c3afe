/*
 * Edits a five-point envelope (start, attack, decay, sustain, release), each point with a time and
 * a level, on top of a multi-drag view. The mode picks, through kModes, which points are draggable
 * slots. It also sets how the filled path's vertices are laid out and how wide the time axis is.
 * Drags arrive through the slot callbacks, which map a slot to its point, clip, store, redraw and
 * tell the delegate. updateUI places each button from the values and then hands the button centres
 * to the drag targets, so it must run after values or the mode change.
 */
#include "ui/kit/VMXEnvelopeEditView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/uikit/CAAnimation.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
// These indexes address times_, levels_, the limit arrays and labels_.
enum Point { Start = 0, Attack = 1, Decay = 2, Sustain = 3, Release = 4 };

// What each mode drags and how its buttons read.
struct ModeLayout {
    // Slot s drags point slots[s]. Entries at or past count are never read.
    int slots[VMXEnvelopeEditView::kPointCount];  // slot -> envelope point
    int count;
    const char* startText;
    const char* decayText;
};
// For example, mode 2 drags only Start and Decay, and relabels those two buttons "A" and "T".
constexpr ModeLayout kModes[VMXEnvelopeEditView::kModeCount] = {
    {{Attack, Decay, Sustain, Release}, 4, "S", "D"},
    {{Start, Attack, Decay, Release}, 4, "S", "D"},
    {{Start, Decay}, 2, "A", "T"},
    {{Start, Attack, Decay, Sustain, Release}, 5, "S", "D"},
    {{Start, Attack, Decay, Sustain, Release}, 5, "S", "D"},
};

// These are the starting letters; setMode rewrites the Start and Decay buttons.
constexpr const char* kButtonTexts[VMXEnvelopeEditView::kPointCount] = {"S", "A", "D", "S", "R"};
constexpr const char* kDescriptions[VMXEnvelopeEditView::kPointCount] = {"START", "ATTACK", "DECAY",
                                                                         "SUSTAIN", "RELEASE"};
// Stacking from the bottom: release lowest, start highest.
constexpr int kStackOrder[VMXEnvelopeEditView::kPointCount] = {Release, Sustain, Decay, Attack, Start};

UIColor envelopeFillColor() {
    return UIColor::colorWithRed(static_cast<float>(36 / 255.0), static_cast<float>(53 / 255.0), 0.4f, 0.6f);
}

// The pattern uses one or two ints; an unused b is ignored. Output longer than 47 characters is
// cut off.
std::string formatPoint(const char* pattern, int a, int b = 0) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}
}  // namespace

VMXEnvelopeEditView::VMXEnvelopeEditView(const CGRect& frame) : VMXMultiDragView(frame) {
    initializeParameters();
}

VMXEnvelopeEditView::~VMXEnvelopeEditView() = default;

void VMXEnvelopeEditView::initializeParameters() {
    // Four targets match mode 0, the starting mode.
    setTargetCount(4);
    isDrawZeroLine_ = false;
    renderRequest_ = true;
    mode_ = 0;
    point_ = -1;
    minLevel_ = -64;
    maxLevel_ = 63;
    // All values start at -1, so the first setter call with any real value differs from the stored
    // one and redraws.
    times_.fill(-1);
    levels_.fill(-1);
    minTimes_ = {0, 0, 0, 0, 0};
    // Start's time range is 0..0, so dragging never moves it sideways; every other time clips to
    // 0..99.
    maxTimes_ = {0, 99, 99, 99, 99};
    // Each point's level limits start at the view-wide range until setEnvelopeMinLevel and
    // setEnvelopeMaxLevel narrow them.
    minLevels_.fill(minLevel_);
    maxLevels_.fill(maxLevel_);
    valueCircle_ = CAShapeLayer::layer();
    layer()->addSublayer(valueCircle_);
    setBackgroundColor(VMXUIFactory::buttonBackgroundColor());
    setupOutlets();
}

void VMXEnvelopeEditView::setupOutlets() {
    for (int p = 0; p < kPointCount; ++p) {
        labels_[p] = VMXUIFactory::generateTinyEnvelopeButtonAt(CGRectMake(0, 0, kButtonSize, kButtonSize),
                                                                kButtonTexts[p]);
        labels_[p]->setUserInteractionEnabled(false);  // the editor's own hit test takes every touch
    }
    // The bubble is built lazily by the first presentTooltip.
    tooltipView_.reset();
    for (const auto& b : labels_) addSubview(b);
}

// ---- modes and geometry ----

void VMXEnvelopeEditView::setMode(int mode) {
    // Button positions and visibility are not updated here; they change at the next updateUI.
    if (mode == mode_ || mode < 0 || mode >= kModeCount) return;
    mode_ = mode;
    const ModeLayout& m = kModes[mode];
    setTargetCount(m.count);
    labels_[Start]->label()->setText(m.startText);
    labels_[Decay]->label()->setText(m.decayText);
}

int VMXEnvelopeEditView::pointOfSlot(int slot) const {
    const ModeLayout& m = kModes[mode_];
    // A slot beyond the mode's count maps to -1.
    return slot >= 0 && slot < m.count ? m.slots[slot] : -1;
}

int VMXEnvelopeEditView::slotOfPoint(int point) const {
    const ModeLayout& m = kModes[mode_];
    for (int s = 0; s < m.count; ++s)
        if (m.slots[s] == point) return s;
    return -1;
}

// Gives the width of the time axis in time units. With default limits, modes 0 and 1 give 3 x 99 +
// 103 = 400, mode 2 gives 99 + 1 = 100, and modes 3 and 4 give 4 x 99 + 4 = 400.
int VMXEnvelopeEditView::getWholeTime() const {
    auto span = [this](int p) { return maxTimes_[p] - minTimes_[p]; };
    switch (mode_) {
        case 0:
        case 1:
            return span(Attack) + span(Decay) + span(Release) + 103;
        case 2:
            return span(Decay) + 1;
        case 3:
        case 4:
            return span(Attack) + span(Decay) + span(Sustain) + span(Release) + 4;
        default:
            return 100;
    }
}

double VMXEnvelopeEditView::timeX(double time) const {
    const double w = bounds().size.width;
    // Time 0 lands on kMargin and the whole time on width - kMargin, truncated to whole points.
    return std::trunc(kMargin + (w - 2 * kMargin) * time / getWholeTime());
}

double VMXEnvelopeEditView::levelY(int level) const {
    const double h = bounds().size.height;
    if (maxLevel_ == minLevel_) return std::trunc(h - kMargin);  // no range: the bottom line
    const double above = static_cast<float>(level) - static_cast<float>(minLevel_);
    // minLevel_ maps to the bottom margin and maxLevel_ to the top one. With -64..63, level 0 sits
    // 64/127 of the way up.
    return std::trunc((h - kMargin) + (2 * kMargin - h) * above / (maxLevel_ - minLevel_));
}

CGPoint VMXEnvelopeEditView::vertexPoint(const Vertex& v) const {
    // An end vertex pins to the right margin whatever its time, so the fill closes along the right
    // edge.
    return {v.atEnd ? bounds().size.width - kMargin : timeX(v.time), levelY(v.level)};
}

// Times are cumulative, so each x is the sum of the earlier segments. For example, attack 10,
// decay 20 and sustain 30 give x times 10, 30 and 60. Release counts from the sustain end, plus
// the plateau in modes 0 and 1. The return value is how many entries of out are used.
int VMXEnvelopeEditView::shapeVertices(std::array<Vertex, 7>& out) const {
    const double t1 = times_[Attack], t12 = t1 + times_[Decay], t123 = t12 + times_[Sustain],
                 t4 = times_[Release];
    const int l0 = levels_[Start], l1 = levels_[Attack], l2 = levels_[Decay], l3 = levels_[Sustain],
              l4 = levels_[Release];
    const double plateau = kSustainPlateau;
    switch (mode_) {
        case 0:
            out = {{{t1, l1},
                    {t12, l2},
                    {t123, l3},
                    {t123 + plateau, l3},
                    {t123 + plateau + t4, l4},
                    {0, l4, true}}};
            return 6;
        case 1:
            // Mode 1 decays to level 0, holds there for the plateau, then runs to the release
            // level.
            out = {
                {{0, l0}, {t1, l1}, {t12, 0}, {t12 + plateau, 0}, {t12 + plateau + t4, l4}, {0, l4, true}}};
            return 6;
        case 2:
            out = {{{0, l0}, {static_cast<double>(times_[Decay]), 0}, {0, 0, true}}};
            return 3;
        case 3:
            // Mode 3 releases to level 0 and closes along the bottom.
            out = {{{0, l0}, {t1, l1}, {t12, l2}, {t123, l3}, {t123 + t4, 0}, {0, 0, true}}};
            return 6;
        default:
            // Mode 4 adds a second right-edge vertex at level 0, so the fill drops to the zero
            // line at the end.
            out = {{{0, l0}, {t1, l1}, {t12, l2}, {t123, l3}, {t123 + t4, l4}, {0, l4, true}, {0, 0, true}}};
            return 7;
    }
}

// Returns whether the point has a button in this mode; out is filled either way. The positions
// match shapeVertices, so the buttons sit on the path's corners.
bool VMXEnvelopeEditView::buttonVertex(int point, Vertex& out) const {
    const double t1 = times_[Attack], t12 = t1 + times_[Decay], t123 = t12 + times_[Sustain],
                 t4 = times_[Release];
    switch (point) {
        case Start:
            out = {0, levels_[Start]};
            return mode_ != 0;
        case Attack:
            out = {t1, levels_[Attack]};
            return mode_ != 2;
        case Decay:
            if (mode_ == 2)
                out = {static_cast<double>(times_[Decay]), 0};
            else
                out = {t12, mode_ == 1 ? 0 : levels_[Decay]};
            return true;
        case Sustain:
            out = {t123, levels_[Sustain]};
            return mode_ != 1 && mode_ != 2;
        case Release:
            if (mode_ == 0)
                out = {t123 + t4 + kSustainPlateau, levels_[Release]};
            else if (mode_ == 1)
                out = {t12 + t4 + kSustainPlateau, levels_[Release]};
            else
                out = {t123 + t4, mode_ == 3 ? 0 : levels_[Release]};
            return mode_ != 2;
        default:
            return false;
    }
}

// In modes 3 and 4 this lands at time 0, level 0, on the same spot as the square at the path's
// start.
VMXEnvelopeEditView::Vertex VMXEnvelopeEditView::secondMarker() const {
    const double t12 = static_cast<double>(times_[Attack]) + times_[Decay];
    switch (mode_) {
        case 0:
            return {t12 + times_[Sustain] + kSustainPlateau, levels_[Sustain]};
        case 1:
            return {t12 + kSustainPlateau, 0};
        case 2:
            return {static_cast<double>(getWholeTime()), 0};
        default:
            return {0, 0};
    }
}

// ---- drawing ----

UIBezierPath VMXEnvelopeEditView::buildPath() const {
    UIBezierPath path;
    // The path starts at level 0 on the left margin, so the fill is measured from the zero level,
    // not the bottom.
    const double y0 = levelY(0);
    path.moveToPoint({kMargin, y0});
    std::array<Vertex, 7> vertices;
    const int n = shapeVertices(vertices);
    for (int i = 0; i < n; ++i) path.addLineToPoint(vertexPoint(vertices[static_cast<size_t>(i)]));
    path.appendPath(UIBezierPath::bezierPathWithRect(CGRectMake(kMargin - 1.5, y0 - 1.5, 3, 3)));
    const CGPoint marker = vertexPoint(secondMarker());
    path.appendPath(UIBezierPath::bezierPathWithRect(CGRectMake(marker.x - 1.5, marker.y - 1.5, 3, 3)));
    return path;
}

void VMXEnvelopeEditView::updatePath() {
    // Records the size the path was built for, so layoutSubviews rebuilds only when the size
    // changes.
    renderRequest_ = false;
    valueCircle_->setLineWidth(2);
    valueCircle_->setStrokeColor(VMXUIFactory::activeColor());
    valueCircle_->setFillColor(envelopeFillColor());
    valueCircle_->setPath(buildPath());
    pathSize_ = bounds().size;
}

void VMXEnvelopeEditView::layoutSubviews() {
    VMXMultiDragView::layoutSubviews();
    // Forced because a new size moves every vertex even when no value changed.
    if (!(bounds().size == pathSize_)) updateUI(true);
}

void VMXEnvelopeEditView::animatePath(const UIBezierPath& from) {
    auto a = CABasicAnimation::animationWithKeyPath("path");
    a->setDuration(kPathAnimationDuration);
    a->setFromValue(from);
    a->setToValue(valueCircle_->path());
    // The animation runs from the previously shown path to the new model path.
    valueCircle_->addAnimation(a, "");
}

void VMXEnvelopeEditView::setIsDrawZeroLine(bool draw) {
    if (draw == isDrawZeroLine_) return;
    isDrawZeroLine_ = draw;
    renderRequest_ = true;
    updatePath();
}

void VMXEnvelopeEditView::updateUI(bool force) {
    // Modes 3 and 4 show every button; modes 0-2 change only the buttons that differ between them.
    switch (mode_) {
        case 0:
            labels_[Start]->setHidden(true);
            labels_[Sustain]->setHidden(false);
            break;
        case 1:
            labels_[Start]->setHidden(false);
            labels_[Sustain]->setHidden(true);
            break;
        case 2:
            for (int p : {Attack, Sustain, Release}) labels_[p]->setHidden(true);
            break;
        default:
            for (const auto& b : labels_) b->setHidden(false);
            break;
    }
    for (int p = 0; p < kPointCount; ++p) {
        Vertex v{};
        // A point without a button in this mode keeps its old frame.
        if (!buttonVertex(p, v)) continue;
        const CGPoint c = vertexPoint(v);
        labels_[p]->setFrame(
            CGRectMake(c.x - kButtonSize / 2, c.y - kButtonSize / 2, kButtonSize, kButtonSize));
    }
    const ModeLayout& m = kModes[mode_];
    // Each drag target follows the centre of its point's button, which is why the buttons are
    // placed first.
    for (int s = 0; s < m.count; ++s) {
        const CGRect f = labels_[m.slots[s]]->frame();
        setLocation(s, {CGRectGetMidX(f), CGRectGetMidY(f)});
    }
    // The path is rebuilt only when forced or after a value change flagged renderRequest_.
    if (force || renderRequest_) {
        updatePath();
        setNeedsDisplay();
    }
}

// ---- values ----

void VMXEnvelopeEditView::storeValue(Values& values, int point, int value, bool animated) {
    // An invalid point or an unchanged value does nothing at all, including no animation.
    if (!valid(point) || values[point] == value) return;
    // The on-screen path is taken before the store, so an animation still in flight continues from
    // where it is shown.
    const UIBezierPath shown = animated ? valueCircle_->presentation().path : UIBezierPath();
    values[point] = value;
    renderRequest_ = true;
    updatePath();
    if (animated) animatePath(shown);
}

void VMXEnvelopeEditView::setEnvelopeTime(int point, int time, bool animated) {
    storeValue(times_, point, time, animated);
}

void VMXEnvelopeEditView::setEnvelopeLevel(int point, int level, bool animated) {
    storeValue(levels_, point, level, animated);
}

// Out-of-range points read 0 for both time and level.
int VMXEnvelopeEditView::getEnvelopeTime(int point) const { return valid(point) ? times_[point] : 0; }

int VMXEnvelopeEditView::getEnvelopeLevel(int point) const { return valid(point) ? levels_[point] : 0; }

void VMXEnvelopeEditView::setEnvelopeMinLevel(int point, int level) {
    if (valid(point)) minLevels_[point] = level;
}

void VMXEnvelopeEditView::setEnvelopeMaxLevel(int point, int level) {
    if (valid(point)) maxLevels_[point] = level;
}

VMXToggleButton* VMXEnvelopeEditView::getEnvelopeLabel(int point) const {
    return valid(point) ? labels_[point].get() : nullptr;
}

// ---- selection ----

void VMXEnvelopeEditView::setPoint(int point) {
    point_ = point;
    // Only the chosen button is on. The others are stacked by kStackOrder, then the chosen one
    // goes on top. A point of -1 turns every button off.
    for (int p = 0; p < kPointCount; ++p) labels_[p]->setIsOn(p == point, false);
    for (int p : kStackOrder)
        if (p != point) bringSubviewToFront(labels_[p].get());
    if (valid(point)) bringSubviewToFront(labels_[point].get());
    // slotOfPoint gives -1 when the point is not draggable in this mode.
    setPriorityFirst(slotOfPoint(point));
    if (delegate_) delegate_->pointChanged(this);
}

// ---- dragging ----

void VMXEnvelopeEditView::setTargetIndex(int slot) {
    VMXMultiDragView::setTargetIndex(slot);
    // The slot is mapped to its point; a slot outside the mode selects -1.
    setPoint(pointOfSlot(slot));
    if (delegate_) delegate_->pointChanged(this);
}

IntPair VMXEnvelopeEditView::getPointValue(int slot) {
    const int p = pointOfSlot(slot);
    // A slot outside the mode reads as an empty pair.
    if (!valid(p)) return {};
    return {times_[p], levels_[p]};
}

FloatPair VMXEnvelopeEditView::clipPointValue(int slot, FloatPair v) {
    const int p = pointOfSlot(slot);
    if (!valid(p)) return v;
    auto clip = [](float x, int lo, int hi) {
        const float l = static_cast<float>(lo), h = static_cast<float>(hi);
        // Each value is clamped into its point's limits. For example, an attack time of 120
        // becomes 99, and a start time always becomes 0.
        return x < l ? l : std::min(x, h);
    };
    return {clip(v.first, minTimes_[p], maxTimes_[p]), clip(v.second, minLevels_[p], maxLevels_[p])};
}

void VMXEnvelopeEditView::setPointValue(int slot, IntPair value) {
    const int p = pointOfSlot(slot);
    if (!valid(p)) return;
    // A time change redraws at once and tells the delegate with the point, not the slot.
    if (value.first != times_[p]) {
        times_[p] = value.first;
        renderRequest_ = true;
        updatePath();
        if (delegate_) delegate_->timeChanged(this, p);
    }
    if (value.second != levels_[p]) {
        levels_[p] = value.second;
        renderRequest_ = true;  // the owner's updateUI after its own work redraws
        if (delegate_) delegate_->levelChanged(this, p);
    }
    // The bubble is refreshed on every call, even when neither value changed.
    presentTooltip(p, value);
}

void VMXEnvelopeEditView::endPointDrag(int) {
    // An empty text clears the bubble at the end of a drag; the bubble object is kept for the next
    // drag.
    if (tooltipView_) tooltipView_->setValueDisplay("", nullptr);
}

// ---- the bubble ----

std::string VMXEnvelopeEditView::makeTooltipText(IntPair value, int point) const {
    // Start shows only its level. In mode 3, release ends at level 0, so only its time is shown.
    if (point == Start) return formatPoint("LVL:%d", value.second);
    if (point == Release && mode_ == 3) return formatPoint("TIME:%d", value.first);
    return formatPoint("TIME:%d, LVL:%d", value.first, value.second);
}

void VMXEnvelopeEditView::setupTooltip() {
    // The bubble is made without a parent view.
    tooltipView_ = std::make_unique<VMXTooltipView>(nullptr);
    tooltipView_->setTextColor(UIColor::whiteColor());
    tooltipView_->setTextBackgroundColor(UIColor::colorWithWhite(0, 0.75));
    tooltipView_->setBorderColor(UIColor::colorWithWhite(1, 0.4f));
}

void VMXEnvelopeEditView::presentTooltip(int point, IntPair value) {
    const char* description = valid(point) ? kDescriptions[point] : kDescriptions[Release];
    const std::string text = makeTooltipText(value, point);
    if (!tooltipView_) setupTooltip();
    // An invalid point has no button, so the bubble is not moved or updated.
    VMXToggleButton* button = getEnvelopeLabel(point);
    if (!button) return;
    // The bubble is placed from the button's frame, rounded to whole points.
    tooltipView_->setFrame(CGRectIntegral(tooltipView_->convertFrame(button)));
    tooltipView_->setValueDisplay(text, description, button);
}

}  // namespace vx
