/*
 * Keeps two dictionaries behind one mutex: stored_ mirrors the JSON file and is rewritten whole
 * after each change, while registered_ holds fallbacks that live only in memory. Reads look in
 * stored_ first, then registered_. load() fills stored_ under the lock at construction and in
 * reopen(). Each setter edits stored_ and then calls writeLocked(), whose failure sets unsaved_ so
 * that synchronize() can retry.
 */
#include "platform/foundation/UserDefaults.h"

#include <cstdio>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Json.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

fs::path standardFile() { return AppFolders::configDirectory() / UserDefaults::kFileName; }

// Renames a damaged file to <name>.damaged (or .damaged.N when taken) so nothing is lost.
void keepAside(const fs::path& file, const std::string& reason) {
    std::error_code ec;
    fs::path aside = file;
    aside += ".damaged";
    // Tries .damaged, then .damaged.1 onward, stopping at the first free name.
    for (int i = 1; fs::exists(aside, ec) && i < 1000; ++i) {
        aside = file;
        aside += ".damaged." + std::to_string(i);
    }
    fs::rename(file, aside, ec);
    // When the rename fails, the file stays where it is and the message says so.
    std::fprintf(stderr, "user defaults: %s is damaged (%s); kept as %s, starting with fresh defaults\n",
                 file.c_str(), reason.c_str(), ec ? "(rename failed)" : aside.c_str());
}

}  // namespace

UserDefaults& UserDefaults::standardUserDefaults() {
    // Built on the first call; the path is fixed from the config directory at that moment.
    static UserDefaults defaults(standardFile());
    return defaults;
}

UserDefaults::UserDefaults(fs::path file) : file_(std::move(file)) {
    std::lock_guard<std::mutex> lock(mutex_);
    load();
}

void UserDefaults::reopen(std::optional<fs::path> file) {
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = file ? *file : standardFile();
    // Registered defaults are dropped too, so they must be registered again after reopening.
    stored_.clear();
    registered_.clear();
    unsaved_ = false;
    load();
}

void UserDefaults::load() {
    std::error_code ec;
    // A missing file is an ordinary first run: nothing is logged and stored_ stays empty.
    if (!fs::exists(file_, ec)) return;
    if (!fs::is_regular_file(file_, ec)) {
        std::fprintf(stderr, "user defaults: %s is not a file; using defaults for this run\n", file_.c_str());
        return;
    }
    auto size = fs::file_size(file_, ec);
    // Checked before reading so an oversized file is never loaded; kMaxFileBytes, 4u << 20, is 4
    // MiB.
    if (ec || size > kMaxFileBytes) {
        keepAside(file_, ec ? "unreadable size" : "larger than 4 MiB");
        return;
    }
    std::optional<std::string> text = readFileLimited(file_, kMaxFileBytes);
    if (!text) {
        std::fprintf(stderr, "user defaults: cannot read %s; using defaults for this run\n", file_.c_str());
        return;
    }
    std::string error;
    std::optional<Value> root = parseJson(*text, &error);
    if (!root) {
        keepAside(file_, error);
        return;
    }
    if (!root->isDictionary()) {
        keepAside(file_, "not a JSON object");
        return;
    }
    // Only here is stored_ replaced; every failure above leaves it empty.
    stored_ = root->dictionaryValue();
}

bool UserDefaults::writeLocked() {
    std::error_code ec;
    // A failure to create the directory is left for the write below to report.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!writeFileAtomically(file_, toJson(Value(stored_), true), &error)) {
        std::fprintf(stderr, "user defaults: %s\n", error.c_str());
        unsaved_ = true;
        return false;
    }
    unsaved_ = false;
    return true;
}

std::optional<Value> UserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const Value* v = stored_.get(key)) return *v;
    if (const Value* v = registered_.get(key)) return *v;
    return std::nullopt;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    auto v = objectForKey(key);
    return v ? v->boolValue() : false;
}

int64_t UserDefaults::integerForKey(const std::string& key) const {
    auto v = objectForKey(key);
    return v ? v->int64Value() : 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto v = objectForKey(key);
    return v ? v->doubleValue() : 0.0;
}

std::string UserDefaults::stringForKey(const std::string& key) const {
    auto v = objectForKey(key);
    return v && (v->isString() || v->isNumber()) ? v->stringValue() : std::string();
}

Dictionary UserDefaults::dictionaryForKey(const std::string& key) const {
    auto v = objectForKey(key);
    return v ? v->dictionaryValue() : Dictionary();
}

Array UserDefaults::arrayForKey(const std::string& key) const {
    auto v = objectForKey(key);
    return v ? v->arrayValue() : Array();
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored entries overlay registered ones: registered {a:1, b:2} with stored {b:5} gives {a:1,
    // b:5}.
    Dictionary all = registered_;
    for (const auto& [k, v] : stored_) all.set(k, v);
    return all;
}

bool UserDefaults::setObject(Value value, const std::string& forKey) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A null Value deletes the key, so later reads fall back to any registered default.
    if (value.isNull())
        stored_.remove(forKey);
    else
        stored_.set(forKey, std::move(value));
    // The change stays in memory even when this write fails.
    return writeLocked();
}

bool UserDefaults::removeObjectForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    stored_.remove(key);
    return writeLocked();
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [k, v] : defaults) registered_.set(k, v);
}

bool UserDefaults::synchronize() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Writes again only after a failed write; otherwise memory already matches the file.
    return unsaved_ ? writeLocked() : true;
}

}  // namespace vx
