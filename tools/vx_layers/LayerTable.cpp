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
constexpr Names kOnJack[] = {"platform/foundation", "platform/jack"};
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
constexpr Names kAppUses[] = {"files", "app/backend", "app/scale", "engine/shell", "platform/foundation"};
constexpr Names kAppAudioUses[] = {"app", "platform/audio"};
constexpr Names kAppMidiUses[] = {"platform/midi", "platform/foundation"};
constexpr Names kAppHostUses[] = {"app/audio", "app/midi", "app", "engine/shell"};
constexpr Names kBackendUses[] = {"files", "platform/services"};

// ---- ui/, from the bottom up (what a rule names, it may include with all that those include) ----
constexpr Names kKitUses[] = {"platform/uikit"};
constexpr Names kEngineRoadUses[] = {"ui/kit", "app/host", "app/backend", "files"};
constexpr Names kOnSharedViews[] = {"ui/shared"};
constexpr Names kPageUses[] = {"ui/shared", "ui/*/shared", "ui/shared/select"};
constexpr Names kWaveSeqUses[] = {"ui/files", "ui/shared", "ui/*/shared", "ui/shared/select"};
constexpr Names kPatchContainerUses[] = {"ui/patch/mix", "ui/patch/pages", "ui/waveseq", "ui/files"};
constexpr Names kMorphUses[] = {"ui/patch/mix"};
constexpr Names kMainScreenUses[] = {"ui/*",       "ui/files",           "ui/extras/*",
                                     "ui/waveseq", "ui/patch/container", "ui/main/morph"};

// ---- tools/: programs and their libraries at the top, on everything else ----
constexpr Names kToolUses[] = {"ui/...",      "files/...",  "app/...",  "content/...",
                               "effects/...", "engine/...", "tools/..."};
constexpr Names kToolLibs[] = {"smf", "glib"};

// ---- the program: the one folder above the main screen, on everything below it but the tools ----
constexpr Names kProgramUses[] = {"ui/...",       "files/...",  "app/...",
                                  "platform/...", "engine/...", "effects/..."};
constexpr Names kOnProgram[] = {"ivelmorantix"};

// Bottom up. The main screen with its page factory (the one unit that includes the pages) and the program
// at the top have rules of their own above the pages; any other folder under ui/ is a page folder.
constexpr LayerRule kRules[] = {
    {"platform/vst", "the plug-in base classes and MIDI event records the instrument derives from", kNothing,
     kNothing},
    {"platform/foundation", "notifications, run loop, timers, user defaults, bundle, app folders, host time",
     kNothing, kFoundationLibs},
    {"platform/graphics", "geometry, colours, fonts, paths, images and the drawing context", kNothing,
     kGraphicsLibs},
    {"platform/uikit", "views, layers, controls, view controllers, the window host and the headless host",
     kUikitUses, kUikitLibs},
    {"platform/jack", "the JACK client that the audio output and the MIDI system share", kOnFoundation,
     kJackLibs},
    {"platform/audio", "the audio output unit, audio session events, a host's transport and tempo", kOnJack,
     kAudioLibs},
    {"platform/midi", "the MIDI client, its sources, the app's own destination, hot-plug", kOnJack,
     kMidiLibs},
    {"platform/services", "crash reporter, backend transport, zip extraction with path checks", kOnFoundation,
     kServicesLibs},

    {"engine/base", "compression, locks, value mappings; files written through the atomic writer", kNothing,
     kBaseLibs, kAtomicFile},
    {"engine/records", "typed views over the sound records' bytes", kOnBase, kNothing},
    {"engine/tonegen", "the tone generator: voices, waves and wave sequences, envelopes, LFOs, filters",
     kOnRecords, kNothing},
    {"engine/factory", "the factory tables, generated from content/factory at build time", kNothing,
     kNothing},
    {"effects", "the effect processor, its base and the 56 effect types", kOnBase, kNothing},
    {"effects/harness", "one effect run offline as the processor runs it, for vx_fx and the tests",
     kOnEffects, kNothing, kAtomicFile},
    {"engine/host", "the engine host: banks, edit buffer, parameters, notes, tone generator and effects",
     kHostUses, kNothing},
    {"engine/shell", "the plug-in core and instrument adapter, state chunks, SysEx import, rate converter",
     kShellUses, kNothing},
    {"content", "the wave catalogue: the source of the generated wave memory", kNothing, kNothing},
    {"content/factory", "the factory sound recipes, built into the factory tables by vxfactory",
     kContentFactoryUses, kNothing, kAtomicFile},

    {"files", "file names and paths, the app-group container, the Documents folder's files and dates",
     kOnFoundation, kNothing},
    {"app", "the application shell: edit buffer, sessions, settings, messages, written sounds' names",
     kAppUses, kNothing},
    {"app/audio", "the app's audio session and output", kAppAudioUses, kNothing},
    {"app/midi", "the MIDI input and output ports and their manager", kAppMidiUses, kNothing},
    {"app/host", "the engine host wrapper the render thread runs, and the environment that owns it",
     kAppHostUses, kNothing},
    {"app/backend", "the backend client: popular lists, resource folders", kBackendUses, kNothing},
    // The session object owns the play scale of the keyboards: the scale model sits below it.
    {"app/scale", "the play scale and its notifications: no views, no engine", kOnFoundation, kNothing},

    {"ui/kit", "controls and theme, with the wave groups and formatters they need", kKitUses, kNothing},
    {"ui/shared", "views several pages share, the screen's page numbers, the one road to the engine",
     kEngineRoadUses, kNothing},
    {"ui/shared/select", "the sound browser's card strip and grid, the card tables", kOnSharedViews,
     kNothing},
    {"ui/*/shared", "what the pages of one group share (ui/patch/shared: the oscillator page base)",
     kOnSharedViews, kNothing},
    {"ui/*", "page folders, one unit per group (ui/effects, ui/main, ...); no page includes another",
     kPageUses, kNothing},
    // Named on its own so that the pages that open its write dialog can sit above it.
    {"ui/files", "the file pages: file menu, import flow, pickers, save-as, write and rename dialogs",
     kPageUses, kNothing},
    {"ui/extras/*",
     "page folders, each a unit: settings (the menu and the pages it pushes), information, game", kPageUses,
     kNothing},
    // Page folders of their own, since the container beside them in ui/patch sits above them.
    {"ui/patch/mix", "the vector mix page, its mix-envelope editor, the oscillators' morph wave panels",
     kPageUses, kNothing},
    {"ui/patch/pages", "the patch pages: tone, output, modulation, bus, envelopes, LFOs", kPageUses,
     kNothing},
    {"ui/waveseq", "wave-sequence pages; above the file pages, as the editor's WRITE opens the write dialog",
     kWaveSeqUses, kNothing},
    {"ui/patch/container",
     "the patch page container and submenu bar: above the patch pages, the wave-sequence editor (its WAVE "
     "page) and the write dialog it shows",
     kPatchContainerUses, kNothing},
    {"ui/main/morph", "the morph page: above the patch pages whose wave panels and mix editor it shows",
     kMorphUses, kNothing},
    {"ui/main/screen", "the main screen: its page factory (the one unit that makes the pages), header, menus",
     kMainScreenUses, kNothing},

    {"tools/*", "tools, and the demo tool with its stages (shared with the tests): above everything",
     kToolUses, kToolLibs},
    {"ivelmorantix", "the program: start, life cycle, the main view controller as it is built; no demo code",
     kProgramUses, kNothing},
    {"ivelmorantix/*", "the executables on the program's library: the program and its icon maker", kOnProgram,
     kNothing},
};

// The engine as the pages see it. ui/ reaches app/host, and through it the engine's host, core, tone
// generator and effects, by the road in ui/shared; of those folders it includes only these headers: the
// pages call the engine through PageEngine, never the host or core themselves.
constexpr Names kHostFolders[] = {"app/host", "engine/host", "engine/shell", "engine/tonegen", "effects"};
constexpr NamedHeader kPageHostHeaders[] = {
    {"app/host/AppEnvironment.h", "the environment that holds the engine, read by the road (EngineAccess.h)"},
    {"app/host/PageEngine.h", "what pages call on the engine, and its lock for an edit of several steps"},
    {"app/host/HostNotifications.h", "the names and keys of the engine notifications that pages observe"},
    {"engine/host/ParamIds.h", "the numbers of the parameters that pages read and write"},
    {"engine/shell/SysExImportReport.h", "what a dump import took and refused, which the import page shows"},
};
constexpr FolderFace kFaces[] = {
    {"ui", kHostFolders, kPageHostHeaders, "the pages' view of the engine"},
};

// The wave generator writes the wave memory that the tone generator's library is built with: it shares the
// layout of that memory with the tone generator, and cannot link the library its own output builds.
constexpr NamedHeader kUnlinkedHeaders[] = {
    {"engine/tonegen/WaveMemoryLayout.h", "the wave memory's layout, shared by vxgen and the tone generator"},
    {"engine/tonegen/WaveKeystream.h", "the wave memory's keystream, shared by vxgen and the tone generator"},
};

constexpr Names kTopFolders[] = {"platform", "engine", "effects", "content",     "app",
                                 "files",    "ui",     "tools",   "ivelmorantix"};

}  // namespace

std::span<const std::string_view> CheckedTopFolders() { return kTopFolders; }
std::span<const LayerRule> ProjectLayerRules() { return kRules; }
std::span<const LibraryHeaders> ProjectLibraries() { return kLibraries; }
std::span<const FolderFace> ProjectFaces() { return kFaces; }
std::span<const NamedHeader> ProjectUnlinkedHeaders() { return kUnlinkedHeaders; }

}  // namespace vx::layers
