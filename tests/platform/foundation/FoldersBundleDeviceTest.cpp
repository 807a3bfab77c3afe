#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/HostTime.h"

namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and restores them afterwards.
struct Env : ::testing::Test {
    std::map<std::string, std::optional<std::string>> saved;
    void set(const std::string& name, std::optional<std::string> value) {
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
};

using Folders = Env;
using Locale = Env;

TEST_F(Folders, LiveUnderTheXdgFoldersAndAreCreated) {
    fs::path root = fs::path(VX_TEST_OUT_DIR) / "xdg";
    fs::remove_all(root);
    set("XDG_DATA_HOME", (root / "data").string());
    set("XDG_CONFIG_HOME", (root / "config").string());
    EXPECT_EQ(vx::AppFolders::dataRoot(), root / "data" / "iVelmorantix");
    EXPECT_EQ(vx::AppFolders::configDirectory(), root / "config" / "iVelmorantix");
    EXPECT_EQ(vx::AppFolders::documentsDirectory(), root / "data" / "iVelmorantix" / "Documents");
    EXPECT_EQ(vx::AppFolders::cachesDirectory(), root / "data" / "iVelmorantix" / "Library" / "Caches");
    for (const auto& p : {vx::AppFolders::documentsDirectory(), vx::AppFolders::cachesDirectory(),
                          vx::AppFolders::applicationSupportDirectory(), vx::AppFolders::temporaryDirectory(),
                          vx::AppFolders::configDirectory()})
        EXPECT_TRUE(fs::is_directory(p)) << p;
    fs::remove_all(root);
}

TEST_F(Folders, RelativeXdgValueFallsBackToHome) {
    fs::path home = fs::path(VX_TEST_OUT_DIR) / "home";
    fs::remove_all(home);
    set("HOME", home.string());
    set("XDG_DATA_HOME", "relative/data");
    set("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(vx::AppFolders::dataRoot(), home / ".local/share" / "iVelmorantix");
    EXPECT_EQ(vx::AppFolders::configDirectory(), home / ".config" / "iVelmorantix");
    fs::remove_all(home);
}

TEST_F(Folders, GroupContainerCannotLeaveTheDataRoot) {
    fs::path root = fs::path(VX_TEST_OUT_DIR) / "xdg-group";
    fs::remove_all(root);
    set("XDG_DATA_HOME", root.string());
    const fs::path groups = root / "iVelmorantix" / "AppGroup";
    EXPECT_EQ(vx::AppFolders::appGroupContainer("group.tavo.shared"), groups / "group.tavo.shared");
    EXPECT_EQ(vx::AppFolders::appGroupContainer("../../etc"), groups / ".._.._etc");
    EXPECT_EQ(vx::AppFolders::appGroupContainer(".."), groups / "default");
    EXPECT_EQ(vx::AppFolders::appGroupContainer(""), groups / "default");
    fs::remove_all(root);
}

TEST(BundleTest, FindsResourcesInRootOrderAndRefusesEscapes) {
    fs::path base = fs::path(VX_TEST_OUT_DIR) / "bundle";
    fs::remove_all(base);
    fs::create_directories(base / "first" / "images");
    fs::create_directories(base / "second");
    std::ofstream(base / "first" / "images" / "knob.png") << "1";
    std::ofstream(base / "second" / "knob.png") << "2";
    std::ofstream(base / "first" / "vxdatex") << "w";
    std::ofstream(base / "second" / "info.json") << "{}";
    std::ofstream(base / "secret.txt") << "s";
    vx::Bundle bundle({base / "missing", base / "first", base / "second"});
    EXPECT_EQ(bundle.pathForResource("knob", "png", "images"), base / "first" / "images" / "knob.png");
    EXPECT_EQ(bundle.pathForResource("knob", "png"), base / "second" / "knob.png");
    EXPECT_EQ(bundle.pathForResource("vxdatex", ""), base / "first" / "vxdatex");
    EXPECT_FALSE(bundle.pathForResource("nothing", "png").has_value());
    EXPECT_FALSE(bundle.pathForResource("../secret", "txt").has_value());
    EXPECT_FALSE(bundle.pathForResource("secret", "txt", "..").has_value());
    EXPECT_FALSE(bundle.pathForResource((base / "secret").string(), "txt").has_value());
    EXPECT_EQ(bundle.resourcePath(), base / "first");
    auto pngs = bundle.pathsForResourcesOfType("png", "images");
    ASSERT_EQ(pngs.size(), 1u);
    EXPECT_EQ(bundle.pathsForResourcesOfType("json").size(), 1u);
    fs::remove_all(base);
}

TEST(BundleTest, MainBundleSearchesTheBuildTreeAndKnowsTheVersion) {
    const auto& roots = vx::Bundle::mainBundle().searchRoots();
    EXPECT_NE(std::find(roots.begin(), roots.end(), fs::path(VX_RESOURCE_BUILD_DIR)), roots.end());
    EXPECT_EQ(
        vx::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString")->stringValue(),
        vx::Bundle::mainBundle().shortVersionString());
    EXPECT_FALSE(vx::Bundle::mainBundle().shortVersionString().empty());
    // The name people read, and the short name of the system's own lists.
    EXPECT_EQ(vx::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleDisplayName")->stringValue(),
              "iVelmorantix");
    EXPECT_EQ(vx::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleName")->stringValue(),
              "iVELMORANTIX");
}

TEST_F(Locale, PreferredLanguagesFromTheEnvironment) {
    const struct {
        const char* language;
        const char* lcAll;
        const char* lang;
        std::vector<std::string> expected;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", {"ja-JP"}},
        {"ja_JP:en_US", nullptr, "en_US.UTF-8", {"ja-JP", "en-US"}},
        {"en::ja", nullptr, nullptr, {"en", "ja"}},
        {"", "de_DE.UTF-8@euro", "ja_JP.UTF-8", {"de-DE"}},
        {nullptr, nullptr, "C", {"en"}},
        {nullptr, nullptr, nullptr, {"en"}},
    };
    for (const auto& c : cases) {
        set("LANGUAGE", c.language ? std::optional<std::string>(c.language) : std::nullopt);
        set("LC_ALL", c.lcAll ? std::optional<std::string>(c.lcAll) : std::nullopt);
        set("LC_MESSAGES", std::nullopt);
        set("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
        EXPECT_EQ(vx::DeviceInfo::preferredLanguages(), c.expected) << (c.lang ? c.lang : "-");
    }
}

TEST_F(Locale, MachineModelIsThisMachineUnlessNamed) {
    set("VX_DEVICE_MODEL", std::nullopt);
    std::string model = vx::DeviceInfo::machineModel();
    EXPECT_FALSE(model.empty());
    EXPECT_EQ(model.find('\n'), std::string::npos);
    set("VX_DEVICE_MODEL", "iPad5,3");
    EXPECT_EQ(vx::DeviceInfo::machineModel(), "iPad5,3");
    EXPECT_EQ(vx::DeviceInfo::systemName(), "Linux");
}

TEST(HostTimeTest, MonotonicNanosecondsAndConversions) {
    uint64_t a = vx::hostTimeNow();
    uint64_t b = vx::hostTimeNow();
    EXPECT_LE(a, b);
    EXPECT_EQ(vx::secondsToHostTime(0.2), 200'000'000u);
    EXPECT_EQ(vx::secondsToHostTime(-1.0), 0u);
    EXPECT_EQ(vx::secondsToHostTime(std::nan("")), 0u);
    EXPECT_EQ(vx::secondsToHostTime(1e30), UINT64_MAX);
    EXPECT_DOUBLE_EQ(vx::hostTimeToSeconds(1'500'000'000u), 1.5);
    EXPECT_EQ(vx::hostTimeToNanos(vx::nanosToHostTime(123)), 123u);
}

}  // namespace
