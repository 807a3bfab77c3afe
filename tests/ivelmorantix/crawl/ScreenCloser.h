// Closes what covers the page, the topmost thing first, the way a user does: a pushed screen by its back
// button, an alert by its cancel button, a popover by a tap outside it, the ball game, the sound browser
// and the full keyboard by their own close buttons. Where that does not close it (a screen without a way
// out would be a fault of its own, reported), the closer takes it away as the program would.
//
//   ScreenCloser closer(stage);
//   std::string how;
//   while (closer.closeTop(&how)) {}          // how: "popover: tap outside", ...
#pragma once

#include <string>

namespace vx::test {

class ProgramStage;

class ScreenCloser {
  public:
    explicit ScreenCloser(ProgramStage& stage) : stage_(stage) {}

    // Closes the topmost thing over the page; false when nothing covers it. `how` says how, and whether the
    // user's way failed ("... did not close it").
    bool closeTop(std::string* how = nullptr);
    // Closes everything over the page; false when something stays.
    bool closeAll();

  private:
    bool tapClosed(void* view, const std::string& before);
    ProgramStage& stage_;
};

}  // namespace vx::test
