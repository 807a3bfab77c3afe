// VMXButton: a platform button with a third, accented look. Besides its normal and selected images it
// holds an accented image and two title colours; `accented` switches the selected-state image and the
// normal-state title colour between the plain and the accented pair (the step-sequence page's function
// buttons).
//
//   auto b = std::make_shared<vx::VMXButton>(frame);
//   b->setNormalButtonImage(off); b->setSelectedButtonImage(on); b->setAccentedButtonImage(highlighted);
//   b->setNormalLabelColor(textColour); b->setAccentedLabelColor(vx::VMXUIFactory::activeColor());
//   b->setAccented(true);
//
// Without an accented image the button cannot be accented. The label colours are only stored; they
// reach the title at the next change of the accent.
#pragma once

#include "platform/uikit/UIButton.h"

namespace vx {

class VMXButton : public UIButton {
  public:
    VMXButton() = default;
    explicit VMXButton(const CGRect& frame) : UIButton(frame) {}

    bool accented() const { return accented_; }
    void setAccented(bool accented);
    const UIImageRef& normalButtonImage() const { return normalButtonImage_; }
    void setNormalButtonImage(UIImageRef image);
    const UIImageRef& selectedButtonImage() const { return selectedButtonImage_; }
    void setSelectedButtonImage(UIImageRef image);
    const UIImageRef& accentedButtonImage() const { return accentedButtonImage_; }
    void setAccentedButtonImage(UIImageRef image);
    const UIColor& normalLabelColor() const { return normalLabelColor_; }
    void setNormalLabelColor(const UIColor& c) { normalLabelColor_ = c; }
    const UIColor& accentedLabelColor() const { return accentedLabelColor_; }
    void setAccentedLabelColor(const UIColor& c) { accentedLabelColor_ = c; }

  private:
    bool accented_ = false;
    UIImageRef normalButtonImage_, selectedButtonImage_, accentedButtonImage_;
    UIColor normalLabelColor_, accentedLabelColor_;
};

}  // namespace vx
