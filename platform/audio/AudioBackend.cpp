/*
 * Maps each backend to its fixed name through one table, which is searched linearly in both
 * directions.
 */
#include "platform/audio/AudioBackend.h"

#include <array>
#include <utility>

namespace vx {
namespace {
constexpr std::array<std::pair<AudioBackend, std::string_view>, 5> kNames{{
    {AudioBackend::Automatic, "auto"},
    {AudioBackend::Jack, "jack"},
    {AudioBackend::Pulse, "pulse"},
    {AudioBackend::Alsa, "alsa"},
    {AudioBackend::Null, "null"},
}};
}  // namespace

std::string_view audioBackendName(AudioBackend backend) noexcept {
    for (const auto& [b, name] : kNames)
        if (b == backend) return name;
    // A value outside the table is named "auto".
    return "auto";
}

std::optional<AudioBackend> audioBackendFromName(std::string_view name) noexcept {
    for (const auto& [b, n] : kNames)
        if (n == name) return b;
    // Matching is exact, so "JACK" or " jack" gives nullopt.
    return std::nullopt;
}

}  // namespace vx
