/*
 * Asks the host to compare the window's kept frame with a fresh drawing, returning "" when they
 * match, else the screen's name and the difference.
 */
#include "tests/ivelmorantix/crawl/FrameProof.h"

#include "tests/ivelmorantix/crawl/ProgramStage.h"
#include "tests/ivelmorantix/crawl/ScreenState.h"

namespace vx::test {

std::string keptFrameFault(ProgramStage& stage) {
    const RetainedFrameCheck check = stage.host().checkRetainedFrame();
    return check.same() ? "" : screenName(stage) + ": " + check.describe();
}

}  // namespace vx::test
