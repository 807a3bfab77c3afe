#pragma once
// The layer table as README's Layout section shows it, and that section read back from README.md: the
// text between its two marker lines is exactly what `vx_layers --print` prints, so that the map a
// newcomer reads is the table the build checks.
//
//   std::string text = vx::layers::PrintedTable(vx::layers::ProjectLayerRules(), vx::layers::ProjectFaces());
//   std::optional<std::string> shown = vx::layers::ReadmeLayoutSection(readmeText);   // none: no markers

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/vx_layers/LayerTable.h"

namespace vx::layers {

inline constexpr std::string_view kReadmeBegin = "<!-- vx_layers --print: begin -->";
inline constexpr std::string_view kReadmeEnd = "<!-- vx_layers --print: end -->";

// The rules from the bottom up, each with what it holds and why, the rules it uses and the outside
// libraries and single headers it may include; then the narrower faces. A fenced block of lines at most
// 110 characters wide, ending in a line break.
std::string PrintedTable(std::span<const LayerRule> rules, std::span<const FolderFace> faces);

// The lines between the begin and end marker lines (each line with its line break), or none when either
// marker line is missing or they come in the wrong order.
std::optional<std::string> ReadmeLayoutSection(std::string_view readme);

}  // namespace vx::layers
