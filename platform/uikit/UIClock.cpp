/*
 * Reads the main queue clock's current time, converted to seconds.
 */
#include "platform/uikit/UIClock.h"

#include "platform/foundation/HostTime.h"
#include "platform/foundation/MainQueue.h"

double CACurrentMediaTime() { return vx::hostTimeToSeconds(vx::MainQueue::main().clock().now()); }
