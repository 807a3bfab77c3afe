// LiveControllers: the view controllers alive now, kept while a test turns tracking on (off, constructing
// and destroying a controller costs one flag test). A test that closes a page can then ask whether the
// page has died, or whether a timer, an observer or an animation still holds it and so may call into a
// page that is gone:
//
//   LiveControllers::Tracking on;                    // from now on until `on` goes
//   ... open a page, close it, let the clock run ...
//   for (UIViewController* c : LiveControllers::all())
//       if (!shownIn(window, c)) fail(c);            // alive, yet neither shown nor presented
//
// Main thread only, as the controllers are.
#pragma once

#include <cstdint>
#include <vector>

class UIViewController;

class LiveControllers {
  public:
    // Tracks while it lives; controllers made before are not known.
    class Tracking {
      public:
        Tracking();
        ~Tracking();
        Tracking(const Tracking&) = delete;
        Tracking& operator=(const Tracking&) = delete;
    };

    static bool isTracking();
    // Alive and made while tracking, oldest first.
    static std::vector<UIViewController*> all();
    // How many were made while tracking, dead ones included (a serial for the next one).
    static uint64_t made();

    // Called by UIViewController's constructor and destructor.
    static void born(UIViewController* controller);
    static void died(UIViewController* controller);
};
