/*
 * Looks up resource files under an ordered list of root folders, and answers fixed app
 * information. mainBundle() builds its roots once, on first use, from the environment, the
 * executable's location and compile-time folders. Every lookup walks the roots in order, so a file
 * in an earlier root shadows one in a later root. Names and subfolders are checked before they are
 * joined to a root.
 */
#include "platform/foundation/Bundle.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#ifndef VX_VERSION
#define VX_VERSION "0.0.0"
#endif

namespace vx {

namespace fs = std::filesystem;

namespace {

fs::path executablePath() {
    std::error_code ec;
    // /proc/self/exe names the running executable on Linux; on failure the empty path skips the
    // install lookup.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : p;
}

// A relative path with no ".." and no root, so joining it stays inside a root.
bool staysInside(const std::string& relative) {
    // Empty means no subfolder, which is always allowed.
    if (relative.empty()) return true;
    fs::path p(relative);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Only ".." components are refused; "a/./b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::vector<fs::path> mainRoots() {
    std::vector<fs::path> roots;
    if (const char* dir = std::getenv("VX_RESOURCE_DIR"); dir && *dir) roots.emplace_back(dir);
    fs::path exe = executablePath();
    std::error_code ec;
    if (!exe.empty()) {
        // For /usr/bin/prog this looks in /usr/share/<app folder>. When that folder exists, the
        // build and source folders are not added.
        fs::path share = exe.parent_path().parent_path() / "share" / "iVelmorantix";
        if (fs::is_directory(share, ec)) {
            roots.push_back(share);
            return roots;
        }
    }
#ifdef VX_RESOURCE_BUILD_DIR
    roots.emplace_back(VX_RESOURCE_BUILD_DIR);
#endif
#ifdef VX_SOURCE_DIR
    roots.emplace_back(fs::path(VX_SOURCE_DIR) / "resources");
#endif
    return roots;
}

}  // namespace

Bundle& Bundle::mainBundle() {
    static Bundle bundle(mainRoots());
    return bundle;
}

Bundle::Bundle(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::optional<fs::path> Bundle::pathForResource(const std::string& name, const std::string& type,
                                                const std::string& inDirectory) const {
    // An empty name has nothing to find, and a type holding '/' would add a folder to the file
    // name.
    if (name.empty() || !staysInside(name) || !staysInside(inDirectory) ||
        type.find('/') != std::string::npos)
        return std::nullopt;
    std::string file = type.empty() ? name : name + "." + type;
    std::error_code ec;
    for (const auto& root : roots_) {
        fs::path p = inDirectory.empty() ? root / file : root / inDirectory / file;
        // The first root holding a regular file wins; a root that cannot be read counts as not
        // having the file.
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::vector<fs::path> Bundle::pathsForResourcesOfType(const std::string& type,
                                                      const std::string& inDirectory) const {
    // The map is keyed by file name, so emplace keeps the first root's entry for a duplicate, and
    // iteration yields name order.
    std::map<std::string, fs::path> found;
    if (!staysInside(inDirectory)) return {};
    for (const auto& root : roots_) {
        std::error_code ec;
        fs::path dir = inDirectory.empty() ? root : root / inDirectory;
        // A missing or unreadable folder sets ec and ends only that root's loop.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const fs::path& p = it->path();
            // extension() includes the dot, so type "png" matches "a.png" but not "a.PNG"; a file
            // with no extension never matches a non-empty type.
            if (!type.empty() && p.extension() != "." + type) continue;
            found.emplace(p.filename().string(), p);
        }
    }
    std::vector<fs::path> out;
    for (auto& [n, p] : found) out.push_back(p);
    return out;
}

fs::path Bundle::resourcePath() const {
    std::error_code ec;
    for (const auto& root : roots_)
        if (fs::is_directory(root, ec)) return root;
    // When no root exists, the first is still returned; the result is empty only when there are no
    // roots at all.
    return roots_.empty() ? fs::path() : roots_.front();
}

std::string Bundle::shortVersionString() const { return VX_VERSION; }

std::optional<Value> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    // Both version keys give the same compile-time string, which is "0.0.0" when VX_VERSION is not
    // defined.
    if (key == "CFBundleShortVersionString" || key == "CFBundleVersion") return Value(VX_VERSION);
    if (key == "CFBundleName") return Value("iVELMORANTIX");
    if (key == "CFBundleDisplayName") return Value("iVelmorantix");
    if (key == "CFBundleIdentifier") return Value("org.ivelmorantix.app");
    return std::nullopt;
}

}  // namespace vx
