/*
 * Checks a tree's CMake dependencies against what its sources include. A TargetTree gathers every
 * vx_library and vx_tool from the CMakeLists.txt files under the top folders and maps files and
 * headers to targets. CheckTree first records, for each target, the first include of each other
 * library's headers. It then checks each target's named deps (that they exist, are libraries and
 * are allowed by the layer table), checks that every needed library is reached through its deps,
 * and finds direct deps that could be dropped without losing a needed library. Failures and unused
 * deps go into one DepsReport, each pointing at a file and line.
 */
#include "tools/vx_layers/DepsCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "tools/vx_layers/CMakeTargets.h"
#include "tools/vx_layers/SourceFiles.h"

namespace vx::layers {

namespace fs = std::filesystem;

namespace {

// Where a target's files include a header of another library: the first place, for the report.
struct Need {
    // The index into the tree's targets of the library whose header is included.
    size_t library = 0;
    std::string file;
    int line = 0;
    std::string header;
};

// Holds every target of the tree and answers which target compiles a file, which owns a header,
// and what a target reaches through its deps.
class TargetTree {
  public:
    // Each target's index is its position in targets_, and byName_ and folders_ store those
    // indices.
    TargetTree(const fs::path& root, std::span<const std::string_view> topFolders) {
        const std::vector<fs::path> lists =
            FilesUnder(root, topFolders, [](const fs::path& p) { return p.filename() == "CMakeLists.txt"; });
        for (const fs::path& list : lists) {
            const std::string folder = fs::relative(list.parent_path(), root).generic_string();
            // Creates the folder's entry even when it declares no target, so BuildFolderOf still
            // stops there and finds no target.
            folders_[folder];
            for (CMakeTarget& t : ReadCMakeTargets(ReadText(list), folder)) {
                // emplace keeps the first target of a repeated name; later ones are still listed
                // under their folder.
                byName_.emplace(t.name, targets_.size());
                folders_[folder].push_back(targets_.size());
                targets_.push_back(std::move(t));
            }
        }
    }

    const std::vector<CMakeTarget>& targets() const { return targets_; }
    std::optional<size_t> Named(std::string_view name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? std::nullopt : std::optional<size_t>(it->second);
    }

    // The target that compiles a source file (relative to the root), or none.
    std::optional<size_t> TargetOfFile(std::string_view file) const {
        // For tools/vx_fx/main.cpp with a list in tools/vx_fx, this gives that folder, and
        // inFolder is main.cpp.
        const std::string_view folder = BuildFolderOf(FolderOf(file));
        if (folder.empty()) return std::nullopt;
        const std::string_view inFolder = file.substr(folder.size() + 1);
        const std::vector<size_t>& here = folders_.find(folder)->second;
        // Order of choice: an executable whose own sources name the file, then a library of the
        // folder, then the folder's only executable.
        for (size_t t : here)
            if (targets_[t].ownSources && Contains(targets_[t].sources, inFolder)) return t;
        // Any extension that does not start with .c, such as .h or .hpp, counts as a header; .c,
        // .cc and .cpp are sources.
        const bool header = !fs::path(file).extension().string().starts_with(".c");
        // A library takes every header of its folder, but only sources that lie directly in the
        // folder and are not EXCLUDEd.
        for (size_t t : here)
            if (targets_[t].library && (header || (inFolder.find('/') == std::string_view::npos &&
                                                   !Contains(targets_[t].excluded, inFolder))))
                return t;
        return SingleExecutable(here);
    }

    // The target whose headers a header of the tree is: the library of its folder, or the folder's one
    // executable when it has no library.
    std::optional<size_t> TargetOfHeader(std::string_view header) const {
        const std::string_view folder = BuildFolderOf(FolderOf(header));
        if (folder.empty()) return std::nullopt;
        const std::vector<size_t>& here = folders_.find(folder)->second;
        // When a folder has several libraries, the first one declared wins.
        for (size_t t : here)
            if (targets_[t].library) return t;
        return SingleExecutable(here);
    }

    // Every target reached from the named dependencies of `from` (each name once, `without` left out).
    std::vector<bool> Reached(const CMakeTarget& from, std::string_view without = {}) const {
        // A depth-first walk with an explicit stack; reached marks each target once, so cycles in
        // deps still end.
        std::vector<bool> reached(targets_.size(), false);
        std::vector<size_t> pending;
        auto add = [&](std::string_view name) {
            // Names that match no target of the tree, such as imported ones, are skipped.
            if (const std::optional<size_t> t = Named(name); t && !reached[*t]) {
                reached[*t] = true;
                pending.push_back(*t);
            }
        };
        for (const std::string& d : from.deps)
            if (d != without) add(d);
        while (!pending.empty()) {
            const size_t t = pending.back();
            pending.pop_back();
            for (const std::string& d : targets_[t].deps) add(d);
        }
        return reached;
    }

  private:
    static bool Contains(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Returns none when the folder has no executable or more than one, since then no single one
    // can be chosen.
    std::optional<size_t> SingleExecutable(const std::vector<size_t>& here) const {
        std::optional<size_t> found;
        for (size_t t : here)
            if (!targets_[t].library) {
                if (found) return std::nullopt;
                found = t;
            }
        return found;
    }
    // The nearest folder at or above `folder` with a CMakeLists.txt, or empty.
    std::string_view BuildFolderOf(std::string_view folder) const {
        // Walks up parent folders until one holds a CMakeLists.txt; the returned view points into
        // the map's key, so it stays valid as long as the tree does.
        for (; !folder.empty(); folder = FolderOf(folder))
            if (folders_.count(folder) != 0) return folders_.find(folder)->first;
        return {};
    }

    std::vector<CMakeTarget> targets_;
    // std::less<> lets lookups take a string_view without building a string.
    std::map<std::string, size_t, std::less<>> byName_;
    std::map<std::string, std::vector<size_t>, std::less<>> folders_;  // folder -> its targets
};

bool IsOutsideName(std::string_view dep) {
    // Names with '::' or a variable reference are left to CMake and not checked against the tree.
    return dep.find("::") != std::string_view::npos || dep.find("${") != std::string_view::npos;
}

}  // namespace

DepsReport DepsCheck::CheckTree(const fs::path& root, std::span<const std::string_view> topFolders) const {
    const TargetTree tree(root, topFolders);
    const std::vector<CMakeTarget>& targets = tree.targets();
    DepsReport report;
    report.targets = targets.size();

    // What each target's files include of other targets, and where first.
    std::vector<std::vector<Need>> needs(targets.size());
    // Files that no target compiles are skipped.
    for (const fs::path& path : SourceFilesUnder(root, topFolders)) {
        const std::string file = fs::relative(path, root).generic_string();
        const std::optional<size_t> user = tree.TargetOfFile(file);
        if (!user) continue;
        const std::string text = ReadText(path);
        for (const Include& include : IncludesOf(text)) {
            // Headers outside the project and those on the unlinked_ list never count as a need.
            if (!IsProjectHeader(include, topFolders) ||
                std::any_of(unlinked_.begin(), unlinked_.end(),
                            [&](const NamedHeader& h) { return h.header == include.header; }))
                continue;
            const std::optional<size_t> owner = tree.TargetOfHeader(include.header);
            // Including a target's own headers needs no link.
            if (owner == user) continue;
            auto& list = needs[*user];
            // Only the first include of each library is kept, so each missing link is reported
            // once, at that place.
            if (owner &&
                std::any_of(list.begin(), list.end(), [&](const Need& n) { return n.library == *owner; }))
                continue;
            const CMakeTarget& u = targets[*user];
            // An include of a header that belongs to no target, or to an executable, fails on
            // every such include, since no library can supply it.
            if (!owner || !targets[*owner].library) {
                report.failures.push_back({file, include.line, std::string(include.header),
                                           u.name + " includes " + std::string(include.header) +
                                               ", which no library of the tree builds"});
                continue;
            }
            list.push_back({*owner, file, include.line, std::string(include.header)});
        }
    }

    for (size_t t = 0; t < targets.size(); ++t) {
        const CMakeTarget& target = targets[t];
        const std::string list = target.folder + "/CMakeLists.txt";
        auto fail = [&](const std::string& named, const std::string& reason) {
            report.failures.push_back({list, target.line, named, reason});
        };
        for (const std::string& dep : target.deps) {
            // Outside names are not checked here, and since Named finds nothing for them, Reached
            // does not follow them either.
            if (IsOutsideName(dep)) continue;
            const std::optional<size_t> d = tree.Named(dep);
            if (!d) {
                fail(dep, target.name + " links " + dep + ", which is no library of the checked folders");
            } else if (!targets[*d].library) {
                fail(dep, target.name + " links the executable " + dep);
            } else if (!layers_.MayUse(target.folder, targets[*d].folder)) {
                fail(dep, target.name + " links " + dep + ", which " + target.folder + " may not use (" +
                              targets[*d].folder + " is not below it in the layer table)");
            }
        }
        // Reached covers deps of deps, so a library reached only indirectly still satisfies a
        // need.
        const std::vector<bool> reached = tree.Reached(target);
        for (const Need& n : needs[t])
            if (!reached[n.library])
                fail(targets[n.library].name, target.name + " does not link " + targets[n.library].name +
                                                  ", yet " + n.file + ":" + std::to_string(n.line) +
                                                  " includes " + n.header);
        // A dep is unused when no include needs it directly and every needed library is still
        // reached without it. If A links B and C, includes only C and C links B, then B is unused;
        // if A links only B, B links C and A includes C, dropping B loses C, so B stays.
        for (const std::string& dep : target.deps) {
            const std::optional<size_t> d = tree.Named(dep);
            // Unknown names and executables were already reported above and are not judged again.
            if (!d || !targets[*d].library) continue;
            if (std::any_of(needs[t].begin(), needs[t].end(), [&](const Need& n) { return n.library == *d; }))
                continue;
            const std::vector<bool> without = tree.Reached(target, dep);
            if (std::all_of(needs[t].begin(), needs[t].end(),
                            [&](const Need& n) { return without[n.library]; }))
                report.unused.push_back({list, target.line, dep,
                                         target.name + " need not link " + dep + " (it includes nothing of " +
                                             targets[*d].folder + ")"});
        }
    }
    return report;
}

}  // namespace vx::layers
