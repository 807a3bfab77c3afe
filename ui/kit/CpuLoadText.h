// The load meter's texts: "AU:%3.1f%%" for the render load and "CPU:%3.1f%%" for the process's
// CPU usage, each from a fraction (1.0 = 100 %).
#pragma once
#include <string>

namespace vx {

std::string auLoadText(double auLoadAverage);
std::string cpuUsageText(double cpuUsage);

}  // namespace vx
