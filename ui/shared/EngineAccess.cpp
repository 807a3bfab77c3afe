/*
 * Reads the engine's MIDI channel, forwards a page's MIDI to the shared environment, and unpacks
 * parameter ranges from the engine's 64-bit packing.
 */
#include "ui/shared/EngineAccess.h"

namespace vx {

int engineMidiChannel() {
    const PageEngine* host = engineHost();
    // Only the low four bits are kept, so a stored 17 reads as channel 1.
    return host != nullptr ? host->GetGlobalMidiChannel() & 0x0F : 0;
}

void sendEngineMidi(uint64_t hostTime, const std::vector<uint8_t>& message) {
    if (AppEnvironment* environment = AppEnvironment::sharedInstance())
        environment->sendMidi(hostTime, message);
}

void sendEngineMidi(uint64_t hostTime, const uint8_t* bytes, size_t size) {
    if (AppEnvironment* environment = AppEnvironment::sharedInstance())
        environment->sendMidiBytes(hostTime, bytes, size);
}

ParamBounds paramBounds(int64_t packedRange) {
    // A packed 0x0000007F00000000 gives minimum 0 and maximum 127, so count() is 128.
    return {static_cast<int32_t>(static_cast<uint64_t>(packedRange) & 0xFFFFFFFFu),
            static_cast<int32_t>(static_cast<uint64_t>(packedRange) >> 32)};
}

ParamBounds partParamBounds(int index) { return paramBounds(PageEngine::GetPartParamRange(index)); }

}  // namespace vx
