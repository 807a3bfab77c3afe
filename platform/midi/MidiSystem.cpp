#include "platform/midi/MidiSystem.h"

#include <atomic>
#include <filesystem>
#include <vector>

#include "platform/midi/RtMidiSystem.h"

namespace vx::midi {
namespace {
std::atomic<MidiSystem*> installed{nullptr};
}

const char* midiBackendName(MidiBackend backend) {
    switch (backend) {
        case MidiBackend::Alsa:
            return "alsa";
        case MidiBackend::Jack:
            return "jack";
        case MidiBackend::Fake:
            return "fake";
        case MidiBackend::None:
            break;
    }
    return "none";
}

MidiSystem& MidiSystem::shared() {
    if (MidiSystem* s = installed.load(std::memory_order_acquire)) return *s;
    static std::unique_ptr<MidiSystem> system = openSystemMidi();
    return *system;
}

MidiSystem::Installer::Installer(MidiSystem& system)
    : previous_(installed.exchange(&system, std::memory_order_acq_rel)) {}

MidiSystem::Installer::~Installer() { installed.store(previous_, std::memory_order_release); }

std::unique_ptr<MidiSystem> openSystemMidi(MainQueue* notifications, MidiBackend preferred) {
    std::error_code ec;
    const bool sequencer = std::filesystem::exists("/dev/snd/seq", ec);
    std::vector<MidiBackend> order;
    if (preferred == MidiBackend::Jack)
        order = {MidiBackend::Jack, MidiBackend::Alsa};
    else if (sequencer || preferred == MidiBackend::Alsa)
        order = {MidiBackend::Alsa, MidiBackend::Jack};
    else
        order = {MidiBackend::Jack};
    std::unique_ptr<RtMidiSystem> system;
    for (MidiBackend b : order) {
        if (b == MidiBackend::Alsa && !sequencer) continue;
        system = std::make_unique<RtMidiSystem>(b, 0.25, notifications);
        if (system->backend() == b) break;
    }
    if (!system) system = std::make_unique<RtMidiSystem>(MidiBackend::None, 0.25, notifications);
    return system;
}

}  // namespace vx::midi
