/*
 * Writes a headless host's rendered window as a PNG under the build's screens folder, named after
 * the test and the host's profile.
 */
#include "tests/support/Screens.h"

#include <system_error>

#include "platform/uikit/HeadlessHost.h"

namespace vx::test {

std::filesystem::path screensFolder() {
    const std::filesystem::path folder = std::filesystem::path(VX_BUILD_DIR) / "screens";
    std::error_code ec;
    // Taking an error code keeps a failed creation from throwing.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

bool writeScreen(HeadlessHost& host, const std::string& name) {
    const std::filesystem::path path = screensFolder() / (name + "-" + host.profile().name + ".png");
    return host.renderToPNG(path.string());
}

}  // namespace vx::test
