// HeadlessHost: a window of the device profile's size with no screen, for tests and tools. It owns a
// FakeClock and a MainQueue installed as MainQueue::main() for its lifetime, so animations, gesture
// timers and display links move only when the host advances time. Touches are scripted:
//
//   HeadlessHost host(DeviceProfile::tablet());
//   host.window()->addSubview(page);
//   host.inject({0.00, UITouchPhaseBegan, 1, 100, 200});   // time, phase, id, x, y (window points)
//   host.inject({0.05, UITouchPhaseMoved, 1, 100, 180});   // the clock is moved to each event's time
//   host.advance(0.3);                                     // fire timers and finish animations
//   host.typeText("Song");                                 // keystrokes into the first responder
//   host.pressKey(UIKeyCode::Return);
//   host.scrollWheel({500, 300}, {0, 120});                // 3 notches down over a point
//   host.renderToPNG("page.png");
//   host.drawFrame();                                      // what the window host does each frame
//
// Events at the same time given together to play() form one event (simultaneous touches). Each event
// is stamped with its scripted time exactly (a script may repeat a time to produce dt = 0 moves).
// Frames are drawn as the window host draws them: into one frame kept between frames, only where
// something changed (WindowCompositor.h). checkRetainedFrame() draws a frame and proves it against a fresh
// drawing of the window (RetainedFrameCheck.h): a view that changed without asking to be drawn again shows
// there, with its class and its pixels. With VX_CHECK_RETAINED_FRAMES=1 in the environment (for runs by
// hand), render() makes that check too and names on stderr every frame that fails it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/RetainedFrameCheck.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/WindowCompositor.h"

typedef struct _cairo_surface cairo_surface_t;

struct ScriptedTouch {
    double time = 0;  // seconds on the host's clock
    UITouchPhase phase = UITouchPhaseBegan;
    int64_t id = 0;
    double x = 0, y = 0;
};

class HeadlessHost {
  public:
    explicit HeadlessHost(const DeviceProfile& profile = DeviceProfile::tablet());
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    UIWindow* window() const { return window_.get(); }
    const DeviceProfile& profile() const { return profile_; }
    vx::FakeClock& clock() { return clock_; }
    vx::MainQueue& queue() { return queue_; }
    double now() const;  // seconds

    void advance(double seconds);  // runs due work and timers in order
    void advanceTo(double time);   // no-op for a time already past
    void runPending();
    void inject(const ScriptedTouch& touch);
    void play(const std::vector<ScriptedTouch>& script);  // same-time entries make one event
    // A tap (down and up 0.05 s later) and a one-finger drag in `steps` moves over `seconds`, from now.
    void tap(CGPoint at, int64_t id = 1);
    void drag(CGPoint from, CGPoint to, double seconds, int steps = 10, int64_t id = 1);

    // Keyboard and wheel, at the present time: text arrives one character per keystroke.
    void typeText(const std::string& text);
    bool pressKey(UIKeyCode key, unsigned modifiers = 0);
    bool scrollWheel(CGPoint location, CGPoint delta, unsigned modifiers = 0);

    // Lays out and draws what changed into the host's frame, as the window host does each frame; false
    // when nothing changed.
    bool drawFrame();
    const WindowCompositor& compositor() const { return compositor_; }  // what the last frame cost
    UIImageRef render();  // draws a frame and answers a copy of the window's picture at the profile's scale
    bool renderToPNG(const std::string& path);
    // Draws a frame and compares it with a fresh drawing of the window.
    RetainedFrameCheck checkRetainedFrame();

  private:
    DeviceProfile profile_;
    DeviceProfile previousProfile_;
    vx::FakeClock clock_;
    vx::MainQueue queue_;
    vx::MainQueue::Installer installer_;
    std::shared_ptr<UIWindow> window_;
    WindowCompositor compositor_;
    cairo_surface_t* frame_ = nullptr;
    cairo_surface_t* fresh_ = nullptr;  // the fresh drawings of checkRetainedFrame
    uint64_t drawnGeneration_ = ~0ull;
};
