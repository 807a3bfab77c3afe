// The engine host the effect pages read and write: the one the application environment's core owns, or
// null while there is no environment (the pages then read zeros and write nothing).
#pragma once

#include "app/host/AppEnvironment.h"

namespace vx {

inline CVxHost* currentEngineHost() {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->host() : nullptr;
}

}  // namespace vx
