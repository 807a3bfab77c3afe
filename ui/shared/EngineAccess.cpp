#include "ui/shared/EngineAccess.h"

#include "engine/host/CVxHost.h"

namespace vx {

int engineMidiChannel() {
    const CVxHost* host = engineHost();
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

PartParamBounds partParamBounds(int index) {
    const int64_t packed = CVxHost::GetPartParamRange(index);
    return {static_cast<int32_t>(static_cast<uint64_t>(packed) & 0xFFFFFFFFu),
            static_cast<int32_t>(static_cast<uint64_t>(packed) >> 32)};
}

}  // namespace vx
