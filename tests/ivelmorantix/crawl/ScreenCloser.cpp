/*
 * Closes whatever is on top, one layer per closeTop call, the way a user would. It tries a back
 * button, an alert's cancel button, a tap outside a popover, or the close button of the game, the
 * browser or the keyboard. When the touch does not work, it falls back to the program's own
 * dismissal and says so in `how`. A touch counts as working when the screen name changes or, for
 * alerts and popovers, when the topmost presentation changes. Presentations are tried before the
 * main controller's own layers. closeAll repeats closeTop at most 12 times.
 */
#include "tests/ivelmorantix/crawl/ScreenCloser.h"

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/ivelmorantix/crawl/ProgramStage.h"
#include "tests/ivelmorantix/crawl/ScreenState.h"
#include "tests/ivelmorantix/crawl/TouchTargets.h"
#include "ui/extras/game/PongViewController.h"
#include "ui/keyboard/R5KeyboardViewController.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/main/screen/VMXMainViewController.h"

namespace vx::test {

namespace {

CGPoint centreOf(UIView* view) {
    const CGRect r = visibleFrameOf(view);
    return {CGRectGetMidX(r), CGRectGetMidY(r)};
}

// A point of the window where a touch lands on the container of the topmost presentation itself: outside
// what it shows.
bool outsidePoint(UIWindow* window, UIView* container, CGPoint* out) {
    const CGRect b = window->bounds();
    // Tries the bottom row first, then the middle, then the top, each at the left edge, the right
    // edge and the centre. The first point whose hit test lands on the container itself is used.
    // On 1024x768, for example, the first try is (20.48, 752.64).
    for (double fy : {0.98, 0.5, 0.02})
        for (double fx : {0.02, 0.98, 0.5}) {
            const CGPoint p{b.size.width * fx, b.size.height * fy};
            if (window->hitTest(p, nullptr) == container) {
                *out = p;
                return true;
            }
        }
    return false;
}

}  // namespace

bool ScreenCloser::tapClosed(void* v, const std::string& before) {
    auto* view = static_cast<UIView*>(v);
    // A missing view, or one with no visible frame, counts as not closed and nothing is touched.
    if (!view || CGRectIsEmpty(visibleFrameOf(view))) return false;
    stage_.tap(centreOf(view));
    // The default half-second settle, so the closing animation can end before the screen name is
    // compared.
    stage_.settle();
    return screenName(stage_) != before;
}

bool ScreenCloser::closeTop(std::string* how) {
    UIWindow* window = stage_.window();
    const std::string before = screenName(stage_);
    auto say = [&](const std::string& text) {
        if (how) *how = text;
    };
    PresentationStack& shown = window->presentations();
    if (UIViewController* top = shown.topmost()) {
        // A touch may close this screen and show another of its kind (the same screen name): the screen is
        // kept alive while it is tried, and a new topmost counts as closed.
        const std::shared_ptr<UIViewController> keep = top->shared_from_this();
        if (auto* nav = dynamic_cast<UINavigationController*>(top);
            nav && nav->viewControllers().size() > 1 && !nav->isNavigationBarHidden()) {
            if (tapClosed(nav->navigationBar()->backButton(), before)) {
                say("pushed screen: back button");
                return true;
            }
            // When the back button fails, the pop is made without animation, and the call still
            // answers true.
            nav->popViewControllerAnimated(false);
            stage_.settle();
            say("pushed screen: its back button did not go back");
            return true;
        }
        if (auto* alert = dynamic_cast<UIAlertController*>(top)) {
            const auto cancel = alert->cancelAction();
            const std::string title = cancel ? cancel->title() : std::string();
            const std::vector<std::shared_ptr<UIButton>> buttons = alert->buttons();
            for (const auto& button : buttons) {
                // When the alert has a cancel action, only buttons with its title are tried;
                // otherwise every button is tried in order.
                if (!title.empty() && button->currentTitle() != title) continue;
                // A different topmost presentation also counts as closed, even when the screen
                // name did not change.
                if (tapClosed(button.get(), before) || shown.topmost() != alert) {
                    say("alert: " + button->currentTitle());
                    return true;
                }
            }
        } else if (top->modalPresentationStyle() == UIModalPresentationPopover) {
            CGPoint p;
            if (outsidePoint(window, shown.containerOf(top), &p)) {
                stage_.tap(p);
                stage_.settle();
                if (screenName(stage_) != before || shown.topmost() != top) {
                    say("popover: tap outside");
                    return true;
                }
            }
        }
        // Reached when the alert or popover touches failed, and for any other presentation;
        // something was dismissed, so the answer is true.
        top->dismissViewControllerAnimated(false, nullptr);
        stage_.settle();
        say(classNameOf(top) + ": no way out for a user, dismissed");
        return true;
    }
    VMXMainViewController* main = stage_.main();
    if (!main) return false;
    // The game is tried first, then the browser, then the keyboard, one of them per call.
    if (PongViewController* game = main->pongViewController()) {
        if (tapClosed(game->dismissButton(), before)) {
            say("game: its close button");
            return true;
        }
        main->dismissPongViewController(game);
        stage_.settle();
        say("game: its close button did not close it");
        return true;
    }
    if (R5ProgramBrowserViewController* browser = main->perfBrowser()) {
        if (tapClosed(browser->closeButton(), before)) {
            say("browser: CLOSE");
            return true;
        }
        browser->stopBrowse();
        stage_.settle();
        say("browser: CLOSE did not close it");
        return true;
    }
    // The keyboard is tried only when the flag is on and its controller exists.
    if (main->keyboardViewIsOn() && main->keyboardViewController()) {
        if (tapClosed(main->keyboardViewController()->closeButton(), before)) {
            say("keyboard: its close button");
            return true;
        }
        // Falls back to the handler of the main controller's keyboard button.
        main->keyboardButtonPushed();
        stage_.settle();
        say("keyboard: its close button did not close it");
        return true;
    }
    return false;
}

bool ScreenCloser::closeAll() {
    // True as soon as closeTop finds nothing left. False if something was still closed on each of
    // the 12 tries.
    for (int i = 0; i < 12; ++i)
        if (!closeTop()) return true;
    return false;
}

}  // namespace vx::test
