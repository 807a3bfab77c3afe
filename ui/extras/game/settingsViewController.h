// settingsViewController: the ball game's pause overlay, 200 x 200 pt: the ball speed ("VELOCITY",
// 1 to 100, a slide-value control with the number beside its caption) over a "QUIT" button. Every
// change of the speed and the QUIT button go to the delegate (the game).
//
//   auto overlay = std::make_shared<vx::settingsViewController>();
//   overlay->setVelocity(25);        // before it is shown: the control and the number show 25
//   overlay->setDelegate(game);
#pragma once

#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXSlideValueButton;
class settingsViewController;

class settingsViewControllerDelegate {
  public:
    virtual ~settingsViewControllerDelegate() = default;
    virtual void velocityDidChange(settingsViewController* sender) = 0;
    virtual void resumeGame(settingsViewController* sender) = 0;
    virtual void quitGame(settingsViewController* sender) = 0;
};

class settingsViewController : public UIViewController {
  public:
    static constexpr int kMinVelocity = 1;
    static constexpr int kVelocityResolution = 100;

    settingsViewController();
    ~settingsViewController() override;

    int velocity() const { return velocity_; }
    void setVelocity(int velocity);
    settingsViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(settingsViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned

    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void velocitySliderButtonChanged(UIControl* sender);
    void quitButtonPushed(UIControl* sender);

    VMXSlideValueButton* velocityValueButton() const { return velocityValueButton_.get(); }
    UILabel* velocityLabel() const { return velocityLabel_.get(); }
    UILabel* velocityValueLabel() const { return velocityValueLabel_.get(); }
    UIView* dividerView() const { return dividerView_.get(); }
    UIButton* quitButton() const { return quitButton_.get(); }

  private:
    void buildContent();
    void showVelocity();

    int velocity_ = 0;
    settingsViewControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<VMXSlideValueButton> velocityValueButton_;
    std::shared_ptr<UILabel> velocityLabel_, velocityValueLabel_;
    std::shared_ptr<UIView> dividerView_;
    std::shared_ptr<UIButton> quitButton_;
};

}  // namespace vx
