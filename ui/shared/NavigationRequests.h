// The requests by which any screen asks the main screen for a page, a sound browser or the ball game.
// Only the main screen observes them; senders never switch pages themselves. All are posted now, on the
// main thread, to the default centre with no object; a number missing from the user info reads as 0.
//
//   vx::requestScreenPage(vx::ScreenPageWave, vx::ScreenTransitionSlideIn);
//   vx::requestBrowser(vx::BrowserTypePatch, part);
//   ...
//   // the main screen:
//   token = center.addObserver(VMXHostScreenTransitionDidRequested, nullptr, [this](const vx::Notification&
//   n) {
//       const vx::ScreenPageRequest r = vx::screenPageRequestFrom(n.userInfo);
//       if (vx::screenPageHasPage(r.page)) show(r.page, r.transition);
//   });
#pragma once

#include <optional>

#include "platform/foundation/Value.h"
#include "ui/shared/ScreenPage.h"

inline constexpr const char* VMXHostScreenTransitionDidRequested = "VMXHostScreenTransitionDidRequested";
inline constexpr const char* VMXHostBrowserButtonPushed = "VMXHostBrowserButtonPushed";
inline constexpr const char* VMXHostBrowserDidClosed = "VMXHostBrowserDidClosed";
inline constexpr const char* VMXPongButtonPushed = "VMXPongButtonPushed";

// User-info keys.
inline constexpr const char* VMXHostScreenTransitionPageInfo = "VMXHostScreenTransitionPageInfo";
inline constexpr const char* VMXHostScreenTransitionType = "VMXHostScreenTransitionType";
inline constexpr const char* VMXHostBrowserTypeInfo = "VMXHostBrowserTypeInfo";
inline constexpr const char* VMXHostBrowserTypePatchPartInfo = "VMXHostBrowserTypePatchPartInfo";
inline constexpr const char* VMXHostBrowserTypeWaveInfo = "VMXHostBrowserTypeWaveInfo";

namespace vx {

struct ScreenPageRequest {
    int page = 0;
    int transition = ScreenTransitionImmediate;
};

struct BrowserRequest {
    int type = 0;
    int part = 0;  // types 1..3
    int osc = 0;   // types 2 and 3
};

// Reading a request's user info (missing numbers are 0).
ScreenPageRequest screenPageRequestFrom(const Dictionary& userInfo);
BrowserRequest browserRequestFrom(const Dictionary& userInfo);

// Posting. A page request without a transition leaves the key out (the receiver reads immediate).
void requestScreenPage(int page, std::optional<int> transition = std::nullopt);
// The part is sent for types 1..3 and the oscillator for types 2 and 3.
void requestBrowser(int type, int part = 0, int osc = 0);
void announceBrowserClosed();
void requestBallGame();

}  // namespace vx
