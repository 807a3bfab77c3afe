#include "tools/vx_layers/LayerTable.h"

#include <array>

namespace vx::layers {

namespace {

using Names = std::string_view;

// ---- Outside libraries: only platform/ calls them (the tools' MIDI-file reader aside) ----
constexpr Names kLz4[] = {"lz4.h", "lz4frame.h", "lz4hc.h"};
constexpr Names kPicojson[] = {"picojson.h"};
constexpr Names kCairo[] = {"cairo.h", "cairo/"};
constexpr Names kPango[] = {"pango/"};
constexpr Names kFontconfig[] = {"fontconfig/"};
constexpr Names kSdl[] = {"SDL.h", "SDL2/"};
constexpr Names kX11[] = {"X11/"};
constexpr Names kRtAudio[] = {"RtAudio.h", "rtaudio/"};
constexpr Names kRtMidi[] = {"RtMidi.h", "rtmidi/"};
constexpr Names kJack[] = {"jack/"};
constexpr Names kCurl[] = {"curl/"};
constexpr Names kZip[] = {"zip.h", "zipconf.h"};
constexpr Names kSmf[] = {"smf.h"};
constexpr Names kGlib[] = {"glib.h", "glib/"};

constexpr LibraryHeaders kLibraries[] = {
    {"lz4", kLz4},
    {"picojson", kPicojson},
    {"cairo", kCairo},
    {"pango", kPango},
    {"fontconfig", kFontconfig},
    {"sdl2", kSdl},
    {"x11", kX11},
    {"rtaudio", kRtAudio},
    {"rtmidi", kRtMidi},
    {"jack", kJack},
    {"curl", kCurl},
    {"zip", kZip},
    {"smf", kSmf},
    {"glib", kGlib},
};

constexpr Names kNone[] = {""};
constexpr std::span<const Names> kNothing = std::span<const Names>(kNone, 0);

// ---- platform/ ----
constexpr Names kFoundationLibs[] = {"picojson"};
constexpr Names kGraphicsLibs[] = {"cairo", "pango", "fontconfig"};
constexpr Names kUikitUses[] = {"platform/graphics", "platform/foundation"};
// X11: the desktop's scale from the X resource database (SDL does not read it).
constexpr Names kUikitLibs[] = {"cairo", "sdl2", "x11"};
constexpr Names kOnFoundation[] = {"platform/foundation"};
constexpr Names kJackLibs[] = {"jack"};
constexpr Names kAudioUses[] = {"platform/foundation", "platform/jack"};
constexpr Names kAudioLibs[] = {"rtaudio"};
constexpr Names kMidiLibs[] = {"rtmidi"};
constexpr Names kServicesLibs[] = {"curl", "zip", "picojson"};

// ---- engine/ and effects/: the standard library, lz4, the plug-in records, and the atomic file writer ----
constexpr Names kAtomicFile[] = {"platform/foundation/AtomicFile.h"};
constexpr Names kBaseLibs[] = {"lz4"};
constexpr Names kOnBase[] = {"engine/base"};
constexpr Names kOnRecords[] = {"engine/records"};
constexpr Names kOnEffects[] = {"effects"};
constexpr Names kHostUses[] = {"engine/tonegen", "engine/factory", "effects", "platform/vst"};
constexpr Names kShellUses[] = {"engine/host", "platform/vst"};
constexpr Names kContentFactoryUses[] = {"content", "effects", "engine/records"};

// ---- app/ and files/ ----
constexpr Names kFilesUses[] = {"platform/foundation"};
// The session object owns the play scale of the keyboards: the scale model sits below it, with no views.
constexpr Names kAppUses[] = {"files", "app/backend", "app/scale", "engine/shell", "platform/foundation"};
constexpr Names kAppAudioUses[] = {"app", "platform/audio"};
constexpr Names kAppMidiUses[] = {"platform/midi", "platform/foundation"};
constexpr Names kAppHostUses[] = {"app/audio", "app/midi", "app", "engine/shell"};
constexpr Names kBackendUses[] = {"files", "platform/services"};

// ---- ui/, from the bottom up ----
constexpr Names kKitUses[] = {"platform/uikit"};
constexpr Names kOnKit[] = {"ui/kit"};
constexpr Names kEngineRoadUses[] = {"ui/kit", "app/host", "app/backend", "files"};
// The other shared views reach the engine by the road in ui/shared (EngineAccess.h), as the pages do.
constexpr Names kSharedViewsUses[] = {"ui/shared", "ui/kit", "app/host", "app/backend", "files"};
constexpr Names kPageUses[] = {"ui/shared",   "ui/*/shared", "ui/shared/select", "ui/kit", "app/host",
                               "app/backend", "files"};
constexpr Names kExtrasUses[] = {"ui/shared",   "ui/*/shared", "ui/kit",           "app/host",
                                 "app/backend", "files",       "platform/services"};
// The write dialog of the file pages, a page of the same level: the pages' WRITE controls (the wave-sequence
// editor's) open it, and it needs nothing of theirs.
constexpr Names kWriteDialog[] = {"files/pages/ProgramWritePopover.h"};
// Menus: above the pages they open (the settings menu pushes the keyboard's tempo and user-scale pages).
constexpr Names kMenuUses[] = {"ui/*",        "ui/patch/mix", "ui/patch/pages", "ui/extras",
                               "files/pages", "ui/shared",    "ui/*/shared",    "ui/kit",
                               "app/host",    "app/backend",  "files"};
// The patch page container: above the patch pages it shows (ui/patch/mix, ui/patch/pages), the wave-sequence
// editor (its WAVE page) and the write dialog of the file pages.
constexpr Names kPatchContainerUses[] = {"ui/*",        "ui/patch/mix", "ui/patch/pages", "files/pages",
                                         "ui/shared",   "ui/*/shared",  "ui/kit",         "app/host",
                                         "app/backend", "files"};
// The main screen with its page factory, header bar and menus: above every page, menu and overlay it shows.
constexpr Names kMainScreenUses[] = {
    "ui/*",        "ui/patch/container", "ui/main/morph", "ui/extras", "ui/extras/settings",
    "files/pages", "ui/shared",          "ui/*/shared",   "ui/kit",    "app/host",
    "app/audio",   "app/backend",        "files"};

// ---- tools/: programs and their libraries at the top, on everything else ----
constexpr Names kToolUses[] = {"ui/...",      "files/...",  "app/...",  "content/...",
                               "effects/...", "engine/...", "tools/..."};
constexpr Names kToolLibs[] = {"smf", "glib"};

// ---- the program: the one folder above the main screen, on everything below it ----
constexpr Names kProgramUses[] = {"ui/...",       "files/...",  "app/...",
                                  "platform/...", "engine/...", "effects/..."};
// The executables (the program and its icon maker) on the program's library.
constexpr Names kProgramMainUses[] = {"ivelmorantix", "ui/...",     "files/...",  "app/...",
                                      "platform/...", "engine/...", "effects/..."};

// The main screen with its page factory (the one unit that includes the pages) and the program at the top
// have rules of their own above the pages; any other folder under ui/ is a page folder.
constexpr LayerRule kRules[] = {
    {"platform/vst", kNothing, kNothing},
    {"platform/foundation", kNothing, kFoundationLibs},
    {"platform/graphics", kNothing, kGraphicsLibs},
    {"platform/uikit", kUikitUses, kUikitLibs},
    {"platform/jack", kOnFoundation, kJackLibs},
    {"platform/audio", kAudioUses, kAudioLibs},
    {"platform/midi", kAudioUses, kMidiLibs},
    {"platform/services", kOnFoundation, kServicesLibs},

    {"engine/base", kNothing, kBaseLibs, kAtomicFile},
    {"engine/records", kOnBase, kNothing},
    {"engine/tonegen", kOnRecords, kNothing},
    {"engine/factory", kNothing, kNothing},
    {"effects", kOnBase, kNothing},
    {"effects/harness", kOnEffects, kNothing, kAtomicFile},
    {"engine/host", kHostUses, kNothing},
    {"engine/shell", kShellUses, kNothing},
    {"content", kNothing, kNothing},
    {"content/factory", kContentFactoryUses, kNothing, kAtomicFile},

    {"files", kFilesUses, kNothing},
    {"app", kAppUses, kNothing},
    {"app/audio", kAppAudioUses, kNothing},
    {"app/midi", kAppMidiUses, kNothing},
    {"app/host", kAppHostUses, kNothing},
    {"app/backend", kBackendUses, kNothing},
    {"app/scale", kOnFoundation, kNothing},  // the play scale and its notifications: no views, no engine

    {"ui/kit", kKitUses, kNothing},
    {"ui/kit/gallery", kOnKit, kNothing},
    {"ui/shared", kEngineRoadUses, kNothing},          // with the one road from a view to the engine
    {"ui/shared/select", kSharedViewsUses, kNothing},  // the sound browser's strip and grid, the card tables
    {"ui/*/shared", kSharedViewsUses, kNothing},       // what the pages of one group share (ui/patch/shared)
    {"ui/*", kPageUses, kNothing, kWriteDialog},
    {"ui/extras", kExtrasUses, kNothing},
    {"files/pages", kPageUses, kNothing},
    {"ui/patch/mix", kPageUses, kNothing},
    {"ui/patch/pages", kPageUses, kNothing},
    {"ui/patch/container", kPatchContainerUses, kNothing},
    {"ui/extras/settings", kMenuUses, kNothing},
    // The morph page shows the patch pages' wave panels and mix editor: above them, like the menus.
    {"ui/main/morph", kMenuUses, kNothing},
    {"ui/main/screen", kMainScreenUses, kNothing},

    {"tools/*", kToolUses, kToolLibs},
    {"ivelmorantix", kProgramUses, kNothing},
    {"ivelmorantix/*", kProgramMainUses, kNothing},
};

constexpr Names kTopFolders[] = {"platform", "engine", "effects", "content",     "app",
                                 "files",    "ui",     "tools",   "ivelmorantix"};

}  // namespace

std::span<const std::string_view> CheckedTopFolders() { return kTopFolders; }
std::span<const LayerRule> ProjectLayerRules() { return kRules; }
std::span<const LibraryHeaders> ProjectLibraries() { return kLibraries; }

}  // namespace vx::layers
