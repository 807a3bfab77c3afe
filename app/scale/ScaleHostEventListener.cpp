/*
 * Each of the six callbacks hands its notification name to Post, which posts it to the one
 * notification center fixed at construction, so every scale-host change becomes one named
 * notification.
 */
#include "app/scale/ScaleHostEventListener.h"

#include "app/scale/ScaleNotifications.h"
#include "platform/foundation/NotificationCenter.h"

namespace vx {

ScaleHostEventListener::ScaleHostEventListener(NotificationCenter* center)
    : center_(center ? *center : NotificationCenter::defaultCenter()) {}

void ScaleHostEventListener::Post(const char* name) { center_.post(name); }

void ScaleHostEventListener::ScaleChanged() { Post(ScaleScaleChangedNotification); }
void ScaleHostEventListener::KeyChanged() { Post(ScaleKeyChangedNotification); }
void ScaleHostEventListener::OctPositionChanged() { Post(ScaleOctPositionChangedNotification); }
void ScaleHostEventListener::OctRangeChanged() { Post(ScaleOctRangeChangedNotification); }
void ScaleHostEventListener::ScaleStepChanged() { Post(ScaleScaleStepChangedNotification); }
void ScaleHostEventListener::ChordModeChanged() { Post(ScaleChordModeChangedNotification); }

}  // namespace vx
