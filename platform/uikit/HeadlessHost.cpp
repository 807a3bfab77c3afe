/*
 * Drives a window with no screen. The constructor installs the profile, the bundle images and a
 * black key window of the profile's size, and the destructor restores the earlier profile. Each
 * input method moves the fake clock to the event's time, hands the event to the window and runs
 * the queue before returning. Frames go to one surface made on first use and kept.
 */
#include "platform/uikit/HeadlessHost.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/foundation/HostTime.h"
#include "platform/uikit/BundleImages.h"
#include "platform/uikit/DisplayState.h"

namespace {
const DeviceProfile& installProfile(const DeviceProfile& p) {
    DeviceProfile::setCurrent(p);
    return p;
}
}  // namespace

// Members are built in declaration order: the clock before the queue that reads it, and the queue
// before its installer. The earlier profile is taken before installProfile replaces it.
HeadlessHost::HeadlessHost(const DeviceProfile& profile)
    : profile_(profile), previousProfile_(DeviceProfile::current()), queue_(clock_), installer_(queue_) {
    installProfile(profile_);
    useBundleImages();
    window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, profile_.size.width, profile_.size.height));
    window_->setBackgroundColor(UIColor::blackColor());
    window_->makeKeyAndVisible();
}

HeadlessHost::~HeadlessHost() {
    // The window goes first, and what its teardown left on the queue runs while the host's queue
    // is still installed; the earlier profile comes back last.
    window_.reset();
    queue_.runPending();
    if (frame_) cairo_surface_destroy(frame_);
    if (fresh_) cairo_surface_destroy(fresh_);
    DeviceProfile::setCurrent(previousProfile_);
}

double HeadlessHost::now() const { return vx::hostTimeToSeconds(clock_.now()); }

void HeadlessHost::runPending() { queue_.runPending(); }

void HeadlessHost::advance(double seconds) {
    queue_.runPending();
    if (seconds > 0) queue_.advance(seconds);
    queue_.runPending();
}

void HeadlessHost::advanceTo(double time) {
    if (time > now())
        advance(time - now());
    else
        runPending();
}

void HeadlessHost::inject(const ScriptedTouch& t) { play({t}); }

void HeadlessHost::play(const std::vector<ScriptedTouch>& script) {
    // Only neighbouring entries with exactly equal times join: times 0, 0, 0.05 give a two-touch
    // event at 0 and a one-touch event at 0.05.
    size_t i = 0;
    while (i < script.size()) {
        const double time = script[i].time;
        std::vector<TouchInput> inputs;
        for (; i < script.size() && script[i].time == time; ++i)
            inputs.push_back({script[i].id, script[i].phase, {script[i].x, script[i].y}});
        advanceTo(time);
        window_->sendTouches(inputs, time);
        queue_.runPending();
    }
}

bool HeadlessHost::drawFrame() {
    if (!frame_) {
        const CGSize size = window_->bounds().size;
        // Device pixels rounded up, at least 1; the 1e-9 stops a product a hair above a whole
        // number from costing an extra pixel. For example, 1024 x 768 pt at 1.5 gives 1536 x 1152.
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                            std::max(1, int(std::ceil(size.width * profile_.scale - 1e-9))),
                                            std::max(1, int(std::ceil(size.height * profile_.scale - 1e-9))));
    }
    // As the window host: no frame while nothing changed and no animation runs.
    if (DisplayState::generation() == drawnGeneration_ && DisplayState::runningAnimations() == 0)
        return false;
    // The generation is taken after layout, so changes made by layout count as drawn by this
    // frame.
    window_->layoutIfNeeded();
    drawnGeneration_ = DisplayState::generation();
    return !compositor_.drawFrame(window_.get(), frame_, profile_.scale).isEmpty();
}

UIImageRef HeadlessHost::render() {
    queue_.runPending();
    drawFrame();
    cairo_surface_flush(frame_);
    cairo_surface_t* copy =
        cairo_surface_create_similar_image(frame_, CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(frame_),
                                           cairo_image_surface_get_height(frame_));
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, frame_, 0, 0);
    // SOURCE copies the pixels, alpha included, instead of blending them over the empty copy; the
    // image then owns a surface that later frames do not touch.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    if (const char* check = std::getenv("VX_CHECK_RETAINED_FRAMES"); check && *check == '1') {
        if (const RetainedFrameCheck c = checkRetainedFrame(); !c.same())
            std::fprintf(stderr, "VX_CHECK_RETAINED_FRAMES: %s\n", c.describe().c_str());
    }
    return std::make_shared<UIImage>(copy, profile_.scale);
}

RetainedFrameCheck HeadlessHost::checkRetainedFrame() {
    queue_.runPending();
    drawFrame();
    // One surface for every fresh drawing: a test that checks often allocates it once.
    if (!fresh_)
        fresh_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(frame_),
                                            cairo_image_surface_get_height(frame_));
    return ::checkRetainedFrame(window_.get(), frame_, profile_.scale, fresh_);
}

bool HeadlessHost::renderToPNG(const std::string& path) {
    const UIImageRef image = render();
    return image && image->writePNG(path);
}

void HeadlessHost::tap(CGPoint at, int64_t id) {
    const double t = now();
    play({{t, UITouchPhaseBegan, id, at.x, at.y}, {t + 0.05, UITouchPhaseEnded, id, at.x, at.y}});
}

void HeadlessHost::drag(CGPoint from, CGPoint to, double seconds, int steps, int64_t id) {
    const double t0 = now();
    // At least one move. With steps 2 over 0.2 s the moves fall at 0.1 and 0.2 s, and the last
    // move and the end share a time, so play sends them as one event.
    steps = std::max(1, steps);
    std::vector<ScriptedTouch> script{{t0, UITouchPhaseBegan, id, from.x, from.y}};
    for (int i = 1; i <= steps; ++i) {
        const double u = static_cast<double>(i) / steps;
        script.push_back({t0 + seconds * u, UITouchPhaseMoved, id, from.x + (to.x - from.x) * u,
                          from.y + (to.y - from.y) * u});
    }
    script.push_back({t0 + seconds, UITouchPhaseEnded, id, to.x, to.y});
    play(script);
}

void HeadlessHost::typeText(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        window_->sendText(text.substr(i, n));
        queue_.runPending();
        i += n;
    }
}

bool HeadlessHost::pressKey(UIKeyCode key, unsigned modifiers) {
    const bool used = window_->sendKey(key, modifiers);
    queue_.runPending();
    return used;
}

bool HeadlessHost::scrollWheel(CGPoint location, CGPoint delta, unsigned modifiers) {
    const bool used = window_->sendWheel(location, delta, modifiers);
    queue_.runPending();
    return used;
}
