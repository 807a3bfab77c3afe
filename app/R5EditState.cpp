/*
 * Keeps the editor state as one in-memory dictionary backed by a single user-defaults entry:
 * construction reads the stored dictionary or builds the defaults, setters change only memory, and
 * saveState or the function from deferredSave writes it back. loadState and initialize both pass a
 * stored dictionary through updateDictionaryIfNeeded, so one without a tempo gains the default.
 * The shared instance is created on first use.
 */
#include "app/R5EditState.h"

#include <optional>

#include "platform/foundation/UserDefaults.h"

namespace {

// Function-local static holding the shared instance; it stays empty until prepareInstance fills
// it, and later calls keep the existing instance.
std::unique_ptr<R5EditState>& stateSlot() {
    static std::unique_ptr<R5EditState> instance;
    return instance;
}

// The stored editor-state dictionary, or nullopt when there is none (or it is not a dictionary).
std::optional<vx::Dictionary> storedSettings(const vx::UserDefaults& defaults) {
    std::optional<vx::Value> v = defaults.objectForKey(R5EditState::kSettingsKey);
    // A missing entry and an entry of another type are treated alike, so initialize falls back to
    // the defaults and loadState leaves memory unchanged.
    if (!v || !v->isDictionary()) return std::nullopt;
    return v->dictionaryValue();
}

}  // namespace

void R5EditState::prepareInstance() {
    if (!stateSlot()) stateSlot() = std::make_unique<R5EditState>();
}

R5EditState& R5EditState::sharedInstance() {
    prepareInstance();
    return *stateSlot();
}

R5EditState::R5EditState() : R5EditState(vx::UserDefaults::standardUserDefaults()) {}

R5EditState::R5EditState(vx::UserDefaults& defaults) : defaults_(defaults) { initialize(); }

void R5EditState::initialize() {
    std::optional<vx::Dictionary> stored = storedSettings(defaults_);
    // A stored dictionary is taken whole, not merged with the defaults, so only the tempo is
    // filled in afterwards.
    dict_ = stored ? std::move(*stored) : createDefaultSetting();
    updateDictionaryIfNeeded();
}

vx::Dictionary R5EditState::createDefaultSetting() {
    return vx::Dictionary{
        {kFileNameKey, ""},          {kLoadingEditBufferKey, false},
        {kLoadingLibraryKey, false}, {kScaleTypeKey, 0},
        {kScaleKeyKey, 0},           {kScalePositionKey, 4},
        {kScaleRangeKey, 2},         {kScaleStepsKey, 12},
        {kScaleChordKey, true},      {kTempoKey, kDefaultTempo},
    };
}

void R5EditState::updateDictionaryIfNeeded() {
    if (!dict_.contains(kTempoKey)) dict_.set(kTempoKey, kDefaultTempo);
}

void R5EditState::loadState() {
    if (std::optional<vx::Dictionary> stored = storedSettings(defaults_)) {
        dict_ = std::move(*stored);
        updateDictionaryIfNeeded();
    }
}

void R5EditState::saveState() {
    // Unlike deferredSave, the results of setObject and synchronize are ignored here.
    defaults_.setObject(vx::Value(dict_), kSettingsKey);
    defaults_.synchronize();
}

std::function<bool()> R5EditState::deferredSave() const {
    // dict_ is copied now, so later edits are not included, but defaults_ is held by reference, so
    // the user defaults object must outlive the returned function.
    return [&defaults = defaults_, dict = dict_] {
        // synchronize runs only after setObject succeeds; false means either step failed.
        return defaults.setObject(vx::Value(dict), kSettingsKey) && defaults.synchronize();
    };
}

std::string R5EditState::mainFileName() const {
    const vx::Value* v = dict_.get(kFileNameKey);
    // A missing or non-string entry reads as an empty string.
    return v && v->isString() ? v->stringValue() : std::string();
}
void R5EditState::setMainFileName(const std::string& path) { dict_.set(kFileNameKey, path); }

bool R5EditState::isLoadingEditBuffer() const { return dict_.getBool(kLoadingEditBufferKey); }
void R5EditState::setIsLoadingEditBuffer(bool loading) { dict_.set(kLoadingEditBufferKey, loading); }
bool R5EditState::isLoadingLibrary() const { return dict_.getBool(kLoadingLibraryKey); }
void R5EditState::setIsLoadingLibrary(bool loading) { dict_.set(kLoadingLibraryKey, loading); }
int R5EditState::scaleType() const { return dict_.getInt(kScaleTypeKey); }
void R5EditState::setScaleType(int value) { dict_.set(kScaleTypeKey, value); }
int R5EditState::scaleKey() const { return dict_.getInt(kScaleKeyKey); }
void R5EditState::setScaleKey(int value) { dict_.set(kScaleKeyKey, value); }
int R5EditState::scalePosition() const { return dict_.getInt(kScalePositionKey); }
void R5EditState::setScalePosition(int value) { dict_.set(kScalePositionKey, value); }
int R5EditState::scaleRange() const { return dict_.getInt(kScaleRangeKey); }
void R5EditState::setScaleRange(int value) { dict_.set(kScaleRangeKey, value); }
int R5EditState::scaleSteps() const { return dict_.getInt(kScaleStepsKey); }
void R5EditState::setScaleSteps(int value) { dict_.set(kScaleStepsKey, value); }
bool R5EditState::scaleChordMode() const { return dict_.getBool(kScaleChordKey); }
void R5EditState::setScaleChordMode(bool chord) { dict_.set(kScaleChordKey, chord); }
double R5EditState::tempo() const { return dict_.getDouble(kTempoKey); }
void R5EditState::setTempo(double bpm) { dict_.set(kTempoKey, bpm); }
