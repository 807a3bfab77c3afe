// The audio session's notifications, posted on the main thread with the session they concern as the
// object. The desktop has no system audio session: the app's own output posts a route change when its
// device starts running at another period; nothing here interrupts audio, so no interruption is posted
// (the session still observes it, as on the phone).
//
//   token = center.addObserver(AVAudioSessionRouteChangeNotification, &session, [this](auto&) { ... });
#pragma once

inline constexpr const char* AVAudioSessionInterruptionNotification =
    "AVAudioSessionInterruptionNotification";
// User info: the interruption type, 1 began, 0 ended.
inline constexpr const char* AVAudioSessionInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";
inline constexpr const char* AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
// User info: the reason of the change, 0..8.
inline constexpr const char* AVAudioSessionRouteChangeReasonKey = "AVAudioSessionRouteChangeReasonKey";
inline constexpr int AVAudioSessionRouteChangeReasonRouteConfigurationChange = 8;
