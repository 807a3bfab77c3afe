/*
 * Holds one app-wide instance that checks addresses before handing them to an opener program and
 * drives the app's life-cycle states. Each life-cycle step changes state_, calls the delegate when
 * one is set, then posts the matching notification. Guards on launched_, terminated_ and state_
 * turn calls made out of order into no-ops. An Override swaps in another opener and program folder
 * and puts the old ones back when it is destroyed.
 */
#include "platform/uikit/UIApplication.h"

#include <SDL.h>

#include "platform/foundation/NotificationCenter.h"

namespace fs = std::filesystem;

namespace {

// Reads the /proc/self/exe link, which exists on Linux; on failure the folder is empty.
fs::path runningProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

UIApplication& UIApplication::sharedApplication() {
    // A function-local static, made once on first use, thread-safe in standard C++.
    static UIApplication application;
    return application;
}

UIApplication::UIApplication()
    : opener_(std::make_shared<ExecURLOpener>("xdg-open")), programFolder_(runningProgramFolder()) {}

std::optional<OpenableURL> UIApplication::openable(const std::string& url) const {
    auto checked = parseOpenableURL(url, programFolder_);
    if (!checked || !opener_) return std::nullopt;
    // A file address needs its file to exist; any other kind needs the opener program to be
    // available.
    if (checked->kind == OpenableURL::Kind::File) {
        std::error_code ec;
        if (!fs::exists(checked->file, ec)) return std::nullopt;
    } else if (!opener_->isAvailable()) {
        return std::nullopt;
    }
    return checked;
}

bool UIApplication::canOpenURL(const std::string& url) const { return openable(url).has_value(); }

bool UIApplication::openURL(const std::string& url) {
    auto checked = openable(url);
    // openable has already refused a null opener, so opener_ is set here.
    return checked && opener_->open(checked->url);
}

UIApplication::Override::Override(std::shared_ptr<URLOpener> opener, fs::path programFolder) {
    auto& app = UIApplication::sharedApplication();
    // The previous values are moved aside and restored by the destructor, so nested Overrides
    // unwind in reverse order.
    previousOpener_ = std::move(app.opener_);
    previousFolder_ = std::move(app.programFolder_);
    app.opener_ = std::move(opener);
    app.programFolder_ = std::move(programFolder);
}

UIApplication::Override::~Override() {
    auto& app = UIApplication::sharedApplication();
    app.opener_ = std::move(previousOpener_);
    app.programFolder_ = std::move(previousFolder_);
}

// ---- Life cycle ----

void UIApplication::post(const char* name) { vx::NotificationCenter::defaultCenter().post(name); }

bool UIApplication::finishLaunching(const vx::Dictionary& options, UIApplicationState state) {
    // A second launch is refused with false, and the delegate is not called.
    if (launched_) return false;
    launched_ = true;
    state_ = state;
    const bool answer =
        delegate_ ? delegate_->applicationDidFinishLaunchingWithOptions(*this, options) : true;
    post(UIApplicationDidFinishLaunchingNotification);
    // A background launch stays in the background; otherwise the state, inactive by default,
    // becomes active.
    if (state_ != UIApplicationStateBackground) {
        state_ = UIApplicationStateActive;
        if (delegate_) delegate_->applicationDidBecomeActive(*this);
        post(UIApplicationDidBecomeActiveNotification);
    }
    return answer;
}

bool UIApplication::openDocument(const fs::path& path, const vx::Dictionary& options) {
    return delegate_ && delegate_->applicationOpenURLOptions(*this, path, options);
}

void UIApplication::resignActive() {
    // Acts only from active: minimising while in the background changes nothing.
    if (!launched_ || terminated_ || state_ != UIApplicationStateActive) return;
    state_ = UIApplicationStateInactive;
    if (delegate_) delegate_->applicationWillResignActive(*this);
    post(UIApplicationWillResignActiveNotification);
}

void UIApplication::becomeActive() {
    if (!launched_ || terminated_ || state_ != UIApplicationStateInactive) return;
    state_ = UIApplicationStateActive;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    post(UIApplicationDidBecomeActiveNotification);
}

void UIApplication::enterBackground() {
    if (!launched_ || terminated_ || state_ == UIApplicationStateBackground) return;
    // From active, the app passes through willResignActive first; from inactive, it goes straight
    // to the background.
    if (state_ == UIApplicationStateActive) {
        if (delegate_) delegate_->applicationWillResignActive(*this);
        post(UIApplicationWillResignActiveNotification);
    }
    state_ = UIApplicationStateBackground;
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
    post(UIApplicationDidEnterBackgroundNotification);
}

void UIApplication::enterForeground() {
    if (!launched_ || terminated_ || state_ != UIApplicationStateBackground) return;
    // Passes through inactive, so willEnterForeground runs before the app counts as active.
    state_ = UIApplicationStateInactive;
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
    post(UIApplicationWillEnterForegroundNotification);
    state_ = UIApplicationStateActive;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    post(UIApplicationDidBecomeActiveNotification);
}

void UIApplication::terminate() {
    if (!launched_ || terminated_) return;
    // Goes to the background first, a no-op when already there, so the delegate hears the resign
    // and background steps before willTerminate.
    enterBackground();
    terminated_ = true;
    if (delegate_) delegate_->applicationWillTerminate(*this);
    post(UIApplicationWillTerminateNotification);
}

void UIApplication::resetLifeCycle() {
    // Leaves the opener and the program folder as they are.
    delegate_ = nullptr;
    state_ = UIApplicationStateInactive;
    launched_ = false;
    terminated_ = false;
    idleTimerDisabled_ = false;
}

void UIApplication::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled_ = disabled;
    applyIdleTimer();
}

void UIApplication::applyIdleTimer() const {
    // Only once the display is open: before that there is no screen saver to hold off.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    idleTimerDisabled_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}
