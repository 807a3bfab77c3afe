/*
 * Controls the turning card box. Its view is a CardBoxView whose angle is the sum of drag turns
 * and, while turnsNow_ holds, the elapsed fraction of a kTurnSeconds revolution. A display link
 * calls tick at kFramesPerSecond only while the view has appeared, is shown and turnsNow_ holds.
 * updateTurning starts or stops the link whenever one of these changes. Each appearance runs
 * resetAction, which zeroes the drag, restarts the clock and copies enabled_ into turnsNow_.
 */
#include "ui/main/browser/R5GLCardViewController.h"

#include <cmath>

#include "platform/uikit/CADisplayLink.h"
#include "platform/uikit/UIClock.h"
#include "ui/main/browser/CardBoxView.h"
#include "ui/shared/select/CardPictures.h"

namespace vx {

namespace {
constexpr double kTwoPi = 2 * 3.14159265358979323846;
}

R5GLCardViewController::R5GLCardViewController() = default;

R5GLCardViewController::~R5GLCardViewController() {
    // Invalidating stops the link from calling back into this controller.
    if (link_) link_->invalidate();
}

void R5GLCardViewController::loadView() {
    auto box = std::make_shared<CardBoxView>(CGRectMake(0, 0, 140, 140));
    box->setBackgroundColor(UIColor::clearColor());
    // The drag and link callbacks capture this; once the weak pointer has expired they do nothing.
    std::weak_ptr<UIViewController> weak = weak_from_this();
    box->setDragHandler([this, weak](double turn) {
        if (weak.expired()) return;
        turnByDrag_ += turn;
        sceneView()->setAngle(turnAngle());
    });
    setView(box);
    // The view is set first, so reload applies the name and size that setters kept before loading.
    reload();
}

CardBoxView* R5GLCardViewController::sceneView() { return static_cast<CardBoxView*>(view()); }

void R5GLCardViewController::setCardName(const std::string& name) {
    cardName_ = name;
    reload();
}

void R5GLCardViewController::setCardSize(const BrowserCardSize& size) {
    cardSize_ = size;
    reload();
}

void R5GLCardViewController::reload() {
    // Before the view loads, the setters only store name and size; loadView applies them.
    if (!isViewLoaded()) return;
    registerCardPictures();
    CardBoxView* box = sceneView();
    box->setBoxSize(cardSize_);
    // An empty name gives no picture and so a white box.
    box->setPicture(cardName_.empty() ? nullptr : UIImage::imageNamed(cardName_));
}

void R5GLCardViewController::setShown(bool shown) {
    shown_ = shown;
    updateTurning();
}

void R5GLCardViewController::viewDidAppear(bool) {
    appeared_ = true;
    resetAction();
}

void R5GLCardViewController::viewDidDisappear(bool) {
    appeared_ = false;
    updateTurning();
}

void R5GLCardViewController::resetAction() {
    turnByDrag_ = 0;
    // Only here does enabled_ take effect, so setEnabled waits for the next appearance.
    turnsNow_ = enabled_;
    startTime_ = CACurrentMediaTime();
    sceneView()->setAngle(0);
    updateTurning();
}

double R5GLCardViewController::turnAngle() const {
    double angle = turnByDrag_;
    if (turnsNow_)
        angle += kTwoPi * std::fmod(CACurrentMediaTime() - startTime_, kTurnSeconds) / kTurnSeconds;
    return angle;
}

bool R5GLCardViewController::isTurning() const { return link_ != nullptr; }

void R5GLCardViewController::updateTurning() {
    const bool turn = appeared_ && shown_ && turnsNow_;
    // A link is made only when none exists, so repeated calls never stack links.
    if (turn && !link_) {
        std::weak_ptr<UIViewController> weak = weak_from_this();
        link_ = CADisplayLink::displayLinkWithTarget([this, weak](CADisplayLink*) {
            if (!weak.expired()) tick();
        });
        link_->setPreferredFramesPerSecond(kFramesPerSecond);
        link_->addToRunLoop();
    } else if (!turn && link_) {
        link_->invalidate();
        link_.reset();
    }
}

void R5GLCardViewController::tick() {
    if (isViewLoaded()) sceneView()->setAngle(turnAngle());
}

}  // namespace vx
