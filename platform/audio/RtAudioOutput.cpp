/*
 * Opens a PulseAudio, ALSA or JACK device through RtAudio: open maps the backend to an RtAudio
 * API, checks that it was compiled in, and picks the default output device. It then opens a 32-bit
 * float stereo stream and adopts the rate, period and latency the stream actually got. The static
 * callback forwards each buffer to renderInto with a host time shifted by that latency. start,
 * stop and the destructor drive the stream and keep RtAudio exceptions from escaping.
 */
#include "platform/audio/RtAudioOutput.h"

#include <rtaudio/RtAudio.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/HostTime.h"

namespace vx {
namespace {

bool toApi(AudioBackend backend, RtAudio::Api* api) {
    switch (backend) {
        case AudioBackend::Jack:
            *api = RtAudio::UNIX_JACK;
            return true;
        case AudioBackend::Pulse:
            *api = RtAudio::LINUX_PULSE;
            return true;
        case AudioBackend::Alsa:
            *api = RtAudio::LINUX_ALSA;
            return true;
        default:
            return false;
    }
}

// Chooses the preferred rate when the device lists it or lists no rates; otherwise the device's
// own preferred rate, then its first listed one. A preferred 44100 on a device listing 48000 and
// 96000, with 48000 as its preferred rate, gives 48000.
unsigned int chooseSampleRate(const RtAudio::DeviceInfo& info, double preferred) {
    const unsigned int wanted = static_cast<unsigned int>(std::lround(preferred));
    if (info.sampleRates.empty()) return wanted;
    if (std::find(info.sampleRates.begin(), info.sampleRates.end(), wanted) != info.sampleRates.end())
        return wanted;
    if (info.preferredSampleRate != 0) return info.preferredSampleRate;
    return info.sampleRates.front();
}

}  // namespace

bool RtAudioOutput::isCompiled(AudioBackend backend) {
    RtAudio::Api api;
    if (!toApi(backend, &api)) return false;
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

std::unique_ptr<RtAudioOutput> RtAudioOutput::open(const AudioOutputSettings& settings, AudioBackend backend,
                                                   std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<RtAudioOutput> {
        // Every failure message is prefixed with the backend name, the form openAudioOutput joins
        // into its reason.
        if (error) *error = std::string(audioBackendName(backend)) + ": " + why;
        return nullptr;
    };
    RtAudio::Api api;
    if (!toApi(backend, &api)) return fail("not a device backend");
    if (!isCompiled(backend)) return fail("not built into RtAudio");
    try {
        auto rt = std::make_unique<RtAudio>(api);
        rt->showWarnings(false);
        if (rt->getDeviceCount() == 0) return fail("no audio device");
        const unsigned int device = rt->getDefaultOutputDevice();
        const RtAudio::DeviceInfo info = rt->getDeviceInfo(device);
        // Only the default device is tried; an unprobed or mono device fails the backend rather
        // than another device being picked.
        if (!info.probed || info.outputChannels < kAudioOutputChannels)
            return fail("no stereo output device");

        RtAudio::StreamParameters params;
        params.deviceId = device;
        params.nChannels = kAudioOutputChannels;
        params.firstChannel = 0;
        RtAudio::StreamOptions options;
        options.flags = RTAUDIO_SCHEDULE_REALTIME;
        options.streamName = settings.clientName;
        options.priority = 70;
        // RtAudio may change frames through its pointer, so the value left after openStream, not
        // the clamped request, becomes the period.
        unsigned int frames = clampBufferFrames(settings.bufferFrames);
        const unsigned int rate = chooseSampleRate(info, settings.preferredSampleRate);

        // The object exists before openStream because its address is the callback's user data.
        std::unique_ptr<RtAudioOutput> out(new RtAudioOutput(std::move(rt), backend, info.name));
        out->rt_->openStream(&params, nullptr, RTAUDIO_FLOAT32, rate, &frames, &RtAudioOutput::callback,
                             out.get(), &options);
        const unsigned int actualRate = out->rt_->getStreamSampleRate();
        // A stream rate of 0 falls back to the requested rate.
        out->setFormat(actualRate != 0 ? actualRate : rate, frames);
        const long latencyFrames = out->rt_->getStreamLatency();
        if (latencyFrames > 0)
            out->outputLatency_ = secondsToHostTime(static_cast<double>(latencyFrames) / out->sampleRate());
        return out;
    } catch (const RtAudioError& e) {
        return fail(e.getMessage());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

// open calls setFormat once the stream is open, so the format given here holds only until then.
RtAudioOutput::RtAudioOutput(std::unique_ptr<RtAudio> rt, AudioBackend backend, std::string deviceName)
    : AudioOutput(44100.0, 512), rt_(std::move(rt)), backend_(backend), deviceName_(std::move(deviceName)) {}

RtAudioOutput::~RtAudioOutput() {
    stop();
    try {
        // Destructors must not throw, so an error while closing is dropped.
        if (rt_->isStreamOpen()) rt_->closeStream();
    } catch (...) {
    }
}

bool RtAudioOutput::start() {
    if (isRunning()) return true;
    // The output is marked running before startStream so the first callbacks render; a failed
    // start reverts the flag.
    setRunning(true);
    try {
        rt_->startStream();
        return true;
    } catch (...) {
        setRunning(false);
        return false;
    }
}

void RtAudioOutput::stop() {
    setRunning(false);
    try {
        if (rt_->isStreamRunning()) rt_->stopStream();  // returns after the last callback
    } catch (...) {
    }
}

int RtAudioOutput::callback(void* output, void*, unsigned int frames, double, unsigned int,
                            void* self) noexcept {
    auto* out = static_cast<RtAudioOutput*>(self);
    out->renderInto(static_cast<float*>(output), frames, hostTimeNow() + out->outputLatency_);
    // Returning 0 asks RtAudio to keep the stream running.
    return 0;
}

}  // namespace vx
