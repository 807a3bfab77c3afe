#pragma once
// The engine-host reads and writes the core needs, in one place: the host's own setting calls are
// reached through these until all of them exist.

class CVxHost;

namespace core_host {

float MasterVolume(const CVxHost& host);
// axis 0 = X, 1 = Y; position 0..127.
void SetJoystick(CVxHost& host, int axis, int position);
int JoystickPosition(CVxHost& host, int axis);
// 15 characters padded with spaces and a terminator; false outside the banks.
bool PerformanceName(const CVxHost& host, int bank, int index, char out[16]);
void ResetOutputGain(CVxHost& host);
int Polyphony(const CVxHost& host);
void SetPolyphony(CVxHost& host, int voices);
void Suspend(CVxHost& host);
void Resume(CVxHost& host);

}  // namespace core_host
