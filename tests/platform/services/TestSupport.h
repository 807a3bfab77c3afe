#pragma once
// Small helpers shared by the service tests: a scratch folder, file reading, zip building and a
// completion poster that holds completions until the test pumps them.

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vxtest {

// A fresh, empty folder under the test's build folder, removed afterwards; one per process, so test
// programs that run in parallel never share one.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::path(VX_TEST_OUT_DIR) / "scratch" /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool symlink = false;
};

// Builds a zip archive in memory with the given entries, names taken as they are.
inline std::string makeZip(const std::filesystem::path& scratch, const std::vector<ZipEntry>& entries) {
    std::filesystem::path path = scratch / "built.zip";
    std::filesystem::remove(path);
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& e : entries) {
        if (!e.name.empty() && e.name.back() == '/') {
            zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* src = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
        zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (e.symlink)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    zip_close(z);
    std::string bytes = readFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// Sets an environment variable for a scope and restores what was there before.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (old) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Holds posted completions until pump() runs them, like a main queue that the test drives.
// Completions may be posted from any thread; pump() runs them on the test's thread.
class HeldCompletions {
  public:
    std::function<void(std::function<void()>)> poster() {
        return [this](std::function<void()> fn) {
            std::lock_guard lock(mutex_);
            held_.push_back(std::move(fn));
        };
    }
    size_t pending() const {
        std::lock_guard lock(mutex_);
        return held_.size();
    }
    // Runs every held completion, also those posted while running; returns how many ran.
    size_t pump() {
        size_t ran = 0;
        for (;;) {
            std::vector<std::function<void()>> batch;
            {
                std::lock_guard lock(mutex_);
                batch.swap(held_);
            }
            if (batch.empty()) return ran;
            for (auto& fn : batch) fn();
            ran += batch.size();
        }
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> held_;
};

}  // namespace vxtest
