/*
 * Turns what the program shows and did into values that can be compared: a hash of the visible
 * view tree, a screen name built from the page and what covers it, and counts read from the stage
 * and the event log. take gathers them into one ScreenState, and changesSince compares two of them
 * field by field. Geometry is rounded to half points before hashing, so smaller drift leaves the
 * hash unchanged. screenName appends covering things in a fixed order: keyboard or pad, browser,
 * game, then presented controllers.
 */
#include "tests/ivelmorantix/crawl/ScreenState.h"

#include <cmath>

#include "platform/foundation/AtomicFile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/ivelmorantix/crawl/ProgramEvents.h"
#include "tests/ivelmorantix/crawl/ProgramStage.h"
#include "tests/ivelmorantix/crawl/TouchTargets.h"
#include "ui/keyboard/R5KeyboardViewController.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"
#include "ui/shared/ScreenPage.h"

namespace vx::test {

namespace {

// A 64-bit FNV-1a hash; every value is fed as raw bytes, so equal inputs in equal order give equal
// hashes.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void number(double v) {
        // Rounded twice the value: 10.2 gives 20 and 10.24 also gives 20, but 10.3 gives 21.
        const long long rounded = std::llround(v * 2);  // half points
        bytes(&rounded, sizeof rounded);
    }
    void word(uint64_t v) { bytes(&v, sizeof v); }
    void text(const std::string& s) {
        // The length goes first so that "ab" then "c" hashes apart from "a" then "bc".
        word(s.size());
        bytes(s.data(), s.size());
    }
    void rect(const CGRect& r) {
        number(r.origin.x);
        number(r.origin.y);
        number(r.size.width);
        number(r.size.height);
    }
};

void hashView(const UIView* v, Hasher& h) {
    // Type hash codes are only compared within one run, where they are stable.
    h.word(typeid(*v).hash_code());
    h.word(v->isHidden());
    // A hidden view adds only its type and the flag; its frame and subviews are left out.
    if (v->isHidden()) return;
    h.rect(v->frame());
    // Scaled by 20 and then halved in steps, alpha counts in steps of 0.025.
    h.number(v->alpha() * 20);
    h.word(v->layer()->backgroundColor().argb());
    if (auto* label = dynamic_cast<const UILabel*>(v)) {
        h.text(label->text());
        h.word(label->textColor().argb());
    }
    if (auto* control = dynamic_cast<const UIControl*>(v)) {
        h.word(control->isSelected());
        h.word(control->isEnabled());
    }
    if (auto* button = dynamic_cast<const UIButton*>(v)) {
        // The highlighted bit is masked out, so a button held under a finger hashes like one at
        // rest.
        h.text(button->titleForState(button->state() & ~UIControlStateHighlighted));
        // The image counts by pointer identity, not by its pixels.
        h.word(reinterpret_cast<uintptr_t>(
            button->imageForState(button->state() & ~UIControlStateHighlighted).get()));
    }
    if (auto* segments = dynamic_cast<const UISegmentedControl*>(v))
        h.word(uint64_t(segments->selectedSegmentIndex()));
    if (auto* image = dynamic_cast<const UIImageView*>(v))
        h.word(reinterpret_cast<uintptr_t>(image->image().get()));
    if (auto* field = dynamic_cast<const UITextField*>(v)) h.text(field->text());
    if (auto* scroll = dynamic_cast<const UIScrollView*>(v)) {
        h.number(scroll->contentOffset().x);
        h.number(scroll->contentOffset().y);
        h.number(scroll->contentSize().width);
        h.number(scroll->contentSize().height);
    }
    if (auto* cell = dynamic_cast<const UITableViewCell*>(v)) {
        // What the row shows, not whether it is lit.
        h.word(cell->accessoryType());
        // Only the content view and the accessory view are walked; the early return keeps the
        // cell's other subviews out.
        if (cell->contentView()) hashView(cell->contentView(), h);
        if (cell->accessoryView()) hashView(cell->accessoryView().get(), h);
        return;
    }
    for (const auto& sub : v->subviews()) hashView(sub.get(), h);
}

// Depth first, children before the controller's own presentation; this order is the order the
// names appear in screenName.
void presentedUnder(UIViewController* c, std::vector<UIViewController*>& out) {
    if (!c) return;
    for (const auto& child : c->childViewControllers()) presentedUnder(child.get(), out);
    if (UIViewController* shown = c->presentedViewController()) {
        out.push_back(shown);
        presentedUnder(shown, out);
    }
}

}  // namespace

uint64_t viewsShownHash(const UIView* root) {
    Hasher h;
    if (root) hashView(root, h);
    return h.h;
}

// "page07-WAVE+keyboard" is over "page07-WAVE", but "page07-WAVE2" is not, because the next
// character must be '+' or '~'.
bool isOver(const std::string& screen, const std::string& below) {
    return screen.size() > below.size() && screen.compare(0, below.size(), below) == 0 &&
           (screen[below.size()] == '+' || screen[below.size()] == '~');
}

std::string screenName(ProgramStage& stage) {
    std::string name;
    VMXMainViewController* main = stage.main();
    if (!main) return "no-main-screen";
    const int page = main->headerViewController()->currentPage();
    char number[16];
    // Page 7 gives "page07-".
    std::snprintf(number, sizeof number, "page%02d-", page);
    const std::string title = screenPageTitle(page);
    // A page without a title is named by the class of its controller.
    name = number + (title.empty() ? classNameOf(main->currentPageViewController()) : title);
    if (main->keyboardViewIsOn() && main->keyboardViewController())
        name += main->keyboardViewController()->controlMode() == KeyboardControlModeXYPad ? "+xy-pad"
                                                                                          : "+keyboard";
    if (main->perfBrowser()) name += "+browser" + std::to_string(main->perfBrowser()->browserType());
    if (main->pongViewController()) name += "+game";
    std::vector<UIViewController*> shown;
    presentedUnder(stage.window()->rootViewController(), shown);
    for (UIViewController* c : shown) {
        // A navigation controller by its stack: a pushed screen adds to the name of the one it covers.
        if (auto* nav = dynamic_cast<UINavigationController*>(c); nav && !nav->viewControllers().empty()) {
            std::string stack;
            for (const auto& pushed : nav->viewControllers())
                stack += (stack.empty() ? "+" : "~") + classNameOf(pushed.get());
            name += stack;
        } else {
            name += "+" + classNameOf(c);
        }
    }
    // Spaces and slashes in any part of the name become underscores.
    for (char& ch : name)
        if (ch == ' ' || ch == '/') ch = '_';
    return name;
}

ScreenState ScreenState::take(ProgramStage& stage, const ProgramEvents& events) {
    ScreenState s;
    s.editState = stage.editStateHash();
    s.files = vx::atomicFileCommits();
    s.views = viewsShownHash(stage.window());
    s.links = stage.openedLinks().size();
    s.notifications = events.notifications();
    s.midi = events.midiEvents();
    s.screen = screenName(stage);
    return s;
}

std::string ScreenState::changesSince(const ScreenState& before) const {
    std::string out;
    auto add = [&](const char* what) { out += (out.empty() ? "" : ", ") + std::string(what); };
    // Words are added in a fixed order, screen first and views last, so equal changes always read
    // alike.
    if (screen != before.screen) add("screen");
    if (editState != before.editState) add("edit state");
    if (files != before.files) add("files");
    if (links != before.links) add("link");
    if (notifications != before.notifications) add("notification");
    if (midi != before.midi) add("MIDI");
    if (views != before.views) add("views");
    return out;
}

}  // namespace vx::test
