/*
 * Builds one step of the strip. The cell fills its content view with a step control and passes
 * that control's value changes, touch cancels, taps and long presses on to its delegate, in each
 * case only when a delegate is set. Hit testing looks at the control's cross, right and top
 * handles before the cell's own subviews. A touch that lands on the control but outside its drawn
 * shape then falls through, so overlapping neighbours each keep their own area. The destructor
 * detaches the control's targets and delegate.
 */
#include "ui/waveseq/editor/VMXWaveSeqCellCollectionViewCell.h"

namespace vx {

VMXWaveSeqCellCollectionViewCell::VMXWaveSeqCellCollectionViewCell(const CGRect& frame)
    : UICollectionViewCell(frame) {
    stepControl_ = std::make_shared<VMXWaveSeqStepControl>();
    // Level 0..99, duration 1..500, crossfade 0..997 until the editor gives the step's own ranges.
    stepControl_->setVerticalValue(30);
    stepControl_->setHorizontalValue(30);
    stepControl_->setCrossValue(30);
    stepControl_->setVerticalResolution(100);
    stepControl_->setHorizontalResolution(500);
    stepControl_->setCrossResolution(998);
    stepControl_->setHorizontalMinValue(1);
    // The control matches the cell's bounds now, and the flexible width and height mask keeps it
    // filling the cell whenever the cell is resized.
    stepControl_->setFrame(bounds());
    stepControl_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The cell receives the control's long press through longPressFired; the destructor clears
    // this pointer again.
    stepControl_->setDelegate(this);
    // Each lambda captures the raw cell pointer; the destructor's removeTarget drops all three.
    stepControl_->addTarget(
        this, [this](UIControl* c) { controlChangedValue(c); }, UIControlEventValueChanged);
    stepControl_->addTarget(
        this, [this](UIControl* c) { controlStopped(c); }, UIControlEventTouchCancel);
    stepControl_->addTarget(
        this, [this](UIControl* c) { controlWasTapped(c); }, UIControlEventTouchUpInside);
    contentView()->addSubview(stepControl_);
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
}

VMXWaveSeqCellCollectionViewCell::~VMXWaveSeqCellCollectionViewCell() {
    // The control is held by a shared_ptr and so may outlive the cell; these two calls stop it
    // from calling back into a destroyed cell.
    stepControl_->removeTarget(this, UIControlEventAllEvents);
    stepControl_->setDelegate(nullptr);
}

void VMXWaveSeqCellCollectionViewCell::controlChangedValue(UIControl*) {
    if (delegate_) delegate_->waveseqCellLevelSliderValueChanged(this);
}

void VMXWaveSeqCellCollectionViewCell::controlStopped(UIControl*) {
    if (delegate_) delegate_->waveseqCellStoppedChanging();
}

void VMXWaveSeqCellCollectionViewCell::controlWasTapped(UIControl*) {
    if (delegate_) delegate_->openWaveseqBrowser(this);
}

void VMXWaveSeqCellCollectionViewCell::longPressFired(VMXWaveSeqStepControl*) {
    if (delegate_) delegate_->controlLongPressFired(this);
}

UIView* VMXWaveSeqCellCollectionViewCell::hitTest(CGPoint point, UIEvent* event) {
    // These are the usual rules for hidden, non-interactive or nearly transparent cells (alpha
    // below 0.01), so the handle checks below cannot make an invisible cell take touches.
    if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01) return nullptr;
    // The handles first, also where they reach past the cell (the one drawn on top first).
    const CGPoint inControl = stepControl_->convertPointFromView(point, this);
    // The order is cross, right, top. The first visible handle whose frame, in the control's
    // coordinates, contains the point wins, even when the point lies outside the cell.
    for (controlHandle* h :
         {stepControl_->crossHandle(), stepControl_->rightHandle(), stepControl_->topHandle()})
        if (!h->isHidden() && h->alpha() >= 0.01 && CGRectContainsPoint(h->frame(), inControl)) return h;
    UIView* hit = UICollectionViewCell::hitTest(point, event);
    // Only the control itself is filtered by its shape; a hit on any other subview, such as the
    // add button, is returned as is.
    if (hit == stepControl_.get() && !stepControl_->shapeContainsPoint(inControl))
        return nullptr;  // an overlap: the step beneath takes it
    return hit;
}

bool VMXWaveSeqCellCollectionViewCell::pointInside(CGPoint point, UIEvent* event) {
    // Widens the cell's area by whatever the control counts as inside, so points on handles that
    // overhang the cell still belong to it.
    return UICollectionViewCell::pointInside(point, event) ||
           stepControl_->pointInside(stepControl_->convertPointFromView(point, this), event);
}

void VMXWaveSeqCellCollectionViewCell::animateUI() { stepControl_->updateUIWithAnimation(true); }

void VMXWaveSeqCellCollectionViewCell::setIsAddButton(bool isAddButton) {
    if (isAddButton) setBackgroundColor(UIColor::yellowColor());
    // The add button is optional; without one, only the background changes.
    if (addButton_) addButton_->setHidden(!isAddButton);
}

}  // namespace vx
