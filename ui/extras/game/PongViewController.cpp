/*
 * Runs a two-paddle ball game that plays notes on the engine. viewDidLoad builds the paddles, the
 * ball, the labels, a hidden full-screen dismiss button and a double-tap recognizer. A touch on a
 * paddle or on the ball calls startBall, which sets the ball moving and creates the repeating
 * timer whose ticks call update. Each tick moves the ball, turns it at the paddles and at the top
 * and bottom, scores when it leaves a side, and steers each computer-held paddle through
 * runPaddleAI. A double tap pauses the game and opens the settings overlay as a child; the
 * overlay's delegate calls change the speed, resume the game or quit.
 */
#include "ui/extras/game/PongViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/foundation/HostTime.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "ui/extras/game/paddleControl.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

constexpr const char* kInstructions =
    "DOUBLE TAP : MENU\nTOUCH A SLIDER TO BEGIN\nPLAY BY YOURSELF OR WITH A FRIEND";
// The computer aims where the ball will cross its paddle, looking this many points ahead per unit of
// horizontal travel.
constexpr double kAimScale = 250;

void styleTitle(UILabel* label, const std::string& text) {
    VMXUIFactory::decorateFunctionLabel(label, text, NSTextAlignmentCenter);
    label->setFont(label->font().fontWithSize(30));
}

// An action that reaches the game only while it lives.
template <class Method>
auto toGame(PongViewController* game, Method method) {
    // The weak pointer is of the UIViewController base, so the locked pointer is cast back to the
    // game. A control or recognizer that outlives the game then calls nothing.
    std::weak_ptr<UIViewController> weak = game->weak_from_this();
    return [weak, method](auto* sender) {
        if (auto alive = weak.lock()) method(static_cast<PongViewController*>(alive.get()), sender);
    };
}

bool overlapsVertically(const CGRect& ball, const CGRect& paddle) {
    return CGRectGetMaxY(ball) >= CGRectGetMinY(paddle) && CGRectGetMinY(ball) <= CGRectGetMaxY(paddle);
}

}  // namespace

PongViewController::PongViewController() = default;

// The timer is stopped and the overlay's delegate pointer is cleared, so neither a tick nor a
// settings callback reaches the game once it is gone.
PongViewController::~PongViewController() {
    if (mainTimer_) mainTimer_->invalidate();
    if (svc_) svc_->setDelegate(nullptr);
}

// Positions come from the view's frame at load time; only the labels are placed again on layout.
// With a 768-pt-high field the paddles start at y = round(384 - 50) = 334, the left one at x 0 and
// the right one flush with the right edge.
void PongViewController::viewDidLoad() {
    UIView* field = view();
    const CGRect frame = field->frame();
    const double w = frame.size.width, h = frame.size.height;
    field->setBackgroundColor(UIColor::blackColor());

    // The paddles wait at mid-height for the first serve.
    const double paddleY = std::round(h / 2 - kPaddleSize.height / 2);
    leftPaddle_ =
        std::make_shared<paddleControl>(CGRectMake(0, paddleY, kPaddleSize.width, kPaddleSize.height));
    rightPaddle_ = std::make_shared<paddleControl>(
        CGRectMake(w - kPaddleSize.width, paddleY, kPaddleSize.width, kPaddleSize.height));
    for (auto* paddle : {leftPaddle_.get(), rightPaddle_.get()}) {
        paddle->setBackgroundColor(VMXUIFactory::activeColor());
        paddle->addTarget(this, toGame(this, [](PongViewController* g, UIControl* s) { g->startBall(s); }),
                          UIControlEventTouchDown);
    }
    ball_ = std::make_shared<UIButton>(
        CGRectMake(w / 2 - kBallSize / 2, h / 2 - kBallSize / 2, kBallSize, kBallSize));
    ball_->setBackgroundColor(UIColor::whiteColor());
    // The ball serves too, on touch-up. Its sender is not the left paddle, so that serve goes
    // leftwards.
    ball_->addTarget(this, toGame(this, [](PongViewController* g, UIControl* s) { g->startBall(s); }),
                     UIControlEventTouchUpInside);

    scoreLabel_ = std::make_shared<UILabel>();
    styleTitle(scoreLabel_.get(), "0 : 0");
    instructionsLabel_ = std::make_shared<UILabel>();
    styleTitle(instructionsLabel_.get(), kInstructions);

    // Covers the whole field and follows its size. It is shown only while the overlay is open, and
    // it is added after the other views, so it lies above them.
    dismissButton_ = std::make_shared<UIButton>(field->bounds());
    dismissButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    dismissButton_->setHidden(true);
    dismissButton_->addTarget(this, toGame(this, [](PongViewController* g, UIControl*) { g->dismissVc(); }),
                              UIControlEventTouchUpInside);

    for (const std::shared_ptr<UIView>& v : std::initializer_list<std::shared_ptr<UIView>>{
             rightPaddle_, leftPaddle_, ball_, scoreLabel_, instructionsLabel_, dismissButton_})
        field->addSubview(v);

    auto doubleTap = std::make_shared<UITapGestureRecognizer>();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addTarget(this, toGame(this, [](PongViewController* g, UIGestureRecognizer* r) {
                             if (r->state() == UIGestureRecognizerStateRecognized) g->doDoubleTap();
                         }));
    field->addGestureRecognizer(doubleTap);
}

void PongViewController::viewDidLayoutSubviews() {
    const CGRect frame = view()->frame();
    const double top = CGRectGetMinY(frame), w = frame.size.width;
    scoreLabel_->setFrame(CGRectMake(0, top + 40, w, 40));
    instructionsLabel_->setFrame(CGRectMake(0, top + 100, w, 150));
}

void PongViewController::startBall(UIControl* sender) {
    // Only a touch while the ball stands serves. The direction is purely horizontal: rightwards
    // from the left paddle, leftwards from the right paddle or the ball.
    if (!ballIsMoving_) {
        ballIsMoving_ = true;
        ballDirection_ = {sender == leftPaddle_.get() ? 1.0 : -1.0, 0};
        // After a point, resetBall has dropped the timer, so a fresh one is made here. After a
        // pause the old timer still runs, and only the flag and the direction change.
        if (!mainTimer_) {
            std::weak_ptr<UIViewController> weak = weak_from_this();
            mainTimer_ = MainQueue::main().scheduleTimer(kTickSeconds, true, [weak](Timer&) {
                if (auto alive = weak.lock()) static_cast<PongViewController*>(alive.get())->update();
            });
        }
    }
    // The touched paddle follows only its player's finger until the next point.
    if (sender == leftPaddle_.get()) leftPaddleAI_ = false;
    if (sender == rightPaddle_.get()) rightPaddleAI_ = false;
}

// Drops the timer so that the next serve creates one, and hands both paddles back to the computer.
// The paddles stay where they are.
void PongViewController::resetBall() {
    if (mainTimer_) {
        mainTimer_->invalidate();
        mainTimer_.reset();
    }
    ballIsMoving_ = false;
    leftPaddleAI_ = rightPaddleAI_ = true;
    const CGRect field = view()->bounds();
    ball_->setFrame(CGRectMake(CGRectGetMidX(field) - kBallSize / 2, CGRectGetMidY(field) - kBallSize / 2,
                               kBallSize, kBallSize));
}

void PongViewController::updateScoreLabel() {
    char text[32];
    std::snprintf(text, sizeof text, "%d : %d", leftScore_, rightScore_);
    scoreLabel_->setText(text);
}

// Maps a height in the field linearly to a pitch, 75 at the top and 25 at the bottom. A paddle
// centred at y 384 of 768 gives 75 - 25 = 50, and the cast truncates, so 50.9 gives 50. A field
// without positive height gives 0.
int PongViewController::noteForPosition(CGPoint position) {
    const float height = static_cast<float>(view()->bounds().size.height);
    if (!(height > 0)) return 0;
    const float note = 75.0f - 50.0f * (static_cast<float>(position.y) / height);
    if (std::isnan(note)) return 0;
    // A paddle dragged beyond the field still plays a note of the MIDI range.
    return static_cast<int>(std::clamp(note, 0.0f, 127.0f));
}

void PongViewController::playNote(int note, int velocity) {
    // Velocity 0 sends a note-off (0x80) and any other velocity a note-on (0x90), ORed with the
    // engine's MIDI channel. Note and velocity are clamped to 0..127, so a velocity of 200 goes
    // out as 127.
    const auto status = static_cast<uint8_t>((velocity == 0 ? 0x80 : 0x90) | engineMidiChannel());
    sendEngineMidi(hostTimeNow(), {status, static_cast<uint8_t>(std::clamp(note, 0, 127)),
                                   static_cast<uint8_t>(std::clamp(velocity, 0, 127))});
}

void PongViewController::hitNoteFor(paddleControl* paddle) {
    // Releases the previous note first, so only one note sounds at a time. Before the first hit
    // lastNote_ is 0, so the first release is for note 0.
    playNote(lastNote_, 0);
    const int note = noteForPosition(paddle->center());
    lastNote_ = note;
    playNote(note, kHitVelocity);
}

void PongViewController::point() {
    resetBall();
    updateScoreLabel();
    playNote(lastNote_, 0);
}

void PongViewController::update() {
    // Ticks keep arriving during a pause, because only resetBall and quitGame stop the timer; this
    // flag makes those ticks do nothing.
    if (!ballIsMoving_) return;
    const CGPoint c = ball_->center();
    ball_->setCenter({c.x + velocity_ * ballDirection_.x, c.y + velocity_ * ballDirection_.y});

    const CGRect b = ball_->frame(), l = leftPaddle_->frame(), r = rightPaddle_->frame();
    // Returns. Either face sends the ball away from itself, so a ball already behind a face cannot be
    // turned back and forth tick after tick.
    if (CGRectGetMinX(b) <= CGRectGetMaxX(l) && overlapsVertically(b, l)) {
        ballDirection_.x = std::fabs(ballDirection_.x);
        // The new slope depends on where the ball's top meets the 100-pt paddle: level with the
        // paddle's top gives -0.5 (upwards), 50 pt lower gives 0 and its bottom gives +0.5. The
        // overlap test admits a ball whose top is up to 20 pt above the paddle, so the range is
        // -0.7 to 0.5. The horizontal part keeps its size.
        ballDirection_.y = (CGRectGetMinY(b) - CGRectGetMinY(l)) / l.size.height - 0.5;
        hitNoteFor(leftPaddle_.get());
    } else if (CGRectGetMaxX(b) >= CGRectGetMinX(r) && overlapsVertically(b, r)) {
        ballDirection_.x = -std::fabs(ballDirection_.x);
        ballDirection_.y = (CGRectGetMinY(b) - CGRectGetMinY(r)) / r.size.height - 0.5;
        hitNoteFor(rightPaddle_.get());
    }

    // Edges: the top and bottom reflect (away from the edge, for the same reason); a ball beyond the
    // left or right edge scores for the other side.
    const CGRect field = view()->bounds();
    // The bottom reflection and the two scoring tests form one chain, so a tick on which the ball
    // touches the bottom does not score; the top test stands apart. A side scores only once the
    // ball is wholly beyond it.
    if (CGRectGetMinY(b) <= CGRectGetMinY(field)) ballDirection_.y = std::fabs(ballDirection_.y);
    if (CGRectGetMaxY(b) >= CGRectGetMaxY(field)) {
        ballDirection_.y = -std::fabs(ballDirection_.y);
    } else if (CGRectGetMaxX(b) <= CGRectGetMinX(field)) {
        ++rightScore_;
        point();
    } else if (CGRectGetMinX(b) >= CGRectGetMaxX(field)) {
        ++leftScore_;
        point();
    }

    if (leftPaddleAI_) runPaddleAI(leftPaddle_.get());
    if (rightPaddleAI_) runPaddleAI(rightPaddle_.get());
}

// Aims at the height where the ball's straight path reaches the paddle's middle, ignoring bounces
// off the top and bottom; kAimScale cancels out between the two lines. For a paddle middle at x
// 1014, a ball centred at (514, 300) and direction (1, 0.2): q = 500 / 250 = 2 and target = 2 × 50
// + 300 = 400.
void PongViewController::runPaddleAI(paddleControl* paddle) {
    const CGRect b = ball_->frame(), p = paddle->frame();
    const CGPoint c = ball_->center();
    const double height = view()->bounds().size.height;
    // Nothing to do while the ball moves away from this paddle on its own side of it.
    if (paddle == rightPaddle_.get() && ballDirection_.x < 0 && CGRectGetMaxX(b) < CGRectGetMinX(p)) return;
    if (paddle == leftPaddle_.get() && ballDirection_.x > 0 && CGRectGetMinX(b) > CGRectGetMaxX(p)) return;
    // With no horizontal motion there is no crossing point, and q would divide by zero.
    if (ballDirection_.x == 0) return;
    // Where the ball will be when it reaches the paddle's middle (signed distance: ahead or behind).
    const float q = static_cast<float>((CGRectGetMidX(p) - c.x) / (std::fabs(ballDirection_.x) * kAimScale));
    const float target = static_cast<float>(q * (kAimScale * ballDirection_.y) + c.y);
    if (std::fabs(target - CGRectGetMidY(p)) < kAimDeadZone) return;
    // Within 10 pt of the target the paddle stays put. Otherwise it steps velocity_ points towards
    // the target, kept between the field's top and the height that puts its bottom edge at the
    // field's bottom.
    const float lower = 0, higher = static_cast<float>(height - p.size.height);
    const double step = CGRectGetMidY(p) > target ? -velocity_ : velocity_;
    const float y = clip(static_cast<float>(CGRectGetMinY(p) + step), lower, higher);
    paddle->setFrame(CGRectMake(p.origin.x, y, p.size.width, p.size.height));
}

// The lower bound is tested first. When the field is shorter than the paddle, higher is below
// lower, and any value at or above lower returns higher.
float PongViewController::clip(float value, float lower, float higher) {
    return value < lower ? lower : std::min(value, higher);
}

void PongViewController::doDoubleTap() {
    // Ignored while an overlay is open. Pausing only clears ballIsMoving_; the timer keeps
    // ticking. The speed is handed over before the delegate is set, so setVelocity sends no change
    // back to the game; the cast truncates it, so 25.5 becomes 25.
    if (svc_) return;
    ballIsMoving_ = false;
    svc_ = std::make_shared<settingsViewController>();
    svc_->setVelocity(static_cast<int>(velocity_));
    svc_->setDelegate(this);
    UIView* field = view();
    const CGRect b = field->bounds();
    // Child containment in order: add the child, add its view as a 200-pt square centred in the
    // field, then tell the child the move is done.
    addChildViewController(svc_);
    svc_->view()->setFrame(CGRectMake(CGRectGetMidX(b) - kOverlaySize / 2,
                                      CGRectGetMidY(b) - kOverlaySize / 2, kOverlaySize, kOverlaySize));
    field->addSubview(svc_->viewRef());
    svc_->didMoveToParentViewController(this);
    // A touch anywhere outside the overlay closes it.
    dismissButton_->setHidden(false);
}

void PongViewController::dismissVc() {
    // Undoes doDoubleTap in reverse, with the delegate cleared first. The game is not resumed, so
    // the ball stands until a serve or resumeGame.
    if (svc_) {
        svc_->setDelegate(nullptr);
        svc_->willMoveToParentViewController(nullptr);
        svc_->view()->removeFromSuperview();
        svc_->removeFromParentViewController();
        svc_.reset();
    }
    dismissButton_->setHidden(true);
}

// The overlay's int value becomes the ball's speed from the next tick onwards.
void PongViewController::velocityDidChange(settingsViewController* sender) { velocity_ = sender->velocity(); }

void PongViewController::resumeGame(settingsViewController*) { ballIsMoving_ = true; }

void PongViewController::quitGame(settingsViewController*) {
    playNote(lastNote_, 0);
    // No tick may reach a game that is being closed.
    if (mainTimer_) {
        mainTimer_->invalidate();
        mainTimer_.reset();
    }
    if (delegate_) delegate_->dismissPongViewController(this);
}

}  // namespace vx
