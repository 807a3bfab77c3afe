/*
 * Resolves the app's per-user folders from the XDG environment variables and the home directory,
 * and creates each folder before returning it. Every accessor reads the environment again. The
 * nested accessors build on dataRoot() or libraryDirectory(), so each parent in a chain is created
 * before its child.
 */
#include "platform/foundation/AppFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace vx {

namespace fs = std::filesystem;

namespace {

// Creation errors go into ec and are dropped, so the path comes back even when the folder could
// not be made. A folder that already exists is not an error.
fs::path ensured(fs::path p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    return p;
}

// An absolute XDG base folder from the environment, else home/<fallback>.
fs::path xdgBase(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    // An empty or relative value falls through to the home fallback: XDG_DATA_HOME="data" gives
    // <home>/.local/share.
    if (v && *v && fs::path(v).is_absolute()) return fs::path(v);
    return AppFolders::homeDirectory() / fallback;
}

}  // namespace

fs::path AppFolders::homeDirectory() {
    const char* home = std::getenv("HOME");
    // HOME wins when set and non-empty. Without it, the password entry for the real uid is read
    // into a 16 KiB buffer, and if that fails too, the system temporary folder is used.
    if (home && *home) return fs::path(home);
    struct passwd pw {};
    struct passwd* result = nullptr;
    std::vector<char> buf(16384);
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
        return fs::path(result->pw_dir);
    return fs::temp_directory_path();
}

fs::path AppFolders::dataRoot() { return ensured(xdgBase("XDG_DATA_HOME", ".local/share") / kAppFolderName); }
fs::path AppFolders::configDirectory() {
    return ensured(xdgBase("XDG_CONFIG_HOME", ".config") / kAppFolderName);
}
fs::path AppFolders::documentsDirectory() { return ensured(dataRoot() / "Documents"); }
fs::path AppFolders::libraryDirectory() { return ensured(dataRoot() / "Library"); }
fs::path AppFolders::applicationSupportDirectory() {
    return ensured(libraryDirectory() / "Application Support");
}
fs::path AppFolders::cachesDirectory() { return ensured(libraryDirectory() / "Caches"); }
fs::path AppFolders::temporaryDirectory() { return ensured(dataRoot() / "tmp"); }

fs::path AppFolders::appGroupContainer(const std::string& groupId) {
    std::string safe;
    for (char c : groupId) {
        // Any other character, including '/' and each byte of a multi-byte UTF-8 letter, becomes
        // '_'. So "a/../b" turns into "a_.._b", a single path component.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_';
        safe += ok ? c : '_';
    }
    // An id made only of dots ("." or "..") would name AppGroup itself or its parent, so it maps
    // to "default", as the empty id does.
    if (safe.empty() || safe.find_first_not_of('.') == std::string::npos) safe = "default";
    return ensured(dataRoot() / "AppGroup" / safe);
}

}  // namespace vx
