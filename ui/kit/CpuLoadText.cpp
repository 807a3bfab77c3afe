/*
 * Formats load fractions as percentages with one decimal: 0.257 becomes "AU:25.7%" and 1.5 becomes
 * "CPU:150.0%".
 */
#include "ui/kit/CpuLoadText.h"

#include <cstdio>

namespace vx {

namespace {
std::string percentText(const char* format, double fraction) {
    char text[64];
    std::snprintf(text, sizeof text, format, fraction * 100.0);
    return text;
}
}  // namespace

std::string auLoadText(double auLoadAverage) { return percentText("AU:%3.1f%%", auLoadAverage); }
std::string cpuUsageText(double cpuUsage) { return percentText("CPU:%3.1f%%", cpuUsage); }

}  // namespace vx
