// R5EditBuffer: the user's session. Decides which files, at which paths and in which order the engine
// core writes and reads: sessions (Documents/<name>.vmx, a bank file of the whole state), the edit-state
// backup (Library/EditBuffer/backup.vmxall) and the library of the three user banks (a UserBankFile
// image) shared with the host app (<container>/vMX/library.cards). Guards the two restores at launch
// against a crash in the previous launch's restore, and owns the one play scale of the keyboards, pads and
// scale chooser: reset for a fresh or new session, stored in the editor state with each backup and
// restored from it at launch. Main thread only.
//
//   R5EditBuffer& b = R5EditBuffer::sharedInstance();
//   b.loadBackup();                       // once at launch
//   b.keep(R5EditBuffer::SessionChange::UserBanks, [](bool saved) { ... });   // after an import, WRITE
//   b.keep(R5EditBuffer::SessionChange::Edits);   // the window lost the focus
//   b.saveBackup();                       // entering the background, quitting: waits until written
//   std::string p = b.saveAs("Song", "vmx");   // "" when refused or not written
//   if (!b.loadFrom(p)) report();         // NO for a missing, unreadable or refused file
//
// Saving the backup, the library and the editor state: keep() takes a snapshot on the main thread (the
// edit state's 71,208 bytes; the library's 11,617,428 only when the user banks changed since it was last
// written; the editor state when it changed) and a writer thread of this object's writes it
// (BackupWriter), so a save never holds a frame; whatever waited for it hears the outcome on the main
// queue once the files are on disk. A kill at any moment after that loses nothing it saved.
// Every file is written atomically (temporary file, rename): a failed write leaves the old file whole and
// is reported by the result. Names that are empty or blank are refused before anything is written.
// A library that cannot be restored (too short, unreadable, or found while "Loading Library" was left
// set by a crash) is never loaded into the banks nor overwritten: it is renamed aside under a dated name
// ("library 2026-12-14 120301.cards"), the user banks stay as the engine built them, refusedLibrary()
// tells where the old file is, and the next save writes a new library.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BackupWriter.h"
#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleHostEventListener.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SharedInstanceOverride.h"
#include "platform/foundation/Value.h"

class CVXCore;
class CVxHost;
class R5EditState;

class R5EditBuffer {
  public:
    using ScaleHost = vx::ScaleHost;
    using ScaleHostListener = vx::ScaleHostListener;
    using ScaleHostEventListener = vx::ScaleHostEventListener;

    static constexpr const char* kEditBufferFolder = "EditBuffer";
    static constexpr const char* kBackupFileName = "backup.vmxall";
    static constexpr const char* kLibraryFolder = "vMX";
    static constexpr const char* kLibraryFileName = "library.cards";
    static constexpr const char* kSessionExtension = "vmx";
    static constexpr const char* kNewSessionName = "New Session";
    static constexpr const char* kNewSessionExtension = "vmxall";
    static constexpr const char* kBestExportFileName = "preset_best.cards";
    // The core keeps at most this many bytes of its current path (with the terminating zero).
    static constexpr size_t kPathCapacity = 1024;
    static constexpr size_t kMaxFileNameBytes = 255;

    // Creates the single instance if there is none yet.
    static void prepareInstance();
    // Prepares this instance and the editor state, then returns the instance; while a
    // SharedInstanceOverride lives, the session object it names.
    static R5EditBuffer& sharedInstance();

    // While it lives, sharedInstance() answers `buffer` (a launch of the whole app over files of its own,
    // whose pages must reach the session that the app's delegate saves); the previous answer comes back
    // when it dies. Main thread only.
    using SharedInstanceOverride = vx::SharedInstanceOverride<R5EditBuffer>;

    // How the shared instance finds the engine core. The app environment, which sits above this folder,
    // installs its own answer; until then, and in a program without it, there is no engine.
    static void setSharedCoreSource(std::function<CVXCore*()> source);
    // The core the shared instance would use now (null when there is none).
    static CVXCore* sharedCore();

    // The instance over the shared editor state and the app environment's core.
    R5EditBuffer();
    // Tests: an editor state and a source of the core of their own.
    R5EditBuffer(R5EditState& state, std::function<CVXCore*()> coreSource);
    ~R5EditBuffer();
    R5EditBuffer(const R5EditBuffer&) = delete;
    R5EditBuffer& operator=(const R5EditBuffer&) = delete;

    // A fresh session name ("New Session.vmxall", unique in Documents) without touching the sounds.
    void initialize();
    // Scale defaults: type 0, key 0, octave position 4, range 2, steps 12, chord mode off.
    void initScale();
    // A new session named name: the factory bank where the app has one, the scale defaults and a new
    // session path. Nothing is written. False (nothing changed) for an empty or blank name.
    bool createNew(const std::string& name);
    // Whether a save was written whole (every file it had to write is on disk).
    using SavedHandler = std::function<void(bool saved)>;

    // Opens a session or bank file; true when the engine took it (it becomes the current session), and
    // then saved as keep(SessionChange::UserBanks, saved) does. False, changing nothing and saving nothing,
    // for a missing file, one that is not a bank file of this instrument, a refused chunk or a path too
    // long to keep.
    bool loadFrom(const std::filesystem::path& url, SavedHandler saved = nullptr);
    // Saves under the current name: over Documents/<base>.vmx when that is the current session, else to a
    // new file. False when nothing was written.
    bool save();
    // Writes a new file Documents/<name>.<ext> (made unique): a session for "vmx" (it becomes the current
    // session), the raw edit state otherwise. The path written, or "" when refused or not written.
    std::string saveAs(const std::string& name, const std::string& ext);

    // Restores the editor state, the edit state (backup), tempo, scale and the library, each guarded. A
    // scale setting the editor state lacks takes a fresh session's value; stored values are brought into
    // range (ScaleHost::Restore).
    void loadBackup();
    // What a change touched, for keep().
    enum class SessionChange {
        Edits,      // edits since the last save: the window lost the focus
        EditState,  // the edit state was replaced: a sound from a template
        UserBanks,  // the user banks were written, and maybe the edit state: an import, WRITE
    };
    // Saves at once what changed since the last save: the backup when its bytes differ from the last ones
    // written (or its file is missing), the library when the user banks changed since it was last written,
    // the editor state (session path, the play scale with the steps in use, tempo) when it changed. The
    // snapshot is taken now; the files are written on this object's writer thread. `saved` runs on the main
    // queue once they are on disk (true) or a write failed (false); without an engine only the editor
    // state is stored and `saved` hears false.
    void keep(SessionChange change, SavedHandler saved = nullptr);
    // Blocks until every save handed over is on disk and its handlers have run; true when the last one was
    // written whole.
    bool waitForSaves();
    // keep(SessionChange::Edits), then waits until it is written (entering the background, quitting); true
    // when everything it had to write is on disk.
    bool saveBackup();
    // Writes the user banks to the container's library now, on this thread; true when the file was written.
    bool saveLibrary();
    // Where a library refused by the launch's restore was kept: its dated name beside the new library, or
    // its own name when it could not be moved (nothing is written over it then). Empty when none was
    // refused.
    const std::filesystem::path& refusedLibrary() const { return refusedLibrary_; }

    // The current session path's last component without its extension.
    std::string name() const;
    void setName(const std::string&) {}

    static std::filesystem::path backupPath();
    // The library's old place in the edit-buffer folder, moved into the container at launch.
    static std::filesystem::path libraryPath();
    // The user-bank library in the container (kLibraryFolder/kLibraryFileName); empty without a container.
    static std::filesystem::path containerLibraryPath();
    static std::filesystem::path bestExportPath();
    static std::filesystem::path fullDocumentPathFrom(const std::string& name, const std::string& ext);
    static std::filesystem::path availableSessionPathFrom(const std::string& name, const std::string& ext);

    // Sets the crash-guard flag and stores the whole editor state at once.
    void setLoadingEditBuffer(bool loading);
    void setLoadingLibrary(bool loading);

    CVXCore* core() const;
    CVxHost* host() const;

    // The play scale every keyboard, pad and the scale chooser is given; it lives as long as this object.
    ScaleHost* scaleHost() const { return scaleHost_.get(); }
    // Replacing the host or its listener leaves whoever holds the old one with a dangling pointer: only
    // before the keyboards are built.
    void setScaleHost(std::unique_ptr<ScaleHost> scaleHost) { scaleHost_ = std::move(scaleHost); }
    ScaleHostListener* scaleHostEventListener() const { return scaleHostEventListener_.get(); }
    void setScaleHostEventListener(std::unique_ptr<ScaleHostListener> listener) {
        scaleHostEventListener_ = std::move(listener);
    }

    // True for an empty name or one of nothing but white space (or holding a zero byte).
    static bool isBlankName(const std::string& name);
    // Renames the file aside in its folder as "<stem> <date time><ext>" (never over another file); the new
    // path, or empty when it could not be moved.
    static std::filesystem::path keepAside(const std::filesystem::path& path);

  private:
    friend SharedInstanceOverride;
    static R5EditBuffer* exchangeOverride(R5EditBuffer* instance);  // the previous answer
    // The library restore of loadBackup, steps under the "Loading Library" guard.
    void restoreLibrary();
    // Moves a library of the old location into the empty container; never replaces one there.
    void migrateOldLibrary();
    void applyEditorScaleAndTempo();
    // The library's path made ready to be written (its folder made, a refused library moved aside first);
    // empty when it must not or cannot be written.
    std::filesystem::path libraryTarget();
    // What keep() hands to the writer: only the files that changed.
    BackupWriter::Snapshot takeSnapshot();
    void noteOutcome(const BackupWriter::Outcome& outcome);
    // Delivers the writer's outcomes on the main queue while saves are under way.
    void watchSaves();

    R5EditState& state_;
    std::function<CVXCore*()> coreSource_;
    // Deleted in the reverse order: the host first, then its listener.
    std::unique_ptr<ScaleHostListener> scaleHostEventListener_;
    std::unique_ptr<ScaleHost> scaleHost_;
    // A library that could not be kept aside: the next save must not overwrite it.
    std::filesystem::path libraryToKeep_;
    std::filesystem::path refusedLibrary_;
    // The user banks hold what the library on disk does not (none was loaded, or they were written since).
    bool userBanksUnsaved_ = true;
    // The editor state the last save handed over, to store it only when it changed.
    std::optional<vx::Dictionary> lastEditorState_;
    bool lastSaveOk_ = true;
    vx::TimerRef deliveryTimer_;
    // Declared last: destroyed first, writing what waits before the members it reports to go.
    BackupWriter writer_;
};
