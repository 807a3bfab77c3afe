// The vocabulary of the MIDI services: object references, statuses, packets and notifications.
//
// Every object of a MIDI system (client, port, endpoint, entity) is named by a non-zero reference;
// 0 is "none". Sources send to us, destinations receive; an entity is the device (or program) that
// owns endpoints. A unique id is a signed 32-bit number that names an endpoint across runs.
#pragma once

#include <cstdint>
#include <span>

namespace vx::midi {

using MidiObjectRef = uint32_t;
using MidiClientRef = MidiObjectRef;
using MidiPortRef = MidiObjectRef;
using MidiEndpointRef = MidiObjectRef;
using MidiEntityRef = MidiObjectRef;
using MidiUniqueId = int32_t;

// Statuses of the services. The numbers are the platform's own where code above compares them.
enum MidiStatus : int32_t {
    kMidiNoError = 0,
    kMidiInvalidClient = -10830,
    kMidiInvalidPort = -10831,
    kMidiNoConnection = -10833,
    kMidiUnknownEndpoint = -10834,
    kMidiObjectNotFound = -10842,
    kMidiIdNotUnique = -10843,
    kMidiNotPermitted = -10844,
    kMidiNotAvailable = -10845,  // the service has no counterpart here (network session, Bluetooth)
};

enum class MidiObjectType : int32_t { Other = -1, Device = 0, Entity = 1, Source = 2, Destination = 3 };

// One group of bytes that arrived together. `timeStamp` is host time (nanoseconds, see HostTime.h);
// 0 means "now" to the receiver.
struct MidiPacket {
    uint64_t timeStamp = 0;
    std::span<const uint8_t> data;
};

using MidiPacketList = std::span<const MidiPacket>;

enum class MidiNotificationMessageId : int32_t {
    SetupChanged = 1,
    ObjectAdded = 2,
    ObjectRemoved = 3,
};

struct MidiNotification {
    MidiNotificationMessageId messageId = MidiNotificationMessageId::SetupChanged;
    MidiObjectRef parent = 0;  // the entity of the child, when known
    MidiObjectType parentType = MidiObjectType::Other;
    MidiObjectRef child = 0;  // the endpoint added or removed
    MidiObjectType childType = MidiObjectType::Other;
};

// Read callback of an input port or a virtual destination: runs on the system's receive thread.
using MidiReadProc = void (*)(const MidiPacketList& packets, void* readProcRefCon);
// Client notification callback: runs on the main queue.
using MidiNotifyProc = void (*)(const MidiNotification& notification, void* notifyRefCon);

}  // namespace vx::midi
