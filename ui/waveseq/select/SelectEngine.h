// The engine the card strip and the sound grid read and write: the core of the shared application
// environment and the host it owns, or nullptr while there is none (names then read "").
#pragma once

#include "app/host/AppEnvironment.h"

namespace vx {

inline CVXCore* selectCore() {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->core() : nullptr;
}

inline CVxHost* selectHost() {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->host() : nullptr;
}

}  // namespace vx
