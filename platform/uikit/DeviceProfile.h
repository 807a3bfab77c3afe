// The device the interface is laid out for, fixed at start-up: idiom, logical size in points, scale.
// Tablet (1024 x 768 pt, the default) or phone (667 x 375 pt) by a setting ("tablet" / "phone");
// the window host replaces the scale with the display's HiDPI scale. UIScreen and UIDevice answer from it.
#pragma once

#include <string>

#include "platform/graphics/Geometry.h"

enum UIUserInterfaceIdiom {
    UIUserInterfaceIdiomUnspecified = -1,
    UIUserInterfaceIdiomPhone = 0,
    UIUserInterfaceIdiomPad = 1,
    UIUserInterfaceIdiomTV = 2,
    UIUserInterfaceIdiomCarPlay = 3,
};

struct DeviceProfile {
    std::string name;
    UIUserInterfaceIdiom idiom = UIUserInterfaceIdiomPad;
    CGSize size{1024, 768};  // points, landscape
    double scale = 1;

    static DeviceProfile tablet();
    static DeviceProfile phone();
    // "phone" gives the phone; anything else (empty included) the tablet.
    static DeviceProfile fromSetting(const std::string& setting);

    // The profile in use (the tablet until set). Set once at start; tests may set it per case.
    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);  // also sets the graphics main-screen scale
};

class UIScreen {
  public:
    static UIScreen& mainScreen();
    CGRect bounds() const;  // (0, 0, profile size)
    double scale() const;
    double nativeScale() const { return scale(); }
};

class UIDevice {
  public:
    static UIDevice& currentDevice();
    UIUserInterfaceIdiom userInterfaceIdiom() const;
    std::string model() const;  // "iPad" / "iPhone" by idiom
};
