// WindowHost: the desktop window on SDL2. Opens a window of the device profile's size in points at the
// desktop's scale (on X11 GDK_SCALE or Xft.dpi, DesktopScale.h; drivers that scale for high density
// themselves, theirs), which becomes the profile's and the screen's scale; a window larger than the display
// opens smaller. The window may be resized: the layout keeps its points and is drawn at the scale that fits
// the window, centred, with black bars beside it (WindowFrame.h). Runs the main queue of
// platform/foundation as its loop, turns the mouse into one touch and SDL finger events into multi-touch
// (window pixels mapped back to the layout's points), typed text and keys into the window's first responder
// (text input is on only while a view that takes text is the first responder), the wheel into scrolling
// (ctrl + wheel: a pinch), the clipboard into UIPasteboard, and draws a frame only when something changed
// or an animation runs (at most 60 a second): only the pixels that changed are composed (WindowCompositor.h)
// into the window's own surface and shown. Losing the focus or being minimised makes the application resign
// active (the sound goes on: it is not the background); the focus regained makes it active again. Closing
// the window (or requestQuit) ends run(); the caller then runs its shutdown path.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/UIImage.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIWindow.h"

class WindowHost {
  public:
    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window; false (with the reason in error()) when no display or SDL fails.
    bool open(const DeviceProfile& profile, const std::string& title);
    UIWindow* window() const { return window_.get(); }
    const std::shared_ptr<UIWindow>& sharedWindow() const { return window_; }
    const std::string& error() const { return error_; }
    // Runs until the window closes, requestQuit(), or maxSeconds (> 0) have passed. Returns frames drawn.
    int run(double maxSeconds = 0);
    void requestQuit();
    // Called once when the window is asked to close (before run returns).
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // Called with the path of each file dropped on the window.
    void setDropHandler(std::function<void(const std::string&)> handler) {
        dropHandler_ = std::move(handler);
    }
    // The window's icon (the task bar, the window switcher); after open.
    void setWindowIcon(const UIImageRef& icon);
    // Called once, right after the first frame is on the screen.
    void setFirstFrameHandler(std::function<void()> handler) { firstFrameHandler_ = std::move(handler); }

    struct Impl;  // SDL state, in WindowHost.cpp

  private:
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<UIWindow> window_;
    std::string error_;
    std::function<void()> closeHandler_;
    std::function<void(const std::string&)> dropHandler_;
    std::function<void()> firstFrameHandler_;
};
