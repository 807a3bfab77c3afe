// A session object over a temporary home: HOME and the XDG folders point into the test's own folder, the
// editor state lives in a defaults file there, and one engine core (slow to build under the sanitizers)
// serves the whole suite with the engine host's own chunks.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/R5EditBuffer.h"
#include "app/R5EditState.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/FileBytes.h"

namespace session_test {

namespace fs = std::filesystem;

using vx::test::ReadAll;
using vx::test::WriteAll;

inline std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Files larger than `bytes` cannot be written while one lives (the write fails instead of killing us).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_);
    }

  private:
    rlimit saved_{};
    sighandler_t old_;
};

class SessionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        core_ = new CVXCore(8);  // its state goes through its own host's chunks
    }
    static void TearDownTestSuite() { delete core_; }

    void SetUp() override {
        home = fs::path(VX_TEST_OUT_DIR) /
               ("home_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(home);
        fs::create_directories(home);
        env.set("HOME", home.string());
        env.set("XDG_DATA_HOME", (home / "data").string());
        env.set("XDG_CONFIG_HOME", (home / "config").string());
        core_->setCurrentFilePath("", false);
        Relaunch();
    }
    void TearDown() override {
        buffer.reset();
        state.reset();
        defaults.reset();
        fs::remove_all(home);
    }

    // A new process: the editor state read again from its file, a new session object.
    void Relaunch() {
        buffer.reset();
        state.reset();
        defaults = std::make_unique<vx::UserDefaults>(home / "config" / "defaults.json");
        state = std::make_unique<R5EditState>(*defaults);
        buffer = std::make_unique<R5EditBuffer>(*state, [] { return core_; });
    }
    // The editor-state dictionary as stored on disk.
    vx::Dictionary StoredState() const {
        vx::UserDefaults reread(home / "config" / "defaults.json");
        return reread.dictionaryForKey(R5EditState::kSettingsKey);
    }
    void StoreState(const vx::Dictionary& dict) {
        defaults->setObject(vx::Value(dict), R5EditState::kSettingsKey);
        Relaunch();
    }

    fs::path Documents() const { return home / "data" / "iVelmorantix" / "Documents"; }
    fs::path EditBufferFolder() const { return home / "data" / "iVelmorantix" / "Library" / "EditBuffer"; }
    fs::path LibraryFolder() const { return home / "data" / vx_group() / "vMX"; }
    static const char* vx_group() { return "group.com.pavilo.modules"; }

    static CVXCore& core() { return *core_; }
    static CVxHost& host() { return *core_->host(); }
    static std::string PerformanceName(int bank, int index) {
        char out[16] = {};
        host().GetPerformanceName(bank, index, out);
        std::string s(out);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    static void Select(int bank, int index) { ASSERT_TRUE(host().SelectPerformance(bank, index)); }
    static int CurrentBank() { return host().settings().currentBank; }
    static int CurrentPerformance() { return host().settings().currentPerformance; }

    fs::path home;
    EnvGuard env;
    std::unique_ptr<vx::UserDefaults> defaults;
    std::unique_ptr<R5EditState> state;
    std::unique_ptr<R5EditBuffer> buffer;

    static inline CVXCore* core_ = nullptr;
};

}  // namespace session_test
