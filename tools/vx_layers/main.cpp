// vx_layers: checks that every #include of the source tree points downward in the layer table.
//
//   vx_layers [--root DIR]     (DIR: the source tree, the current folder by default)
//
// Prints each include the table does not allow and exits 1 when there is one.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/vx_layers/LayerCheck.h"
#include "tools/vx_layers/LayerTable.h"

namespace {

int Usage(FILE* out, int status) {
    std::fprintf(out, "usage: vx_layers [--root DIR]\n");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = std::filesystem::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(stdout, 0);
        if (arg == "--root" && i + 1 < argc)
            root = argv[++i];
        else
            return Usage(stderr, 2);
    }
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "vx_layers: no folder %s\n", root.c_str());
        return 2;
    }
    using namespace vx::layers;
    const LayerCheck check(ProjectLayerRules(), ProjectLibraries());
    size_t files = 0;
    const auto found = check.CheckTree(root, CheckedTopFolders(), &files);
    for (const Violation& v : found) std::printf("%s\n", v.Describe().c_str());
    std::printf("vx_layers: %zu files read, %zu wrong-way includes\n", files, found.size());
    return found.empty() ? 0 : 1;
}
