/*
 * Checks include lines against the layer table. The constructor turns each rule's uses into a
 * closure, reach_, so that asking whether one rule reaches another later is a single lookup. Place
 * maps a folder to its most specific rule and that rule's unit, and Reaches combines the two.
 * CheckSource sends each include of one file either through the project checks (layers, then
 * faces) or through the outside-library check. CheckTree runs CheckSource over the source files
 * under the top folders, using paths relative to the root, and MayUse asks the same layer question
 * for whole folders.
 */
#include "tools/vx_layers/LayerCheck.h"

#include <algorithm>

#include "tools/vx_layers/SourceFiles.h"

namespace vx::layers {

namespace {

// Whether a uses entry names a rule: the same pattern, or "base/..." for every rule at or below base.
bool Names(std::string_view entry, std::string_view pattern) {
    // The length test keeps a bare "/..." from counting as a subtree. For "engine/..." the base
    // handed to AtOrBelow is "engine".
    constexpr std::string_view kSubtree = "/...";
    if (entry.size() > kSubtree.size() && entry.ends_with(kSubtree))
        return AtOrBelow(pattern, entry.substr(0, entry.size() - kSubtree.size()));
    return entry == pattern;
}

}  // namespace

std::string Violation::Describe() const { return file + ":" + std::to_string(line) + ": " + reason; }

LayerCheck::LayerCheck(std::span<const LayerRule> rules, std::span<const LibraryHeaders> libraries,
                       std::span<const FolderFace> faces)
    : rules_(rules),
      libraries_(libraries),
      faces_(faces),
      reach_(rules.size(), std::vector<bool>(rules.size(), false)) {
    // A depth-first walk from each rule along its uses entries. reach_[start][t] is set once t is
    // reached in one or more steps, so a rule reaches itself only through a cycle. Each rule is
    // marked before it is pushed, so it is pushed at most once per start.
    for (size_t start = 0; start < rules_.size(); ++start) {
        std::vector<size_t> pending{start};
        while (!pending.empty()) {
            const size_t r = pending.back();
            pending.pop_back();
            // Every entry is tried against every rule, so one entry such as "ui/..." can mark many
            // rules at once.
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
        // An empty pattern is passed over, and a pattern with more parts than the folder cannot
        // match it.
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

bool LayerCheck::Reaches(const Placement& from, const Placement& to) const {
    // The same-unit case lets files of one page group include one another, since reach_ need not
    // mark a rule as reaching itself.
    return to.unit == from.unit || reach_[from.rule][to.rule];
}

std::optional<std::string> LayerCheck::CheckProjectInclude(std::string_view from,
                                                           std::string_view header) const {
    const std::string_view target = FolderOf(header);
    const std::optional<Placement> source = Place(from);
    if (!source) return "folder " + std::string(from) + " is in no layer of the table";
    const std::optional<Placement> included = Place(target);
    if (!included) return std::string(header) + " is in no layer of the table";
    if (Reaches(*source, *included)) return std::nullopt;
    // An include the layers refuse still passes when the source's rule lists that exact header
    // among its single headers.
    const auto& single = rules_[source->rule].headers;
    if (std::find(single.begin(), single.end(), header) != single.end()) return std::nullopt;
    return std::string(from) + " may not include " + std::string(header) + " (" + included->unit +
           " is not below " + source->unit + ")";
}

std::optional<std::string> LayerCheck::CheckOutsideInclude(std::string_view from,
                                                           std::string_view header) const {
    // Only the first library that names the header decides. An entry ending in '/' is a folder
    // prefix ("cairo/" takes "cairo/cairo.h"); any other entry must equal the header exactly. The
    // source is placed only after a library matches, so standard and system headers pass even from
    // a folder the table does not place.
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

std::optional<std::string> LayerCheck::CheckFace(std::string_view from, std::string_view header) const {
    const std::string_view target = FolderOf(header);
    // A face applies when the source is at or below its users folder and the header's folder is at
    // or below one of its folders; the header must then be one the face names exactly. The first
    // face that refuses decides.
    for (const FolderFace& face : faces_) {
        if (!AtOrBelow(from, face.users)) continue;
        if (std::none_of(face.folders.begin(), face.folders.end(),
                         [&](std::string_view f) { return AtOrBelow(target, f); }))
            continue;
        if (std::any_of(face.headers.begin(), face.headers.end(),
                        [&](const NamedHeader& h) { return h.header == header; }))
            continue;
        return std::string(from) + " may include of " + Joined(face.folders, " and ") +
               " only the headers the table names for " + std::string(face.users) + "/, not " +
               std::string(header);
    }
    return std::nullopt;
}

bool LayerCheck::MayUse(std::string_view from, std::string_view folder) const {
    const std::optional<Placement> source = Place(from);
    const std::optional<Placement> used = Place(folder);
    // A folder the table does not place may neither use nor be used.
    if (!source || !used) return false;
    if (Reaches(*source, *used)) return true;
    // Unlike CheckProjectInclude, a single header here opens only the folder that holds it,
    // compared exactly.
    const auto& single = rules_[source->rule].headers;
    return std::any_of(single.begin(), single.end(),
                       [&](std::string_view h) { return FolderOf(h) == folder; });
}

std::vector<Violation> LayerCheck::CheckSource(const std::string& file, std::string_view text,
                                               std::span<const std::string_view> topFolders) const {
    std::vector<Violation> found;
    const std::string_view folder = FolderOf(file);
    for (const Include& include : IncludesOf(text)) {
        std::optional<std::string> reason;
        // The face check runs only when the layer check passes, so each include gives at most one
        // violation.
        if (IsProjectHeader(include, topFolders)) {
            reason = CheckProjectInclude(folder, include.header);
            if (!reason) reason = CheckFace(folder, include.header);
        } else {
            reason = CheckOutsideInclude(folder, include.header);
        }
        if (reason)
            found.push_back(Violation{file, include.line, std::string(include.header), std::move(*reason)});
    }
    return found;
}

std::vector<Violation> LayerCheck::CheckTree(const std::filesystem::path& root,
                                             std::span<const std::string_view> topFolders,
                                             size_t* filesRead) const {
    const std::vector<std::filesystem::path> files = SourceFilesUnder(root, topFolders);
    std::vector<Violation> found;
    for (const auto& path : files) {
        // generic_string writes '/' separators, the form the table's patterns and the reported
        // file names use.
        const std::string relative = std::filesystem::relative(path, root).generic_string();
        for (Violation& v : CheckSource(relative, ReadText(path), topFolders)) found.push_back(std::move(v));
    }
    // Counts every file read, including files with no violation.
    if (filesRead != nullptr) *filesRead = files.size();
    return found;
}

}  // namespace vx::layers
