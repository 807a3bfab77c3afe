// MidiInputPort: the manager's record of one connected source (an input port "Input" connected to
// it) or of the app's own virtual destination, and the parser that turns the record's byte stream
// into complete MIDI messages for the manager.
//
// Parser: channel messages with running status (data bytes after a complete channel message start
// the next one with the same status), song position, SysEx up to kMaxSysExBytes (F0 and F7 counted;
// a longer one is dropped whole), and the one-byte messages F6, F8, FA, FB, FC, FE, FF delivered at
// once, also in the middle of another message, which goes on assembling. F1, F3, F4, F5, F9 and FD
// are dropped and abandon the message being assembled; a stray F7 or a data byte without a status
// is ignored. A message keeps the time of the packet its status byte (or F0) came in.
//
// Threads: readProc and the parser run on the system's receive thread; construction and destruction
// on the main thread. Destruction disposes the port (or destination) first, and the system waits
// for a running read callback before that returns, so the buffers are never freed under it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/midi/MidiParseState.h"
#include "platform/midi/MidiSystem.h"

namespace vx {
class UserDefaults;
}
class MidiManager;
class MidiOutputPort;

class MidiInputPort {
  public:
    static constexpr const char* kPortName = "Input";
    static constexpr const char* kUniqueIdKey = "midi:virtual_input_port_unique_id";
    static constexpr size_t kMaxSysExBytes = 262144;  // the longest dump the import reads

    // A source record: creates the input port "Input", reads the source's unique id and connects.
    static std::unique_ptr<MidiInputPort> forSource(MidiManager* manager, vx::midi::MidiSystem& system,
                                                    vx::midi::MidiClientRef client,
                                                    vx::midi::MidiEndpointRef source);
    // The app's virtual destination named `name`, its unique id kept in the user default kUniqueIdKey.
    static std::unique_ptr<MidiInputPort> forVirtualDestination(MidiManager* manager,
                                                                vx::midi::MidiSystem& system,
                                                                vx::midi::MidiClientRef client,
                                                                const std::string& name,
                                                                vx::UserDefaults& defaults);
    // A record with no port at all, fed through parseByte (tests of the parser).
    MidiInputPort(MidiManager* manager, vx::midi::MidiSystem& system);
    ~MidiInputPort();
    MidiInputPort(const MidiInputPort&) = delete;
    MidiInputPort& operator=(const MidiInputPort&) = delete;

    static void readProc(const vx::midi::MidiPacketList& packets, void* readProcRefCon);
    void parseByte(uint64_t hostTime, uint8_t byte);

    bool isEndpoint(vx::midi::MidiEndpointRef endpoint) const { return endpoint_ == endpoint; }
    bool isSameEntity(vx::midi::MidiEntityRef entity) const;
    void addOutput(MidiOutputPort* output);     // once; null ignored
    void removeOutput(MidiOutputPort* output);  // every occurrence

    vx::midi::MidiEndpointRef endpoint() const { return endpoint_; }
    int32_t uniqueId() const { return uniqueId_.load(std::memory_order_relaxed); }
    bool portCreated() const { return portCreated_; }
    bool destinationCreated() const { return destinationCreated_; }
    const std::vector<MidiOutputPort*>& outputs() const { return outputs_; }
    MidiParseState state() const { return state_; }

  private:
    void deliver(uint64_t time, const std::vector<uint8_t>& message);

    MidiManager* manager_;
    bool portCreated_ = false;
    vx::midi::MidiPortRef port_ = 0;
    bool destinationCreated_ = false;
    vx::midi::MidiEndpointRef endpoint_ = 0;
    std::atomic<int32_t> uniqueId_{0};  // set after the destination exists: its callback may read it already
    std::vector<MidiOutputPort*> outputs_;
    // Parser: touched only by the read callback.
    MidiParseState state_ = MidiParseState::Idle;
    uint64_t messageTime_ = 0;
    std::vector<uint8_t> shortMessage_;
    std::vector<uint8_t> realtimeMessage_;
    std::vector<uint8_t> sysex_;
    uint8_t runningStatus_ = 0;  // the last channel status, 0 when cancelled
    bool sysexTooLong_ = false;  // the SysEx being read passed the cap: skip to its end
    vx::midi::MidiSystem& system_;
};
