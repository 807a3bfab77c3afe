// What a touch may have changed, taken before and after it: the engine's edit state, the files the program
// wrote (settings, sessions, banks), the links it asked to open, the notifications it posted, the MIDI the
// engine processed, which screen shows
// (the page, the keyboard or browser over it, what is presented) and what the views show (texts, titles,
// states, images, frames, scroll positions). A table row's own selection highlight is not counted: a row
// must do more than light up.
//
//   ScreenState before = ScreenState::take(stage, events);
//   stage.tap(p); stage.settle();
//   std::string what = ScreenState::take(stage, events).changesSince(before);   // "" when nothing changed
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class UIView;
class UIWindow;

namespace vx::test {

class ProgramStage;
class ProgramEvents;

// The screen as a name: the page, what covers it, and the presented controllers, top last, a navigation
// controller's pushed screens after '~' ("page07-WAVE+keyboard+VMXSettingsMenuViewController~
// VMXTempoViewController"). What opens over a screen adds to its name.
std::string screenName(ProgramStage& stage);
// Whether `screen` shows something opened over `below` (its name adds to below's).
bool isOver(const std::string& screen, const std::string& below);

// A hash of what the views under `root` show.
uint64_t viewsShownHash(const UIView* root);

struct ScreenState {
    uint64_t editState = 0;  // a hash of it
    uint64_t files = 0;      // files written so far
    uint64_t views = 0;
    size_t links = 0;
    size_t notifications = 0;
    size_t midi = 0;
    std::string screen;

    static ScreenState take(ProgramStage& stage, const ProgramEvents& events);
    // What differs, as words ("edit state, views"); "" when nothing does.
    std::string changesSince(const ScreenState& before) const;
};

}  // namespace vx::test
