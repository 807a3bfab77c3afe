// vx_layers: checks the source tree against the layer table (tools/vx_layers/LayerTable.cpp).
//
//   vx_layers [--root DIR]       every #include points down the table, pages include only the engine host
//                                headers named for them, and every CMake target links what its files
//                                include and nothing the table puts above it (DIR: the source tree, the
//                                current folder by default); unused dependencies are listed
//   vx_layers --print            prints the table as README's Layout section shows it
//   vx_layers --readme FILE      checks that FILE's Layout section (between its marker lines) is what
//                                --print prints
//
// Prints what it finds and exits 1 when the tree or FILE does not follow the table.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/vx_layers/DepsCheck.h"
#include "tools/vx_layers/LayerCheck.h"
#include "tools/vx_layers/LayerPrint.h"
#include "tools/vx_layers/LayerTable.h"
#include "tools/vx_layers/SourceFiles.h"

namespace {

using namespace vx::layers;

int Usage(FILE* out, int status) {
    std::fprintf(out, "usage: vx_layers [--root DIR] | --print | --readme FILE\n");
    return status;
}

int CheckReadme(const std::filesystem::path& readme) {
    if (!std::filesystem::is_regular_file(readme)) {
        std::fprintf(stderr, "vx_layers: no file %s\n", readme.c_str());
        return 2;
    }
    const std::optional<std::string> shown = ReadmeLayoutSection(ReadText(readme));
    if (!shown) {
        std::printf("%s: no Layout section between the lines %s and %s\n", readme.c_str(),
                    std::string(kReadmeBegin).c_str(), std::string(kReadmeEnd).c_str());
        return 1;
    }
    if (*shown != PrintedTable(ProjectLayerRules(), ProjectFaces())) {
        std::printf(
            "%s: the Layout section is not the layer table: put the output of vx_layers --print between "
            "its marker lines\n",
            readme.c_str());
        return 1;
    }
    std::printf("vx_layers: %s shows the layer table\n", readme.c_str());
    return 0;
}

int CheckTree(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "vx_layers: no folder %s\n", root.c_str());
        return 2;
    }
    const LayerCheck check(ProjectLayerRules(), ProjectLibraries(), ProjectFaces());
    size_t files = 0;
    const auto found = check.CheckTree(root, CheckedTopFolders(), &files);
    for (const Violation& v : found) std::printf("%s\n", v.Describe().c_str());
    const DepsReport deps = DepsCheck(check, ProjectUnlinkedHeaders()).CheckTree(root, CheckedTopFolders());
    for (const Violation& v : deps.failures) std::printf("%s\n", v.Describe().c_str());
    for (const Violation& v : deps.unused) std::printf("unused: %s\n", v.Describe().c_str());
    std::printf(
        "vx_layers: %zu files read, %zu wrong-way includes; %zu targets read, %zu wrong dependencies, "
        "%zu unused\n",
        files, found.size(), deps.targets, deps.failures.size(), deps.unused.size());
    return found.empty() && deps.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = std::filesystem::current_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Usage(stdout, 0);
        if (arg == "--print" && argc == 2) {
            std::fputs(PrintedTable(ProjectLayerRules(), ProjectFaces()).c_str(), stdout);
            return 0;
        }
        if (arg == "--readme" && argc == 3) return CheckReadme(argv[++i]);
        if (arg == "--root" && i + 1 < argc)
            root = argv[++i];
        else
            return Usage(stderr, 2);
    }
    return CheckTree(root);
}
