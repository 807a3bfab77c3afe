/*
 * Drives the program through random user actions drawn from one seeded 64-bit Mersenne Twister, so
 * the same seed and count replay the same run. run repeats act, which draws one number in [0,1)
 * and picks an action by range. After each action, run checks the output for non-finite samples,
 * draws or proves a frame, and, after a settled page change, asks gonePagesStillAlive for
 * controllers that outlived their page. remember keeps the last kRemembered actions in
 * runningReport, the file-wide text that the sanitizer death callback prints. fail keeps only the
 * first failure, together with a replay line.
 */
#include "tests/ivelmorantix/crawl/Monkey.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/ivelmorantix/crawl/FrameProof.h"
#include "tests/ivelmorantix/crawl/GonePages.h"
#include "tests/ivelmorantix/crawl/ProgramStage.h"
#include "tests/ivelmorantix/crawl/ScreenState.h"
#include "tests/ivelmorantix/crawl/TouchTargets.h"
#include "ui/keyboard/KeyboardControlView.h"
#include "ui/keyboard/R5ScaledPad.h"
#include "ui/kit/VMXKeyboardView.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
// Defined only when address or undefined-behaviour sanitizing is on, so the death-callback calls
// are compiled only where the sanitizer interface header was included.
#define VX_MONKEY_DEATH_CALLBACK 1
#endif
#endif

namespace vx::test {

namespace {

// The running monkey's seed and last actions, for a sanitizer that stops the process.
std::string runningReport;

// Prints nothing outside a run, because run clears runningReport when it ends.
void sayWhereTheMonkeyWas() {
    if (!runningReport.empty()) std::fprintf(stderr, "\n%s\n", runningReport.c_str());
}

std::string pointText(CGPoint p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f,%.0f)", p.x, p.y);
    return text;
}

// A target counts as a key when its owner view is one of the three keyboard or pad types;
// playNotes draws only among these.
bool isKeyboard(const UIView* view) {
    return dynamic_cast<const R5ScaledPad*>(view) || dynamic_cast<const KeyboardControlView*>(view) ||
           dynamic_cast<const VMXKeyboardView*>(view);
}

}  // namespace

Monkey::Monkey(ProgramStage& stage, uint64_t seed, uint64_t checkEvery)
    : stage_(stage), closer_(stage), seed_(seed), checkEvery_(checkEvery), random_(seed) {
    // The engine's random performances draw from the C generator, which the engine seeded from the clock
    // when it started: seeded from the run's own seed instead, a run replays.
    std::srand(static_cast<unsigned>(seed));
}

// Each entry is numbered with done_, so the numbers line up with the replay count. The deque drops
// the oldest entry past kRemembered. runningReport is rebuilt in full each time, so a crash at any
// moment prints the current list.
void Monkey::remember(const std::string& action) {
    last_.push_back(std::to_string(done_) + ": " + action);
    if (last_.size() > kRemembered) last_.pop_front();
    std::ostringstream out;
    out << "monkey seed " << seed_ << " (" << stage_.profile().name << "), action " << done_
        << "; the last actions:";
    for (const std::string& a : last_) out << "\n  " << a;
    runningReport = out.str();
}

// The replay count is done_ + 1 because done_ is still the index of the action being checked: a
// failure after action 0 replays with --count 1.
void Monkey::fail(const std::string& what) {
    if (!failure_.empty()) return;
    failure_ = what + "\n" + runningReport + "\nreplay: --seed " + std::to_string(seed_) + " --count " +
               std::to_string(done_ + 1);
}

// A uniform point over the window bounds; it may land on nothing that can be touched.
CGPoint Monkey::anywhere() {
    const CGRect b = stage_.window()->bounds();
    std::uniform_real_distribution<double> x(0, b.size.width), y(0, b.size.height);
    return {x(random_), y(random_)};
}

// An empty list gives nullptr, which makes the caller skip its action. Otherwise the index is
// drawn from 0 to size-1, both included.
const TouchTarget* Monkey::pick(const std::vector<TouchTarget>& targets) {
    if (targets.empty()) return nullptr;
    return &targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
}

// One to three fingers on a keyboard or pad, held together a moment.
void Monkey::playNotes(const std::vector<TouchTarget>& targets) {
    std::vector<const TouchTarget*> keys;
    for (const TouchTarget& t : targets)
        if (isKeyboard(t.owner)) keys.push_back(&t);
    if (keys.empty()) {
        remember("notes: no keyboard shown");
        return;
    }
    const TouchTarget& k = *keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random_)];
    const CGRect r = visibleFrameOf(k.owner);
    // Points stay 1 point inside the key's visible frame, so the fingers are not placed on its
    // border.
    std::uniform_real_distribution<double> x(r.origin.x + 1, CGRectGetMaxX(r) - 1),
        y(r.origin.y + 1, CGRectGetMaxY(r) - 1);
    const int fingers = std::uniform_int_distribution<int>(1, 3)(random_);
    const double held = std::uniform_real_distribution<double>(0.02, 0.8)(random_);
    const double t = stage_.now();
    std::vector<ScriptedTouch> down, up;
    std::string where;
    for (int f = 0; f < fingers; ++f) {
        const CGPoint p{x(random_), y(random_)};
        // Finger ids start at 10, away from the id 1 that press uses, and each finger has its own
        // id. All fingers go down at the same time stamp and up `held` seconds later.
        down.push_back({t, UITouchPhaseBegan, 10 + f, p.x, p.y});
        up.push_back({t + held, UITouchPhaseEnded, 10 + f, p.x, p.y});
        where += " " + pointText(p);
    }
    remember("notes on " + k.name + ":" + where + " for " + std::to_string(held) + " s");
    stage_.host().play(down);
    // A twentieth of a second of audio is rendered between the down and up touches, so the notes
    // are played before the release reaches the engine.
    stage_.renderAudio(0.05);
    stage_.host().play(up);
}

// The PAGE menu and a row of it, as a user changes pages.
void Monkey::changePage() {
    VMXMainViewController* main = stage_.main();
    // Skipped while any presentation is shown, including the page menu itself.
    if (!main || stage_.window()->presentations().topmost()) {
        remember("page change: something is open");
        return;
    }
    const CGRect r = visibleFrameOf(main->headerViewController()->screenTitleButton());
    // A hidden title button has an empty visible frame; then nothing is touched and nothing is
    // remembered.
    if (CGRectIsEmpty(r)) return;
    stage_.tap({CGRectGetMidX(r), CGRectGetMidY(r)});
    stage_.settle(0.3);
    UIViewController* menu = stage_.window()->presentations().topmost();
    std::vector<TouchTarget> rows;
    // Rows are collected from the whole window, so a page change is made only when a presentation
    // opened and a row was found.
    for (const TouchTarget& t : findTouchTargets(stage_.window()))
        if (t.kind == TargetKind::Row) rows.push_back(t);
    const TouchTarget* row = pick(rows);
    if (!menu || !row) {
        remember("page change: the PAGE button opened no list");
        return;
    }
    remember("page change: " + row->name);
    stage_.tap(row->point);
}

// One draw chooses the action by range: tap a target 30%, tap anywhere 8%, drag 12%, long press
// 5%, notes 12%, page change 6%, typing 4%, close 10%, wait 12%, background trip 1%. The targets
// are found once, before the action is chosen.
void Monkey::act() {
    const double choice = std::uniform_real_distribution<double>(0, 1)(random_);
    const std::vector<TouchTarget> targets = findTouchTargets(stage_.window());
    if (choice < 0.30) {
        if (const TouchTarget* t = pick(targets)) {
            remember("tap " + t->name);
            stage_.tap(t->point);
        }
    } else if (choice < 0.38) {
        const CGPoint p = anywhere();
        remember("tap anywhere " + pointText(p));
        stage_.tap(p);
    } else if (choice < 0.50) {
        if (const TouchTarget* t = pick(targets)) {
            std::uniform_real_distribution<double> d(-120, 120);
            const CGPoint to{t->point.x + d(random_), t->point.y + d(random_)};
            const double seconds = std::uniform_real_distribution<double>(0.03, 0.6)(random_);
            remember("drag " + t->name + " to " + pointText(to) + " in " + std::to_string(seconds) + " s");
            // The drag ends up to 120 points away on each axis, possibly outside the window, and
            // is made in 6 moves.
            stage_.host().drag(t->point, to, seconds, 6);
        }
    } else if (choice < 0.55) {
        if (const TouchTarget* t = pick(targets)) {
            const double seconds = std::uniform_real_distribution<double>(0.2, 1.5)(random_);
            remember("press " + t->name + " for " + std::to_string(seconds) + " s");
            stage_.press(t->point, seconds);
        }
    } else if (choice < 0.67) {
        playNotes(targets);
    } else if (choice < 0.73) {
        changePage();
    } else if (choice < 0.77) {
        if (stage_.window()->wantsTextInput()) {
            static const char* const kTexts[] = {"a", "Pad 2", "445", "", "ä漢"};
            const char* text =
                kTexts[std::uniform_int_distribution<size_t>(0, std::size(kTexts) - 1)(random_)];
            // Return follows the text in about half of the typings.
            const bool enter = std::uniform_int_distribution<int>(0, 1)(random_) == 1;
            remember(std::string("type '") + text + "'" + (enter ? " and Return" : ""));
            stage_.host().typeText(text);
            if (enter) stage_.host().pressKey(UIKeyCode::Return);
        } else {
            remember("type: nothing takes text");
        }
    } else if (choice < 0.87) {
        std::string how = "nothing was open";
        // `how` keeps its first text when closeTop finds nothing to close, because closeTop then
        // returns without writing to it.
        closer_.closeTop(&how);
        remember("close: " + how);
    } else if (choice < 0.99) {
        const double seconds = std::uniform_real_distribution<double>(0.02, 1.5)(random_);
        remember("wait " + std::to_string(seconds) + " s");
        stage_.settle(seconds);
    } else {
        remember("to the background and back");
        UIApplication::sharedApplication().enterBackground();
        // The short settle while in the background lets the work queued on entering the background
        // run before the program comes back.
        stage_.settle(0.2);
        UIApplication::sharedApplication().enterForeground();
    }
    // Often the next touch comes before the animations are over.
    stage_.settle(std::uniform_real_distribution<double>(0, 0.4)(random_));
}

// The loop carries on from done_ and stops at the first failure. Because ++done_ still runs after
// a failing action, done_ ends as the number of actions made. The death callback is set only for
// the length of the run.
bool Monkey::run(uint64_t count) {
#ifdef VX_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(&sayWhereTheMonkeyWas);
#endif
    for (; done_ < count && failure_.empty(); ++done_) {
        act();
        // The stage's count of non-finite samples only grows, so the first action after any such
        // sample fails the run.
        if (stage_.nonFiniteSamples() != 0) fail("the output holds samples that are not finite");
        // A frame after every action, as the window host draws them; now and then proven against a fresh one.
        if (checkEvery_ > 0 && (done_ + 1) % checkEvery_ == 0) {
            if (const std::string fault = keptFrameFault(stage_); !fault.empty()) fail(fault);
        } else {
            stage_.host().drawFrame();
        }
        // A page that went dies with whatever it held, once the change has settled.
        VMXMainViewController* main = stage_.main();
        // -1 when there is no main controller, which is also where lastPage_ starts. So the first
        // action that finds a main controller counts as a page change.
        const int page = main ? main->headerViewController()->currentPage() : -1;
        // While any presentation is open, the check waits. lastPage_ is updated only after a
        // check, so a change made through the menu is checked once the menu has closed.
        if (page != lastPage_ && !stage_.window()->presentations().topmost()) {
            // Half a second lets the old page's animations and pending work end before its
            // controllers are counted.
            stage_.settle(0.5);
            const std::vector<std::string> gone = gonePagesStillAlive(stage_.window());
            if (!gone.empty()) {
                std::string list;
                for (const std::string& g : gone) list += " " + g;
                fail("alive though gone:" + list);
            }
            lastPage_ = page;
        }
    }
#ifdef VX_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
    // Cleared so that sayWhereTheMonkeyWas prints nothing if it is reached after the run.
    runningReport.clear();
    return failure_.empty();
}

}  // namespace vx::test
