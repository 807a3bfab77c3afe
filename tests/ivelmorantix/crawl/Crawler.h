// The crawler: every page of the program reached the way a user does (the PAGE menu, then whatever the
// pages' own controls lead to), and on every screen each control touched: tapped, dragged a little where
// it moves a value, held where it has a long press, typed into where it takes text. What a touch opens (a
// menu, a popover, a list, an alert, a pushed screen, the keyboard, a browser) is crawled in turn and then
// closed; where a touch leads elsewhere the crawler goes back. After each touch it records what changed,
// and a control that changed nothing, touched again once the rest of its screen has been touched, is
// reported with its screen, class, frame and title, unless the table of inert controls names it.
//
//   ProgramStage stage(DeviceProfile::tablet(), "crawl");
//   Crawler crawler(stage);
//   crawler.run();
//   EXPECT_EQ(crawler.report().deadControls, std::vector<std::string>{});
//
// Each page starts from the edit state the program launched with. A screen is crawled in full the first
// time its kind shows (a page; a presented controller; the keyboard), and sampled (its first, middle and
// last control) when the same kind shows again from another control; what opens over a page is crawled
// for its own controls only. Controls of what stays on screen across pages (header, part selector,
// keyboard bar, submenu) are touched once per layout, and count as alive once they did something on any
// page. Every screen is written to screens/crawl/NAME-PROFILE.png.
//
// On every screen reached, and within a screen every few touches, the frame the window kept is proven
// against a fresh drawing (HeadlessHost::checkRetainedFrame): a view that changed what it draws without
// asking to be drawn again is a fault naming the screen, the view's class and the pixels ("page07-WAVE: 2
// pixels (up to 40 steps) differ from a fresh drawing: 435,107 1x1 in VMXRotaryKnob").
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/ivelmorantix/crawl/ProgramEvents.h"
#include "tests/ivelmorantix/crawl/ScreenCloser.h"
#include "tests/ivelmorantix/crawl/TouchTargets.h"

namespace vx::test {

class ProgramStage;

struct CrawlReport {
    int screens = 0;                           // distinct screens reached (each one pictured)
    int pages = 0;                             // pages crawled
    int controls = 0;                          // distinct controls touched
    int actions = 0;                           // touches made
    std::vector<std::string> deadControls;     // touched, no effect, in no table
    std::vector<std::string> excusedControls;  // no effect, named by a table (with its reason)
    std::vector<std::string> faults;           // a way out missing, a page still alive, a screen not reached
    std::vector<std::string> log;              // what each touch did, when asked for

    std::string summary() const;
};

class Crawler {
  public:
    enum class Action { Tap, Type, Drag, DragBack, Flick, FlickBack, Press };
    struct Step {
        std::string target;  // identity
        Action action = Action::Tap;
    };
    // How a screen is reached: a page, then touches from that page's first state.
    struct ScreenPath {
        int page = -1;
        std::vector<Step> steps;
        std::string name;  // the screen's name once reached ("": not known yet)
    };

    explicit Crawler(ProgramStage& stage);
    ~Crawler();

    void run();
    const CrawlReport& report() const { return report_; }
    void setVerbose(bool verbose) { verbose_ = verbose; }

  private:
    // What one touch did.
    struct Touched {
        bool reached = false;  // the control was there to touch
        bool effect = false;
        bool passive = false;  // a view of its own that passed the touch on: no control
    };
    // What is known of a control, taken while its views live (no pointers are kept).
    struct Known {
        std::string name;
        TargetKind kind = TargetKind::Control;
        bool chrome = false;
        std::string revealer;  // the control touched just before it showed ("": there from the start)
        std::string group;     // its superview, for the others of its group
        std::string className;
        std::string list;  // its superview: the list a row is in
    };

    // Pages.
    void discoverPageMenu();
    bool openPageMenu();
    bool tapPageMenuRow(int n);
    bool goToPage(int page, int depth = 0);
    int currentPage();
    void pageFound(int page, const ScreenPath& via);
    void crawlPage(int page);

    // Screens.
    bool restore(const ScreenPath& path, int depth = 0);
    void crawlScreen(const ScreenPath& path, int depth, bool full, const std::set<std::string>& below);
    Touched exercise(const ScreenPath& path, const std::string& identity, int depth,
                     const std::set<std::string>& shown);
    Touched act(const ScreenPath& path, const std::string& identity, Action action, int depth,
                const std::set<std::string>& shown);
    bool pixelsChange(const ScreenPath& path, const std::string& identity, bool wholeScreen);
    std::vector<TouchTarget> targets();
    void perform(const TouchTarget& target, Action action);
    bool isChrome(const TouchTarget& target);
    void judge(const std::string& screen, const std::string& name);
    void picture(const std::string& name);
    void checkFrame();
    void checkGonePages(const std::string& after);
    void note(const std::string& line);
    void fault(const std::string& line);

    ProgramStage& stage_;
    ScreenCloser closer_;
    ProgramEvents events_;
    CrawlReport report_;
    bool verbose_ = false;
    std::vector<uint8_t> initialState_;
    std::map<int, int> menuRows_;  // page -> its row among the page menu's rows, counted across sections
    std::map<int, ScreenPath> pagePaths_;
    std::vector<int> pagesToCrawl_;
    std::set<int> pagesCrawled_;
    std::set<std::string> kindsCrawled_;  // what a child screen's name adds to its parent's
    std::set<std::string> passive_;       // classes of our own that pass touches on
    std::set<std::string> chromeDone_;    // identities of controls that stay across pages, with an effect
    std::map<std::string, std::pair<std::string, std::string>> chromeInert_;  // without one yet: screen, name
    std::set<std::string> pictured_;
    std::set<std::string> touched_;     // screen and identity
    std::vector<TouchTarget> targets_;  // found at targetsGeneration_ of the display state
    uint64_t targetsGeneration_ = 0;
    size_t targetsPassive_ = 0;
    int frameFaults_ = 0;       // kept frames that differed (the first few are reported)
    int touchesUnchecked_ = 0;  // touches since the kept frame was last proven
};

}  // namespace vx::test
