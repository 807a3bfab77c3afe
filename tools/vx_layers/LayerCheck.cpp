#include "tools/vx_layers/LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vx::layers {

namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

std::string_view FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// Whether a uses entry names a rule: the same pattern, or "base/..." for every rule at or below base.
bool Names(std::string_view entry, std::string_view pattern) {
    constexpr std::string_view kSubtree = "/...";
    if (entry.size() > kSubtree.size() && entry.ends_with(kSubtree)) {
        const std::string_view base = entry.substr(0, entry.size() - kSubtree.size());
        return pattern == base ||
               (pattern.starts_with(base) && pattern.size() > base.size() && pattern[base.size()] == '/');
    }
    return entry == pattern;
}

bool IsSourceFile(const std::filesystem::path& path) {
    static constexpr std::string_view kExtensions[] = {".h", ".hpp", ".cpp", ".cc", ".c", ".inc"};
    const std::string ext = path.extension().string();
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// The header of one #include line and whether it was quoted; none for any other line.
std::optional<std::pair<std::string_view, bool>> IncludeOf(std::string_view line) {
    auto skipSpace = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipSpace();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipSpace();
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    skipSpace();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    const bool quoted = line.front() == '"';
    const size_t end = line.find(quoted ? '"' : '>', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return std::make_pair(line.substr(1, end - 1), quoted);
}

}  // namespace

std::string Violation::Describe() const { return file + ":" + std::to_string(line) + ": " + reason; }

LayerCheck::LayerCheck(std::span<const LayerRule> rules, std::span<const LibraryHeaders> libraries)
    : rules_(rules), libraries_(libraries), reach_(rules.size(), std::vector<bool>(rules.size(), false)) {
    for (size_t start = 0; start < rules_.size(); ++start) {
        std::vector<size_t> pending{start};
        while (!pending.empty()) {
            const size_t r = pending.back();
            pending.pop_back();
            for (std::string_view entry : rules_[r].uses)
                for (size_t t = 0; t < rules_.size(); ++t)
                    if (!reach_[start][t] && Names(entry, rules_[t].pattern)) {
                        reach_[start][t] = true;
                        pending.push_back(t);
                    }
        }
    }
}

std::optional<Placement> LayerCheck::Place(std::string_view folder) const {
    const std::vector<std::string_view> parts = SplitPath(folder);
    std::optional<Placement> best;
    size_t bestLength = 0, bestWildcards = 0;
    for (size_t r = 0; r < rules_.size(); ++r) {
        const std::vector<std::string_view> pattern = SplitPath(rules_[r].pattern);
        if (pattern.empty() || pattern.size() > parts.size()) continue;
        size_t wildcards = 0;
        bool matches = true;
        for (size_t i = 0; i < pattern.size() && matches; ++i) {
            if (pattern[i] == "*")
                ++wildcards;
            else
                matches = pattern[i] == parts[i];
        }
        if (!matches) continue;
        if (best &&
            (pattern.size() < bestLength || (pattern.size() == bestLength && wildcards >= bestWildcards)))
            continue;
        std::string unit(parts[0]);
        for (size_t i = 1; i < pattern.size(); ++i) unit.append("/").append(parts[i]);
        best = Placement{r, std::move(unit)};
        bestLength = pattern.size();
        bestWildcards = wildcards;
    }
    return best;
}

bool LayerCheck::Reaches(size_t from, size_t to) const { return reach_[from][to]; }

std::optional<std::string> LayerCheck::CheckProjectInclude(std::string_view from,
                                                           std::string_view header) const {
    const std::string_view target = FolderOf(header);
    const std::optional<Placement> source = Place(from);
    if (!source) return "folder " + std::string(from) + " is in no layer of the table";
    const std::optional<Placement> included = Place(target);
    if (!included) return std::string(header) + " is in no layer of the table";
    if (included->unit == source->unit || Reaches(source->rule, included->rule)) return std::nullopt;
    const auto& single = rules_[source->rule].headers;
    if (std::find(single.begin(), single.end(), header) != single.end()) return std::nullopt;
    return std::string(from) + " may not include " + std::string(header) + " (" + included->unit +
           " is not below " + source->unit + ")";
}

std::optional<std::string> LayerCheck::CheckOutsideInclude(std::string_view from,
                                                           std::string_view header) const {
    for (const LibraryHeaders& library : libraries_) {
        const bool named = std::any_of(
            library.headers.begin(), library.headers.end(),
            [&](std::string_view h) { return h.ends_with('/') ? header.starts_with(h) : header == h; });
        if (!named) continue;
        const std::optional<Placement> source = Place(from);
        if (!source) return "folder " + std::string(from) + " is in no layer of the table";
        const auto& allowed = rules_[source->rule].libraries;
        if (std::find(allowed.begin(), allowed.end(), library.name) != allowed.end()) return std::nullopt;
        return std::string(from) + " may not call " + std::string(library.name) + " directly (" +
               std::string(header) + "): only through platform/";
    }
    return std::nullopt;
}

std::vector<Violation> LayerCheck::CheckSource(const std::string& file, std::string_view text,
                                               std::span<const std::string_view> topFolders) const {
    std::vector<Violation> found;
    const std::string_view folder = FolderOf(file);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const auto include = IncludeOf(line);
        if (!include) continue;
        const auto [header, quoted] = *include;
        std::optional<std::string> reason;
        const std::vector<std::string_view> parts = SplitPath(header);
        const bool project = quoted && parts.size() > 1 &&
                             std::find(topFolders.begin(), topFolders.end(), parts[0]) != topFolders.end();
        reason = project ? CheckProjectInclude(folder, header) : CheckOutsideInclude(folder, header);
        if (reason) found.push_back(Violation{file, lineNumber, std::string(header), std::move(*reason)});
    }
    return found;
}

std::vector<Violation> LayerCheck::CheckTree(const std::filesystem::path& root,
                                             std::span<const std::string_view> topFolders,
                                             size_t* filesRead) const {
    std::vector<std::filesystem::path> files;
    for (std::string_view top : topFolders) {
        const std::filesystem::path dir = root / top;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSourceFile(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Violation> found;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string relative = std::filesystem::relative(path, root).generic_string();
        for (Violation& v : CheckSource(relative, text.str(), topFolders)) found.push_back(std::move(v));
    }
    if (filesRead != nullptr) *filesRead = files.size();
    return found;
}

}  // namespace vx::layers
