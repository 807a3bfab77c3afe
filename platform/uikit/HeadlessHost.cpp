#include "platform/uikit/HeadlessHost.h"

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
