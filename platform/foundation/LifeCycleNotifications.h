// The names of the application's life-cycle notifications, posted to the default centre with no object
// by whoever runs the application's life cycle (UIApplication, for the program or a test playing it).
// They live beside the notification centre so that objects below the interface (the audio session)
// observe them too:
//
//   token = center.addObserver(UIApplicationWillEnterForegroundNotification, nullptr, [this](auto&) { ... });
#pragma once

inline constexpr const char* UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* UIApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillTerminateNotification =
    "UIApplicationWillTerminateNotification";
