// Opens the audio output the settings ask for, falling back to the null output (with one line on
// the log saying there is no audio output, and why) when no device backend opens.
//
//   vx::AudioOutputSettings s; s.backend = vx::AudioBackend::Jack; s.bufferFrames = 256;
//   std::unique_ptr<vx::AudioOutput> out = vx::openAudioOutput(s);          // never null
//   std::cout << vx::describeAudioOutput(*out);   // "jack, system, 48000 Hz, 256 frames"
//
// Automatic tries JACK, then PulseAudio, then ALSA.
#pragma once
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace vx {

// Opens one device backend; nullptr and a reason when it cannot. Tests pass their own.
using AudioDeviceOpener =
    std::function<std::unique_ptr<AudioOutput>(const AudioOutputSettings&, AudioBackend, std::string* error)>;

// The real opener: JACK as its own client, PulseAudio and ALSA through RtAudio.
AudioDeviceOpener rtAudioDeviceOpener();

std::unique_ptr<AudioOutput> openAudioOutput(const AudioOutputSettings& settings,
                                             std::ostream* log = &std::cerr,
                                             const AudioDeviceOpener& opener = rtAudioDeviceOpener());

// "backend, device, rate Hz, frames frames": the line a player prints about its output.
std::string describeAudioOutput(const AudioOutput& output);

}  // namespace vx
