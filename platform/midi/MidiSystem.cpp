#include "platform/midi/MidiSystem.h"

#include <atomic>
#include <filesystem>

#include "platform/midi/RtMidiSystem.h"

namespace vx::midi {
namespace {
std::atomic<MidiSystem*> installed{nullptr};
}

const char* midiBackendName(MidiBackend backend) {
    switch (backend) {
    case MidiBackend::Alsa: return "alsa";
    case MidiBackend::Jack: return "jack";
    case MidiBackend::Fake: return "fake";
    case MidiBackend::None: break;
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

std::unique_ptr<MidiSystem> openSystemMidi(MainQueue* notifications) {
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd/seq", ec)) {
        auto alsa = std::make_unique<RtMidiSystem>(MidiBackend::Alsa, 0.25, notifications);
        if (alsa->backend() == MidiBackend::Alsa) return alsa;
    }
    return std::make_unique<RtMidiSystem>(MidiBackend::Jack, 0.25, notifications);
}

}  // namespace vx::midi
