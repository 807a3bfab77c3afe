// The controls that rightly do nothing when touched in the state the crawler finds them, each with its
// reason: the one reviewed table. A control the crawler touched without any effect (no change of the
// edit state, files, links, notifications, screen or anything shown) fails the crawl unless a row here
// names it. Keep it short: a row is a decision that the control is right to do nothing there.
//
// Patterns: '*' stands for any run of characters. `screen` is matched against the screen's name
// ("page03-EFFECT+VMXTableViewController"), `control` against the control's name ("VMXToggleButton
// 'EFFECT' (168,63 84x32)").
#pragma once

#include <span>
#include <string>

namespace vx::test {

struct InertControl {
    const char* screen;
    const char* control;
    const char* reason;
};

std::span<const InertControl> inertControls();

// The first row of `table` that names the control on that screen, or nullptr.
const InertControl* findInertControl(std::span<const InertControl> table, const std::string& screen,
                                     const std::string& control);

bool matchesPattern(const std::string& text, const char* pattern);

}  // namespace vx::test
