// A folder of the test's own that stands in for the program's folder (UIApplication::Override), holding
// the named companion programs as empty scripts: the screens that look for them find them installed.
//
//   auto opener = std::make_shared<vx::test::RecordingOpener>();
//   UIApplication::Override use(opener, vx::test::programFolderWith("info-programs", {"vx_render"}));
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace vx::test {

// <test output folder>/<name>, made when missing.
inline std::filesystem::path programFolderWith(const std::string& name,
                                               std::initializer_list<const char*> programs) {
    const auto dir = std::filesystem::path(VX_TEST_OUT_DIR) / name;
    std::filesystem::create_directories(dir);
    for (const char* program : programs) std::ofstream(dir / program) << "#!/bin/sh\n";
    return dir;
}

}  // namespace vx::test
