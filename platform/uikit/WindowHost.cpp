#include "platform/uikit/WindowHost.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/BundleImages.h"
#include "platform/uikit/DesktopScale.h"
#include "platform/uikit/DisplayState.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/WindowFrame.h"

struct WindowHost::Impl {
    SDL_Window* sdlWindow = nullptr;
    // The window's own pixels (shared with the display server where it can): frames are drawn into them
    // straight when they are 32-bit BGRA as cairo's, else into `ownPixels` and converted.
    SDL_Surface* windowSurface = nullptr;
    cairo_surface_t* ownPixels = nullptr;
    bool framesInPlace = false;
    WindowFrame frame;
    CGSize points{};           // the layout's size
    double pixelsPerUnit = 1;  // window pixels per unit of SDL's window coordinates (mouse, window size)
    bool quit = false;
    bool mouseDown = false;
    uint32_t wakeEvent = 0;
    uint64_t drawnGeneration = ~0ull;
};

namespace {
// Frames go into the window's surface, made anew for its present size: drawn in its pixels when they are
// laid out as cairo's (32-bit, blue first in memory), else into pixels of our own whose changed parts are
// converted into it. The next frame draws the whole window, at the scale that fits its size now.
bool attachFrame(WindowHost::Impl& d) {
    d.frame.detach();
    if (d.ownPixels) cairo_surface_destroy(d.ownPixels);
    d.ownPixels = nullptr;
    d.windowSurface = SDL_GetWindowSurface(d.sdlWindow);
    if (!d.windowSurface) return false;
    SDL_Surface* s = d.windowSurface;
    int units = 0, unitsHigh = 0;
    SDL_GetWindowSize(d.sdlWindow, &units, &unitsHigh);
    d.pixelsPerUnit = units > 0 ? std::max(1.0, double(s->w) / units) : 1;
    const uint32_t f = s->format->format;
    d.framesInPlace = (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(s);
    if (d.framesInPlace)
        return d.frame.attach(static_cast<unsigned char*>(s->pixels), s->w, s->h, s->pitch, d.points);
    d.ownPixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->w, s->h);
    if (cairo_surface_status(d.ownPixels) != CAIRO_STATUS_SUCCESS) return false;
    return d.frame.attach(cairo_image_surface_get_data(d.ownPixels), s->w, s->h,
                          cairo_image_surface_get_stride(d.ownPixels), d.points);
}

// The layout's point under a position in SDL's window coordinates.
CGPoint pointAt(const WindowHost::Impl& d, double x, double y) {
    return d.frame.pointAt({x * d.pixelsPerUnit, y * d.pixelsPerUnit});
}

// The window's size in SDL's units for a layout of `points` at the desktop's scale, made smaller (its
// proportions kept) where the display's usable area is smaller.
void windowSizeFor(CGSize points, double scale, int& width, int& height) {
    double w = points.width * scale, h = points.height * scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double shrink = std::min({1.0, usable.w / w, usable.h / h});
        w *= shrink;
        h *= shrink;
    }
    width = std::max(1, int(std::floor(w)));
    height = std::max(1, int(std::floor(h)));
}
}  // namespace

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}

WindowHost::~WindowHost() {
    vx::MainQueue::main().setWakeHandler(nullptr);
    if (impl_->sdlWindow) UIPasteboard::generalPasteboard().setBackend(nullptr, nullptr);
    window_.reset();
    impl_->frame.detach();
    if (impl_->ownPixels) cairo_surface_destroy(impl_->ownPixels);
    if (impl_->sdlWindow) {
        SDL_DestroyWindow(impl_->sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool WindowHost::open(const DeviceProfile& requested, const std::string& title) {
    Impl& d = *impl_;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as finger events only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Frames are drawn by cairo and only copied: no GL driver is loaded for the window (it cost more than
    // half a second of start-up under a virtual display).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    // On X11 the desktop's scale is ours to apply (SDL reports one pixel per unit there); drivers that
    // scale for high density themselves report their pixels per unit instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    const double desktop = driver && std::strcmp(driver, "x11") == 0 ? desktopScale() : 1;
    d.points = requested.size;
    int w = 0, h = 0;
    windowSizeFor(d.points, desktop, w, h);
    d.sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!d.sdlWindow) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Smaller than half the layout's size nothing can be read (nor smaller than it opened on a small
    // display).
    SDL_SetWindowMinimumSize(d.sdlWindow, std::clamp(int(d.points.width * desktop / 2), 1, w),
                             std::clamp(int(d.points.height * desktop / 2), 1, h));
    if (!attachFrame(d)) {
        error_ = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    // The screen's density: what images and hairlines are made for; the drawing itself takes the scale
    // at which the layout fits the window (WindowFrame.h), the same until the window is resized.
    DeviceProfile profile = requested;
    profile.scale = desktop * d.pixelsPerUnit;
    DeviceProfile::setCurrent(profile);
    useBundleImages();
    d.wakeEvent = SDL_RegisterEvents(1);
    const uint32_t wake = d.wakeEvent;
    vx::MainQueue::main().setWakeHandler([wake] {
        SDL_Event e{};
        e.type = wake;
        SDL_PushEvent(&e);
    });
    window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, d.points.width, d.points.height));
    window_->setBackgroundColor(UIColor::blackColor());
    window_->makeKeyAndVisible();
    SDL_StopTextInput();  // on only while a text field is being edited
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    UIApplication::sharedApplication().applyIdleTimer();
    UIPasteboard::generalPasteboard().setBackend(
        [] {
            std::string text;
            if (char* t = SDL_GetClipboardText()) {
                text = t;
                SDL_free(t);
            }
            return text;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    return true;
}

void WindowHost::requestQuit() { impl_->quit = true; }

void WindowHost::setWindowIcon(const UIImageRef& icon) {
    if (!impl_->sdlWindow || !icon || !icon->surface()) return;
    cairo_surface_t* s = icon->surface();
    cairo_surface_flush(s);
    // Both are 32-bit ARGB in native byte order; cairo's is premultiplied, which an opaque-edged icon
    // shows the same.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
        32, cairo_image_surface_get_stride(s), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(impl_->sdlWindow, surface);
    SDL_FreeSurface(surface);
}

namespace {
unsigned modifiersOf(uint16_t mod) {
    unsigned m = 0;
    if (mod & KMOD_SHIFT) m |= UIKeyModifierShift;
    if (mod & KMOD_CTRL) m |= UIKeyModifierControl;
    if (mod & KMOD_ALT) m |= UIKeyModifierAlternate;
    if (mod & KMOD_GUI) m |= UIKeyModifierCommand;
    return m;
}

UIKeyCode keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return UIKeyCode::Return;
        case SDLK_ESCAPE:
            return UIKeyCode::Escape;
        case SDLK_BACKSPACE:
            return UIKeyCode::Backspace;
        case SDLK_DELETE:
            return UIKeyCode::Delete;
        case SDLK_TAB:
            return UIKeyCode::Tab;
        case SDLK_LEFT:
            return UIKeyCode::Left;
        case SDLK_RIGHT:
            return UIKeyCode::Right;
        case SDLK_UP:
            return UIKeyCode::Up;
        case SDLK_DOWN:
            return UIKeyCode::Down;
        case SDLK_HOME:
            return UIKeyCode::Home;
        case SDLK_END:
            return UIKeyCode::End;
        case SDLK_PAGEUP:
            return UIKeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return UIKeyCode::PageDown;
        case SDLK_a:
            return UIKeyCode::A;
        case SDLK_c:
            return UIKeyCode::C;
        case SDLK_v:
            return UIKeyCode::V;
        case SDLK_x:
            return UIKeyCode::X;
        default:
            return UIKeyCode::Unknown;
    }
}

constexpr double kWheelStep = 40;  // points per wheel notch

// Draws what changed and shows those pixels only.
void drawFrame(WindowHost::Impl& d, UIWindow* window) {
    const std::vector<PixelRect>& drawn = d.frame.draw(window);
    if (drawn.empty()) return;
    std::vector<SDL_Rect> rects;
    for (const PixelRect& r : drawn) rects.push_back({r.x, r.y, r.width, r.height});
    SDL_Surface* s = d.windowSurface;
    if (!d.framesInPlace) {
        if (SDL_LockSurface(s) != 0) return;
        const int stride = cairo_image_surface_get_stride(d.ownPixels);
        const unsigned char* pixels = cairo_image_surface_get_data(d.ownPixels);
        for (const SDL_Rect& r : rects)
            SDL_ConvertPixels(
                r.w, r.h, SDL_PIXELFORMAT_ARGB8888, pixels + r.y * stride + r.x * 4, stride,
                s->format->format,
                static_cast<unsigned char*>(s->pixels) + r.y * s->pitch + r.x * s->format->BytesPerPixel,
                s->pitch);
        SDL_UnlockSurface(s);
    }
    SDL_UpdateWindowSurfaceRects(d.sdlWindow, rects.data(), static_cast<int>(rects.size()));
}
}  // namespace

int WindowHost::run(double maxSeconds) {
    if (!window_) return 0;
    Impl& d = *impl_;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto lastFrame = start - std::chrono::seconds(1);
    const auto frameInterval = std::chrono::microseconds(16667);
    vx::MainQueue& queue = vx::MainQueue::main();
    int frames = 0;
    d.quit = false;
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                if (closeHandler_) closeHandler_();
                d.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    if (closeHandler_) closeHandler_();
                    d.quit = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    window_->cancelAllTouches();
                    d.mouseDown = false;
                    UIApplication::sharedApplication().resignActive();
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    UIApplication::sharedApplication().resignActive();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    UIApplication::sharedApplication().becomeActive();
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    SDL_UpdateWindowSurface(d.sdlWindow);  // the pixels are still ours: shown again
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Dragged to another size, or the display's density changed: a new surface, the
                    // layout fitted to it and drawn whole at once.
                    attachFrame(d);
                    d.drawnGeneration = ~0ull;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                d.mouseDown = true;
                window_->sendTouches({{0, UITouchPhaseBegan, pointAt(d, e.button.x, e.button.y)}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !d.mouseDown) break;
                window_->sendTouches({{0, UITouchPhaseMoved, pointAt(d, e.motion.x, e.motion.y)}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !d.mouseDown)
                    break;
                d.mouseDown = false;
                window_->sendTouches({{0, UITouchPhaseEnded, pointAt(d, e.button.x, e.button.y)}});
                break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    const std::string path = e.drop.file;
                    SDL_free(e.drop.file);
                    if (dropHandler_) dropHandler_(path);
                }
                break;
            case SDL_TEXTINPUT:
                window_->sendText(e.text.text);
                break;
            case SDL_KEYDOWN: {
                const UIKeyCode key = keyOf(e.key.keysym.sym);
                const unsigned mods = modifiersOf(e.key.keysym.mod);
                const bool letter =
                    key == UIKeyCode::A || key == UIKeyCode::C || key == UIKeyCode::V || key == UIKeyCode::X;
                // Letters type text; only with ctrl (or the command key) are they shortcuts.
                if (key != UIKeyCode::Unknown &&
                    (!letter || (mods & (UIKeyModifierControl | UIKeyModifierCommand))))
                    window_->sendKey(key, mods);
                break;
            }
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const double sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                const CGPoint delta{sign * e.wheel.preciseX * kWheelStep,
                                    -sign * e.wheel.preciseY * kWheelStep};
                window_->sendWheel(pointAt(d, mx, my), delta, modifiersOf(SDL_GetModState()));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const UITouchPhase phase = e.type == SDL_FINGERDOWN ? UITouchPhaseBegan
                                           : e.type == SDL_FINGERUP ? UITouchPhaseEnded
                                                                    : UITouchPhaseMoved;
                // Fingers come as parts of the window's width and height.
                const SDL_Surface* s = d.windowSurface;
                const CGPoint p =
                    d.frame.pointAt({std::clamp(double(e.tfinger.x), 0.0, 1.0) * (s ? s->w : 0),
                                     std::clamp(double(e.tfinger.y), 0.0, 1.0) * (s ? s->h : 0)});
                // Finger ids start above the mouse's id 0.
                window_->sendTouches({{1 + static_cast<int64_t>(e.tfinger.fingerId), phase, p}});
                break;
            }
            default:
                break;
        }
    };
    while (!d.quit) {
        queue.runPending();
        // Text input follows the first responder (it also shows the input method where there is one).
        const bool wantsText = window_->wantsTextInput();
        if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE))
            wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
        const auto now = clock::now();
        if (maxSeconds > 0 && std::chrono::duration<double>(now - start).count() >= maxSeconds) break;
        const bool animating = DisplayState::runningAnimations() > 0;
        const bool dirty = DisplayState::generation() != d.drawnGeneration;
        if ((dirty || animating) && now - lastFrame >= frameInterval) {
            window_->layoutIfNeeded();
            d.drawnGeneration = DisplayState::generation();
            drawFrame(d, window_.get());
            lastFrame = now;
            if (++frames == 1 && firstFrameHandler_) firstFrameHandler_();
        }
        double wait = 0.25;
        if (DisplayState::generation() != d.drawnGeneration || DisplayState::runningAnimations() > 0)
            wait = std::chrono::duration<double>(lastFrame + frameInterval - clock::now()).count();
        if (auto next = queue.secondsUntilNextWork()) wait = std::min(wait, *next);
        if (maxSeconds > 0)
            wait = std::min(wait, maxSeconds - std::chrono::duration<double>(clock::now() - start).count());
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(std::ceil(std::max(0.0, wait) * 1000))))) {
            handle(e);
            while (!d.quit && SDL_PollEvent(&e)) handle(e);
        }
    }
    return frames;
}
