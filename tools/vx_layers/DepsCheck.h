#pragma once
// Checks each target's CMake DEPS against what its files include and against the layer table:
//   - a library whose headers a target's files include must be among the libraries it links, named in
//     DEPS or PRIVATE_DEPS or reached through theirs (a missing dependency fails);
//   - every library a target names must lie in a folder that the table lets the target's folder use (an
//     upward or sideways dependency fails), and must be a library of the checked folders;
//   - a named library that the target could do without (nothing of its folder is included, and every
//     library the target needs is still reached without it) is listed as unused, without failing.
// A header belongs to the library of the nearest folder at or above it with a CMakeLists.txt; a source
// file to the target of that folder that names it in SOURCES, else to the folder's library, else to the
// folder's one executable. Names with "::" (vx::cairo, Threads::Threads) are outside libraries. The
// headers the table names as unlinked are passed over.
//
//   vx::layers::DepsCheck deps(layerCheck, vx::layers::ProjectUnlinkedHeaders());
//   vx::layers::DepsReport report = deps.CheckTree(root, vx::layers::CheckedTopFolders());
//   for (const vx::layers::Violation& v : report.failures) std::puts(v.Describe().c_str());
//   // "ui/kit/CMakeLists.txt:1: ui_kit links ui_shared, which ui/kit may not use (ui/shared is not below
//   //  it in the layer table)"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "tools/vx_layers/LayerCheck.h"

namespace vx::layers {

struct DepsReport {
    std::vector<Violation> failures;  // missing, upward and unknown dependencies
    std::vector<Violation> unused;    // listed, not failing
    size_t targets = 0;               // the targets read
};

class DepsCheck {
  public:
    DepsCheck(const LayerCheck& layers, std::span<const NamedHeader> unlinked)
        : layers_(layers), unlinked_(unlinked) {}

    DepsReport CheckTree(const std::filesystem::path& root,
                         std::span<const std::string_view> topFolders) const;

  private:
    const LayerCheck& layers_;
    std::span<const NamedHeader> unlinked_;
};

}  // namespace vx::layers
