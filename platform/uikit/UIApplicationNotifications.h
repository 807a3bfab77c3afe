// The application's life-cycle notification names, for the interface (they are defined in the
// foundation, beside the notification centre).
#pragma once

#include "platform/foundation/LifeCycleNotifications.h"
