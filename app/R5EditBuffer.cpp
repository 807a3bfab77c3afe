#include "app/R5EditBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "app/R5EditState.h"
#include "app/VMXErrorReporter.h"
#include "app/backend/VMXParse.h"
#include "engine/base/CPfwFile.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "files/R5ApplicationPaths.h"
#include "files/R5FileName.h"
#include "files/VMXAppGroupContainer.h"

namespace fs = std::filesystem;
using vx::R5ApplicationPaths;
using vx::R5FileName;
using vx::VMXAppGroupContainer;

namespace {

std::unique_ptr<R5EditBuffer>& instanceSlot() {
    static std::unique_ptr<R5EditBuffer> instance;
    return instance;
}

R5EditBuffer* overridingInstance = nullptr;  // a whole-app launch's own session (SharedInstanceOverride)

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// An extension of letters and digits only, so it can neither leave Documents nor hide a separator.
bool IsPlainExtension(const std::string& ext) {
    if (ext.empty() || ext.size() > 16) return false;
    return std::all_of(ext.begin(), ext.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// A path the core can keep whole and the file system can name.
bool IsKeepablePath(const fs::path& path) {
    return !path.empty() && path.string().size() < R5EditBuffer::kPathCapacity &&
           path.filename().string().size() <= R5EditBuffer::kMaxFileNameBytes;
}

std::string DateStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H%M%S", &local);
    return text;
}

// The editor state's tempo as the engine accepts it: 0..400 BPM; a value that is not a number takes the
// first-launch tempo.
double UsableTempo(double bpm) {
    if (!std::isfinite(bpm)) return R5EditState::kDefaultTempo;
    return std::clamp(bpm, 0.0, 400.0);
}

// The play scale kept in the editor state. A setting it lacks (a state written by an older version, or
// damaged) takes a fresh session's value rather than the 0 its getter reads, which would leave a scale of
// no steps and no octaves.
vx::ScaleSettings EditorScaleSettings(const R5EditState& state) {
    const vx::ScaleSettings fresh;
    const vx::Dictionary& d = state.dict();
    vx::ScaleSettings s;
    s.scaleType = d.contains(R5EditState::kScaleTypeKey) ? state.scaleType() : fresh.scaleType;
    s.key = d.contains(R5EditState::kScaleKeyKey) ? state.scaleKey() : fresh.key;
    s.octPosition = d.contains(R5EditState::kScalePositionKey) ? state.scalePosition() : fresh.octPosition;
    s.octRange = d.contains(R5EditState::kScaleRangeKey) ? state.scaleRange() : fresh.octRange;
    s.scaleSteps = d.contains(R5EditState::kScaleStepsKey) ? state.scaleSteps() : fresh.scaleSteps;
    s.chordMode = d.contains(R5EditState::kScaleChordKey) ? state.scaleChordMode() : fresh.chordMode;
    return s;
}

}  // namespace

void R5EditBuffer::prepareInstance() {
    if (!instanceSlot()) instanceSlot() = std::make_unique<R5EditBuffer>();
}

R5EditBuffer& R5EditBuffer::sharedInstance() {
    if (overridingInstance) return *overridingInstance;
    prepareInstance();
    R5EditState::prepareInstance();
    return *instanceSlot();
}

R5EditBuffer* R5EditBuffer::exchangeOverride(R5EditBuffer* instance) {
    return std::exchange(overridingInstance, instance);
}

namespace {
std::function<CVXCore*()>& sharedCoreSource() {
    static std::function<CVXCore*()> source;
    return source;
}
}  // namespace

void R5EditBuffer::setSharedCoreSource(std::function<CVXCore*()> source) {
    sharedCoreSource() = std::move(source);
}

CVXCore* R5EditBuffer::sharedCore() {
    const std::function<CVXCore*()>& source = sharedCoreSource();
    return source ? source() : nullptr;
}

R5EditBuffer::R5EditBuffer() : R5EditBuffer(R5EditState::sharedInstance(), &R5EditBuffer::sharedCore) {}

R5EditBuffer::R5EditBuffer(R5EditState& state, std::function<CVXCore*()> coreSource)
    : state_(state), coreSource_(std::move(coreSource)) {
    scaleHostEventListener_ = std::make_unique<ScaleHostEventListener>();
    scaleHost_ = std::make_unique<ScaleHost>(scaleHostEventListener_.get());
    initialize();
}

R5EditBuffer::~R5EditBuffer() {
    scaleHost_.reset();
    scaleHostEventListener_.reset();
}

CVXCore* R5EditBuffer::core() const { return coreSource_ ? coreSource_() : nullptr; }

CVxHost* R5EditBuffer::host() const {
    CVXCore* c = core();
    return c ? c->host() : nullptr;
}

// ---- Names and paths ----

bool R5EditBuffer::isBlankName(const std::string& name) {
    if (name.find('\0') != std::string::npos) return true;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

fs::path R5EditBuffer::backupPath() {
    return R5ApplicationPaths::editBufferDirectory(true) / kBackupFileName;
}

fs::path R5EditBuffer::libraryPath() {
    return R5ApplicationPaths::editBufferDirectory(true) / kLibraryFileName;
}

fs::path R5EditBuffer::containerLibraryPath() {
    return VMXAppGroupContainer::moduleContainer().filePath(kLibraryFolder, kLibraryFileName);
}

fs::path R5EditBuffer::bestExportPath() {
    return R5ApplicationPaths::documentsDirectory() / kBestExportFileName;
}

fs::path R5EditBuffer::fullDocumentPathFrom(const std::string& name, const std::string& ext) {
    const std::string safe = R5FileName::stringByReplacingIllegalPathCharactersWithString(name, "_");
    return R5ApplicationPaths::documentsDirectory() / (safe + "." + ext);
}

fs::path R5EditBuffer::availableSessionPathFrom(const std::string& name, const std::string& ext) {
    return R5FileName::getGoodPath(fullDocumentPathFrom(name, ext));
}

std::string R5EditBuffer::name() const {
    CVXCore* c = core();
    return c ? fs::path(c->GetCurrentFilePath()).stem().string() : std::string();
}

fs::path R5EditBuffer::keepAside(const fs::path& path) {
    if (!IsRegularFile(path)) return {};
    const fs::path dated =
        path.parent_path() / (path.stem().string() + " " + DateStamp() + path.extension().string());
    const fs::path target = R5FileName::getGoodPath(dated);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    std::fprintf(stderr, "session: %s kept aside as %s\n", path.filename().c_str(),
                 target.filename().c_str());
    return target;
}

// ---- Sessions ----

void R5EditBuffer::initScale() {
    // The six setters in their order, each reported, so every keyboard shows the fresh scale.
    if (scaleHost_) scaleHost_->Restore(vx::ScaleSettings{});
}

void R5EditBuffer::initialize() {
    initScale();
    const fs::path path = availableSessionPathFrom(kNewSessionName, kNewSessionExtension);
    if (CVXCore* c = core()) c->setCurrentFilePath(path.c_str(), false);
    state_.setMainFileName(path.string());
}

bool R5EditBuffer::createNew(const std::string& name) {
    if (isBlankName(name)) return false;
    const fs::path path = availableSessionPathFrom(name, kSessionExtension);
    if (!IsKeepablePath(path)) return false;
    CVXCore* c = core();
    if (c) c->loadFactoryBank();  // only from the app's resources; without one the sounds stay
    initScale();
    if (c) c->setCurrentFilePath(path.c_str(), false);
    state_.setMainFileName(path.string());
    return true;
}

bool R5EditBuffer::loadFrom(const fs::path& url, SavedHandler saved) {
    CVXCore* c = core();
    if (c == nullptr || !IsKeepablePath(url) || !IsRegularFile(url)) return false;
    if (!c->loadFxFile(url.c_str(), false)) return false;
    state_.setMainFileName(url.string());
    // A bank file brings the user banks with the edit state.
    keep(SessionChange::UserBanks, std::move(saved));
    return true;
}

bool R5EditBuffer::save() {
    CVXCore* c = core();
    if (c == nullptr) return false;
    const std::string current = c->GetCurrentFilePath();
    const std::string base = fs::path(current).stem().string();
    if (isBlankName(base)) return false;
    fs::path target = fullDocumentPathFrom(base, kSessionExtension);
    if (target.string() != current) target = availableSessionPathFrom(base, kSessionExtension);
    if (!IsKeepablePath(target)) return false;
    if (!c->saveFxFile(target.c_str(), false, true)) return false;
    state_.setMainFileName(target.string());
    return true;
}

std::string R5EditBuffer::saveAs(const std::string& name, const std::string& ext) {
    CVXCore* c = core();
    if (c == nullptr || isBlankName(name) || !IsPlainExtension(ext)) return {};
    const fs::path path = availableSessionPathFrom(name, ext);
    if (!IsKeepablePath(path)) return {};
    if (ext == kSessionExtension) {
        if (!c->saveFxFile(path.c_str(), false, true)) return {};
        state_.setMainFileName(path.string());
    } else if (!c->SaveBackupFile(path.c_str())) {
        return {};
    }
    return path.string();
}

// ---- Backup and library ----

void R5EditBuffer::setLoadingEditBuffer(bool loading) {
    state_.setIsLoadingEditBuffer(loading);
    state_.saveState();
}

void R5EditBuffer::setLoadingLibrary(bool loading) {
    state_.setIsLoadingLibrary(loading);
    state_.saveState();
}

void R5EditBuffer::applyEditorScaleAndTempo() {
    if (CVxHost* h = host()) h->SetTempo(float(UsableTempo(state_.tempo())));
    // The six setters in their order, with every stored value brought into range first.
    if (scaleHost_) scaleHost_->Restore(EditorScaleSettings(state_));
}

void R5EditBuffer::loadBackup() {
    state_.loadState();

    if (state_.isLoadingEditBuffer()) {
        // The previous launch did not finish this restore: start afresh, leave the backup unread.
        initialize();
    } else {
        setLoadingEditBuffer(true);
        VMXParse::sharedInstance().loadPopularCache();
        CVXCore* c = core();
        CVxHost* h = host();
        const fs::path path = backupPath();
        const bool restored = c != nullptr && IsRegularFile(path) && c->LoadBackupFile(path.c_str());
        if (!restored && h != nullptr) h->SelectPerformance(0, 0);
    }
    applyEditorScaleAndTempo();
    setLoadingEditBuffer(false);

    restoreLibrary();
    setLoadingLibrary(false);
}

void R5EditBuffer::restoreLibrary() {
    const VMXAppGroupContainer container = VMXAppGroupContainer::moduleContainer();
    const fs::path path = containerLibraryPath();
    CVxHost* h = host();
    if (path.empty() || h == nullptr) return;  // no container or no engine: the library is left alone

    // Neither loaded nor overwritten: moved aside (or, when it cannot be moved, left where it is and never
    // written over), and told to the user.
    auto refuse = [this](const fs::path& library) {
        refusedLibrary_ = keepAside(library);
        if (refusedLibrary_.empty()) refusedLibrary_ = libraryToKeep_ = library;
    };
    if (state_.isLoadingLibrary()) {
        // The previous restore of this library did not finish.
        if (IsRegularFile(path)) refuse(path);
        saveLibrary();
        return;
    }

    setLoadingLibrary(true);
    if (!container.hasItem(kLibraryFolder, kLibraryFileName)) migrateOldLibrary();
    if (!IsRegularFile(path)) return;
    const int64_t size = tavo::ivelmorantix::CPfwFile::GetFileSize(path.c_str());
    if (size >= CVxHost::kUserBankFileSize && h->LoadUserBankFile(path.string())) {
        userBanksUnsaved_ = false;
        return;
    }
    // Too short or unreadable: the banks stay as built, and the file is kept for the user.
    std::fprintf(stderr, "session: library %s refused (%lld bytes)\n", path.c_str(),
                 static_cast<long long>(size));
    refuse(path);
}

void R5EditBuffer::migrateOldLibrary() {
    const VMXAppGroupContainer container = VMXAppGroupContainer::moduleContainer();
    const fs::path old = libraryPath();
    if (!IsRegularFile(old) || container.hasItem(kLibraryFolder, kLibraryFileName)) return;
    // copyItem never replaces an item; the old file goes only once its copy is in the container.
    if (!container.copyItem(kLibraryFolder, old) || !IsRegularFile(containerLibraryPath())) return;
    VMXErrorReporter::reportError(VMXInternalErrorLibraryMove);
    std::error_code ec;
    if (fs::remove(old, ec) && !ec) VMXErrorReporter::reportError(VMXInternalErrorLibraryMove);
}

fs::path R5EditBuffer::libraryTarget() {
    const VMXAppGroupContainer container = VMXAppGroupContainer::moduleContainer();
    const fs::path path = containerLibraryPath();
    if (path.empty()) return {};
    if (!libraryToKeep_.empty()) {
        // A refused library still lies there: move it aside first, or write nothing.
        if (libraryToKeep_ == path && IsRegularFile(path)) {
            const fs::path kept = keepAside(path);
            if (kept.empty()) return {};
            if (refusedLibrary_ == path) refusedLibrary_ = kept;
        }
        libraryToKeep_.clear();
    }
    if (container.hasItem(kLibraryFolder, kLibraryFileName)) {
        if (!IsRegularFile(path)) return {};  // a folder or other item of that name is left alone
    } else {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
    }
    return path;
}

bool R5EditBuffer::saveLibrary() {
    CVxHost* h = host();
    if (h == nullptr) return false;
    const fs::path path = libraryTarget();
    if (path.empty() || !h->SaveUserBankFile(path.string())) return false;
    userBanksUnsaved_ = false;
    return true;
}

BackupWriter::Snapshot R5EditBuffer::takeSnapshot() {
    BackupWriter::Snapshot s;
    CVXCore* c = core();
    CVxHost* h = host();
    std::vector<uint8_t> chunk;
    // Always handed over: the writer knows what its file holds and skips bytes it holds already.
    if (c != nullptr && c->CopyBackupChunk(chunk))
        s.backup = BackupWriter::File{backupPath(), std::move(chunk)};
    if (userBanksUnsaved_ && h != nullptr) {
        const fs::path path = libraryTarget();
        std::vector<uint8_t> image;
        if (!path.empty() && h->BuildUserBankFile(image)) {
            s.library = BackupWriter::File{path, std::move(image)};
            userBanksUnsaved_ = false;  // until the write fails
        } else {
            s.libraryMissing = true;  // the user banks stay unsaved: told as a failure, tried again next time
        }
    }

    if (c) state_.setMainFileName(c->GetCurrentFilePath());
    if (scaleHost_) {
        const vx::ScaleSettings scale = scaleHost_->Settings();  // the steps in use, not the last maximum
        state_.setScaleType(scale.scaleType);
        state_.setScaleKey(scale.key);
        state_.setScalePosition(scale.octPosition);
        state_.setScaleRange(scale.octRange);
        state_.setScaleSteps(scale.scaleSteps);
        state_.setScaleChordMode(scale.chordMode);
    }
    if (h) state_.setTempo(h->GetTempo());
    if (!lastEditorState_ || *lastEditorState_ != state_.dict()) {
        lastEditorState_ = state_.dict();
        s.editorState = state_.deferredSave();
    }
    return s;
}

void R5EditBuffer::noteOutcome(const BackupWriter::Outcome& outcome) {
    // What failed is written again by the next save.
    if (outcome.libraryFailed) userBanksUnsaved_ = true;
    if (outcome.editorStateFailed) lastEditorState_.reset();
    lastSaveOk_ = outcome.ok();
}

void R5EditBuffer::keep(SessionChange change, SavedHandler saved) {
    if (change == SessionChange::UserBanks) userBanksUnsaved_ = true;
    const bool engine = host() != nullptr;
    writer_.submit(takeSnapshot(), [this, engine, saved = std::move(saved)](const BackupWriter::Outcome& o) {
        noteOutcome(o);
        if (!engine) lastSaveOk_ = false;
        if (saved) saved(lastSaveOk_);
    });
    watchSaves();
}

void R5EditBuffer::watchSaves() {
    // The writer calls nothing of ours: its outcomes are fetched on the main queue while it is busy. A new
    // timer each time, on the queue of now (the one before dies with its reference).
    constexpr double kInterval = 0.02;
    deliveryTimer_ = vx::MainQueue::main().scheduleTimer(kInterval, true, [this](vx::Timer& timer) {
        writer_.deliverFinished();
        if (!writer_.busy()) timer.invalidate();
    });
}

bool R5EditBuffer::waitForSaves() {
    writer_.waitUntilIdle();
    return lastSaveOk_;
}

bool R5EditBuffer::saveBackup() {
    keep(SessionChange::Edits);
    return waitForSaves();
}
