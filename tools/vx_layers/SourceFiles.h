#pragma once
// Reading the source tree as the checks see it: which files are sources, the folder of a path, and the
// #include lines of a text.
//
//   for (const vx::layers::Include& i : vx::layers::IncludesOf(text))
//       if (i.quoted) ...;   // i.header == "engine/host/CVxHost.h", i.line == 3

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::layers {

struct Include {
    int line = 0;             // 1-based
    std::string_view header;  // as written between the quotes or brackets (a view into the text)
    bool quoted = false;
};

// Every #include line of a text, in order (comments and other lines are skipped).
std::vector<Include> IncludesOf(std::string_view text);

// The folder part of a relative path ("ui/kit" for "ui/kit/VMXButton.h"; empty for a bare name).
std::string_view FolderOf(std::string_view path);
// The names of a relative path ("ui", "kit", "VMXButton.h").
std::vector<std::string_view> SplitPath(std::string_view path);
// Whether `folder` is `base` or a folder below it.
bool AtOrBelow(std::string_view folder, std::string_view base);
// The names one after another with `separator` between them ("ui/kit, ui/shared").
std::string Joined(std::span<const std::string_view> names, std::string_view separator);

// Whether an include names a header of the tree: quoted, with a folder that starts at one of the top
// folders ("engine/host/CVxHost.h"; not "Local.h" or <vector>).
bool IsProjectHeader(const Include& include, std::span<const std::string_view> topFolders);

bool IsSourceFile(const std::filesystem::path& path);  // .h .hpp .cpp .cc .c .inc
std::string ReadText(const std::filesystem::path& path);
// The regular files under the given top folders of root that `wanted` accepts, in path order.
std::vector<std::filesystem::path> FilesUnder(
    const std::filesystem::path& root, std::span<const std::string_view> topFolders,
    const std::function<bool(const std::filesystem::path&)>& wanted);
// The sources under the given top folders of root, in path order.
std::vector<std::filesystem::path> SourceFilesUnder(const std::filesystem::path& root,
                                                    std::span<const std::string_view> topFolders);

}  // namespace vx::layers
