#include "tests/ivelmorantix/crawl/Crawler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/uikit/DisplayState.h"
#include "platform/uikit/ImageDifference.h"
#include "platform/uikit/LiveControllers.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/ivelmorantix/crawl/FrameProof.h"
#include "tests/ivelmorantix/crawl/GonePages.h"
#include "tests/ivelmorantix/crawl/InertControls.h"
#include "tests/ivelmorantix/crawl/ProgramStage.h"
#include "tests/ivelmorantix/crawl/ScreenState.h"
#include "tests/support/Screens.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"

namespace vx::test {

namespace {

constexpr int kMaxDepth = 4;
constexpr double kDragDistance = 24;
// A value of few steps moves by a fast finger only (the kit's controls step by the speed squared).
constexpr double kFlickDistance = 90;
constexpr double kPressSeconds = 0.8;
constexpr const char* kTypedText = "445";
constexpr int kRowsPerList = 12;
constexpr int kReloadsPerScreen = 3;  // a name, a number, a tuning in Hz
// Touches between two proofs of the kept frame within a screen (each costs a fresh drawing of the window).
constexpr int kTouchesPerFrameCheck = 4;
constexpr unsigned kRandomSeed = 65;

const char* actionName(Crawler::Action a) {
    switch (a) {
        case Crawler::Action::Tap:
            return "tap";
        case Crawler::Action::Type:
            return "type";
        case Crawler::Action::Drag:
            return "drag";
        case Crawler::Action::DragBack:
            return "drag back";
        case Crawler::Action::Flick:
            return "flick";
        case Crawler::Action::FlickBack:
            return "flick back";
        case Crawler::Action::Press:
            return "press";
    }
    return "?";
}

// The first table under a view (the page menu's list).
UITableView* firstTable(UIView* view) {
    if (!view) return nullptr;
    if (auto* table = dynamic_cast<UITableView*>(view)) return table;
    for (const auto& sub : view->subviews())
        if (UITableView* table = firstTable(sub.get())) return table;
    return nullptr;
}

UITableView* presentedTable(UIWindow* window) {
    UIViewController* top = window->presentations().topmost();
    return top ? firstTable(top->view()) : nullptr;
}

std::optional<NSIndexPath> nthRow(UITableView* table, int n) {
    for (int section = 0; section < table->numberOfSections(); ++section) {
        const int rows = table->numberOfRowsInSection(section);
        if (n < rows) return NSIndexPath::indexPathForRow(n, section);
        n -= rows;
    }
    return std::nullopt;
}

int rowCount(UITableView* table) {
    int n = 0;
    for (int section = 0; section < table->numberOfSections(); ++section)
        n += table->numberOfRowsInSection(section);
    return n;
}

bool samePixels(const UIImageRef& a, const UIImageRef& b) {
    if (!a || !b) return a == b;
    return compareImages(*a, *b, 0).same();
}

const TouchTarget* findTarget(const std::vector<TouchTarget>& all, const std::string& identity) {
    for (const TouchTarget& t : all)
        if (t.identity == identity) return &t;
    return nullptr;
}

// The views whose touchesBegan passed a touch on, while a touch is made.
std::vector<const UIView*>* passedOn = nullptr;
void notePassedOn(const UIView* view) {
    if (passedOn) passedOn->push_back(view);
}

}  // namespace

std::string CrawlReport::summary() const {
    std::ostringstream out;
    out << pages << " pages, " << screens << " screens, " << controls << " controls, " << actions
        << " touches; " << deadControls.size() << " without effect, " << excusedControls.size()
        << " excused, " << faults.size() << " faults";
    return out.str();
}

Crawler::Crawler(ProgramStage& stage)
    : stage_(stage), closer_(stage), events_(stage.app().environment().core()) {}

Crawler::~Crawler() = default;

void Crawler::note(const std::string& line) {
    if (verbose_) report_.log.push_back(line);
}

void Crawler::fault(const std::string& line) {
    if (std::find(report_.faults.begin(), report_.faults.end(), line) == report_.faults.end())
        report_.faults.push_back(line);
}

void Crawler::run() {
    // The engine's random sounds draw from the C generator, which the engine seeded from the clock: seeded
    // the same for every crawl, the screens behind a random sequence are the same pictures run after run.
    std::srand(kRandomSeed);
    // This layout's pictures of an earlier crawl go: a screen no longer reached leaves none behind.
    const std::filesystem::path pictures = screensFolder() / "crawl";
    const std::string suffix = "-" + stage_.profile().name + ".png";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pictures, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            std::filesystem::remove(entry.path(), ec);
    }
    LiveControllers::Tracking tracking;
    initialState_ = stage_.editState();
    discoverPageMenu();
    for (size_t i = 0; i < pagesToCrawl_.size(); ++i)
        if (!pagesCrawled_.count(pagesToCrawl_[i])) crawlPage(pagesToCrawl_[i]);
    // The last page goes too: whatever it held must go with it.
    if (!menuRows_.empty()) goToPage(menuRows_.begin()->first);
    checkGonePages("the crawl");
    // What stays across pages did its job when it did something on any page.
    for (const auto& [identity, where] : chromeInert_)
        if (!chromeDone_.count(identity)) judge(where.first, where.second);
}

// ---------------------------------------------------------------------------------------------------------
// Pages

int Crawler::currentPage() {
    VMXMainViewController* main = stage_.main();
    return main ? main->headerViewController()->currentPage() : -1;
}

bool Crawler::openPageMenu() {
    VMXMainViewController* main = stage_.main();
    if (!main) return false;
    const CGRect r = visibleFrameOf(main->headerViewController()->screenTitleButton());
    if (CGRectIsEmpty(r)) return false;
    stage_.tap({CGRectGetMidX(r), CGRectGetMidY(r)});
    stage_.settle();
    return presentedTable(stage_.window()) != nullptr;
}

bool Crawler::tapPageMenuRow(int n) {
    UITableView* table = presentedTable(stage_.window());
    const std::optional<NSIndexPath> row = table ? nthRow(table, n) : std::nullopt;
    if (!row) return false;
    table->scrollToRowAtIndexPath(*row, UITableViewScrollPositionNone, false);
    stage_.window()->layoutIfNeeded();
    const auto cell = table->cellForRowAtIndexPath(*row);
    const CGRect r = cell ? visibleFrameOf(cell.get()) : CGRectZero;
    if (CGRectIsEmpty(r)) return false;
    stage_.tap({CGRectGetMidX(r), CGRectGetMidY(r)});
    stage_.settle();
    report_.actions++;
    return true;
}

void Crawler::discoverPageMenu() {
    closer_.closeAll();
    if (!openPageMenu()) {
        fault("the PAGE button opens no list");
        return;
    }
    const int rows = rowCount(presentedTable(stage_.window()));
    for (int n = 0; n < rows; ++n) {
        closer_.closeAll();
        if (!openPageMenu() || !tapPageMenuRow(n)) {
            fault("page menu row " + std::to_string(n) + " cannot be touched");
            continue;
        }
        const int page = currentPage();
        note("page menu row " + std::to_string(n) + " -> page " + std::to_string(page));
        if (menuRows_.count(page)) continue;
        menuRows_[page] = n;
        pageFound(page, ScreenPath{page, {}, ""});
    }
    closer_.closeAll();
}

void Crawler::pageFound(int page, const ScreenPath& via) {
    if (page < 0 || pagePaths_.count(page)) return;
    pagePaths_[page] = via;
    pagesToCrawl_.push_back(page);
}

bool Crawler::goToPage(int page, int depth) {
    closer_.closeAll();
    if (currentPage() == page) return true;
    if (auto row = menuRows_.find(page); row != menuRows_.end()) {
        const bool tapped = openPageMenu() && tapPageMenuRow(row->second);
        closer_.closeAll();
        return tapped && currentPage() == page;
    }
    // A page no menu row opens: the way it was first found.
    auto via = pagePaths_.find(page);
    if (via == pagePaths_.end() || via->second.page == page) return false;
    ScreenPath path = via->second;
    path.name = "";
    return restore(path, depth + 1) && currentPage() == page;
}

void Crawler::crawlPage(int page) {
    pagesCrawled_.insert(page);
    closer_.closeAll();
    // Each page starts from the sound the program launched with.
    stage_.restoreEditState(initialState_);
    stage_.settle();
    if (!goToPage(page)) {
        fault("page " + std::to_string(page) + " could not be reached again (" + screenName(stage_) +
              " shows)");
        return;
    }
    // The page shown before has gone, and with it whatever it held.
    checkGonePages("the change to page " + std::to_string(page));
    report_.pages++;
    ScreenPath path = pagePaths_[page];
    if (path.page != page) {
        // Reached through another page: from here on it is a page of its own.
        path = ScreenPath{page, {}, ""};
    }
    path.name = screenName(stage_);
    crawlScreen(path, 0, true, {});
}

// ---------------------------------------------------------------------------------------------------------
// Screens

std::vector<TouchTarget> Crawler::targets() {
    // The same answer while nothing on screen changed: no view was added, removed, moved or redrawn since.
    const uint64_t generation = DisplayState::generation();
    if (generation != targetsGeneration_ || passive_.size() != targetsPassive_) {
        targets_ = findTouchTargets(stage_.window(), passive_);
        targetsGeneration_ = DisplayState::generation();
        targetsPassive_ = passive_.size();
    }
    return targets_;
}

bool Crawler::isChrome(const TouchTarget& target) {
    VMXMainViewController* main = stage_.main();
    if (!main || stage_.window()->presentations().topmost()) return false;
    UIViewController* c = target.controller;
    while (c && c->parentViewController() && c->parentViewController() != main) c = c->parentViewController();
    return c && c->parentViewController() == main && c != main->currentPageViewController();
}

bool Crawler::restore(const ScreenPath& path, int depth) {
    if (depth > kMaxDepth) return false;
    std::string now = screenName(stage_);
    if (!path.name.empty() && now == path.name) return true;
    // Something opened over it: closed the way a user closes it.
    while (!path.name.empty() && isOver(now, path.name)) {
        std::string how;
        if (!closer_.closeTop(&how)) break;
        if (how.find("did not") != std::string::npos || how.find("no way out") != std::string::npos)
            fault(now + ": " + how);
        now = screenName(stage_);
    }
    if (!path.name.empty() && now == path.name) return true;
    // Else all the way from its page.
    if (!goToPage(path.page, depth)) return false;
    for (const Step& step : path.steps) {
        const std::vector<TouchTarget> all = targets();
        const TouchTarget* t = findTarget(all, step.target);
        if (!t) return false;
        perform(*t, step.action);
        stage_.settle();
    }
    return path.name.empty() || screenName(stage_) == path.name;
}

void Crawler::perform(const TouchTarget& t, Action action) {
    const CGPoint p = t.point;
    switch (action) {
        case Action::Tap:
            stage_.tap(p);
            break;
        case Action::Type:
            stage_.tap(p);
            stage_.settle(0.2);
            stage_.host().pressKey(UIKeyCode::A, UIKeyModifierControl);  // all of it, replaced
            stage_.host().pressKey(UIKeyCode::Backspace);
            stage_.host().typeText(kTypedText);
            stage_.host().pressKey(UIKeyCode::Return);
            break;
        case Action::Drag:
            stage_.drag(p, {p.x + kDragDistance, p.y - kDragDistance});
            break;
        case Action::DragBack:
            stage_.drag(p, {p.x - kDragDistance, p.y + kDragDistance});
            break;
        case Action::Flick:
            stage_.host().drag(p, {p.x + kFlickDistance, p.y - kFlickDistance}, 0.06, 3);
            break;
        case Action::FlickBack:
            stage_.host().drag(p, {p.x - kFlickDistance, p.y + kFlickDistance}, 0.06, 3);
            break;
        case Action::Press:
            stage_.press(p, kPressSeconds);
            break;
    }
}

Crawler::Touched Crawler::act(const ScreenPath& path, const std::string& identity, Action action, int depth,
                              const std::set<std::string>& shown) {
    Touched result;
    if (!restore(path)) return result;
    const std::vector<TouchTarget> all = targets();
    const TouchTarget* found = findTarget(all, identity);
    if (!found) return result;
    const TouchTarget t = *found;
    result.reached = true;
    report_.actions++;
    const ScreenState before = ScreenState::take(stage_, events_);
    std::vector<const UIView*> passed;
    passedOn = &passed;
    UIView::setTouchPassObserver(&notePassedOn);
    perform(t, action);
    UIView::setTouchPassObserver(nullptr);
    passedOn = nullptr;
    stage_.settle();
    const ScreenState after = ScreenState::take(stage_, events_);
    if (t.kind == TargetKind::TouchView && std::find(passed.begin(), passed.end(), t.owner) != passed.end()) {
        // A view of its own class that does not take touches: whatever happened was done by a view under it.
        passive_.insert(classNameOf(t.owner));
        result.passive = true;
    }
    const std::string changes = after.changesSince(before);
    note(path.name + ": " + actionName(action) + " " + t.name + " -> " +
         (changes.empty() ? "nothing" : changes) +
         (after.screen != before.screen ? " [" + after.screen + "]" : ""));
    result.effect = !changes.empty();
    // The kept frame on every screen a touch reaches, and on the way every few touches (a stale drawing
    // stays until something draws over it).
    if (after.screen != before.screen || ++touchesUnchecked_ >= kTouchesPerFrameCheck) checkFrame();
    if (after.screen != before.screen) {
        if (isOver(after.screen, before.screen)) {
            // Something opened over this screen: crawled (in full the first time its kind shows), then
            // closed.
            ScreenPath child = path;
            child.steps.push_back({identity, action});
            child.name = after.screen;
            const bool full = kindsCrawled_.insert(after.screen.substr(before.screen.size())).second;
            if (depth < kMaxDepth) crawlScreen(child, depth + 1, full, shown);
        } else if (currentPage() != path.page && currentPage() >= 0) {
            ScreenPath via = path;
            via.steps.push_back({identity, action});
            via.name = "";
            pageFound(currentPage(), via);
        }
        restore(path);
    }
    return result;
}

Crawler::Touched Crawler::exercise(const ScreenPath& path, const std::string& identity, int depth,
                                   const std::set<std::string>& shown) {
    std::vector<Action> actions;
    {
        const std::vector<TouchTarget> all = targets();
        const TouchTarget* t = findTarget(all, identity);
        if (!t) return {};
        actions.push_back(dynamic_cast<UITextField*>(t->owner) ? Action::Type : Action::Tap);
        if (t->drags)
            for (Action a : {Action::Drag, Action::DragBack, Action::Flick, Action::FlickBack})
                actions.push_back(a);
        if (t->longPress) actions.push_back(Action::Press);
    }
    Touched result;
    for (Action a : actions) {
        // Back, then faster, only while a drag has done nothing.
        if ((a == Action::DragBack || a == Action::Flick || a == Action::FlickBack) && result.effect)
            continue;
        const Touched one = act(path, identity, a, depth, shown);
        if (!one.reached) break;
        result.reached = true;
        result.effect = result.effect || one.effect;
        result.passive = result.passive || one.passive;
        if (result.passive) break;
    }
    return result;
}

bool Crawler::pixelsChange(const ScreenPath& path, const std::string& identity, bool wholeScreen) {
    // First what the control itself shows, then (at the cost of two whole frames) everything.
    for (const bool whole : {false, true}) {
        if (whole && !wholeScreen) break;
        if (!restore(path)) return false;
        const std::vector<TouchTarget> all = targets();
        const TouchTarget* found = findTarget(all, identity);
        if (!found) return false;
        const TouchTarget t = *found;
        UIView* shown = whole ? stage_.window() : t.owner;
        const ScreenState before = ScreenState::take(stage_, events_);
        const UIImageRef pixelsBefore = renderViewToImage(shown, 1.0);
        perform(t, t.drags ? Action::Drag : Action::Tap);
        stage_.settle();
        report_.actions++;
        const ScreenState after = ScreenState::take(stage_, events_);
        bool changed = !after.changesSince(before).empty();
        if (!changed && whole) changed = !samePixels(pixelsBefore, renderViewToImage(shown, 1.0));
        if (!changed && !whole) {
            const std::vector<TouchTarget> now = targets();
            const TouchTarget* again = findTarget(now, identity);
            changed = !again || !samePixels(pixelsBefore, renderViewToImage(again->owner, 1.0));
        }
        note(path.name + ": touched again, looking at " + (whole ? "the whole screen: " : "its pixels: ") +
             t.name + " -> " + (changed ? "changed" : "nothing"));
        if (changed) {
            restore(path);
            return true;
        }
    }
    restore(path);
    return false;
}

void Crawler::judge(const std::string& screen, const std::string& name) {
    if (const InertControl* row = findInertControl(inertControls(), screen, name)) {
        report_.excusedControls.push_back(screen + ": " + name + " (" + row->reason + ")");
        return;
    }
    report_.deadControls.push_back(screen + ": " + name);
}

void Crawler::crawlScreen(const ScreenPath& path, int depth, bool full, const std::set<std::string>& below) {
    const std::string name = screenName(stage_);
    picture(name);
    std::vector<std::string> order;
    std::map<std::string, Known> info;
    std::set<std::string> shown = below;  // what lies under whatever opens from here
    std::string lastTouched;              // what a control that shows up now was shown by
    auto refresh = [&] {
        for (const TouchTarget& t : targets()) {
            shown.insert(t.identity);
            if (below.count(t.identity)) continue;  // the screen under this one's
            // A group: controls of one class side by side in one view (a row of tabs, modes, choices).
            const UIView* parent = t.owner->superview();
            const CGRect frame = windowFrameOf(t.owner);
            const std::string list = classNameOf(parent) + std::to_string(uintptr_t(parent));
            const std::string group = list + "@" + std::to_string(std::lround(frame.origin.y)) + "x" +
                                      std::to_string(std::lround(frame.size.height));
            const Known known{t.name, t.kind, isChrome(t), lastTouched, group, classNameOf(t.owner), list};
            if (info.emplace(t.identity, known).second) order.push_back(t.identity);
        }
    };
    refresh();
    uint64_t lastViews = viewsShownHash(stage_.window());
    if (!full && order.size() > 3) order = {order.front(), order[order.size() / 2], order.back()};

    // A control that is not there any more was hidden by another: shown again by the control that first
    // showed it, else by the screen made anew.
    std::set<std::string> cannotReveal;  // controls whose touch did not show again what they had shown
    int reloads = 0;
    auto reveal = [&](const std::string& id) {
        const std::string by = info[id].revealer;
        if (cannotReveal.count(by)) return false;
        if (!by.empty() && by != id && restore(path)) {
            const std::vector<TouchTarget> all = targets();
            if (const TouchTarget* t = findTarget(all, by)) {
                perform(*t, Action::Tap);
                stage_.settle();
                if (screenName(stage_) == name) {
                    const std::vector<TouchTarget> now = targets();
                    if (findTarget(now, id)) return true;
                }
            }
        }
        if (!by.empty() || reloads >= kReloadsPerScreen) {
            cannotReveal.insert(by);
            return false;
        }
        ++reloads;
        closer_.closeAll();
        if (depth == 0)
            for (const auto& [page, row] : menuRows_)
                if (page != path.page && goToPage(page)) break;
        restore(path);
        const std::vector<TouchTarget> now = targets();
        if (findTarget(now, id)) return true;
        cannotReveal.insert(by);
        return false;
    };
    auto touch = [&](const std::string& id) {
        Touched touched = exercise(path, id, depth, shown);
        if (!touched.reached && reveal(id)) touched = exercise(path, id, depth, shown);
        lastTouched = id;
        return touched;
    };

    std::vector<std::string> inert;
    std::map<std::string, int> rowsTouched;  // per list
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string id = order[i];
        const Known known = info[id];
        // Rows of a long list are alike: its first rows stand for it.
        if (known.kind == TargetKind::Row && ++rowsTouched[known.list] > kRowsPerList) continue;
        // What stays across pages: until it did something, touched again on each page.
        if (known.chrome && chromeDone_.count(id)) continue;
        if (!touched_.insert((known.chrome ? std::to_string(currentPage()) : path.name) + "|" + id).second)
            continue;
        report_.controls++;
        const Touched touched = touch(id);
        if (!touched.reached) {
            note(name + ": could not touch " + known.name + " again");
        } else if (touched.passive) {
            report_.controls--;
        } else if (touched.effect) {
            if (known.chrome) chromeDone_.insert(id);
        } else {
            inert.push_back(id);
        }
        // Controls that showed up meanwhile (a tab's page, a list that grew) are crawled too.
        if (full && restore(path)) {
            const uint64_t views = viewsShownHash(stage_.window());
            if (views != lastViews) refresh();
            lastViews = views;
        }
    }
    // Touched again once the rest of the screen has been: a control may do nothing only in one state. Last
    // first: a tab comes before what it shows, and touching it again would bring back the first state.
    std::reverse(inert.begin(), inert.end());
    for (const std::string& id : inert) {
        const Known known = info[id];
        Touched again = touch(id);
        if (!again.reached || again.passive) continue;
        if (!again.effect) {
            // One of a group (a tab, a mode, a choice) does nothing while it is the one chosen: another of
            // the group first.
            // the group (one row) first, then any of its class beside it.
            for (const bool sameRow : {true, false}) {
                bool tried = false;
                for (const auto& [other, o] : info) {
                    if (other == id || o.className != known.className ||
                        (sameRow ? o.group != known.group : o.list != known.list))
                        continue;
                    if (!act(path, other, Action::Tap, depth, shown).reached) continue;
                    again = exercise(path, id, depth, shown);
                    tried = true;
                    break;
                }
                if (tried) break;
            }
        }
        // A control the tables name needs no look at every pixel.
        const bool named = findInertControl(inertControls(), name, known.name);
        // What stays across pages is looked at alone: the page it is inert on is one of many.
        if (again.effect || (!named && pixelsChange(path, id, !known.chrome))) {
            if (known.chrome) chromeDone_.insert(id);
            continue;
        }
        // What stays across pages is judged once no page saw it do anything.
        if (known.chrome)
            chromeInert_[id] = {name, known.name};
        else
            judge(name, known.name);
    }
}

void Crawler::picture(const std::string& name) {
    if (!pictured_.insert(name).second) return checkFrame();
    report_.screens++;
    stage_.settle(1.0);  // the page's own entrance (rows that slide in one after another) is over
    checkFrame();
    const std::filesystem::path folder = screensFolder() / "crawl";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!stage_.host().renderToPNG((folder / (name + "-" + stage_.profile().name + ".png")).string()))
        fault("the picture of " + name + " could not be written");
}

void Crawler::checkFrame() {
    touchesUnchecked_ = 0;
    constexpr int kReported = 10;  // a stale drawing stays until something draws over it: the first ones tell
    if (frameFaults_ >= kReported) return;
    if (const std::string f = keptFrameFault(stage_); !f.empty()) {
        ++frameFaults_;
        note("kept frame: " + f);  // in the log, after the touch that left it
        fault(f);
    }
}

void Crawler::checkGonePages(const std::string& after) {
    const std::vector<std::string> gone = gonePagesStillAlive(stage_.window());
    if (gone.empty()) return;
    std::string list;
    for (const std::string& g : gone) list += (list.empty() ? "" : ", ") + g;
    fault("after " + after + ", alive though gone: " + list);
}

}  // namespace vx::test
