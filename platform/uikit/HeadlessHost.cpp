#include "platform/uikit/HeadlessHost.h"

#include <algorithm>

#include "platform/foundation/HostTime.h"
#include "platform/uikit/BundleImages.h"
#include "platform/uikit/ViewRenderer.h"

namespace {
const DeviceProfile& installProfile(const DeviceProfile& p) {
    DeviceProfile::setCurrent(p);
    return p;
}
}  // namespace

HeadlessHost::HeadlessHost(const DeviceProfile& profile)
    : profile_(profile), previousProfile_(DeviceProfile::current()), queue_(clock_), installer_(queue_) {
    installProfile(profile_);
    useBundleImages();
    window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, profile_.size.width, profile_.size.height));
    window_->setBackgroundColor(UIColor::blackColor());
    window_->makeKeyAndVisible();
}

HeadlessHost::~HeadlessHost() {
    window_.reset();
    queue_.runPending();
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

UIImageRef HeadlessHost::render() {
    queue_.runPending();
    return renderViewToImage(window_.get(), profile_.scale);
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
