// libFuzzer: the MIDI byte parser of an input record, fed the input as one byte stream (a time step per
// byte). Every delivered message must be whole: a status byte first, then data bytes only; a channel message
// of its status's length; a SysEx from F0 to F7 within the cap; a real-time or system message of its length.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/midi/MidiInputListener.h"
#include "app/midi/MidiInputPort.h"
#include "app/midi/MidiManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/FakeMidiSystem.h"

namespace {

size_t ExpectedLength(uint8_t status) {
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0:
            return 2;
        case 0xF0:
            break;
        default:
            return 3;
    }
    switch (status) {
        case 0xF2:
            return 3;
        case 0xF0:
            return 0;  // SysEx: any length
        default:
            return 1;
    }
}

struct CheckingListener : MidiInputListener {
    void midiReceived(uint32_t, uint64_t, const std::vector<uint8_t>& m) override {
        if (m.empty() || m[0] < 0x80) std::abort();
        for (size_t i = 1; i < m.size(); ++i)
            if (m[i] >= 0x80 && !(m[0] == 0xF0 && i + 1 == m.size() && m[i] == 0xF7)) std::abort();
        const size_t expected = ExpectedLength(m[0]);
        if (expected == 0) {
            if (m.size() < 2 || m.back() != 0xF7 || m.size() > MidiInputPort::kMaxSysExBytes) std::abort();
        } else if (m.size() != expected) {
            std::abort();
        }
    }
    void sourceRemoved(uint32_t) override {}
};

struct Rig {
    vx::midi::FakeMidiSystem system;
    std::string defaultsPath = "/tmp/fuzz-midi-defaults-" + std::to_string(::getpid()) + ".json";
    vx::UserDefaults defaults{defaultsPath};
    MidiManager manager{system, defaults};
    CheckingListener listener;
    Rig() { manager.setListener(&listener); }
    ~Rig() { ::unlink(defaultsPath.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig rig;
    MidiInputPort port(&rig.manager, rig.system);
    for (size_t i = 0; i < size; ++i) port.parseByte(uint64_t(i), data[i]);
    return 0;
}
