// R5EditState: the persisted editor state, one Dictionary stored in the user defaults under
// "R5 Settings" (session file name, the two restore crash guards, the scaled keyboard, the tempo).
//
//   R5EditState& s = R5EditState::sharedInstance();   // main thread; reads "R5 Settings" once
//   s.setTempo(120.0);                                 // setters change memory only ...
//   s.saveState();                                     // ... saveState() writes and synchronises
//   s.loadState();                                     // re-reads; an absent entry keeps memory as is
//   R5EditState test(defaults);                        // tests: a state over given defaults
//
// Keys and first-launch defaults: "File Name" "" · "Loading Edit Buffer" NO · "Loading Library" NO ·
// "Scale Type" 0 · "Scale Key" 0 · "Scale Position" 4 · "Scale Range" 2 · "Scale Steps" 12 ·
// "Scale Chord" YES · "Tempo" 104.5. A stored dictionary without "Tempo" gains "Tempo" = 104.5 when read;
// any other missing key stays missing and reads as "", 0, NO or 0.0. Integers are stored as Int values,
// booleans as Bool values, the tempo as a Double.
// Crash guards: the session object sets "Loading Edit Buffer" / "Loading Library" to YES and saves before
// a restore, and back to NO (saved) after it; a flag still YES after loadState() at the next launch
// means the previous restore did not finish, so that restore is skipped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace vx {
class UserDefaults;
}

class R5EditState {
  public:
    static constexpr const char* kSettingsKey = "R5 Settings";
    static constexpr const char* kFileNameKey = "File Name";
    static constexpr const char* kLoadingEditBufferKey = "Loading Edit Buffer";
    static constexpr const char* kLoadingLibraryKey = "Loading Library";
    static constexpr const char* kScaleTypeKey = "Scale Type";
    static constexpr const char* kScaleKeyKey = "Scale Key";
    static constexpr const char* kScalePositionKey = "Scale Position";
    static constexpr const char* kScaleRangeKey = "Scale Range";
    static constexpr const char* kScaleStepsKey = "Scale Steps";
    static constexpr const char* kScaleChordKey = "Scale Chord";
    static constexpr const char* kTempoKey = "Tempo";
    static constexpr double kDefaultTempo = 104.5;

    static void prepareInstance();  // main thread; creates the instance over the standard user defaults
    static R5EditState& sharedInstance();

    // The initialiser (`init`): runs initialize().
    R5EditState();  // over the standard user defaults
    explicit R5EditState(vx::UserDefaults& defaults);

    void initialize();
    static vx::Dictionary createDefaultSetting();
    void updateDictionaryIfNeeded();
    void loadState();
    void saveState();
    // The state as it is now, stored later by the call returned (from any thread: the user defaults take
    // their own lock); true when written. Only the session object stores the state, so a later store never
    // meets an older one.
    std::function<bool()> deferredSave() const;

    const vx::Dictionary& dict() const { return dict_; }
    vx::Dictionary& dict() { return dict_; }
    void setDict(vx::Dictionary dict) { dict_ = std::move(dict); }

    std::string mainFileName() const;
    void setMainFileName(const std::string& path);
    bool isLoadingEditBuffer() const;
    void setIsLoadingEditBuffer(bool loading);
    bool isLoadingLibrary() const;
    void setIsLoadingLibrary(bool loading);
    int scaleType() const;
    void setScaleType(int value);
    int scaleKey() const;
    void setScaleKey(int value);
    int scalePosition() const;
    void setScalePosition(int value);
    int scaleRange() const;
    void setScaleRange(int value);
    int scaleSteps() const;
    void setScaleSteps(int value);
    bool scaleChordMode() const;
    void setScaleChordMode(bool chord);
    double tempo() const;
    void setTempo(double bpm);

  private:
    vx::UserDefaults& defaults_;
    vx::Dictionary dict_;
};
