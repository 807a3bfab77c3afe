// vx_screendiff: compares two folders of page pictures pixel by pixel (ScreenFolders.h); what
// scripts/compare-screens runs. Exit status 0 when nothing differs by more than one step (or only what
// --allow names), 1 otherwise, 2 for a wrong call.
//   vx_screendiff BEFORE_DIR AFTER_DIR [--allow NAME ...]

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/vx_screendiff/ScreenFolders.h"

namespace {
const char kUsage[] =
    "usage: vx_screendiff BEFORE_DIR AFTER_DIR [--allow NAME ...]\n"
    "Compares every picture (*.png) of BEFORE_DIR with the one of the same name in AFTER_DIR: the same,\n"
    "within one step (no channel differs by more than 1), or differs (the largest step, the pixels that\n"
    "differ by more and the rectangles that hold them); missing and new pictures are named. Exit status 1\n"
    "when a picture differs by more than one step or is missing, unless --allow names it.\n";
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    std::set<std::string> allowed;
    bool allowing = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--allow") {
            allowing = true;
        } else if (allowing && arg.rfind("--", 0) != 0) {
            allowed.insert(arg);
        } else {
            allowing = false;
            folders.push_back(arg);
        }
    }
    if (folders.size() != 2 || !std::filesystem::is_directory(folders[0]) ||
        !std::filesystem::is_directory(folders[1])) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const vx::ScreenFolders result = vx::compareScreenFolders(folders[0], folders[1], allowed);
    std::fputs(result.report().c_str(), stdout);
    return result.passed() ? 0 : 1;
}
