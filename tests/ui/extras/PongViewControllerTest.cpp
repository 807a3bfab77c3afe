// The ball game on the real engine: serves, returns and their notes as the engine receives them, points,
// the computer's paddles, the pause overlay, QUIT, and a long rally between two computer paddles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/VstiWrapper.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CPfwAudioPluginListener.h"
#include "engine/shell/CVXCore.h"
#include "tests/support/EnginePage.h"
#include "tests/support/MidiTap.h"
#include "tests/support/Screens.h"
#include "ui/extras/game/PongViewController.h"
#include "ui/extras/game/paddleControl.h"
#include "ui/kit/VMXSlideValueButton.h"

namespace vx {
namespace {

using test::Midi;
using test::MidiTap;

// The main screen's part: shows the game over everything and removes it when it asks.
class GameHost : public UIViewController, public pongViewControllerDelegate {
  public:
    // The only owning pointer the host holds; dismissal resets it, and the QUIT test expects that
    // to leave the controller with no owner.
    std::shared_ptr<PongViewController> game;
    int dismissals = 0;

    // The delegate is set before the view is shown so QUIT can call back; addChild, addSubview,
    // then didMoveToParent is the usual containment order.
    void start() {
        game = std::make_shared<PongViewController>();
        game->setDelegate(this);
        addChildViewController(game);
        view()->addSubview(game->viewRef());
        game->didMoveToParentViewController(this);
    }
    // Undoes start in reverse: view, then parent link, then the delegate, so nothing calls back
    // into the host once `game` drops the controller.
    void dismissPongViewController(PongViewController* sender) override {
        ++dismissals;
        sender->view()->removeFromSuperview();
        sender->removeFromParentViewController();
        sender->setDelegate(nullptr);
        game.reset();
        view()->setNeedsDisplay();
    }
};

class BallGame {
  public:
    explicit BallGame(const DeviceProfile& profile = DeviceProfile::tablet())
        : page(profile), tap(page.core()), screen(std::make_shared<GameHost>()) {
        page.show(screen);
        screen->view()->setBackgroundColor(UIColor::colorWithRed(0.1, 0.13, 0.14, 1));
        screen->start();
        // Queued work from showing the screen runs here, before any test reads the game's views.
        page.host.runPending();
        // A borrowed pointer: it dangles once the host dismisses the game, so tests stop using it
        // after QUIT.
        game = screen->game.get();
    }

    // Delivers what the game sent to the engine.
    std::vector<Midi> heard() {
        // Renders two blocks so events the game queued reach the tap; the list accumulates and is
        // never cleared here, so each call returns everything since construction.
        page.render(2);
        return tap.events;
    }
    CGRect field() const { return game->view()->bounds(); }
    CGPoint centreOf(UIView* v) const {
        // The x is the view's horizontal middle but the y is fixed 10 points below its top, not
        // its vertical centre.
        return v->convertPointToView({v->bounds().size.width / 2, 10}, nullptr);
    }
    // One tick of the game's own timer.
    void tick() { page.host.advance(PongViewController::kTickSeconds); }
    // Two taps, then the window laid out as the next frame would.
    void doubleTap(CGPoint at) {
        page.host.tap(at);
        page.host.advance(0.1);
        page.host.tap(at);
        page.host.advance(0.1);
        page.host.window()->layoutIfNeeded();
    }
    // The ball placed (its frame's top left) and set moving.
    void rally(CGPoint ballOrigin, CGPoint direction) {
        // The ball is 20 x 20, so an origin of (30, 40) puts its centre at (40, 50).
        game->ball()->setFrame(CGRectMake(ballOrigin.x, ballOrigin.y, 20, 20));
        game->setBallDirection(direction);
        game->setBallIsMoving(true);
    }
    // Only the vertical position changes; the paddle stays on its own side.
    void placePaddle(paddleControl* p, double centreY) { p->setCenter({p->center().x, centreY}); }

    test::EnginePage page;
    MidiTap tap;
    std::shared_ptr<GameHost> screen;
    PongViewController* game;
};

TEST(BallGame, ATouchOnAPaddleServesTowardsTheOtherSideAndHandsThatPaddleToThePlayer) {
    BallGame g;
    PongViewController* game = g.game;
    EXPECT_FALSE(game->ballIsMoving());
    EXPECT_EQ(game->mainTimer(), nullptr);
    const CGPoint start = game->ball()->center();
    // A point inside the left paddle, 10 across and 30 down, turned into window points for the
    // touch.
    const CGPoint paddle = game->leftPaddle()->convertPointToView({10, 30}, nullptr);
    g.page.host.play({{g.page.host.now(), UITouchPhaseBegan, 1, paddle.x, paddle.y}});
    // The paddle's centre jumped to the finger.
    EXPECT_NEAR(game->leftPaddle()->center().y, paddle.y, 1e-9);
    EXPECT_TRUE(game->ballIsMoving());
    EXPECT_NE(game->mainTimer(), nullptr);
    // Touching the left paddle serves straight right, horizontally, and the next line shows that
    // paddle taken from the computer.
    EXPECT_EQ(game->ballDirection().x, 1);
    EXPECT_EQ(game->ballDirection().y, 0);
    EXPECT_FALSE(game->leftPaddleAI());
    EXPECT_TRUE(game->rightPaddleAI());
    g.tick();
    // One tick moves the ball by the speed, 25 by default (see the overlay test), times the
    // direction's x of 1.
    EXPECT_NEAR(game->ball()->center().x, start.x + 25, 1e-9);
    // Dragging moves the paddle and serves nothing new.
    g.page.host.play({{g.page.host.now(), UITouchPhaseMoved, 1, paddle.x, paddle.y + 200},
                      {g.page.host.now() + 0.01, UITouchPhaseEnded, 1, paddle.x, paddle.y + 200}});
    EXPECT_NEAR(game->leftPaddle()->center().y, paddle.y + 200, 1e-9);
    // The drag moves only the paddle; the direction set by the serve is kept.
    EXPECT_EQ(game->ballDirection().x, 1);
}

TEST(BallGame, ATapOnTheBallServesLeftAndLeavesBothPaddlesToTheComputer) {
    BallGame g;
    g.page.host.tap(g.game->ball()->convertPointToView({10, 10}, nullptr));
    EXPECT_TRUE(g.game->ballIsMoving());
    // A tap on the ball serves left, the opposite of a left-paddle touch, and neither paddle
    // becomes the player's.
    EXPECT_EQ(g.game->ballDirection().x, -1);
    EXPECT_TRUE(g.game->leftPaddleAI());
    EXPECT_TRUE(g.game->rightPaddleAI());
}

TEST(BallGame, ABallPastTheLeftEdgeScoresForTheRightResetsAndReleasesTheNote) {
    BallGame g;
    PongViewController* game = g.game;
    g.page.host.tap(game->ball()->convertPointToView({10, 10}, nullptr));
    // The left paddle is the player's and stands aside.
    game->setLeftPaddleAI(false);
    // Parked at y 60, well above the middle, so the ball served left along the middle slips past
    // it.
    g.placePaddle(game->leftPaddle(), 60);
    // The cap of 100 ticks stops the loop if the ball never leaves the field.
    for (int i = 0; i < 100 && game->ballIsMoving(); ++i) g.tick();
    EXPECT_FALSE(game->ballIsMoving());
    EXPECT_EQ(game->rightScore(), 1);
    EXPECT_EQ(game->leftScore(), 0);
    // The label reads left score, then right score.
    EXPECT_EQ(game->scoreLabel()->text(), "0 : 1");
    EXPECT_EQ(game->ball()->center(), (CGPoint{CGRectGetMidX(g.field()), CGRectGetMidY(g.field())}));
    EXPECT_TRUE(game->leftPaddleAI());
    EXPECT_TRUE(game->rightPaddleAI());
    EXPECT_EQ(game->mainTimer(), nullptr);
    // A point sends note-off for the last note, still 0 before any return, on channel 0 (status
    // 0x80).
    EXPECT_EQ(g.heard(), (std::vector<Midi>{{0x80, 0, 0}}));
}

TEST(BallGame, AReturnPlaysTheNoteOfThePaddlesHeightAfterReleasingTheLastOne) {
    const struct {
        int channel;
        double paddleCentre;
        int note;
    } cases[] = {{0, 50, 71}, {0, 718, 28}, {2, 50, 71}, {15, 384, 50}};
    for (const auto& c : cases) {
        BallGame g;  // a tablet: the field is 768 points high
        ASSERT_EQ(g.field().size.height, 768);
        // The channel is ORed into both status bytes, so channel 15 gives 0x8F and 0x9F.
        g.page.engine()->SetGlobalMidiChannel(c.channel);
        PongViewController* game = g.game;
        game->setLeftPaddleAI(false);
        game->setRightPaddleAI(false);
        g.placePaddle(game->leftPaddle(), c.paddleCentre);
        // The ball, moving left, reaches the left paddle's face 10 points below its top.
        g.rally({30, c.paddleCentre - 40}, {-1, 0});
        game->update();
        EXPECT_EQ(game->lastNote(), c.note);
        EXPECT_EQ(game->ballDirection().x, 1);
        // A ball meeting the face this high on the paddle goes back right and upwards, at -0.4.
        EXPECT_NEAR(game->ballDirection().y, -0.4, 1e-9);
        // The first return of a game releases note 0 first.
        EXPECT_EQ(g.heard(), (std::vector<Midi>{{0x80 | c.channel, 0, 0}, {0x90 | c.channel, c.note, 100}}))
            << "channel " << c.channel << ", paddle at " << c.paddleCentre;
        // noteForPosition depends only on y, since x here is 0 and it still matches the note
        // played.
        EXPECT_EQ(game->noteForPosition({0, c.paddleCentre}), c.note);
    }
}

TEST(BallGame, EveryReturnReleasesTheNoteBeforeIt) {
    BallGame g;
    PongViewController* game = g.game;
    game->setLeftPaddleAI(false);
    game->setRightPaddleAI(false);
    g.placePaddle(game->leftPaddle(), 50);
    g.placePaddle(game->rightPaddle(), 718);
    // Ball centre (40, 10) meets the left paddle spanning 0 to 100; then the right paddle centred
    // at 718 meets a ball centred at y 678.
    g.rally({30, 0}, {-1, 0});
    game->update();
    g.rally({g.field().size.width - 50, 668}, {1, 0});
    game->update();
    // Each note-on is preceded by the note-off of the one before: 0, then 71.
    EXPECT_EQ(g.heard(), (std::vector<Midi>{{0x80, 0, 0}, {0x90, 71, 100}, {0x80, 71, 0}, {0x90, 28, 100}}));
}

TEST(BallGame, NotesStayInTheMidiRangeForPaddlesDraggedBeyondTheField) {
    BallGame g;
    const struct {
        double y;
        int note;
    } cases[] = {{0, 75}, {768, 25}, {-500, 107}, {-2000, 127}, {1200, 0}, {5000, 0}};
    for (const auto& c : cases) EXPECT_EQ(g.game->noteForPosition({0, c.y}), c.note) << c.y;
    // A return by such a paddle sends a data byte, not a status byte.
    g.game->setLeftPaddleAI(false);
    // A paddle dragged far above the field still plays a held 127, which keeps the note below 0x80
    // so it cannot read as a status byte.
    g.placePaddle(g.game->leftPaddle(), -2000);
    g.rally({30, -2050}, {-1, 0});
    g.game->update();
    EXPECT_EQ(g.heard().back(), (Midi{0x90, 127, 100}));
}

TEST(BallGame, ABallBehindAFaceOrPastTheBottomIsNotTurnedBackEveryTick) {
    BallGame g;
    PongViewController* game = g.game;
    game->setLeftPaddleAI(false);
    game->setRightPaddleAI(false);
    const double w = g.field().size.width, h = g.field().size.height;
    // Behind the right paddle's face, already sent left: it keeps going left.
    g.placePaddle(game->rightPaddle(), 384);
    // The ball sits 14 points from the right edge, behind the paddle's face, already heading left;
    // the update must not turn it right again.
    g.rally({w - 14, 374}, {-1, 0.1});
    game->update();
    EXPECT_EQ(game->ballDirection().x, -1);
    // Past the bottom edge, already going up: it keeps going up, and no point is lost.
    g.placePaddle(game->leftPaddle(), 100);
    g.placePaddle(game->rightPaddle(), 100);
    // Five points above the bottom and already rising: three updates in a row must keep it rising.
    g.rally({500, h - 5}, {1, -0.4});
    for (int i = 0; i < 3; ++i) {
        game->update();
        EXPECT_LT(game->ballDirection().y, 0) << i;
    }
    EXPECT_EQ(game->leftScore() + game->rightScore(), 0);
    // The top edge sends a ball down, the bottom edge up, whatever way it went.
    g.rally({500, -15}, {1, -0.3});
    game->update();
    EXPECT_GT(game->ballDirection().y, 0);
    g.rally({500, h - 10}, {1, 0.3});
    game->update();
    EXPECT_LT(game->ballDirection().y, 0);
}

TEST(BallGame, AComputerPaddleStepsByTheSpeedTowardsWhereTheBallWillBe) {
    // With a 100-point paddle the field's bottom limit for its top is 768 - 100 = 668.
    BallGame g;  // 1024 x 768: the right paddle's middle is at x = 1014
    PongViewController* game = g.game;
    const struct {
        const char* name;
        bool right;
        double paddleTop;
        CGPoint ballCentre, direction;
        double speed;
        double expectedTop;
    } cases[] = {
        {"up towards a ball coming level", true, 334, {500, 300}, {1, 0}, 25, 309},
        {"down towards a ball below", true, 10, {500, 700}, {1, 0}, 25, 35},
        {"the step follows the speed", true, 334, {500, 300}, {1, 0}, 40, 294},
        {"aims ahead along the ball's slope", true, 334, {764, 384}, {1, 0.2}, 25, 359},
        {"within ten points: stays", true, 245, {500, 300}, {1, 0}, 25, 245},
        {"not above the field", true, 5, {500, 10}, {1, 0}, 25, 0},
        {"not below the field", true, 660, {500, 760}, {1, 0}, 25, 668},
        {"ball going away on its side: stays", true, 334, {500, 100}, {-1, 0}, 25, 334},
        {"left paddle, ball going away: stays", false, 334, {500, 100}, {1, 0.3}, 25, 334},
        {"left paddle follows a ball coming back", false, 334, {500, 100}, {-1, 0}, 25, 309},
        {"a ball behind the right face still draws it", true, 334, {1020, 100}, {-1, 0}, 25, 309},
    };
    for (const auto& c : cases) {
        paddleControl* paddle = c.right ? game->rightPaddle() : game->leftPaddle();
        const CGRect before = paddle->frame();
        // Only the top is set; x and the 20 x 100 size are kept, and the checks below prove the AI
        // changes only y.
        paddle->setFrame(CGRectMake(before.origin.x, c.paddleTop, 20, 100));
        game->ball()->setCenter(c.ballCentre);
        game->setBallDirection(c.direction);
        game->setVelocity(c.speed);
        game->runPaddleAI(paddle);
        EXPECT_EQ(paddle->frame().origin.y, c.expectedTop) << c.name;
        EXPECT_EQ(paddle->frame().origin.x, before.origin.x) << c.name;
        EXPECT_EQ(paddle->frame().size, (CGSize{20, 100})) << c.name;
    }
    // clip clamps into [lo, hi] and passes in-range values, fractions included, unchanged.
    EXPECT_EQ(PongViewController::clip(-3, 0, 10), 0);
    EXPECT_EQ(PongViewController::clip(12, 0, 10), 10);
    EXPECT_EQ(PongViewController::clip(4.5f, 0, 10), 4.5f);
}

TEST(BallGame, TheOverlayShowsTheSpeedAndChangesItAtOnce) {
    BallGame g;
    PongViewController* game = g.game;
    g.page.host.tap(game->ball()->convertPointToView({10, 10}, nullptr));  // serve
    // A point clear of the ball and both paddles, so the double tap reaches the field itself.
    const CGPoint empty{200, 600};
    g.doubleTap(empty);
    settingsViewController* overlay = game->svc();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(game->ballIsMoving());
    EXPECT_NE(game->mainTimer(), nullptr);  // keeps ticking, to no effect
    EXPECT_FALSE(game->dismissButton()->isHidden());
    // The 200 x 200 overlay sits centred in the 1024 x 768 field: (1024 - 200) / 2 = 412, (768 -
    // 200) / 2 = 284.
    EXPECT_EQ(overlay->view()->frame(), CGRectMake(412, 284, 200, 200));
    EXPECT_EQ(overlay->velocityValueButton()->value(), 25);
    EXPECT_EQ(overlay->velocityValueLabel()->text(), "25");
    EXPECT_EQ(overlay->velocityLabel()->text(), "VELOCITY");
    EXPECT_EQ(overlay->quitButton()->currentTitle(), "QUIT");
    const CGPoint ballWhilePaused = game->ball()->center();
    // Two ticks of the running timer leave the ball where it stood, so the pause holds.
    g.tick();
    g.tick();
    EXPECT_EQ(game->ball()->center(), ballWhilePaused);

    // Drag the speed up: the game's speed follows every change, and so does the computer's step.
    VMXSlideValueButton* speed = overlay->velocityValueButton();
    const CGPoint on = speed->convertPointToView({45, 20}, nullptr);
    // Dragging 120 points upward from inside the slider raises its value.
    g.page.host.drag(on, {on.x, on.y - 120}, 0.3);
    g.page.host.advance(0.1);
    EXPECT_GT(speed->value(), 25);
    EXPECT_EQ(game->velocity(), speed->value());
    EXPECT_EQ(overlay->velocityValueLabel()->text(), std::to_string(speed->value()));
    paddleControl* right = game->rightPaddle();
    right->setFrame(CGRectMake(right->frame().origin.x, 334, 20, 100));
    game->ball()->setCenter({500, 100});
    game->setBallDirection({1, 0});
    game->runPaddleAI(right);
    // The computer's step is the new speed: from a top of 334 towards a ball at 100 it moves up by
    // exactly that value.
    EXPECT_EQ(right->frame().origin.y, 334 - speed->value());

    // A double tap on the open overlay changes nothing.
    g.doubleTap(overlay->velocityLabel()->convertPointToView({20, 10}, nullptr));
    EXPECT_EQ(game->svc(), overlay);
    EXPECT_FALSE(game->ballIsMoving());

    // A touch outside closes it; the ball waits where it stands until served again.
    g.page.host.tap(empty);
    g.page.host.advance(0.5);
    EXPECT_EQ(game->svc(), nullptr);
    EXPECT_TRUE(game->dismissButton()->isHidden());
    EXPECT_FALSE(game->ballIsMoving());
    g.page.host.tap(game->ball()->convertPointToView({10, 10}, nullptr));
    EXPECT_TRUE(game->ballIsMoving());
    // resumeGame on a ball already moving leaves it moving.
    game->resumeGame(nullptr);
    EXPECT_TRUE(game->ballIsMoving());
}

TEST(BallGame, QuitReleasesTheLastNoteStopsTheTimerAndRemovesTheGame) {
    BallGame g;
    std::weak_ptr<PongViewController> weak = g.screen->game;
    PongViewController* game = g.game;
    g.page.host.tap(game->ball()->convertPointToView({10, 10}, nullptr));
    // Ticks until some return has played a note, so `last` is a real note rather than 0.
    for (int i = 0; i < 100 && game->lastNote() == 0; ++i) g.tick();
    g.doubleTap({200, 700});
    ASSERT_NE(game->svc(), nullptr);
    const int last = game->lastNote();
    ASSERT_GT(last, 0);
    // Flushes what the game had sent, then empties the tap, so only what QUIT sends is counted
    // below.
    g.heard();
    g.tap.events.clear();
    UIButton* quit = game->svc()->quitButton();
    // The tap lands inside the QUIT button, 100 across and 50 down in its own points.
    g.page.host.tap(quit->convertPointToView({100, 50}, nullptr));
    EXPECT_EQ(g.screen->dismissals, 1);
    EXPECT_EQ(g.screen->game, nullptr);
    EXPECT_TRUE(weak.expired());  // and its timer with it
    EXPECT_TRUE(g.screen->childViewControllers().empty());
    EXPECT_TRUE(g.screen->view()->subviews().empty());
    EXPECT_EQ(g.heard(), (std::vector<Midi>{{0x80, last, 0}}));
    // Time passing reaches nothing.
    g.page.host.advance(2.0);
    // The one note-off from QUIT stays the only event; the expired game sends nothing more.
    EXPECT_TRUE(g.heard().size() == 1);
}

TEST(BallGame, AGameReleasedMidRallyLeavesNoTimerBehind) {
    BallGame g;
    g.page.host.tap(g.game->ball()->convertPointToView({10, 10}, nullptr));
    g.tick();
    ASSERT_NE(g.game->mainTimer(), nullptr);
    const size_t pendingWithGame = g.page.host.queue().pendingCount();
    g.screen->dismissPongViewController(g.game);
    // Dismissing the game removes exactly one pending item from the host queue, the game's own
    // timer.
    EXPECT_EQ(g.page.host.queue().pendingCount(), pendingWithGame - 1);
    g.page.host.advance(1.0);
    // No note-on or note-off reaches the engine after the game is gone, even with the serve made
    // before.
    EXPECT_TRUE(g.heard().empty());
}

TEST(BallGame, InALongComputerRallyEveryBallThatLeavesTheFieldScores) {
    const struct {
        const char* profile;
        double speed;
    } cases[] = {{"tablet", 25}, {"tablet", 70}, {"phone", 25}, {"phone", 55}};
    for (const auto& c : cases) {
        BallGame g(DeviceProfile::fromSetting(c.profile));
        PongViewController* game = g.game;
        game->setVelocity(c.speed);
        const CGRect field = g.field();
        int serves = 0, notesOn = 0, ticks = 0;
        // 3000 ticks of computer play, serving again with a tap on the ball whenever it has
        // stopped.
        for (; ticks < 3000; ++ticks) {
            if (!game->ballIsMoving()) {
                g.page.host.tap(game->ball()->convertPointToView({10, 10}, nullptr));
                ++serves;
            }
            g.tick();
            const CGRect b = game->ball()->frame();
            // Out at the side: scored and back in the middle in the same tick.
            ASSERT_FALSE(CGRectGetMaxX(b) <= CGRectGetMinX(field) || CGRectGetMinX(b) >= CGRectGetMaxX(field))
                << c.profile << " at speed " << c.speed << ", tick " << ticks;
            // Never lost above or below.
            ASSERT_GT(CGRectGetMaxY(b), CGRectGetMinY(field) - c.speed) << ticks;
            ASSERT_LT(CGRectGetMinY(b), CGRectGetMaxY(field) + c.speed) << ticks;
            ASSERT_TRUE(game->leftPaddleAI() && game->rightPaddleAI());
            // Rendering every 64 ticks lets the engine take up the game's notes as the rally goes
            // on, so none wait for the final render.
            if (ticks % 64 == 0) g.page.render(1);
        }
        for (const Midi& m : g.heard()) notesOn += (m.status & 0xF0) == 0x90;
        // Each serve ends in exactly one point, except a ball still in play when the loop stops.
        EXPECT_EQ(serves, game->leftScore() + game->rightScore() + (game->ballIsMoving() ? 1 : 0))
            << c.profile << " " << c.speed;
        EXPECT_GT(notesOn, 3) << c.profile << " " << c.speed;
        // No timed event was dropped for a full queue during the rally.
        EXPECT_EQ(g.page.environment().wrapper()->droppedTimeQueueFull(), 0u);
    }
}

class BallGamePictures : public ::testing::TestWithParam<const char*> {};

TEST_P(BallGamePictures, ARallyAndThePause) {
    BallGame g(DeviceProfile::fromSetting(GetParam()));
    PongViewController* game = g.game;
    game->setLeftPaddleAI(false);
    // The left paddle is the player's and parked near the top, so the next serve left wins the
    // right a point.
    g.placePaddle(game->leftPaddle(), 40);
    g.page.host.tap(game->ball()->convertPointToView({10, 10}, nullptr));
    for (int i = 0; i < 200 && game->rightScore() == 0; ++i) g.tick();
    ASSERT_EQ(game->scoreLabel()->text(), "0 : 1");
    g.page.host.tap(game->ball()->convertPointToView({10, 10}, nullptr));
    // After the second serve, 12 ticks put the ball mid-rally for the first picture.
    for (int i = 0; i < 12; ++i) g.tick();
    EXPECT_TRUE(test::writeScreen(g.page.host, "ball-game"));
    // A double tap near the bottom left, clear of the ball and the paddles, opens the pause
    // overlay for the second picture.
    g.doubleTap({60, g.field().size.height - 40});
    ASSERT_NE(game->svc(), nullptr);
    EXPECT_TRUE(test::writeScreen(g.page.host, "ball-game-paused"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, BallGamePictures, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
