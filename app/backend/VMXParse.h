#pragma once
// VMXParse: the app's one client of the backend service — usage counts (only while the user allows
// them), the popular-sound lists with their cache files, and the once-per-start sync of the remote
// resource files.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/backend/PopularListFile.h"
#include "app/backend/ResourceFolder.h"
#include "platform/foundation/SharedInstanceOverride.h"
#include "platform/services/BackendTransport.h"

namespace vx {
class NotificationCenter;
}

inline constexpr const char* kParsePopularProgramsDidFetch = "ParsePopularProgramsDidFetch";
inline constexpr const char* kParseResourceFileDidUpdate = "ParseResourceFileDidUpdate";

// Where the client keeps its files and how it reaches the service and the threads.
struct VMXParseEnvironment {
    std::shared_ptr<vx::BackendTransport> transport;
    std::filesystem::path editBufferDirectory;  // "popular.program", "popular.combination"
    std::filesystem::path resourceDirectory;    // downloaded resources
    std::string sharedContainerGroup;           // app group whose container gets copies of the cache
                                                // files in its folder "vMX"; empty: no copies
    vx::NotificationCenter* center = nullptr;   // the default center when null
    std::function<void(std::function<void()>)> runInBackground;  // the shared background queue when empty
    vx::CompletionPoster postToMain;                             // the main queue when empty
    vx::ResourceLimits limits;

    // The app's own: the transport named by the user's settings, the app's Library folders.
    static VMXParseEnvironment standard();
};

class VMXParse {
  public:
    using CardIndex = std::pair<int, int>;

    static void prepareInstance();
    // The app's one client; while a SharedInstanceOverride lives, the client it names.
    static VMXParse& sharedInstance();

    // Tests: while it lives, sharedInstance() answers `parse` (a client on an in-memory service); the
    // previous answer comes back when it dies. Main thread only.
    using SharedInstanceOverride = vx::SharedInstanceOverride<VMXParse>;

    VMXParse();  // the standard environment
    explicit VMXParse(VMXParseEnvironment environment);
    ~VMXParse();
    VMXParse(const VMXParse&) = delete;
    VMXParse& operator=(const VMXParse&) = delete;

    void initialize();

    // Properties.
    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
    bool isFetched() const { return isFetched_; }
    void setIsFetched(bool fetched) { isFetched_ = fetched; }
    std::vector<int> factoryBanks() const { return factoryBanks_; }
    void setFactoryBanks(std::vector<int> banks) { factoryBanks_ = std::move(banks); }
    std::vector<CardIndex> programs() const { return programs_; }
    void setPrograms(std::vector<CardIndex> list) { programs_ = std::move(list); }
    std::vector<CardIndex> combinations() const { return combinations_; }
    void setCombinations(std::vector<CardIndex> list) { combinations_ = std::move(list); }

    // Usage reports: each returns at once; nothing is sent while isEnabled is off.
    void reportCombinationSelected(const std::string& name, int card, int index);
    void reportProgramSelected(const std::string& name, int card, int index);
    void reportMultiSampleSelected(const std::string& name, int card, int index);
    void reportDrumSampleSelected(const std::string& name, int card, int index);
    void reportDrumKitSelected(const std::string& name, int card, int index);
    void reportSelection(const std::string& className, const std::string& name, int card, int index);
    void reportMfxSelected(int slot, const std::string& name, int index);
    void reportIfxSelected(int slot, const std::string& name, int index);
    void reportFxSelection(bool mfx, int slot, const std::string& name, int index);
    void reportScaleSelected(const std::string& name, int index);
    void reportScaleSelection(const std::string& name, int index);
    void reportInfoSelected(const std::string& category, const std::string& name);
    void reportInfoSelection(const std::string& category, const std::string& name);
    void reportInternalError(const std::string& name, int code, const std::string& version);
    // The count of app openings; like every statistic, only while isEnabled is on.
    void reportAppOpened(const std::string& version);

    // Popular lists.
    bool isPopularProgramFetched() const;
    void loadPopularCache();
    void loadPopularSound(bool program);
    void save(bool program);
    void fetchPopularSound(const std::string& className, bool isProgram);
    std::vector<CardIndex> requestPopularPrograms();
    std::vector<CardIndex> requestPopularCombinations();

    // Remote resources.
    void fetch();
    void fetchResourceFiles(const vx::ResourceList& list);
    void removeUnusedResourceFiles(const vx::ResourceList& list);
    void prepareResourceFiles(const vx::ResourceList& list);
    bool saveResourceFile(const std::string& name, const std::string& ext, const std::string& version,
                          const std::string& url);
    void removeResourceFile(const std::string& name, const std::string& ext);
    std::optional<std::string> versionOfResourceFile(const std::string& name, const std::string& ext);
    std::optional<std::filesystem::path> getResourceFilePath(const std::string& name, const std::string& ext);
    std::optional<std::filesystem::path> getResourceDirPath(const std::string& name, const std::string& ext);

    // The resources the app asks for, in order.
    static vx::ResourceList requestedResources();

  private:
    friend SharedInstanceOverride;
    static VMXParse* exchangeOverride(VMXParse* instance);  // the previous answer
    // Looks up the record of hash and counts it, or creates it with values (and "count" 1).
    void countRecord(const std::string& className, const vx::BackendValue& hash, vx::BackendValues values);
    std::filesystem::path cachePath(bool program) const;
    void post(const char* name);
    void runInBackground(std::function<void()> job);

    VMXParseEnvironment env_;
    vx::ResourceFolder resources_;
    bool isEnabled_ = false;
    bool isFetched_ = false;
    std::vector<int> factoryBanks_;
    std::vector<CardIndex> programs_;
    std::vector<CardIndex> combinations_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // completions check it before touching us
};
