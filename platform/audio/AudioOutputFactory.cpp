/*
 * Picks and opens the audio output for the settings: openAudioOutput tries the device backends
 * through a pluggable opener. When none opens, it returns a NullAudioOutput carrying the joined
 * failure reasons, so callers always get an output. describeAudioOutput formats any output's
 * backend, device, rounded rate and period into one line.
 */
#include "platform/audio/AudioOutputFactory.h"

#include <cmath>

#include "platform/audio/JackAudioOutput.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/audio/RtAudioOutput.h"

namespace vx {

AudioDeviceOpener rtAudioDeviceOpener() {
    // The returned lambda holds no state, so each call opens a fresh device output and reports
    // failure through error and a null result.
    return [](const AudioOutputSettings& settings, AudioBackend backend,
              std::string* error) -> std::unique_ptr<AudioOutput> {
        // JACK as a client of our own (named ports, transport); the others through RtAudio.
        if (backend == AudioBackend::Jack) return JackAudioOutput::open(settings, error);
        return RtAudioOutput::open(settings, backend, error);
    };
}

std::unique_ptr<AudioOutput> openAudioOutput(const AudioOutputSettings& settings, std::ostream* log,
                                             const AudioDeviceOpener& opener) {
    std::string reason;
    if (settings.backend != AudioBackend::Null) {
        const AudioBackend order[] = {AudioBackend::Jack, AudioBackend::Pulse, AudioBackend::Alsa};
        for (AudioBackend candidate : order) {
            // Automatic takes every candidate in order; a named backend skips all but itself, so
            // the loop opens at most that one.
            if (settings.backend != AudioBackend::Automatic && settings.backend != candidate) continue;
            std::string error;
            if (auto out = opener ? opener(settings, candidate, &error) : nullptr) return out;
            // Reasons join with "; ", so Automatic failing on all three backends yields three
            // entries; an opener that gives no message gets the backend's name followed by ":
            // cannot open".
            if (!reason.empty()) reason += "; ";
            reason += error.empty() ? std::string(audioBackendName(candidate)) + ": cannot open" : error;
        }
    } else {
        reason = "null audio backend chosen";
    }
    return std::make_unique<NullAudioOutput>(settings.bufferFrames, settings.preferredSampleRate, reason,
                                             log);
}

std::string describeAudioOutput(const AudioOutput& output) {
    return std::string(audioBackendName(output.backend())) + ", " + output.deviceName() + ", " +
           std::to_string(std::lround(output.sampleRate())) + " Hz, " +
           std::to_string(output.bufferFrames()) + " frames";
}

}  // namespace vx
