// UserDefaults: the user's settings, typed values in one JSON file.
//
//   auto& d = vx::UserDefaults::standardUserDefaults();   // <configDirectory>/defaults.json
//   d.registerDefaults({{"knob_gesture", 0}});            // answers for keys never written (not stored)
//   if (d.objectExists("background_audio")) { bool on = d.boolForKey("background_audio"); }
//   d.setBool(true, "enable_analytics");                  // stored and written to disk at once
//   d.setObject(vx::Value(dict), "R5 Settings");          // any Value: dictionaries, arrays, strings
//
// A stored false or 0 is told apart from an absent key: objectForKey() gives nullopt only when the
// key is neither stored nor registered. Typed getters convert like Value does (a stored "YES" string
// reads true) and give false / 0 / "" / empty when the key is absent.
// Every setter writes the file atomically (temporary file + rename); synchronize() writes again only
// when a write has failed since, and reports whether what is in memory is on disk. A file that cannot be
// parsed (or is not a JSON object, or is larger than 4 MiB) is renamed aside with the suffix ".damaged"
// (".damaged.1", ... when taken), one line goes to stderr, and the defaults start empty. Safe to use from any
// thread (one mutex).
//
// Tests: UserDefaults(path) opens a file of its own; a second instance on the same path reads what
// the first wrote (a restart). standardUserDefaults().reopen() re-reads the standard file from the
// current $XDG_CONFIG_HOME.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace vx {

class UserDefaults {
  public:
    static constexpr const char* kFileName = "defaults.json";
    static constexpr size_t kMaxFileBytes = 4u << 20;

    static UserDefaults& standardUserDefaults();

    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Reads.
    std::optional<Value> objectForKey(const std::string& key) const;  // stored, else registered
    bool objectExists(const std::string& key) const { return objectForKey(key).has_value(); }
    bool boolForKey(const std::string& key) const;
    int64_t integerForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    std::string stringForKey(const std::string& key) const;
    Dictionary dictionaryForKey(const std::string& key) const;
    Array arrayForKey(const std::string& key) const;
    Dictionary dictionaryRepresentation() const;  // registered values overlaid by stored ones

    // Writes (each persists the file; false when the write failed — the value stays in memory).
    bool setObject(Value value, const std::string& forKey);
    bool setBool(bool value, const std::string& forKey) { return setObject(Value(value), forKey); }
    bool setInteger(int64_t value, const std::string& forKey) { return setObject(Value(value), forKey); }
    bool setDouble(double value, const std::string& forKey) { return setObject(Value(value), forKey); }
    bool setString(const std::string& value, const std::string& forKey) {
        return setObject(Value(value), forKey);
    }
    bool removeObjectForKey(const std::string& key);

    void registerDefaults(const Dictionary& defaults);  // merged into the registered set; never written
    bool synchronize();

    const std::filesystem::path& filePath() const { return file_; }
    // Drops what is in memory (stored and registered) and reads `file`, or the standard location.
    void reopen(std::optional<std::filesystem::path> file = std::nullopt);

  private:
    void load();  // mutex held
    bool writeLocked();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    Dictionary stored_;
    Dictionary registered_;
    bool unsaved_ = false;  // a change whose write failed
};

}  // namespace vx
