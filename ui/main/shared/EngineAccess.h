// The engine that the pages read and write: the core and host of the shared application environment,
// or nullptr while there is none (pages then leave what they show as it is and write nothing).
//
//   if (CVxHost* host = vx::engineHost()) host->SetPartParam(part, PartParamId::Level, 80);
#pragma once

#include "app/host/AppEnvironment.h"

namespace vx {

inline CVXCore* engineCore() {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->core() : nullptr;
}

inline CVxHost* engineHost() {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->host() : nullptr;
}

// The first and last value of a part parameter's range in the engine's table.
struct PartParamBounds {
    int minimum = 0;
    int maximum = 0;
    int count() const { return maximum - minimum + 1; }
};
PartParamBounds partParamBounds(int index);

}  // namespace vx
