// New edit performances from the file menu and the header bar: the template or random parts.

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

void CVXCore::Randomize(int mode) {
    // The host takes the core's lock itself and reports the new performance.
    if (host_) host_->NewPerformance(mode);
}
