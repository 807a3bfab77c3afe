/*
 * Turns the byte stream of one MIDI source, or of one virtual destination, into complete messages
 * for the manager. The factories create the system port or destination with readProc as its
 * callback and this record as its refcon, then store the endpoint's unique id. For a virtual
 * destination, that id is saved in user defaults and offered again at the next creation. readProc
 * feeds every byte to parseByte, a state machine with running status, SysEx capped at
 * kMaxSysExBytes and pass-through of realtime bytes, and each finished message goes to the manager
 * through deliver. Destroying the record undoes only what its factory created.
 */
#include "app/midi/MidiInputPort.h"

#include <algorithm>
#include <limits>

#include "app/midi/MidiManager.h"
#include "platform/foundation/HostTime.h"
#include "platform/foundation/UserDefaults.h"

using namespace vx::midi;

MidiInputPort::MidiInputPort(MidiManager* manager, MidiSystem& system) : manager_(manager), system_(system) {
    // Short messages never exceed three bytes and realtime ones one, so these buffers never grow
    // in the read callback. Only SysEx longer than 128 bytes may reallocate.
    shortMessage_.reserve(3);
    realtimeMessage_.reserve(1);
    sysex_.reserve(128);
}

std::unique_ptr<MidiInputPort> MidiInputPort::forSource(MidiManager* manager, MidiSystem& system,
                                                        MidiClientRef client, MidiEndpointRef source) {
    auto port = std::make_unique<MidiInputPort>(manager, system);
    port->endpoint_ = source;
    // On failure portCreated_ stays false, so the destructor releases nothing.
    if (system.inputPortCreate(client, kPortName, &MidiInputPort::readProc, port.get(), &port->port_) !=
        kMidiNoError)
        return port;  // a record that never receives
    port->portCreated_ = true;
    MidiUniqueId id = 0;
    // uniqueId_ stays 0 when the id cannot be read.
    if (system.objectGetUniqueId(source, &id) == kMidiNoError)
        port->uniqueId_.store(id, std::memory_order_relaxed);
    system.portConnectSource(port->port_, source);
    return port;
}

std::unique_ptr<MidiInputPort> MidiInputPort::forVirtualDestination(MidiManager* manager, MidiSystem& system,
                                                                    MidiClientRef client,
                                                                    const std::string& name,
                                                                    vx::UserDefaults& defaults) {
    auto port = std::make_unique<MidiInputPort>(manager, system);
    MidiEndpointRef dest = 0;
    if (system.destinationCreate(client, name, &MidiInputPort::readProc, port.get(), &dest) != kMidiNoError)
        return port;  // no destination of our own; the record stays without an endpoint
    port->endpoint_ = dest;
    port->destinationCreated_ = true;

    MidiUniqueId expected = 0;
    if (defaults.objectExists(kUniqueIdKey)) {
        // Only an integer that fits a unique id is offered to the system; anything else is ignored
        // and replaced below.
        int64_t value = defaults.integerForKey(kUniqueIdKey);
        if (value != 0 && value >= std::numeric_limits<int32_t>::min() &&
            value <= std::numeric_limits<int32_t>::max()) {
            MidiStatus st = system.objectSetUniqueId(dest, static_cast<MidiUniqueId>(value));
            // expected is the id the system should now report. It stays 0 when nothing usable was
            // stored or the stored id was taken. If 12345 is stored and accepted, actual matches
            // and nothing is written; if another object holds 12345, the system's own id is saved
            // instead.
            expected = st == kMidiIdNotUnique ? 0 : static_cast<MidiUniqueId>(value);
        }
    }
    MidiUniqueId actual = 0;
    if (system.objectGetUniqueId(dest, &actual) == kMidiNoError && actual != expected) {
        defaults.setInteger(actual, kUniqueIdKey);
        defaults.synchronize();
    }
    MidiUniqueId id = 0;
    // Read again, so uniqueId_ holds whatever id the destination ended with.
    if (system.objectGetUniqueId(dest, &id) == kMidiNoError)
        port->uniqueId_.store(id, std::memory_order_relaxed);
    return port;
}

MidiInputPort::~MidiInputPort() {
    // Each of these returns only once this record's read callback has finished for good.
    if (portCreated_) system_.portDisconnectSource(port_, endpoint_);
    if (destinationCreated_) system_.endpointDispose(endpoint_);
    if (portCreated_) system_.portDispose(port_);
}

bool MidiInputPort::isSameEntity(MidiEntityRef entity) const {
    MidiEntityRef own = 0;
    // A record without an endpoint never matches any entity.
    return endpoint_ != 0 && system_.endpointGetEntity(endpoint_, &own) == kMidiNoError && own == entity;
}

void MidiInputPort::addOutput(MidiOutputPort* output) {
    // Null and already-present outputs are ignored, so each output appears at most once.
    if (output && std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end())
        outputs_.push_back(output);
}

void MidiInputPort::removeOutput(MidiOutputPort* output) {
    outputs_.erase(std::remove(outputs_.begin(), outputs_.end(), output), outputs_.end());
}

void MidiInputPort::readProc(const MidiPacketList& packets, void* readProcRefCon) {
    auto* self = static_cast<MidiInputPort*>(readProcRefCon);
    if (!self) return;
    const uint64_t now = vx::hostTimeNow();
    for (const MidiPacket& packet : packets) {
        // A zero time stamp means now: every byte of such a packet shares the read time.
        const uint64_t t = packet.timeStamp ? packet.timeStamp : now;
        for (uint8_t byte : packet.data) self->parseByte(t, byte);
    }
}

void MidiInputPort::deliver(uint64_t time, const std::vector<uint8_t>& message) {
    if (manager_) manager_->dispatch(uniqueId_.load(std::memory_order_relaxed), time, message);
}

void MidiInputPort::parseByte(uint64_t hostTime, uint8_t byte) {
    if (byte < 0x80) {
        switch (state_) {
            case MidiParseState::InSysEx:
                if (sysexTooLong_) return;
                if (sysex_.size() + 1 >= kMaxSysExBytes) {  // no room left for this byte and the F7
                    sysexTooLong_ = true;
                    sysex_.clear();
                    return;
                }
                sysex_.push_back(byte);
                return;
            case MidiParseState::AwaitFirstData:
                shortMessage_.push_back(byte);
                state_ = MidiParseState::AwaitSecondData;
                return;
            case MidiParseState::AwaitSecondData:
            case MidiParseState::AwaitOnlyData:
                shortMessage_.push_back(byte);
                // For 90 3C 64, the message is delivered when 64 arrives.
                state_ = MidiParseState::Idle;
                deliver(messageTime_, shortMessage_);
                return;
            case MidiParseState::Idle:
                // Running status: after 90 3C 64, the bytes 3E 50 alone form 90 3E 50, stamped
                // with the time of 3E.
                if (runningStatus_ == 0) return;  // a stray data byte
                messageTime_ = hostTime;
                shortMessage_.assign({runningStatus_, byte});
                // Status bytes C0 to DF take one data byte, so such a message is complete here.
                if (runningStatus_ >= 0xC0 && runningStatus_ <= 0xDF) {
                    deliver(messageTime_, shortMessage_);
                } else {
                    state_ = MidiParseState::AwaitSecondData;
                }
                return;
        }
        return;
    }
    // Channel status bytes 80 to EF start a message and become the running status.
    if (byte < 0xF0) {
        messageTime_ = hostTime;
        shortMessage_.assign(1, byte);
        runningStatus_ = byte;
        state_ =
            (byte >= 0xC0 && byte <= 0xDF) ? MidiParseState::AwaitOnlyData : MidiParseState::AwaitFirstData;
        return;
    }
    switch (byte) {
        case 0xF0:
            messageTime_ = hostTime;
            sysex_.assign(1, byte);
            sysexTooLong_ = false;
            // SysEx and F2 clear the running status, so data bytes after them without a new status
            // are dropped as stray.
            runningStatus_ = 0;
            state_ = MidiParseState::InSysEx;
            return;
        case 0xF2:
            messageTime_ = hostTime;
            shortMessage_.assign(1, byte);
            runningStatus_ = 0;
            // F2 takes two data bytes, so it goes through AwaitFirstData and then AwaitSecondData.
            state_ = MidiParseState::AwaitFirstData;
            return;
        case 0xF7:
            if (state_ != MidiParseState::InSysEx) return;  // stray: whatever is assembling goes on
            state_ = MidiParseState::Idle;
            if (sysexTooLong_) {
                sysexTooLong_ = false;
                return;  // longer than the cap: dropped whole
            }
            sysex_.push_back(byte);
            deliver(messageTime_, sysex_);
            return;
        case 0xF6:
        case 0xF8:
        case 0xFA:
        case 0xFB:
        case 0xFC:
        case 0xFE:
        case 0xFF:
            // Realtime bytes are delivered at once with their own time and leave state_ alone, so
            // they can fall inside a SysEx or between a status and its data without breaking it.
            realtimeMessage_.assign(1, byte);
            deliver(hostTime, realtimeMessage_);
            return;
        default:  // F1, F3, F4, F5, F9, FD: dropped, and what was assembling with them
            state_ = MidiParseState::Idle;
            runningStatus_ = 0;
            sysexTooLong_ = false;
            return;
    }
}
