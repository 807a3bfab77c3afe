/*
 * Turns page, browser, browser-closed and ball-game requests into default-centre notifications
 * with integer user info, and reads page and browser requests back out of that info for the
 * observer.
 */
#include "ui/shared/NavigationRequests.h"

#include "platform/foundation/NotificationCenter.h"

namespace vx {

ScreenPageRequest screenPageRequestFrom(const Dictionary& userInfo) {
    // A missing page reads as 0 and a missing transition as immediate, as for a request posted
    // without one.
    return {userInfo.getInt(VMXHostScreenTransitionPageInfo, 0),
            userInfo.getInt(VMXHostScreenTransitionType, ScreenTransitionImmediate)};
}

BrowserRequest browserRequestFrom(const Dictionary& userInfo) {
    return {userInfo.getInt(VMXHostBrowserTypeInfo, 0), userInfo.getInt(VMXHostBrowserTypePatchPartInfo, 0),
            userInfo.getInt(VMXHostBrowserTypeWaveInfo, 0)};
}

void requestScreenPage(int page, std::optional<int> transition) {
    Dictionary info{{VMXHostScreenTransitionPageInfo, page}};
    if (transition) info.set(VMXHostScreenTransitionType, *transition);
    NotificationCenter::defaultCenter().post(VMXHostScreenTransitionDidRequested, nullptr, std::move(info));
}

void requestBrowser(int type, int part, int osc) {
    Dictionary info{{VMXHostBrowserTypeInfo, type}};
    // Types BrowserTypePatch through BrowserTypeWaveSeqStep carry the part; only the wave and
    // wave-sequence-step types also carry the oscillator.
    if (type >= BrowserTypePatch && type <= BrowserTypeWaveSeqStep)
        info.set(VMXHostBrowserTypePatchPartInfo, part);
    if (type == BrowserTypeWave || type == BrowserTypeWaveSeqStep) info.set(VMXHostBrowserTypeWaveInfo, osc);
    NotificationCenter::defaultCenter().post(VMXHostBrowserButtonPushed, nullptr, std::move(info));
}

void announceBrowserClosed() { NotificationCenter::defaultCenter().post(VMXHostBrowserDidClosed); }

void requestBallGame() { NotificationCenter::defaultCenter().post(VMXPongButtonPushed); }

}  // namespace vx
