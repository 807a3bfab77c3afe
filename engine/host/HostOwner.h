#pragma once
// What the engine host asks of whoever owns it (the plug-in core): reports of engine changes for the
// editor, and the MIDI requests that the owner carries out (bank and program changes, NRPN data entry,
// bend range). The owner's critical section reaches the host separately (CVxHost::SetCoreLock), as it
// does the tone generator. A host without an owner reports nothing.

class HostOwner {
  public:
    virtual ~HostOwner() = default;
    // One engine change (a HostNotifyKind with up to four values).
    virtual void NotifyEditor(int kind, int a = 0, int b = 0, int c = 0, int d = 0) = 0;
    // One NRPN data entry (param 0..5) for a part.
    virtual void ApplyNrpn(int param, int part, int value) = 0;
    // A MIDI bend-range message reached the host.
    virtual void BendRangeReceived(int semitones) = 0;
    // MIDI bank select and program change.
    virtual void setBank(int bank) = 0;
    virtual void setProgram(int program, int flags) = 0;
};
