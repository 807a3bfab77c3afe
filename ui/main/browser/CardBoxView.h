// CardBoxView: draws the card box as the camera sees it at its present angle: the picture on the front
// and the back, the other faces black (or every face white when there is no picture), under a white
// ambient light of 0.9, faces drawn back to front. A one-finger drag across it turns it.
#pragma once

#include <functional>

#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIView.h"
#include "ui/shared/select/CardBoxDisplay.h"

namespace vx {

class CardBoxView : public UIView {
  public:
    static constexpr double kAmbientLight = 0.9;
    // Turn per point of drag: a drag across the whole view turns the box half round.
    static constexpr double kDragTurnPerWidth = 3.14159265358979323846;

    explicit CardBoxView(const CGRect& frame);

    const BrowserCardSize& boxSize() const { return boxSize_; }
    void setBoxSize(const BrowserCardSize& size);
    const UIImageRef& picture() const { return picture_; }
    void setPicture(UIImageRef picture);  // nullptr: a white box
    double angle() const { return angle_; }
    void setAngle(double radians);

    // Told of every drag step: the turn it adds, in radians.
    void setDragHandler(std::function<void(double turn)> handler) { dragHandler_ = std::move(handler); }

    void drawRect(const CGRect& rect) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  private:
    BrowserCardSize boxSize_{};
    UIImageRef picture_;
    double angle_ = 0;
    std::function<void(double)> dragHandler_;
    bool dragging_ = false;
    double lastX_ = 0;
};

}  // namespace vx
