/*
 * Picks the process's MIDI system. shared() prefers a system set by an Installer in the atomic
 * `installed` pointer, and otherwise falls back to one opened on first use. openSystemMidi chooses
 * between JACK and the ALSA sequencer and falls back to an empty None system.
 */
#include "platform/midi/MidiSystem.h"

#include <atomic>
#include <filesystem>
#include <vector>

#include "platform/jack/JackClient.h"
#include "platform/midi/JackMidiSystem.h"
#include "platform/midi/RtMidiSystem.h"

namespace vx::midi {
namespace {
// Each Installer swaps itself in and restores the previous pointer when destroyed, so nested
// installers unwind in reverse order.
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
    // None, and any value outside the enum, give "none".
    return "none";
}

MidiSystem& MidiSystem::shared() {
    if (MidiSystem* s = installed.load(std::memory_order_acquire)) return *s;
    // Built only when shared() is first called with nothing installed, using default arguments:
    // the main queue and no preference.
    static std::unique_ptr<MidiSystem> system = openSystemMidi();
    return *system;
}

MidiSystem::Installer::Installer(MidiSystem& system)
    : previous_(installed.exchange(&system, std::memory_order_acq_rel)) {}

MidiSystem::Installer::~Installer() { installed.store(previous_, std::memory_order_release); }

std::unique_ptr<MidiSystem> openSystemMidi(MainQueue* notifications, MidiBackend preferred) {
    std::error_code ec;
    const bool sequencer = std::filesystem::exists("/dev/snd/seq", ec);
    // With the audio on JACK (its client is open) the MIDI goes on the same client.
    const bool jackFirst = preferred == MidiBackend::Jack ||
                           (preferred != MidiBackend::Alsa && (JackClient::current() || !sequencer));
    auto tryJack = [&]() -> std::unique_ptr<MidiSystem> {
        auto jack = std::make_unique<JackMidiSystem>(notifications);
        if (jack->backend() == MidiBackend::Jack) return jack;
        return nullptr;
    };
    if (jackFirst)
        if (auto jack = tryJack()) return jack;
    if (sequencer) {
        auto alsa = std::make_unique<RtMidiSystem>(MidiBackend::Alsa, 0.25, notifications);
        if (alsa->backend() == MidiBackend::Alsa) return alsa;
    }
    // JACK is tried here only if it was not tried above, so it is never opened twice.
    if (!jackFirst)
        if (auto jack = tryJack()) return jack;
    return std::make_unique<RtMidiSystem>(MidiBackend::None, 0.25, notifications);
}

}  // namespace vx::midi
