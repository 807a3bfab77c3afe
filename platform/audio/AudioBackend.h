// The audio backends the output can run on, and their names in settings and on the command line.
//
//   vx::AudioBackend b = vx::audioBackendFromName("jack").value_or(vx::AudioBackend::Automatic);
//   std::cout << vx::audioBackendName(b);   // "jack"
#pragma once
#include <optional>
#include <string_view>

namespace vx {

enum class AudioBackend {
    Automatic,  // the first device backend that opens: JACK, then PulseAudio, then ALSA
    Jack,
    Pulse,
    Alsa,
    Null,  // no device: a timer thread drives the render callback
};

// "auto", "jack", "pulse", "alsa" or "null".
std::string_view audioBackendName(AudioBackend backend) noexcept;
// The backend of a name (case-sensitive, as above); nullopt for any other text.
std::optional<AudioBackend> audioBackendFromName(std::string_view name) noexcept;

}  // namespace vx
