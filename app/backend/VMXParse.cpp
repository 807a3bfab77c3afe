/*
 * Implements the backend client: usage counters keyed by a numeric or text hash, the two
 * popular-sound lists kept in memory and mirrored to cache files, and a once-per-launch sync of
 * requested resource files through ResourceFolder. Service calls complete through transport
 * callbacks; callbacks that touch the client hold a weak reference to alive_ and return once the
 * client is destroyed. Blocking downloads and unpacking go to a background runner and report back
 * through postToMain, which then posts a notification. sharedInstance returns a lazily built
 * client on the standard environment unless a test override is installed.
 */
#include "app/backend/VMXParse.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "files/R5ApplicationPaths.h"
#include "files/VMXAppGroupContainer.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/BackendSettings.h"

using namespace vx;

namespace {

constexpr const char* kSharedCacheFolder = "vMX";
constexpr int kMaxPopularQuery = 100;
constexpr int kMaxResourceRecords = 100;

// Set only through exchangeOverride; sharedInstance checks it before the static client, so an
// override is seen even after the static exists.
VMXParse* overridingInstance = nullptr;  // a test's client (SharedInstanceOverride)

// These classes carry a card number and are filtered by factoryBanks_ in reportSelection;
// "Effect", "Scale" and "Info" are not.
bool isCardReport(const std::string& className) {
    return className == "Combination" || className == "Program" || className == "MultiSample" ||
           className == "DrumSample" || className == "DrumKit";
}

}  // namespace

VMXParseEnvironment VMXParseEnvironment::standard() {
    VMXParseEnvironment env;
    env.transport =
        makeBackendTransport(loadBackendSettings(UserDefaults::standardUserDefaults()), mainQueuePoster());
    env.editBufferDirectory = R5ApplicationPaths::editBufferDirectory(true);
    env.resourceDirectory = R5ApplicationPaths::hiddenResourceDirectory(true);
    env.sharedContainerGroup = VMXAppGroupContainer::moduleContainer().groupName();
    return env;
}

// Calling sharedInstance builds the static client ahead of first use.
void VMXParse::prepareInstance() { sharedInstance(); }

VMXParse& VMXParse::sharedInstance() {
    if (overridingInstance) return *overridingInstance;
    static VMXParse instance;
    return instance;
}

VMXParse* VMXParse::exchangeOverride(VMXParse* parse) { return std::exchange(overridingInstance, parse); }

VMXParse::VMXParse() : VMXParse(VMXParseEnvironment::standard()) {}

// Fills two members the client later uses without a null check: a transport with no service, and
// the main-queue poster.
static VMXParseEnvironment completed(VMXParseEnvironment env) {
    if (!env.transport) env.transport = std::make_shared<NoBackendTransport>(mainQueuePoster());
    if (!env.postToMain) env.postToMain = mainQueuePoster();
    return env;
}

// resources_ is declared after env_, so it is built from the completed environment, including the
// fallback transport.
VMXParse::VMXParse(VMXParseEnvironment environment)
    : env_(completed(std::move(environment))),
      resources_(env_.resourceDirectory, env_.transport, env_.limits) {
    initialize();
}

// The object and alive_ are destroyed after this, so every weak copy held by a pending completion
// expires and that completion returns without touching the client.
VMXParse::~VMXParse() { *alive_ = false; }

void VMXParse::initialize() {
    isEnabled_ = false;
    isFetched_ = false;
    factoryBanks_.clear();
    // Banks 0 through 17, eighteen in all; reports for card classes naming any other bank are
    // dropped.
    for (int bank = 0; bank <= 17; ++bank) factoryBanks_.push_back(bank);
    programs_.clear();
    combinations_.clear();
}

void VMXParse::post(const char* name) {
    NotificationCenter& center = env_.center ? *env_.center : NotificationCenter::defaultCenter();
    center.post(name);
}

void VMXParse::runInBackground(std::function<void()> job) {
    if (env_.runInBackground)
        env_.runInBackground(std::move(job));
    else
        BackgroundQueue::shared().async(std::move(job));
}

// ---- usage reports ----

void VMXParse::countRecord(const std::string& className, const BackendValue& hash, BackendValues values) {
    // The record is looked up by hash only; the other values are stored only when the record is
    // created.
    BackendQuery query;
    query.className = className;
    query.equalTo = std::make_pair(std::string("hash"), hash);
    values["hash"] = hash;
    values["count"] = 1.0;
    std::shared_ptr<BackendTransport> transport = env_.transport;
    // Captures the transport by shared_ptr and not this, so the count finishes even if the client
    // is gone meanwhile.
    transport->query(query, [transport, className, values](std::vector<BackendRecord> records,
                                                           std::optional<BackendError> error) {
        if (error) return;  // not counted, not retried
        if (records.empty()) {
            transport->create(className, values, nullptr);
            return;
        }
        // Every match is incremented before the duplicates are removed; on equal createdAt the
        // earlier record in the result is kept.
        for (const auto& record : records)
            transport->increment(className, record.objectId, "count", 1, nullptr);
        // Overlapping first reports may have made duplicates: keep the one created first.
        size_t keep = 0;
        for (size_t i = 1; i < records.size(); ++i)
            if (records[i].createdAt < records[keep].createdAt) keep = i;
        for (size_t i = 0; i < records.size(); ++i)
            if (i != keep) transport->remove(className, records[i].objectId, nullptr);
    });
}

void VMXParse::reportCombinationSelected(const std::string& name, int card, int index) {
    reportSelection("Combination", name, card, index);
}

void VMXParse::reportProgramSelected(const std::string& name, int card, int index) {
    reportSelection("Program", name, card, index);
}

void VMXParse::reportMultiSampleSelected(const std::string& name, int card, int index) {
    reportSelection("MultiSample", name, card, index);
}

void VMXParse::reportDrumSampleSelected(const std::string& name, int card, int index) {
    reportSelection("DrumSample", name, card, index);
}

void VMXParse::reportDrumKitSelected(const std::string& name, int card, int index) {
    reportSelection("DrumKit", name, card, index);
}

void VMXParse::reportSelection(const std::string& className, const std::string& name, int card, int index) {
    if (isCardReport(className) &&
        std::find(factoryBanks_.begin(), factoryBanks_.end(), card) == factoryBanks_.end())
        return;
    if (!isEnabled_) return;
    // Example: card 3, index 42 gives hash 3042; for indexes from 0 to 999 each pair gets its own
    // hash.
    double hash = static_cast<double>(card) * 1000.0 + index;
    countRecord(className, hash,
                {{"name", name}, {"card", static_cast<double>(card)}, {"index", static_cast<double>(index)}});
}

void VMXParse::reportMfxSelected(int slot, const std::string& name, int index) {
    reportFxSelection(true, slot, name, index);
}

void VMXParse::reportIfxSelected(int slot, const std::string& name, int index) {
    reportFxSelection(false, slot, name, index);
}

void VMXParse::reportFxSelection(bool mfx, int slot, const std::string& name, int index) {
    if (!isEnabled_) return;
    // MFX hashes start at 0 and IFX at 1000, with 100 per slot: MFX slot 1, index 5 gives 105 and
    // type "MFX 2"; IFX slot 2, index 7 gives 1207 and "IFX 3".
    double hash = (mfx ? 0.0 : 1000.0) + static_cast<double>(slot) * 100.0 + index;
    std::string type =
        std::string(mfx ? "MFX" : "IFX") + " " + std::to_string(static_cast<long long>(slot) + 1);
    countRecord("Effect", hash, {{"type", type}, {"name", name}, {"index", static_cast<double>(index)}});
}

void VMXParse::reportScaleSelected(const std::string& name, int index) { reportScaleSelection(name, index); }

void VMXParse::reportScaleSelection(const std::string& name, int index) {
    if (!isEnabled_) return;
    // The scale index itself is the hash.
    countRecord("Scale", static_cast<double>(index), {{"name", name}, {"index", static_cast<double>(index)}});
}

void VMXParse::reportInfoSelected(const std::string& category, const std::string& name) {
    reportInfoSelection(category, name);
}

void VMXParse::reportInfoSelection(const std::string& category, const std::string& name) {
    if (!isEnabled_) return;
    // A text hash: category "Help" and name "MIDI" give "Help/MIDI".
    countRecord("Info", category + "/" + name, {{"category", category}, {"name", name}});
}

void VMXParse::reportInternalError(const std::string& name, int code, const std::string& version) {
    if (!isEnabled_) return;
    // Errors and app openings are created as a new record on each call, never looked up and
    // counted, and carry the installation id.
    env_.transport->create("Error",
                           {{"name", name},
                            {"code", static_cast<double>(code)},
                            {"version", version},
                            {"installationId", env_.transport->installationId()}},
                           nullptr);
}

void VMXParse::reportAppOpened(const std::string& version) {
    if (!isEnabled_) return;
    env_.transport->create(
        "AppOpening", {{"version", version}, {"installationId", env_.transport->installationId()}}, nullptr);
}

// ---- popular lists ----

bool VMXParse::isPopularProgramFetched() const { return !programs_.empty() || !combinations_.empty(); }

// Both files live in the edit-buffer folder; the file name is also the name of the copy in the
// shared container.
std::filesystem::path VMXParse::cachePath(bool program) const {
    return env_.editBufferDirectory / (program ? "popular.program" : "popular.combination");
}

void VMXParse::loadPopularCache() {
    loadPopularSound(true);
    loadPopularSound(false);
}

void VMXParse::loadPopularSound(bool program) {
    std::filesystem::path path = cachePath(program);
    std::error_code ec;
    // A missing file is silent and keeps the in-memory list.
    if (!std::filesystem::exists(path, ec)) return;
    // Reads at most 4 + 8 × 10000 = 80004 bytes, the largest size decodePopularList accepts; a
    // file that fails to read or decode is logged and leaves the list unchanged.
    auto bytes = readFileLimited(path, 4 + 8 * kMaxPopularEntries);
    auto list = bytes ? decodePopularList(*bytes) : std::nullopt;
    if (!list) {
        std::fprintf(stderr, "backend: %s is damaged; ignored\n", path.filename().c_str());
        return;
    }
    (program ? programs_ : combinations_) = std::move(*list);
}

void VMXParse::save(bool program) {
    std::filesystem::path path = cachePath(program);
    std::error_code ec;
    std::filesystem::create_directories(env_.editBufferDirectory, ec);
    if (!writeFileAtomically(path, encodePopularList(program ? programs_ : combinations_)))
        std::fprintf(stderr, "backend: cannot write %s\n", path.filename().c_str());

    // The copy for the sibling apps, also when the write failed (then the previous file is copied).
    if (env_.sharedContainerGroup.empty()) return;
    VMXAppGroupContainer container(env_.sharedContainerGroup);
    const std::string name = path.filename().string();
    // Any earlier copy is removed first, so copyItem places the current file.
    if (container.hasItem(kSharedCacheFolder, name)) container.removeItem(kSharedCacheFolder, name);
    container.copyItem(kSharedCacheFolder, path);
}

void VMXParse::fetchPopularSound(const std::string& className, bool isProgram) {
    BackendQuery query;
    query.className = className;
    query.selectKeys = {"card", "index"};
    // Asks for the 100 most counted records of the class, with only their card and index fields.
    query.orderDescendingBy = "count";
    query.limit = kMaxPopularQuery;
    std::weak_ptr<bool> alive = alive_;
    env_.transport->query(query, [this, alive, isProgram](std::vector<BackendRecord> records,
                                                          std::optional<BackendError> error) {
        if (alive.expired()) return;
        if (error) return;  // a failed query keeps the lists and the cache as they are
        std::vector<CardIndex> list;
        // A successful empty answer empties the list and its cache file; otherwise the list takes
        // the service's order, most counted first.
        for (const auto& record : records) list.emplace_back(record.integer("card"), record.integer("index"));
        (isProgram ? programs_ : combinations_) = std::move(list);
        save(isProgram);
        post(kParsePopularProgramsDidFetch);
    });
}

// fetch() syncs only resource files, and only once per start; the list returned is what is in
// memory now, and a fetchPopularSound answer arrives later with kParsePopularProgramsDidFetch.
std::vector<VMXParse::CardIndex> VMXParse::requestPopularPrograms() {
    fetch();
    return programs_;
}

std::vector<VMXParse::CardIndex> VMXParse::requestPopularCombinations() {
    fetch();
    return combinations_;
}

// ---- remote resources ----

ResourceList VMXParse::requestedResources() { return {{"info", "json"}, {"info-icon", "zip"}}; }

void VMXParse::fetch() {
    if (isFetched_) return;
    // Set before the configuration check, so a client without a service does not try again until
    // isFetched is reset by setIsFetched(false) or initialize().
    isFetched_ = true;
    if (!env_.transport->isConfigured()) return;  // no service: nothing to sync
    ResourceList list = requestedResources();
    // Stale entries are deleted before the query, so they go even if the query fails.
    removeUnusedResourceFiles(list);
    fetchResourceFiles(list);
}

void VMXParse::removeUnusedResourceFiles(const ResourceList& list) { resources_.removeUnused(list); }

void VMXParse::fetchResourceFiles(const ResourceList& list) {
    BackendQuery query;
    query.className = "Resource";
    query.limit = kMaxResourceRecords;
    std::weak_ptr<bool> alive = alive_;
    env_.transport->query(
        query, [this, alive, list](std::vector<BackendRecord> records, std::optional<BackendError> error) {
            if (alive.expired() || error) return;  // local files stay; no notification
            struct Download {
                std::string name, ext, version, url;
            };
            std::vector<Download> downloads;
            bool refused = false;
            for (const auto& record : records) {
                Download d{record.string("name"), record.string("ext"), record.string("version"), {}};
                // Only requested (name, ext) pairs pass, so names and extensions from the service
                // come from the app's own list; the version is checked separately.
                if (std::find(list.begin(), list.end(), std::make_pair(d.name, d.ext)) == list.end())
                    continue;  // not asked for: never downloaded
                if (!isSafeResourceToken(d.version)) {
                    std::fprintf(stderr, "backend: resource %s.%s refused: unsafe version\n", d.name.c_str(),
                                 d.ext.c_str());
                    refused = true;
                    continue;
                }
                // An equal local version skips the download; any different remote version, newer
                // or older, replaces it.
                if (resources_.versionOf(d.name, d.ext) == d.version) continue;
                d.url = record.fileURL("data");
                // Falls back to the "subdata" file when the record has no "data" file URL; an
                // empty URL makes save fail.
                if (d.url.empty()) d.url = record.fileURL("subdata");
                downloads.push_back(std::move(d));
            }
            // Downloads and unpacking block: they run off the main thread, on copies of what they need.
            ResourceFolder folder = resources_;
            CompletionPoster toMain = env_.postToMain;
            // The job works on a copy of resources_ that shares the transport through its
            // shared_ptr, and touches this only inside the main-queue completion after the alive
            // check.
            runInBackground([this, alive, folder, list, downloads, refused, toMain] {
                bool ok = !refused;
                // save comes before && so every download is tried even after one failed.
                for (const auto& d : downloads) ok = folder.save(d.name, d.ext, d.version, d.url) && ok;
                // prepare unpacks every requested zip that has a local file, including ones not
                // downloaded this time.
                ok = folder.prepare(list) && ok;
                toMain([this, alive, ok] {
                    // The notification is posted only when no version was refused and every
                    // download and unpacking succeeded, even when nothing was downloaded.
                    if (!alive.expired() && ok) post(kParseResourceFileDidUpdate);
                });
            });
        });
}

// The wrappers below call resources_ on the calling thread; save and prepare block there.
void VMXParse::prepareResourceFiles(const ResourceList& list) { resources_.prepare(list); }

bool VMXParse::saveResourceFile(const std::string& name, const std::string& ext, const std::string& version,
                                const std::string& url) {
    return resources_.save(name, ext, version, url);
}

void VMXParse::removeResourceFile(const std::string& name, const std::string& ext) {
    resources_.remove(name, ext);
}

std::optional<std::string> VMXParse::versionOfResourceFile(const std::string& name, const std::string& ext) {
    return resources_.versionOf(name, ext);
}

std::optional<std::filesystem::path> VMXParse::getResourceFilePath(const std::string& name,
                                                                   const std::string& ext) {
    return resources_.filePath(name, ext);
}

std::optional<std::filesystem::path> VMXParse::getResourceDirPath(const std::string& name,
                                                                  const std::string& ext) {
    return resources_.dirPath(name, ext);
}
