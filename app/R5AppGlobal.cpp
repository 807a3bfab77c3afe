/*
 * Reads and writes typed settings through a UserDefaults reference; sharedInstance builds one
 * function-local instance over the standard defaults. Bool getters fall back to a per-key default
 * when the key is absent. audioIOBufferSize takes frames from the stored key or a generation
 * table, then rounds them to an accepted size.
 */
#include "app/R5AppGlobal.h"

#include "platform/foundation/UIDeviceHardware.h"
#include "platform/foundation/UserDefaults.h"

R5AppGlobal& R5AppGlobal::sharedInstance() {
    static R5AppGlobal instance(vx::UserDefaults::standardUserDefaults());
    return instance;
}

R5AppGlobal::R5AppGlobal(vx::UserDefaults& defaults, std::optional<std::string> modelCode)
    : defaults_(defaults), modelCode_(std::move(modelCode)) {}

bool R5AppGlobal::boolSetting(const char* key, bool absent) const {
    return defaults_.objectExists(key) ? defaults_.boolForKey(key) : absent;
}

void R5AppGlobal::setBoolSetting(const char* key, bool value) {
    defaults_.setBool(value, key);
    // Synchronised after each write.
    defaults_.synchronize();
}

bool R5AppGlobal::networkMIDIEnabled() const { return boolSetting(kNetworkMIDIKey, true); }
void R5AppGlobal::setNetworkMIDIEnabled(bool enabled) { setBoolSetting(kNetworkMIDIKey, enabled); }
bool R5AppGlobal::autoLockDisabled() const { return boolSetting(kAutoLockKey, false); }
void R5AppGlobal::setAutoLockDisabled(bool disabled) { setBoolSetting(kAutoLockKey, disabled); }
bool R5AppGlobal::backgroundAudioEnabled() const { return boolSetting(kBackgroundAudioKey, false); }
void R5AppGlobal::setBackgroundAudioEnabled(bool enabled) { setBoolSetting(kBackgroundAudioKey, enabled); }

// Doubles from 64 until the size reaches frames or 2,048: 300 gives 64, 128, 256, 512, so 512.
unsigned R5AppGlobal::acceptedAudioIOBufferSize(long long frames) {
    unsigned size = kMinAudioIOBufferSize;
    while (size < kMaxAudioIOBufferSize && size < frames) size *= 2;
    return size;
}

unsigned R5AppGlobal::audioIOBufferSize() const {
    // A model code given at construction replaces this device's.
    const UIDeviceHardware hardware = modelCode_ ? UIDeviceHardware(*modelCode_) : UIDeviceHardware();
    const std::string model = hardware.platform();
    const int generation = UIDeviceHardware::generationForModel(model);
    long long frames;
    if (defaults_.objectExists(kAudioLatencyKey)) {
        frames = defaults_.integerForKey(kAudioLatencyKey);
        // A stored 128 on a phone becomes 256 before rounding.
        if (UIDeviceHardware::isPhoneModel(model) && frames <= 256) frames = 256;
    } else {
        static const unsigned byGeneration[7] = {256, 512, 512, 512, 256, 128, 128};
        frames = byGeneration[generation];
    }
    return acceptedAudioIOBufferSize(frames);
}

void R5AppGlobal::setAudioIOBufferSize(unsigned frames) {
    // Stored unrounded; rounding happens only when read.
    defaults_.setInteger(frames, kAudioLatencyKey);
    defaults_.synchronize();
}
