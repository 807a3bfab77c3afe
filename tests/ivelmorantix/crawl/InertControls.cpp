/*
 * Holds the reviewed table of inert controls and looks rows up in it. findInertControl walks the
 * rows in order and returns the first row whose screen pattern and control pattern both match. The
 * matching is done by matchesPattern, a glob in which only '*' is special.
 */
#include "tests/ivelmorantix/crawl/InertControls.h"

namespace vx::test {

namespace {

// Rows are tried in order, so a narrower row must come before any broader row that would also
// match the same control.
constexpr InertControl kInert[] = {
    {"page01-WAVESEQ+VMXTransitionMenuViewController", "UITableViewCell 'WAVESEQ'*",
     "the page-jump menu's row of the page shown: the menu stays open and asks for nothing"},
    {"page01-WAVESEQ+VMXStepRangeViewController", "stepRangeSlider *",
     "no sequence of the launch sound is longer than the 16 steps the window shows: it cannot move"},
    {"page07-WAVE", "VMXRotaryKnob '1' *",
     "start step, loop start and loop end of a sequence of one step (the launch sound's) have one value"},
};

}  // namespace

std::span<const InertControl> inertControls() { return kInert; }

bool matchesPattern(const std::string& text, const char* pattern) {
    // Iterative glob with '*' only.
    size_t t = 0, p = 0, star = std::string::npos, mark = 0;
    const std::string pat(pattern);
    while (t < text.size()) {
        if (p < pat.size() && pat[p] != '*' && pat[p] == text[t]) {
            ++t;
            ++p;
        } else if (p < pat.size() && pat[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == '*') ++p;
    return p == pat.size();
}

const InertControl* findInertControl(std::span<const InertControl> table, const std::string& screen,
                                     const std::string& control) {
    for (const InertControl& row : table)
        if (matchesPattern(screen, row.screen) && matchesPattern(control, row.control)) return &row;
    return nullptr;
}

}  // namespace vx::test
