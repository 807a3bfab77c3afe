#pragma once
// Calls from the engine host into tone-generator operations that arrive with the voice path. Each call
// compiles to the operation where the tone generator has it and to the documented fallback until then, so
// the host's behaviour around it (masking, ordering, refusals) is in place and tested already.

#include <cstring>

namespace vx::tg {

// Queues one short MIDI message (dropped while the generator has no event queue).
template <typename TG>
void PostMidiEvent(TG& tg, int status, int data1, int data2, int offset, bool local) {
    if constexpr (requires { tg.PostMidiEvent(status, data1, data2, offset, local); })
        tg.PostMidiEvent(status, data1, data2, offset, local);
    else if (status == 0xB0 && data1 == 120)
        tg.AllSoundOff();  // the engine's own All Sound Off still silences
}

// Renders frames samples of all voices onto the four buses (silence until voices render).
template <typename TG>
void Render(TG& tg, float** buses, int frames) {
    if constexpr (requires { tg.Render(0, buses, frames); })
        tg.Render(0, buses, frames);
    else
        for (int b = 0; b < 4; ++b) std::memset(buses[b], 0, sizeof(float) * size_t(frames));
}

// Plays or releases the audition note; false where the generator cannot audition yet.
template <typename TG>
bool AuditionNote(TG& tg, int key, int velocity, bool chord) {
    if constexpr (requires { tg.AuditionNote(key, velocity, chord); })
        return tg.AuditionNote(key, velocity, chord);
    else
        return false;
}

// Both joystick axes back to the centre and routed.
template <typename TG>
void ResetJoystick(TG& tg) {
    if constexpr (requires { tg.ResetJoystick(); }) tg.ResetJoystick();
}

}  // namespace vx::tg
