// MIDI input: decoding and queuing short messages, the per-sample dispatch, controllers, RPN and NRPN.

#include "engine/tonegen/CVxToneGenerator.h"

namespace {
constexpr float kInv127 = 1.0f / 127.0f;
// Clamps a data value to 0..127 and scales it to 0..1, so 127 gives 1.0 and 64 gives about 0.504.
// Sums such as wheel plus aftertouch saturate at 1.0.
float Unit(int v) { return float(v < 0 ? 0 : v > 127 ? 127 : v) * kInv127; }
}  // namespace

// Packs one decoded message into a queue entry and posts it to the ring. The data bytes are cut to
// 8 bits, while the pitch-bend value travels separately as a full int.
void CVxToneGenerator::QueueMidiEntry(MidiEventKind kind, int channel, int offset, int d1, int d2, int d3,
                                      int bend) {
    MidiQueueEntry e;
    e.offset = offset;
    e.kind = int(kind);
    e.channel = channel;
    e.data1 = uint8_t(d1);
    e.data2 = uint8_t(d2);
    e.data3 = uint8_t(d3);
    e.bend = bend;
    e.status = 0;
    midiRing_.Post(e);
}

void CVxToneGenerator::PostMidiEvent(int status, int data1, int data2, int sampleOffset, bool local) {
    // Anything below 0x80 is not a status byte and is dropped; the data of an accepted status are
    // masked to 7 bits.
    if (status < 0x80 || status > 0xFF) return;
    const int d1 = data1 & 0x7F;
    const int d2 = data2 & 0x7F;
    const int channel = status & 0x0F;
    const bool accepted = ChannelAccepted(channel);
    switch (status & 0xF0) {
        // Note messages are queued with no filter; their channel test happens when the entry
        // executes. A note off is queued with velocity 0, so execution treats it like a note on of
        // velocity 0.
        case 0x80:
            QueueMidiEntry(MidiEventKind::Note, channel, sampleOffset, d1, 0, 0, 0);
            return;
        case 0x90:
            QueueMidiEntry(MidiEventKind::Note, channel, sampleOffset, d1, d2, 0, 0);
            return;
        case 0xA0:
            // receiveFilters[2] gates both kinds of aftertouch and receiveFilters[1] gates program
            // change and bank select; a nonzero entry drops the message.
            if (receiveFilters[2] == 0 && accepted)
                QueueMidiEntry(MidiEventKind::PolyAftertouch, channel, sampleOffset, d1, d2, 0, 0);
            return;
        case 0xB0:
            PostController(channel, d1, d2, sampleOffset, local);
            return;
        case 0xC0:
            if (receiveFilters[1] == 0 && accepted)
                QueueMidiEntry(MidiEventKind::ProgramChange, channel, sampleOffset, d1, 0, 0, 0);
            return;
        case 0xD0:
            if (receiveFilters[2] == 0 && accepted) {
                QueueMidiEntry(MidiEventKind::ChannelAftertouch, channel, sampleOffset, d1, 0, 0, 0);
                // The effect source changes at the posting offset, while the stored aftertouch
                // changes only when the queued entry executes.
                FxSource(kFxAftertouch, sampleOffset, Unit(d1));
            }
            return;
        case 0xE0:
            if (accepted)
                QueueMidiEntry(MidiEventKind::PitchBend, channel, sampleOffset, 0, 0, 0,
                               d2 * 128 + d1 - 8192);
            return;
        default:
            if (status == 0xF8) QueueMidiEntry(MidiEventKind::Clock, channel, sampleOffset, 0, 0, 0, 0);
            return;
    }
}

void CVxToneGenerator::PostController(int channel, int c, int v, int offset, bool local) {
    const bool accepted = ChannelAccepted(channel);
    const bool filterOff = receiveFilters[0] == 0;
    // Resets: no filter, no channel test, nothing further.
    if (c == 121) return QueueMidiEntry(MidiEventKind::ResetAllControllers, channel, offset, 0, 0, 0, 0);
    if (c == 120) return QueueMidiEntry(MidiEventKind::AllSoundOff, channel, offset, 0, 0, 0, 0);
    if (c >= 123 && c <= 127) return QueueMidiEntry(MidiEventKind::AllNotesOff, channel, offset, 0, 0, 0, 0);
    // Controller 32 is gated like a program change, by receiveFilters[1], not by the controller
    // filter.
    if (c == 32) {
        if (receiveFilters[1] == 0 && accepted)
            QueueMidiEntry(MidiEventKind::BankSelect, channel, offset, v, 0, 0, 0);
        return;
    }
    const bool plain = filterOff && accepted;
    switch (c) {
        case 1:
            // The mod wheel passes with the controller filter on when local is set; the channel
            // test still applies.
            if ((filterOff || local) && accepted) {
                QueueMidiEntry(MidiEventKind::ModWheel, channel, offset, v, 0, 0, 0);
                FxSource(kFxWheel, offset, Unit(v));
            }
            break;
        case 4:
            if (plain) {
                QueueMidiEntry(MidiEventKind::FootPedal, channel, offset, v, 0, 0, 0);
                FxSource(kFxPedal, offset, Unit(v));
            }
            break;
        case 6:
            if (!plain) break;
            // The parameter a data entry writes is fixed here, when the message is posted, from
            // the numbers that earlier posted controllers 98..101 selected. The host applies the
            // part parameter at once; the stored copy follows when the entry executes.
            if (ctl_.parameterMode != 0) {
                // NRPN (or none selected: the stored numbers are then 127 after a reset and fail the test).
                if (ctl_.nrpnMsb <= 5 && ctl_.nrpnLsb <= 7) {
                    QueueMidiEntry(MidiEventKind::NrpnDataEntry, channel, offset, ctl_.nrpnMsb, ctl_.nrpnLsb,
                                   v, 0);
                    if (host_) host_->ApplyPartNrpn(ctl_.nrpnMsb, ctl_.nrpnLsb, v);
                }
            } else if (ctl_.rpnMsb == 0 && ctl_.rpnLsb == 0) {
                QueueMidiEntry(MidiEventKind::BendRange, channel, offset, v, 0, 0, 0);
            }
            break;
        case 7:
            if (plain) QueueMidiEntry(MidiEventKind::Volume, channel, offset, v, 0, 0, 0);
            break;
        case 10:
            if (plain) QueueMidiEntry(MidiEventKind::Pan, channel, offset, v, 0, 0, 0);
            break;
        case 64:
            if (plain) QueueMidiEntry(MidiEventKind::Sustain, channel, offset, v, 0, 0, 0);
            break;
        case 12:
            if (plain) {
                QueueMidiEntry(MidiEventKind::FootSwitch, channel, offset, v, 0, 0, 0);
                FxSource(kFxFootSwitch, offset, v > 63 ? 1.0f : 0.0f);
            }
            break;
        case 98:
        case 99:
            if (plain) {
                // Selecting an NRPN number switches data entry to NRPN mode until an RPN number is
                // selected again, and the reverse.
                ctl_.parameterMode = 1;
                (c == 98 ? ctl_.nrpnLsb : ctl_.nrpnMsb) = uint8_t(v);
            }
            break;
        case 100:
        case 101:
            if (plain) {
                ctl_.parameterMode = 0;
                (c == 100 ? ctl_.rpnLsb : ctl_.rpnMsb) = uint8_t(v);
            }
            break;
        default:
            break;
    }
    // Assignable controllers, each independently of the above.
    if (c == assignableControllers[0]) {
        // A controller can hit both a fixed case above and an assignable slot. Slots 0 and 1 need
        // the controller filter off, while slots 2 and 3 also pass when local is set. A blocked
        // slot returns, so the slots after it are not tried.
        if (!filterOff || !accepted) return;
        QueueMidiEntry(MidiEventKind::AssignableController1, channel, offset, v, 0, 0, 0);
        FxSource(kFxMidi1, offset, Unit(v));
    }
    if (c == assignableControllers[1]) {
        if (!filterOff || !accepted) return;
        QueueMidiEntry(MidiEventKind::AssignableController2, channel, offset, v, 0, 0, 0);
        FxSource(kFxMidi2, offset, Unit(v));
    }
    if (c == assignableControllers[2]) {
        if ((!filterOff && !local) || !accepted) return;
        QueueMidiEntry(MidiEventKind::JoystickXController, channel, offset, v, 0, 0, 0);
        FxSource(kFxJoystickX, offset, Unit(v));
    }
    if (c == assignableControllers[3]) {
        if ((!filterOff && !local) || !accepted) return;
        QueueMidiEntry(MidiEventKind::JoystickYController, channel, offset, v, 0, 0, 0);
        FxSource(kFxJoystickY, offset, Unit(v));
    }
}

// Each call stands for one sample. Due entries run with the sample index passed in, which note on
// and off, effect sources and the foot-switch toggle then use as their offset.
void CVxToneGenerator::DispatchMidiEvents(int sampleIndex) {
    // Execute due entries from the head in queue order; an entry never runs before those ahead of it.
    MidiQueueEntry e;
    while (midiRing_.TakeDue(e)) ExecuteMidiEntry(e, sampleIndex);
    // Everything still pending counts down by one sample.
    midiRing_.CountDown();
}

void CVxToneGenerator::ExecuteMidiEntry(const MidiQueueEntry& e, int sample) {
    const auto kind = MidiEventKind(e.kind);
    // Clock entries skip the channel test; the tempo clock decides from its follow switch and
    // source whether to take them.
    if (kind == MidiEventKind::Clock) {
        clock_.ReceiveMidiClock(tempoFollow, tempoSource);
        return;
    }
    if (!ChannelAccepted(e.channel)) return;
    const int v = e.data1;
    switch (kind) {
        case MidiEventKind::Note:
            // Velocity 0, from a note off or a note on without velocity, releases the key. New
            // notes are refused while an audition holds the lock, but releases still go through.
            if (e.data2 == 0)
                NoteOff(e.data1, sample);
            else if (!auditionLock_)
                NoteOn(e.data1, e.data2, sample);
            break;
        case MidiEventKind::PolyAftertouch:
            ctl_.polyAftertouch[e.data1 & 0x7F] = e.data2;
            break;
        case MidiEventKind::ModWheel:
            ctl_.modWheel = uint8_t(v);
            // Wheel and channel aftertouch feed one combined source. Their sum can reach 254,
            // which Unit saturates: 100 + 50 gives 1.0.
            FxSource(kFxWheelPlusAftertouch, sample, Unit(ctl_.modWheel + ctl_.channelAftertouch));
            break;
        case MidiEventKind::FootPedal:
            ctl_.footPedal = uint8_t(v);
            break;
        case MidiEventKind::BendRange:
            globalBendRange = v < 12 ? v : 12;
            if (host_) host_->SetGlobalBendRange(globalBendRange);
            break;
        case MidiEventKind::Volume:
            ctl_.volume = uint8_t(v);
            // 0.007874016 is 1/127, so controller value 127 sets master volume 1.0.
            if (host_) host_->SetMasterVolume(float(v) * 0.007874016f);
            break;
        case MidiEventKind::Pan:
            ctl_.pan = uint8_t(v);
            break;
        case MidiEventKind::FootSwitch:
            // Only a crossing from below 64 to 64 or above toggles. Repeated values of 64 or more
            // while the pedal stays down change nothing, because the stored value is already high.
            if (ctl_.footSwitch < 64 && v >= 64) {
                footSwitchToggle = footSwitchToggle ? 0 : 1;
                if (host_) host_->SetEffectsEnabled(footSwitchToggle, sample);
                FxSource(kFxFootSwitchToggle, sample, float(footSwitchToggle));
            }
            ctl_.footSwitch = uint8_t(v);
            break;
        case MidiEventKind::BankSelect:
            if (auditionLock_) break;
            ctl_.bankSelect = uint8_t(v);
            if (host_) host_->RequestBankChange(v % 21);
            break;
        case MidiEventKind::Sustain:
            // The pedal is stored as 0 or 127. On release, the held-note list, the sustained
            // voices and the pending delayed notes are let go, in that order.
            ctl_.sustain = v >= 64 ? 127 : 0;
            if (ctl_.sustain == 0) {
                ReleaseSustainedHeldNotes();
                ReleaseSustainedVoices();
                DropSustainedDelayedNotes();
            }
            break;
        case MidiEventKind::AllSoundOff:
            AllSoundOffUnlocked();
            break;
        case MidiEventKind::ResetAllControllers:
            ResetAll();
            break;
        case MidiEventKind::AllNotesOff:
            CVxToneGenerator::AllNotesOff();
            break;
        case MidiEventKind::AssignableController1:
        case MidiEventKind::AssignableController2: {
            const int i = kind == MidiEventKind::AssignableController1 ? 0 : 1;
            // In bipolar mode 0..127 maps to -128..126 (64 gives 0); otherwise the value is stored
            // as it came.
            const int8_t value = bipolar[i] ? int8_t(uint8_t(2 * v - 128)) : int8_t(v);
            (i == 0 ? ctl_.midi1 : ctl_.midi2) = value;
            break;
        }
        case MidiEventKind::JoystickXController:
        case MidiEventKind::JoystickYController: {
            if (v >= 128) break;
            const bool isX = kind == MidiEventKind::JoystickXController;
            (isX ? ctl_.joystickX : ctl_.joystickY) = uint8_t(v);
            ApplyJoystickAxis(v, isX ? joystickXDestination : joystickYDestination);
            FxSource(isX ? kFxJoystickX : kFxJoystickY, 0, Unit(v));
            break;
        }
        case MidiEventKind::ProgramChange:
            if (auditionLock_) break;
            ctl_.program = uint8_t(v);
            if (host_) host_->RequestProgramChange(v % 50);
            break;
        case MidiEventKind::ChannelAftertouch:
            ctl_.channelAftertouch = uint8_t(v);
            FxSource(kFxWheelPlusAftertouch, sample, Unit(ctl_.modWheel + ctl_.channelAftertouch));
            break;
        case MidiEventKind::PitchBend: {
            // The shift reduces -8192..8191 to -128..127. 127 is raised to 128, so full bend up
            // and full bend down lie the same distance from centre.
            int b = e.bend >> 6;
            ctl_.pitchBend = b == 127 ? 128 : b;
            break;
        }
        case MidiEventKind::NrpnDataEntry:
            if (e.data1 <= 5 && e.data2 <= 7) ctl_.nrpnValues[e.data1][e.data2] = e.data3;
            break;
        default:
            break;
    }
}

void CVxToneGenerator::ResetControllers() {
    // The two assignable controller values survive a controller reset; every other field takes the
    // default of MidiControllerState.
    const int8_t midi1 = ctl_.midi1;
    const int8_t midi2 = ctl_.midi2;
    ctl_ = MidiControllerState{};
    ctl_.midi1 = midi1;
    ctl_.midi2 = midi2;
}
