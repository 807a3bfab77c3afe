#pragma once
// Reads the #include lines of a source tree and reports each one that the layer table does not allow.
//
//   vx::layers::LayerCheck check(vx::layers::ProjectLayerRules(), vx::layers::ProjectLibraries(),
//                                vx::layers::ProjectFaces());
//   std::vector<vx::layers::Violation> found = check.CheckTree(root, vx::layers::CheckedTopFolders());
//   // found[0].Describe() == "ui/kit/Example.cpp:5: ui/kit may not include app/R5AppGlobal.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vx_layers/LayerTable.h"

namespace vx::layers {

struct Violation {
    std::string file;  // relative to the root
    int line = 0;
    std::string included;  // as written between the quotes or brackets
    std::string reason;
    std::string Describe() const;
};

// One folder placed in the table: the rule it falls under and the folder that rule's pattern matched (its
// unit: ui/main for ui/main/performance when the rule is "ui/*").
struct Placement {
    size_t rule = 0;
    std::string unit;
};

class LayerCheck {
  public:
    LayerCheck(std::span<const LayerRule> rules, std::span<const LibraryHeaders> libraries,
               std::span<const FolderFace> faces = {});

    // The rule of a folder given relative to the root ("ui/shared/select"); none when no pattern matches.
    std::optional<Placement> Place(std::string_view folder) const;
    // Whether a source in folder `from` may include the project header `header` ("engine/host/CVxHost.h");
    // the reason when it may not.
    std::optional<std::string> CheckProjectInclude(std::string_view from, std::string_view header) const;
    // Whether a source in folder `from` may include an outside header (<cairo.h>); headers of no listed
    // library (the standard library, the system) are always allowed.
    std::optional<std::string> CheckOutsideInclude(std::string_view from, std::string_view header) const;
    // Whether a source in folder `from` may include a project header that the layers allow, given the
    // narrower faces of the table (a page may include only the engine host headers named for pages).
    std::optional<std::string> CheckFace(std::string_view from, std::string_view header) const;
    // Whether folder `from` may use folder `folder` at all: the same unit, a rule below, or a single header
    // the table names in it (what a CMake dependency between their libraries needs).
    bool MayUse(std::string_view from, std::string_view folder) const;

    // Every violation in one file's text; `file` is its path relative to the root.
    std::vector<Violation> CheckSource(const std::string& file, std::string_view text,
                                       std::span<const std::string_view> topFolders) const;
    // Every violation in the sources (.h .hpp .cpp .cc .c .inc) under the given top folders of root, in
    // path order; filesRead counts the files read.
    std::vector<Violation> CheckTree(const std::filesystem::path& root,
                                     std::span<const std::string_view> topFolders,
                                     size_t* filesRead = nullptr) const;

  private:
    // Whether a folder placed at `from` may include the folders placed at `to`: the same unit, or a rule
    // that the uses of its own rule reach.
    bool Reaches(const Placement& from, const Placement& to) const;

    std::span<const LayerRule> rules_;
    std::span<const LibraryHeaders> libraries_;
    std::span<const FolderFace> faces_;
    std::vector<std::vector<bool>> reach_;  // reach_[a][b]: rule a may include rule b's folders
};

}  // namespace vx::layers
