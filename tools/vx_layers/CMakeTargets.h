#pragma once
// The targets a folder's CMakeLists.txt declares with the project's helpers (cmake/Vx.cmake): each
// vx_library and vx_tool call with the libraries it names and the sources it names itself.
//
//   auto targets = vx::layers::ReadCMakeTargets(text, "tools/vx_render");
//   // targets[0].name == "vx_render_lib", targets[0].deps == {"engine_shell", ..., "platform_foundation"}

#include <string>
#include <string_view>
#include <vector>

namespace vx::layers {

struct CMakeTarget {
    std::string name;
    std::string folder;             // of its CMakeLists.txt, relative to the root ("ui/kit")
    int line = 0;                   // of the call
    bool library = true;            // vx_library; else an executable (vx_tool)
    std::vector<std::string> deps;  // DEPS, then PRIVATE_DEPS, as written
    // SOURCES that name files of the folder, relative to it ("main.cpp"); `ownSources` when every entry
    // did and the target is an executable: then these files alone are its own.
    std::vector<std::string> sources;
    bool ownSources = false;
    std::vector<std::string> excluded;  // EXCLUDE
};

// The vx_library and vx_tool calls of one CMakeLists.txt text, in order; other commands are skipped.
std::vector<CMakeTarget> ReadCMakeTargets(std::string_view text, const std::string& folder);

}  // namespace vx::layers
