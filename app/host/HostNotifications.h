// The notifications the engine host wrapper posts on the main queue: one per engine change kind
// (HostNotifyKind 0..15), each with its user-info keys, and the processed-MIDI notification.
//
//   const HostNotificationEntry& e = hostNotificationEntry(PartOscParameterDidChange);
//   // e.name == "VMXPartOscParameterDidChange", keys "VMXModifiedPart", "VMXModifiedOsc", "VMXModifiedIndex"
//   vx::Dictionary info = hostNotificationUserInfo(e, values);   // values in key order
#pragma once
#include <array>
#include <cstdint>

#include "engine/host/HostNotifyKind.h"
#include "platform/foundation/Value.h"

inline constexpr const char* VMXHostEventMasterVolumeDidChange = "VMXHostEventMasterVolumeDidChange";
inline constexpr const char* VMXHostEventPerformanceDidChange = "VMXHostEventPerformanceDidChange";
inline constexpr const char* VMXHostEventPatchDidChange = "VMXHostEventPatchDidChange";
inline constexpr const char* VMXHostEventWaveDidChange = "VMXHostEventWaveDidChange";
inline constexpr const char* VMXMasterEffectRoutingParameterDidChange =
    "VMXMasterEffectRoutingParameterDidChange";
inline constexpr const char* VMXMasterEffectParameterDidChange = "VMXMasterEffectParameterDidChange";
inline constexpr const char* VMXPartParameterDidChange = "VMXPartParameterDidChange";
inline constexpr const char* VMXPartPatchParameterDidChange = "VMXPartPatchParameterDidChange";
inline constexpr const char* VMXPartOscParameterDidChange = "VMXPartOscParameterDidChange";
inline constexpr const char* VMXPartWaveSeqParameterDidChange = "VMXPartWaveSeqParameterDidChange";
inline constexpr const char* VMXPartWaveSeqStepParameterDidChange = "VMXPartWaveSeqStepParameterDidChange";
inline constexpr const char* VMXPartWaveSeqStepSizeDidChange = "VMXPartWaveSeqStepSizeDidChange";
inline constexpr const char* VMXHostCurrentPartDidChanged = "VMXHostCurrentPartDidChanged";
inline constexpr const char* VMXHostCurrentOscDidChanged = "VMXHostCurrentOscDidChanged";
inline constexpr const char* VMXHostJoystickDestinationDidChange = "VMXHostJoystickDestinationDidChange";
inline constexpr const char* VMXHostEventPartMuteStatusDidChange = "VMXHostEventPartMuteStatusDidChange";
inline constexpr const char* VMXHostEventMIDI = "VMXHostEventMIDI";

// User-info keys.
inline constexpr const char* VMXModifiedPart = "VMXModifiedPart";
inline constexpr const char* VMXModifiedOsc = "VMXModifiedOsc";
inline constexpr const char* VMXModifiedBank = "VMXModifiedBank";
inline constexpr const char* VMXModifiedIndex = "VMXModifiedIndex";
inline constexpr const char* VMXModifiedWaveSeqStep = "VMXModifiedWaveSeqStep";
inline constexpr const char* VMXHostEventMIDIType = "VMXHostEventMIDIType";
inline constexpr const char* VMXHostEventMIDIData1 = "data1";
inline constexpr const char* VMXHostEventMIDIData2 = "data2";
inline constexpr const char* VMXHostEventMIDILocal = "local";

// The value under "VMXHostEventMIDIType".
enum HostMidiEventType : int { kHostMidiNoteOn = 0, kHostMidiNoteOff = 1, kHostMidiControlChange = 2 };

inline constexpr int kHostNotificationMaxKeys = 4;

struct HostNotificationEntry {
    HostNotifyKind kind;
    const char* name;
    int keyCount;
    std::array<const char*, kHostNotificationMaxKeys> keys;  // the order the values come in
};

// The entry of a kind 0..15 (any other kind answers kind 0's entry: check with isHostNotifyKind).
const HostNotificationEntry& hostNotificationEntry(int kind);
constexpr bool isHostNotifyKind(int kind) { return kind >= 0 && kind < kHostNotifyKindCount; }
// Integer user info: values[i] under keys[i].
vx::Dictionary hostNotificationUserInfo(const HostNotificationEntry& entry, const int32_t* values);
