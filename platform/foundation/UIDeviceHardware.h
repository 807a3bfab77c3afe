// UIDeviceHardware: the machine's model code and the tablet generation derived from it.
//
//   UIDeviceHardware hw;                       // this machine (vx::DeviceInfo::machineModel())
//   std::string code = hw.platform();          // e.g. "x86_64", "Raspberry Pi 4 Model B Rev 1.4"
//   int gen = hw.generation();                 // 0..6; 0 on every Linux machine
//   UIDeviceHardware tablet("iPad4,1");        // a given model code (tests, previews)
//
// The generation rules are prefix and equality tests on the phone platform's model codes
// ("iPad1" -> 1, "iPad2" -> 2, "iPad3,1..3" -> 3, "iPad3,4..6" -> 4, "iPad4" -> 5, "iPad5" -> 6,
// else 0). A Linux machine's model never matches them, so here generation() answers 0, the value of
// phones and unlisted devices; $VX_DEVICE_MODEL can name another model code.
#pragma once

#include <optional>
#include <string>

class UIDeviceHardware {
  public:
    UIDeviceHardware() = default;
    explicit UIDeviceHardware(std::string modelCode) : modelCode_(std::move(modelCode)) {}

    std::string platform() const;
    int generation() const;
    std::string platformString() const;  // marketing name; unknown codes come back unchanged

    static int generationForModel(const std::string& modelCode);
    // Phones and iPod touch models, whose buffer size has a floor of 256 frames.
    static bool isPhoneModel(const std::string& modelCode);

  private:
    std::optional<std::string> modelCode_;
};
