#pragma once
// The project's layer table: which folders each source folder may include, and which outside libraries
// it may include directly. Dependencies point downward only: ui -> app/files -> engine/effects -> platform,
// and inside ui/, from the bottom up: the kit, the views several pages share, the pages, the main screen.
//
// A folder belongs to the rule with the most specific matching pattern: a pattern matches the folder or
// any folder below it, and `*` stands for one folder name ("ui/*/shared" matches ui/patch/shared).
// Each folder a wildcard matches is a unit of its own: ui/main and ui/waveseq are both page groups, and
// neither includes the other. A unit may include its own folders, the folders of the rules it names and,
// through them, everything those rules may include; "engine/..." names every rule at or below engine/.
// Outside libraries and single headers are never passed on: only the rules that name one may include it
// (engine/ writes its files through the platform's atomic file writer and uses nothing else of the
// foundation).
//
// The same table governs each folder's CMake DEPS (a library named there must be one the folder may
// include), and README's Layout section is the table as `vx_layers --print` prints it.

#include <span>
#include <string_view>

namespace vx::layers {

struct LayerRule {
    std::string_view pattern;
    std::string_view reason;                      // what the folders hold and why they sit where they do
    std::span<const std::string_view> uses;       // patterns of other rules
    std::span<const std::string_view> libraries;  // names in the library table
    std::span<const std::string_view> headers{};  // single headers of other folders, not passed on
};

struct LibraryHeaders {
    std::string_view name;
    std::span<const std::string_view> headers;  // a header name, or a folder prefix ending in '/'
};

struct NamedHeader {
    std::string_view header;
    std::string_view reason;
};

// A narrower face of some folders for the sources under one folder: those sources may reach the folders
// through the layers, yet include only the headers named here (the pages see the engine's host through
// a few headers, not the whole of it).
struct FolderFace {
    std::string_view users;                     // a folder: every source at or below it
    std::span<const std::string_view> folders;  // the folders whose headers are limited
    std::span<const NamedHeader> headers;       // the headers of those folders the users may include
    std::string_view reason;
};

// The folders whose sources the check reads.
std::span<const std::string_view> CheckedTopFolders();
std::span<const LayerRule> ProjectLayerRules();
std::span<const LibraryHeaders> ProjectLibraries();
std::span<const FolderFace> ProjectFaces();
// Headers a target may include without linking their library (the DEPS check passes them over).
std::span<const NamedHeader> ProjectUnlinkedHeaders();

}  // namespace vx::layers
