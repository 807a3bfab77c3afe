/*
 * Names the browser page by its browser type and fades its view in on start and out on stop.
 * stopBrowse posts the closed announcement after the fade, and only if the controller still exists
 * then.
 */
#include "ui/main/standins/R5ProgramBrowserViewController.h"

#include <memory>

#include "ui/main/shared/NavigationRequests.h"

namespace vx {

namespace {
// Wave and wave-sequence-step browsers share the name "WAVES"; any unknown type shows "BROWSER".
const char* typeName(int type) {
    switch (type) {
        case BrowserTypePerformance:
            return "PERFORMANCES";
        case BrowserTypePatch:
            return "PROGRAMS";
        case BrowserTypeWave:
        case BrowserTypeWaveSeqStep:
            return "WAVES";
        default:
            return "BROWSER";
    }
}
}  // namespace

R5ProgramBrowserViewController::R5ProgramBrowserViewController()
    : StandInPage("BROWSER", "cards of banks and sounds to choose from") {}

void R5ProgramBrowserViewController::setBrowserType(int type) {
    browserType_ = type;
    setName(typeName(type));
}

void R5ProgramBrowserViewController::startBrowse() {
    view()->setAlpha(0);
    UIView::animateWithDurationAnimations(kFadeSeconds, [this] { view()->setAlpha(1); });
}

void R5ProgramBrowserViewController::stopBrowse() {
    // stopping_ is never cleared, so every stop after the first does nothing.
    if (stopping_) return;
    stopping_ = true;
    // The completion holds only a weak reference, so a controller released during the fade posts
    // nothing.
    std::weak_ptr<UIViewController> alive = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kFadeSeconds, [this] { view()->setAlpha(0); },
        [alive](bool) {
            if (alive.lock()) announceBrowserClosed();
        });
}

}  // namespace vx
