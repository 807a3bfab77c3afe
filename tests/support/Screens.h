// Page pictures for a person to look at: every page test writes its window to
// <build>/screens/NAME-PROFILE.png, where PROFILE is the host's device profile ("tablet", "phone").
//
//   HeadlessHost host(DeviceProfile::phone());
//   ...build the page, play touches...
//   EXPECT_TRUE(vx::test::writeScreen(host, "part-list-page"));   // screens/part-list-page-phone.png
#pragma once

#include <filesystem>
#include <string>

class HeadlessHost;

namespace vx::test {

// <build>/screens, made on first use.
std::filesystem::path screensFolder();

// Renders the host's window and writes it as screens/NAME-PROFILE.png; false when either step fails.
bool writeScreen(HeadlessHost& host, const std::string& name);

}  // namespace vx::test
