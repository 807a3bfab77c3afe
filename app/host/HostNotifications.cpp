/*
 * Maps each host notification kind to its notification name and the user-info keys its integer
 * values come under, then builds a dictionary from an entry and those values in key order.
 */
#include "app/host/HostNotifications.h"

namespace {

// The lookup reads a row by its position, so rows must stay in the order of the kind values;
// keyCount must match the keys listed, e.g. PatchDidChange has 3: part, bank, index.
constexpr HostNotificationEntry kEntries[kHostNotifyKindCount] = {
    {MasterVolumeDidChange, VMXHostEventMasterVolumeDidChange, 0, {}},
    {PerformanceDidChange, VMXHostEventPerformanceDidChange, 2, {VMXModifiedBank, VMXModifiedIndex}},
    {PatchDidChange, VMXHostEventPatchDidChange, 3, {VMXModifiedPart, VMXModifiedBank, VMXModifiedIndex}},
    {WaveDidChange,
     VMXHostEventWaveDidChange,
     4,
     {VMXModifiedPart, VMXModifiedOsc, VMXModifiedBank, VMXModifiedIndex}},
    {MasterEffectRoutingParameterDidChange, VMXMasterEffectRoutingParameterDidChange, 1, {VMXModifiedIndex}},
    {MasterEffectParameterDidChange,
     VMXMasterEffectParameterDidChange,
     2,
     {VMXModifiedPart, VMXModifiedIndex}},
    {PartParameterDidChange, VMXPartParameterDidChange, 2, {VMXModifiedPart, VMXModifiedIndex}},
    {PartPatchParameterDidChange, VMXPartPatchParameterDidChange, 2, {VMXModifiedPart, VMXModifiedIndex}},
    {PartOscParameterDidChange,
     VMXPartOscParameterDidChange,
     3,
     {VMXModifiedPart, VMXModifiedOsc, VMXModifiedIndex}},
    {PartWaveSeqParameterDidChange,
     VMXPartWaveSeqParameterDidChange,
     3,
     {VMXModifiedPart, VMXModifiedOsc, VMXModifiedIndex}},
    {PartWaveSeqStepParameterDidChange,
     VMXPartWaveSeqStepParameterDidChange,
     4,
     {VMXModifiedPart, VMXModifiedOsc, VMXModifiedIndex, VMXModifiedWaveSeqStep}},
    {PartWaveSeqStepSizeDidChange, VMXPartWaveSeqStepSizeDidChange, 2, {VMXModifiedPart, VMXModifiedOsc}},
    {CurrentPartDidChange, VMXHostCurrentPartDidChanged, 0, {}},
    {CurrentOscDidChange, VMXHostCurrentOscDidChanged, 0, {}},
    {JoystickDestinationDidChange, VMXHostJoystickDestinationDidChange, 0, {}},
    {PartMuteStatusDidChange, VMXHostEventPartMuteStatusDidChange, 0, {}},
};

}  // namespace

const HostNotificationEntry& hostNotificationEntry(int kind) {
    // An out-of-range kind, such as -1 or 16, falls back to row 0 instead of reading past the
    // table.
    return kEntries[isHostNotifyKind(kind) ? kind : 0];
}

vx::Dictionary hostNotificationUserInfo(const HostNotificationEntry& entry, const int32_t* values) {
    vx::Dictionary info;
    // Reads exactly keyCount values, so values must hold at least that many; with keyCount 0 it is
    // never read and the dictionary stays empty.
    for (int i = 0; i < entry.keyCount; ++i) info.set(entry.keys[static_cast<size_t>(i)], values[i]);
    return info;
}
