// SysExImportReportText: what a dump import that took only part of a file tells the user, in English or
// Japanese: how many messages were imported of how many, how many were refused, and which bytes were not
// looked at.
#pragma once

#include <string>

struct SysExImportReport;

namespace vx {

std::string sysExImportReportText(const SysExImportReport& report, bool japanese);

}  // namespace vx
