// X11 apart from the engine: its headers define names (None, Below) that the engine's own use.
#include "tests/ivelmorantix/kill/ReturnKey.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {

Window findWindow(Display* display, Window window, const char* windowName) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        const bool found = std::strcmp(name, windowName) == 0;
        XFree(name);
        if (found) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) found = findWindow(display, children[i], windowName);
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

bool pressReturnOn(const char* windowName) {
    // The test extension's library is there at run time (libxtst6), without its development files.
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    auto fakeKey = xtst ? reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
    if (fakeKey == nullptr) {
        std::fprintf(stderr, "no X test extension library (libXtst.so.6)\n");
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display\n");
        return false;
    }
    const Window window = findWindow(display, DefaultRootWindow(display), windowName);
    bool pressed = false;
    if (window == 0) {
        std::fprintf(stderr, "no window named %s\n", windowName);
    } else {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        const unsigned key = XKeysymToKeycode(display, XK_Return);
        fakeKey(display, key, True, 0);
        fakeKey(display, key, False, 0);
        XSync(display, False);
        pressed = true;
    }
    XCloseDisplay(display);
    return pressed;
}
