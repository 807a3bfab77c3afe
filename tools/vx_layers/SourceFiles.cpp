/*
 * Reads the source tree as text: it walks the top folders of a root for source files, splits each
 * text into lines and picks out the `#include` directives, and offers the path helpers the checks
 * use to place a header in a folder. `IncludesOf` numbers the lines and writes that number into
 * what `IncludeOf` returns. Each header it finds is a view into the caller's text, so that text
 * must outlive the returned vector.
 */
#include "tools/vx_layers/SourceFiles.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace vx::layers {

namespace {

// The header of one #include line and whether it was quoted; none for any other line.
std::optional<Include> IncludeOf(std::string_view line) {
    // The lambda captures `line` by reference, so each call moves the caller's view past leading
    // spaces and tabs.
    auto skipSpace = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipSpace();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpace();
    if (!line.starts_with("include")) return std::nullopt;
    // Seven is the length of "include". After it, only a quote or bracket may follow the spaces,
    // so "#include_next <x>" is rejected at the next test.
    line.remove_prefix(7);
    skipSpace();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    const bool quoted = line.front() == '"';
    // The search starts at 1 so the opening quote does not match itself. For `"a/b.h"`, end is 6
    // and the header is substr(1, 5) = "a/b.h".
    const size_t end = line.find(quoted ? '"' : '>', 1);
    if (end == std::string_view::npos) return std::nullopt;
    // The line is left at 0 here; `IncludesOf` sets it, since only it counts lines.
    return Include{0, line.substr(1, end - 1), quoted};
}

}  // namespace

std::vector<Include> IncludesOf(std::string_view text) {
    std::vector<Include> found;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // When no newline is left, the rest of the text is the last line and the whole remainder
        // is dropped. A trailing '\n' leaves the text empty, so it adds no extra empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (std::optional<Include> include = IncludeOf(line)) {
            include->line = lineNumber;
            found.push_back(*include);
        }
    }
    return found;
}

std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    // "ui/kit/VMXButton.h" gives "ui/kit"; a name with no slash gives an empty view.
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty names from leading, doubled or trailing slashes are dropped: "/ui//kit/" gives
        // "ui" and "kit".
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

bool AtOrBelow(std::string_view folder, std::string_view base) {
    // The size and '/' tests keep "ui/kitchen" from counting as below "ui/kit".
    return folder == base ||
           (folder.starts_with(base) && folder.size() > base.size() && folder[base.size()] == '/');
}

std::string Joined(std::span<const std::string_view> names, std::string_view separator) {
    std::string out;
    // The separator goes only between names: {"ui/kit", "ui/shared"} with ", " gives "ui/kit,
    // ui/shared".
    for (std::string_view n : names) out.append(out.empty() ? "" : separator).append(n);
    return out;
}

bool IsProjectHeader(const Include& include, std::span<const std::string_view> topFolders) {
    const std::vector<std::string_view> parts = SplitPath(include.header);
    // A bare name such as "Local.h" has one part, and an angle-bracket include fails `quoted`, so
    // neither counts even when its first part matches a top folder.
    return include.quoted && parts.size() > 1 &&
           std::find(topFolders.begin(), topFolders.end(), parts[0]) != topFolders.end();
}

bool IsSourceFile(const std::filesystem::path& path) {
    static constexpr std::string_view kExtensions[] = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc"};
    // Only the last extension is compared, and case matters: "x.cpp.in" gives ".in" and "A.H"
    // gives ".H", so neither is a source.
    const std::string ext = path.extension().string();
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode reads the bytes unchanged; a file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> FilesUnder(
    const std::filesystem::path& root, std::span<const std::string_view> topFolders,
    const std::function<bool(const std::filesystem::path&)>& wanted) {
    std::vector<std::filesystem::path> files;
    for (std::string_view top : topFolders) {
        const std::filesystem::path dir = root / top;
        // A top folder missing under root is skipped rather than reported.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && wanted(entry.path())) files.push_back(entry.path());
    }
    // Sorting makes the order independent of how the directory iterator returns entries, so
    // reports come out in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::filesystem::path> SourceFilesUnder(const std::filesystem::path& root,
                                                    std::span<const std::string_view> topFolders) {
    return FilesUnder(root, topFolders, IsSourceFile);
}

}  // namespace vx::layers
