#include "platform/uikit/WindowHost.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/BundleImages.h"
#include "platform/uikit/DisplayState.h"
#include "platform/uikit/ViewRenderer.h"

struct WindowHost::Impl {
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int pixelWidth = 0, pixelHeight = 0;
    double scale = 1;
    CGSize size{};
    bool quit = false;
    bool mouseDown = false;
    uint32_t wakeEvent = 0;
    uint64_t drawnGeneration = ~0ull;
};

WindowHost::WindowHost() : impl_(std::make_unique<Impl>()) {}

WindowHost::~WindowHost() {
    vx::MainQueue::main().setWakeHandler(nullptr);
    window_.reset();
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->sdlWindow) {
        SDL_DestroyWindow(impl_->sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool WindowHost::open(const DeviceProfile& requested, const std::string& title) {
    Impl& d = *impl_;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as finger events only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    const int w = static_cast<int>(std::lround(requested.size.width));
    const int h = static_cast<int>(std::lround(requested.size.height));
    d.sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!d.sdlWindow) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Frames are drawn by cairo on the CPU; the software renderer only copies them to the window, and it
    // needs no GL driver (none under Xvfb).
    d.renderer = SDL_CreateRenderer(d.sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(d.sdlWindow, -1, 0);
    if (!d.renderer) {
        error_ = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_GetRendererOutputSize(d.renderer, &d.pixelWidth, &d.pixelHeight);
    d.scale = std::max(1.0, static_cast<double>(d.pixelWidth) / w);
    d.size = {static_cast<double>(w), static_cast<double>(h)};
    d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  d.pixelWidth, d.pixelHeight);
    if (!d.texture) {
        error_ = std::string("cannot make the frame texture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_NONE);
    DeviceProfile profile = requested;
    profile.scale = d.scale;
    DeviceProfile::setCurrent(profile);
    useBundleImages();
    d.wakeEvent = SDL_RegisterEvents(1);
    const uint32_t wake = d.wakeEvent;
    vx::MainQueue::main().setWakeHandler([wake] {
        SDL_Event e{};
        e.type = wake;
        SDL_PushEvent(&e);
    });
    window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, d.size.width, d.size.height));
    window_->setBackgroundColor(UIColor::blackColor());
    window_->makeKeyAndVisible();
    return true;
}

void WindowHost::requestQuit() { impl_->quit = true; }

namespace {
void drawFrame(WindowHost::Impl& d, UIWindow* window) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(d.texture, nullptr, &pixels, &pitch) != 0) return;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, d.pixelWidth, d.pixelHeight, pitch);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, d.scale, d.scale);
    renderLayerContents(cr, window->layer());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    SDL_UnlockTexture(d.texture);
    SDL_RenderClear(d.renderer);
    SDL_RenderCopy(d.renderer, d.texture, nullptr, nullptr);
    SDL_RenderPresent(d.renderer);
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
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    d.drawnGeneration = ~0ull;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                d.mouseDown = true;
                window_->sendTouches({{0, UITouchPhaseBegan, {double(e.button.x), double(e.button.y)}}});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !d.mouseDown) break;
                window_->sendTouches({{0, UITouchPhaseMoved, {double(e.motion.x), double(e.motion.y)}}});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !d.mouseDown)
                    break;
                d.mouseDown = false;
                window_->sendTouches({{0, UITouchPhaseEnded, {double(e.button.x), double(e.button.y)}}});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const UITouchPhase phase = e.type == SDL_FINGERDOWN ? UITouchPhaseBegan
                                           : e.type == SDL_FINGERUP ? UITouchPhaseEnded
                                                                    : UITouchPhaseMoved;
                const CGPoint p{std::clamp(double(e.tfinger.x), 0.0, 1.0) * d.size.width,
                                std::clamp(double(e.tfinger.y), 0.0, 1.0) * d.size.height};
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
        const auto now = clock::now();
        if (maxSeconds > 0 && std::chrono::duration<double>(now - start).count() >= maxSeconds) break;
        const bool animating = DisplayState::runningAnimations() > 0;
        const bool dirty = DisplayState::generation() != d.drawnGeneration;
        if ((dirty || animating) && now - lastFrame >= frameInterval) {
            window_->layoutIfNeeded();
            d.drawnGeneration = DisplayState::generation();
            drawFrame(d, window_.get());
            lastFrame = now;
            ++frames;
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
