// VMXJoyStick: the on-screen vector joystick, a square control holding an X and a Y position (0..127 by
// default; X grows to the right, Y downwards) and showing the joystick picture of that position. A touch
// moves the stick to the touched point at once (a finger past the edge pins it there); the stick stays
// where it was let go. It knows nothing of MIDI or the engine: the owner reads xValue()/yValue() on
// UIControlEventValueChanged and writes them back with setXValue()/setYValue(), which send no event.
//
//   auto stick = std::make_shared<vx::VMXJoyStick>(CGRectMake(218, 78, 200, 200));
//   stick->addTarget(this, [this](UIControl*) { joyStickValueChanged(); }, UIControlEventValueChanged);
//   stick->setXValue(64);
//
// Pictures: 21 per axis, "Joystick<row>_<column>"; a new picture is loaded only when the position moves
// into another of the 21 x 21 cells, and a missing picture leaves the last one on screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"

namespace vx {

class VMXJoyStick : public UIControl {
  public:
    using ImageLoader = std::function<UIImageRef(const std::string& name)>;

    explicit VMXJoyStick(const CGRect& frame);  // initWithFrame: (and initWithCoder:)
    ~VMXJoyStick() override = default;

    int xValue() const { return xValue_; }
    void setXValue(int value);
    int yValue() const { return yValue_; }
    void setYValue(int value);
    int minimumValue() const { return minimumValue_; }
    void setMinimumValue(int v) { minimumValue_ = v; }
    int maximumValue() const { return maximumValue_; }
    void setMaximumValue(int v) { maximumValue_ = v; }
    int imageBoundMin() const { return imageBoundMin_; }
    void setImageBoundMin(int v) { imageBoundMin_ = v; }
    int imageBoundMax() const { return imageBoundMax_; }
    void setImageBoundMax(int v) { imageBoundMax_ = v; }
    // The picture shown: column + row x 21; -1 before the first one.
    int imageIndex() const { return imageIndex_; }
    UIImageView* joystickView() const { return joystickView_.get(); }

    // Where pictures come from (the named images by default); for a host with pictures of its own.
    void setImageLoader(ImageLoader loader) { loader_ = std::move(loader); }

    // The picture index of an axis value: its share of the value range over the picture range.
    int imageIndexForValue(int value) const;
    void updateBall();

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

  private:
    static constexpr int kPicturesPerRow = 21;
    bool changeXValue(int v);
    bool changeYValue(int v);
    void trackTouch(const UITouchSet& touches);

    int xValue_ = 0, yValue_ = 0;
    int minimumValue_ = 0, maximumValue_ = 127;
    int imageBoundMin_ = 0, imageBoundMax_ = 20;
    int imageIndex_ = -1;
    std::shared_ptr<UIImageView> joystickView_;
    ImageLoader loader_;
};

}  // namespace vx
