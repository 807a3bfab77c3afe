// PongViewController: the hidden two-paddle ball game that plays the synthesizer. Every return of the
// ball plays a note on the engine's global MIDI channel whose pitch follows the height of the paddle
// (75 at the top of the field down to 25 at the bottom), the note before it released first. Each paddle
// is the computer's until a finger takes it, and again after every point. A double tap pauses the game
// and opens the overlay with the ball speed and QUIT; QUIT releases the last note, stops the timer and
// asks the delegate to remove the game.
//
//   auto game = std::make_shared<vx::PongViewController>();
//   game->setDelegate(this);                       // the main screen; cleared by its destructor
//   addChildViewController(game);
//   view()->addSubview(game->viewRef());           // fills the screen, on top of everything
//   game->didMoveToParentViewController(this);
//
// The tick timer (every 0.03 s on the main queue) runs only during a rally and dies with the game.
#pragma once

#include <memory>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/extras/game/settingsViewController.h"

class UITapGestureRecognizer;

namespace vx {

class paddleControl;
class PongViewController;

class pongViewControllerDelegate {
  public:
    virtual ~pongViewControllerDelegate() = default;
    virtual void dismissPongViewController(PongViewController* sender) = 0;
};

class PongViewController : public UIViewController, public settingsViewControllerDelegate {
  public:
    static constexpr double kTickSeconds = 0.03;
    static constexpr double kInitialVelocity = 25;
    static constexpr CGSize kPaddleSize{20, 100};
    static constexpr double kBallSize = 20;
    static constexpr int kHitVelocity = 100;
    static constexpr double kOverlaySize = 200;
    static constexpr double kAimDeadZone = 10;

    PongViewController();
    ~PongViewController() override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void startBall(UIControl* sender);
    void resetBall();
    void updateScoreLabel();
    int noteForPosition(CGPoint position);
    void playNote(int note, int velocity);
    void update();
    void runPaddleAI(paddleControl* paddle);
    static float clip(float value, float lower, float higher);
    void doDoubleTap();
    void dismissVc();

    // settingsViewControllerDelegate.
    void velocityDidChange(settingsViewController* sender) override;
    void resumeGame(settingsViewController* sender) override;
    void quitGame(settingsViewController* sender) override;

    pongViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(pongViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned

    paddleControl* leftPaddle() const { return leftPaddle_.get(); }
    paddleControl* rightPaddle() const { return rightPaddle_.get(); }
    UIButton* ball() const { return ball_.get(); }
    UILabel* scoreLabel() const { return scoreLabel_.get(); }
    UILabel* instructionsLabel() const { return instructionsLabel_.get(); }
    UIButton* dismissButton() const { return dismissButton_.get(); }
    settingsViewController* svc() const { return svc_.get(); }
    CGPoint ballDirection() const { return ballDirection_; }
    void setBallDirection(CGPoint direction) { ballDirection_ = direction; }
    double velocity() const { return velocity_; }
    void setVelocity(double velocity) { velocity_ = velocity; }
    bool ballIsMoving() const { return ballIsMoving_; }
    void setBallIsMoving(bool moving) { ballIsMoving_ = moving; }
    bool leftPaddleAI() const { return leftPaddleAI_; }
    void setLeftPaddleAI(bool ai) { leftPaddleAI_ = ai; }
    bool rightPaddleAI() const { return rightPaddleAI_; }
    void setRightPaddleAI(bool ai) { rightPaddleAI_ = ai; }
    int leftScore() const { return leftScore_; }
    int rightScore() const { return rightScore_; }
    int lastNote() const { return lastNote_; }
    // The running tick timer (nullptr while the ball stands after a point or before the first serve).
    const TimerRef& mainTimer() const { return mainTimer_; }

  private:
    void hitNoteFor(paddleControl* paddle);
    void point();

    pongViewControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<paddleControl> leftPaddle_, rightPaddle_;
    std::shared_ptr<UIButton> ball_;
    CGPoint ballDirection_{0, 0};
    double velocity_ = kInitialVelocity;
    bool ballIsMoving_ = false;
    bool leftPaddleAI_ = true, rightPaddleAI_ = true;
    int leftScore_ = 0, rightScore_ = 0;
    int lastNote_ = 0;
    TimerRef mainTimer_;
    std::shared_ptr<UILabel> scoreLabel_, instructionsLabel_;
    std::shared_ptr<UIButton> dismissButton_;
    std::shared_ptr<settingsViewController> svc_;
};

}  // namespace vx
