// The interface's one clock: CACurrentMediaTime() is the main queue's clock (platform/foundation) in
// seconds, so animations, touch time stamps, gesture timers and display links all read the same time;
// tests install a MainQueue on a FakeClock (or use HeadlessHost, which does) and move it by hand.
#pragma once

double CACurrentMediaTime();
