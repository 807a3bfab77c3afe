/*
 * Reads each setting from the user defaults with its own default and passes the value to a
 * callback in a Targets set. A loader made without targets uses standardTargets, a shared static
 * that starts with the knob and analytics callbacks filled and the others empty. Every loadX
 * method skips an empty callback. loadSetting picks one loader by key, and loadSettingBundle runs
 * four of them and then stores the version string.
 */
#include "ui/extras/settings/SettingsBundleLoader.h"

#include "app/R5AppGlobal.h"
#include "app/backend/VMXParse.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "ui/kit/VMXRotaryKnob.h"

namespace vx {

SettingsBundleLoader::Targets& SettingsBundleLoader::standardTargets() {
    // Function-local static: callbacks installed later through the returned reference are seen by
    // every loader without targets of its own.
    static Targets targets{
        .setIncludeNetworkSession = nullptr,
        .setKnobGestureMode = [](int mode) { VMXRotaryKnob::setKnobGestureMode(mode); },
        .setIdleTimerDisabled = nullptr,
        .setAnalyticsEnabled = [](bool on) { VMXParse::sharedInstance().setIsEnabled(on); },
        .setAudioBufferSize = nullptr,
    };
    return targets;
}

SettingsBundleLoader::SettingsBundleLoader(UserDefaults& defaults) : defaults_(defaults) {}

SettingsBundleLoader::SettingsBundleLoader(UserDefaults& defaults, Targets targets)
    : defaults_(defaults), ownTargets_(std::move(targets)) {}

bool SettingsBundleLoader::boolSetting(const char* key, bool absent) const {
    // The existence check comes first, so an absent key yields `absent` whatever boolForKey would
    // report.
    return defaults_.objectExists(key) ? defaults_.boolForKey(key) : absent;
}

bool SettingsBundleLoader::networkMidiEnabled() const { return boolSetting(kNetworkMidiKey, true); }

int SettingsBundleLoader::knobGestureMode() const {
    // Any stored non-zero value maps to 1, so 2 gives 1, while 0 or an absent key gives 0.
    return defaults_.objectExists(kKnobGestureKey) && defaults_.integerForKey(kKnobGestureKey) != 0 ? 1 : 0;
}

bool SettingsBundleLoader::autoLockDisabled() const { return boolSetting(kDisableAutoLockKey, true); }
bool SettingsBundleLoader::analyticsEnabled() const { return boolSetting(kAnalyticsKey, true); }
bool SettingsBundleLoader::backgroundAudioEnabled() const {
    // Both values follow R5AppGlobal's rules, read over the same defaults on each call.
    return R5AppGlobal(defaults_).backgroundAudioEnabled();
}
unsigned SettingsBundleLoader::audioBufferSize() const { return R5AppGlobal(defaults_).audioIOBufferSize(); }

void SettingsBundleLoader::loadNetworkMidiSetting() {
    if (targets().setIncludeNetworkSession) targets().setIncludeNetworkSession(networkMidiEnabled());
}

void SettingsBundleLoader::loadKnobGestureSetting() {
    if (targets().setKnobGestureMode) targets().setKnobGestureMode(knobGestureMode());
}

void SettingsBundleLoader::loadDisableAutoLockSetting() {
    if (targets().setIdleTimerDisabled) targets().setIdleTimerDisabled(autoLockDisabled());
}

void SettingsBundleLoader::loadAnalyticsSetting() {
    if (targets().setAnalyticsEnabled) targets().setAnalyticsEnabled(analyticsEnabled());
}

// Not run by loadSettingBundle; it runs only when called directly or through loadSetting.
void SettingsBundleLoader::loadAudioLatencySetting() {
    if (targets().setAudioBufferSize) targets().setAudioBufferSize(audioBufferSize());
}

void SettingsBundleLoader::loadSettingBundle() {
    loadNetworkMidiSetting();
    loadKnobGestureSetting();
    loadDisableAutoLockSetting();
    loadAnalyticsSetting();
    // Written after the four loaders, on every call.
    defaults_.setString(applicationVersion(), kApplicationVersionKey);
}

bool SettingsBundleLoader::loadSetting(const std::string& key) {
    // Keys such as "background_audio" or "application_version" have no loader and fall through to
    // false.
    if (key == kNetworkMidiKey)
        loadNetworkMidiSetting();
    else if (key == kKnobGestureKey)
        loadKnobGestureSetting();
    else if (key == kDisableAutoLockKey)
        loadDisableAutoLockSetting();
    else if (key == kAnalyticsKey)
        loadAnalyticsSetting();
    else if (key == kAudioLatencyKey)
        loadAudioLatencySetting();
    else
        return false;
    return true;
}

std::string SettingsBundleLoader::applicationVersion() {
    const Bundle& bundle = Bundle::mainBundle();
    const auto build = bundle.objectForInfoDictionaryKey("CFBundleVersion");
    // A short version "2.1" with build "57" gives "2.1 (57)"; a missing build gives "2.1 ()".
    return bundle.shortVersionString() + " (" + (build ? build->stringValue() : std::string()) + ")";
}

}  // namespace vx
