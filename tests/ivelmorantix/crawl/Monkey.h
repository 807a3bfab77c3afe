// The seeded monkey: random touches across the whole program, as an impatient user makes them: taps on what
// can be touched and anywhere, drags, long presses, notes on the keyboards (one finger or a chord), page
// changes through the PAGE menu, typing into a field that takes text, closing what is open, waits of any
// length (so that animations are cut short) and now and then a trip to the background and back. The same
// seed makes the same run, so a failure can be replayed.
//
//   ProgramStage stage(DeviceProfile::tablet(), "monkey");
//   Monkey monkey(stage, 1234);
//   if (!monkey.run(2000)) std::cout << monkey.failure();   // the seed and the last 50 actions
//
// After each action: the output stays finite, a frame is drawn as the window host draws one (so drawRect,
// the compositor, the blur and the damage pass run under the sanitizers), every `checkEvery` actions that
// frame equals a fresh drawing of the window, and once a page change has settled no controller of the page
// that went is alive (LiveControllers must track them). The test then closes everything, sends the program
// to the background (which writes its backup) and checks that a second launch from the same folders
// restores the same edit state.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "tests/ivelmorantix/crawl/ScreenCloser.h"

namespace vx::test {

class ProgramStage;
struct TouchTarget;

class Monkey {
  public:
    static constexpr size_t kRemembered = 50;

    // `checkEvery`: actions between two proofs of the kept frame (0: none).
    Monkey(ProgramStage& stage, uint64_t seed, uint64_t checkEvery = 1);

    // Makes `count` actions (stopping at the first failure); true when every check passed. While it runs, a
    // sanitizer that stops the process prints the seed and the last actions first.
    bool run(uint64_t count);

    const std::string& failure() const { return failure_; }
    uint64_t actions() const { return done_; }

  private:
    void act();
    void fail(const std::string& what);
    void remember(const std::string& action);
    CGPoint anywhere();
    const TouchTarget* pick(const std::vector<TouchTarget>& targets);
    void playNotes(const std::vector<TouchTarget>& targets);
    void changePage();

    ProgramStage& stage_;
    ScreenCloser closer_;
    uint64_t seed_;
    uint64_t checkEvery_;
    std::mt19937_64 random_;
    uint64_t done_ = 0;
    int lastPage_ = -1;
    std::deque<std::string> last_;
    std::string failure_;
};

}  // namespace vx::test
