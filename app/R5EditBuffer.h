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
//   b.saveBackup();                       // entering the background, after each write into a user bank
//   std::string p = b.saveAs("Song", "vmx");   // "" when refused or not written
//   if (!b.loadFrom(p)) report();         // NO for a missing, unreadable or refused file
//
// Every file is written atomically (temporary file, rename): a failed write leaves the old file whole and
// is reported by the result. Names that are empty or blank are refused before anything is written.
// A library that cannot be restored (too short, unreadable, or found while "Loading Library" was left
// set by a crash) is never loaded into the banks nor overwritten: it is renamed aside under a dated name
// ("library 2026-12-14 120301.cards") and the user banks stay as the engine built them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/scale/ScaleHost.h"
#include "app/scale/ScaleHostEventListener.h"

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
    class SharedInstanceOverride {
      public:
        explicit SharedInstanceOverride(R5EditBuffer* buffer);
        ~SharedInstanceOverride();
        SharedInstanceOverride(const SharedInstanceOverride&) = delete;
        SharedInstanceOverride& operator=(const SharedInstanceOverride&) = delete;

      private:
        R5EditBuffer* previous_;
    };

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
    // Opens a session or bank file; true when the engine took it (it becomes the current session). False,
    // changing nothing, for a missing file, one that is not a bank file of this instrument, a refused
    // chunk or a path too long to keep.
    bool loadFrom(const std::filesystem::path& url);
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
    // Writes the backup and the library and stores the editor state (session path, the play scale with the
    // steps in use, tempo); true when both files were written.
    bool saveBackup();
    // Writes the user banks to the container's library; true when the file was written.
    bool saveLibrary();

    // The current session path's last component without its extension.
    std::string name() const;
    void setName(const std::string&) {}

    static std::filesystem::path backupPath();
    static std::filesystem::path libraryPath();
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
    // The library restore of loadBackup, steps under the "Loading Library" guard.
    void restoreLibrary();
    // Moves a library of the old location into the empty container; never replaces one there.
    void migrateOldLibrary();
    void applyEditorScaleAndTempo();

    R5EditState& state_;
    std::function<CVXCore*()> coreSource_;
    // Deleted in the reverse order: the host first, then its listener.
    std::unique_ptr<ScaleHostListener> scaleHostEventListener_;
    std::unique_ptr<ScaleHost> scaleHost_;
    // A library that could not be kept aside: the next save must not overwrite it.
    std::filesystem::path libraryToKeep_;
};
