// Every MIDI message kind the tone generator takes: what posting queues and reports at once, and what the
// dispatch of the queued entry does.

#include <functional>

#include "NoteTestFixture.h"

namespace {

// One MIDI message kind. The setup messages are each posted and dispatched before the message
// itself. atPost checks what the host hears at posting, before any dispatch. afterDispatch checks
// the state once the queued entry has run.
struct MessageRow {
    const char* name;
    std::vector<std::array<int, 3>> setup;  // messages posted and dispatched first
    std::array<int, 3> message;             // status, data 1, data 2
    int queued;                             // entries the message queues
    std::function<void(const CVxToneGenerator&, const RecordingHost&)> atPost;
    std::function<void(const CVxToneGenerator&, const RecordingHost&)> afterDispatch;
};

// The no-op check, for rows with nothing to look at in one phase.
auto Nothing = [](const CVxToneGenerator&, const RecordingHost&) {};

}  // namespace

class MidiMessageTable : public NoteFixture {
  protected:
    // Fresh replaces the tone generator, clears the recorded host calls, and attaches the host,
    // the performance and 32 voices, so no state carries from one row to the next.
    void Fresh() {
        tg = std::make_unique<CVxToneGenerator>();
        host.calls.clear();
        tg->SetHost(&host);
        tg->SetPerformance(perfBytes.data());
        tg->SetVoiceCount(32);
    }
};

TEST_F(MidiMessageTable, EveryKindQueuesAndExecutes) {
    const std::vector<MessageRow> rows = {
        {"note on",
         {},
         {0x90, 60, 100},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             // The note's velocity of 100 is reported to the effects as 79/127, not 100/127.
             EXPECT_EQ(t.heldNotes().count, 1);
             EXPECT_EQ(t.activeVoiceCount(), 1);
             ASSERT_NE(h.Last("fx", kFxKeyDown), nullptr);
             EXPECT_EQ(h.Last("fx", kFxKeyDown)->value, 1.0f);
             EXPECT_NEAR(h.Last("fx", kFxVelocity)->value, 79.0f / 127.0f, 1e-6);
         }},
        {"note off",
         {{0x90, 60, 100}},
         {0x80, 60, 99},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.heldNotes().count, 0);
             EXPECT_EQ(t.activeVoiceCount(), 0);
             EXPECT_EQ(h.Last("fx", kFxKeyDown)->value, 0.0f);
         }},
        {"note on velocity 0",
         {{0x90, 60, 100}},
         {0x90, 60, 0},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.activeVoiceCount(), 0);
             EXPECT_EQ(h.Last("fx", kFxKeyDown)->value, 0.0f) << "no key is down";
         }},
        {"poly aftertouch",
         {},
         {0xA0, 61, 33},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) {
             EXPECT_EQ(t.controllers().polyAftertouch[61], 33);
         }},
        {"mod wheel (also MIDI 1)",
         {},
         {0xB0, 1, 90},
         2,
         [](const CVxToneGenerator&, const RecordingHost& h) {
             // Controller 1 also drives MIDI 1, so it queues two entries, and both effect values
             // are reported at posting.
             EXPECT_NEAR(h.Last("fx", kFxWheel)->value, 90.0f / 127.0f, 1e-6);
             EXPECT_NEAR(h.Last("fx", kFxMidi1)->value, 90.0f / 127.0f, 1e-6);
         },
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.controllers().modWheel, 90);
             EXPECT_EQ(t.controllers().midi1, 90);
             // The wheel-plus-aftertouch value is only reported after dispatch. With no aftertouch
             // it equals the wheel, 90/127.
             EXPECT_NEAR(h.Last("fx", kFxWheelPlusAftertouch)->value, 90.0f / 127.0f, 1e-6);
         }},
        {"foot pedal",
         {},
         {0xB0, 4, 70},
         1,
         [](const CVxToneGenerator&, const RecordingHost& h) {
             EXPECT_NEAR(h.Last("fx", kFxPedal)->value, 70.0f / 127.0f, 1e-6);
         },
         [](const CVxToneGenerator& t, const RecordingHost&) { EXPECT_EQ(t.controllers().footPedal, 70); }},
        {"bend range by RPN 0/0",
         {{0xB0, 101, 0}, {0xB0, 100, 0}},
         {0xB0, 6, 24},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             // The data entry of 24 under RPN 0/0 is limited to 12, both in the tone generator and
             // in what the host is told.
             EXPECT_EQ(t.globalBendRange, 12);
             EXPECT_EQ(h.Last("bendRange")->a, 12);
         }},
        {"volume",
         {},
         {0xB0, 7, 127},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.controllers().volume, 127);
             EXPECT_NEAR(h.Last("volume")->value, 1.0f, 1e-6);
         }},
        {"pan",
         {},
         {0xB0, 10, 3},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) { EXPECT_EQ(t.controllers().pan, 3); }},
        {"foot switch",
         {},
         {0xB0, 12, 127},
         1,
         [](const CVxToneGenerator&, const RecordingHost& h) {
             EXPECT_EQ(h.Last("fx", kFxFootSwitch)->value, 1.0f);
         },
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.footSwitchToggle, 1);
             EXPECT_EQ(h.Last("effects")->a, 1);
             EXPECT_EQ(h.Last("fx", kFxFootSwitchToggle)->value, 1.0f);
         }},
        {"bank select",
         {},
         {0xB0, 32, 25},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.controllers().bankSelect, 25);
             EXPECT_EQ(h.Last("bank")->a, 4);  // 25 mod 21
         }},
        {"sustain",
         {},
         {0xB0, 64, 64},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) { EXPECT_EQ(t.controllers().sustain, 127); }},
        {"all sound off",
         {{0x90, 60, 100}, {0xB0, 7, 20}},
         {0xB5, 120, 0},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) {
             EXPECT_EQ(t.activeVoiceCount(), 0);
             // All sound off on channel 6 (status 0xB5) still silences the voice, and it returns
             // the volume from 20 to 100.
             EXPECT_EQ(t.controllers().volume, 100);  // controllers reset too
         }},
        {"reset all controllers",
         {{0x90, 60, 100}, {0xB0, 10, 0}},
         {0xB0, 121, 0},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) {
             // Pan returns from 0 to its default of 64, and the held note and its voice are
             // cleared as well.
             EXPECT_EQ(t.controllers().pan, 64);
             EXPECT_EQ(t.activeVoiceCount(), 0);
             EXPECT_EQ(t.heldNotes().count, 0);
         }},
        {"all notes off",
         {{0x90, 60, 100}, {0x90, 64, 100}},
         {0xB0, 123, 0},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) {
             EXPECT_EQ(t.heldNotes().count, 0);
             EXPECT_EQ(t.activeVoiceCount(), 0);
         }},
        {"MIDI 2",
         {},
         {0xB0, 2, 5},
         1,
         [](const CVxToneGenerator&, const RecordingHost& h) {
             EXPECT_NEAR(h.Last("fx", kFxMidi2)->value, 5.0f / 127.0f, 1e-6);
         },
         [](const CVxToneGenerator& t, const RecordingHost&) { EXPECT_EQ(t.controllers().midi2, 5); }},
        {"joystick X",
         {},
         {0xB0, 16, 100},
         1,
         [](const CVxToneGenerator&, const RecordingHost& h) {
             EXPECT_NEAR(h.Last("fx", kFxJoystickX)->value, 100.0f / 127.0f, 1e-6);
         },
         [](const CVxToneGenerator& t, const RecordingHost&) {
             EXPECT_EQ(t.controllers().joystickX, 100);
             EXPECT_EQ(t.controllerSlots[1], 100);  // "MIX ENV X"
         }},
        {"joystick Y",
         {},
         {0xB0, 17, 100},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) {
             EXPECT_EQ(t.controllers().joystickY, 100);
             // 27 is 127 − 100.
             EXPECT_EQ(t.controllerSlots[2], 27);  // "MIX ENV Y" is written inverted
         }},
        {"program change",
         {},
         {0xC0, 57, 0},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.controllers().program, 57);
             EXPECT_EQ(h.Last("program")->a, 7);  // 57 mod 50
         }},
        {"channel aftertouch",
         {{0xB0, 1, 100}},
         {0xD0, 50, 0},
         1,
         [](const CVxToneGenerator&, const RecordingHost& h) {
             EXPECT_NEAR(h.Last("fx", kFxAftertouch)->value, 50.0f / 127.0f, 1e-6);
         },
         [](const CVxToneGenerator& t, const RecordingHost& h) {
             EXPECT_EQ(t.controllers().channelAftertouch, 50);
             EXPECT_EQ(h.Last("fx", kFxWheelPlusAftertouch)->value, 1.0f);  // 100 + 50 limited to 127
         }},
        {"pitch bend",
         {},
         {0xE0, 0x7F, 0x7F},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) { EXPECT_EQ(t.controllers().pitchBend, 128); }},
        {"MIDI clock",
         {},
         {0xF8, 0, 0},
         1,
         Nothing,
         [](const CVxToneGenerator& t, const RecordingHost&) { EXPECT_EQ(t.tempoClock().tickCount(), 1u); }},
        {"NRPN data entry",
         {{0xB0, 99, 2}, {0xB0, 98, 3}},
         {0xB0, 6, 50},
         1,
         [](const CVxToneGenerator&, const RecordingHost& h) {
             // The host hears the NRPN at posting, with both parameter numbers and the data value.
             ASSERT_NE(h.Last("nrpn"), nullptr);
             EXPECT_EQ(h.Last("nrpn")->a, 2);
             EXPECT_EQ(h.Last("nrpn")->b, 3);
             EXPECT_EQ(h.Last("nrpn")->value, 50.0f);
         },
         [](const CVxToneGenerator& t, const RecordingHost&) {
             EXPECT_EQ(t.controllers().nrpnValues[2][3], 50);
         }},
    };
    for (const MessageRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh tone generator.
        Fresh();
        if (std::string(row.name) == "MIDI clock") {
            tg->tempoFollow = 1;
            tg->tempoSource = 1;
        }
        // Each setup message is dispatched before the next is posted, so a parameter number
        // selected in setup is in force when the data entry arrives.
        for (const auto& m : row.setup) {
            Post(m[0], m[1], m[2]);
            Run(1);
        }
        // Recorded calls are cleared, so Last finds only what the message under test caused.
        host.calls.clear();
        Post(row.message[0], row.message[1], row.message[2]);
        // The queue count is read right after posting, before anything is dispatched.
        EXPECT_EQ(tg->midiQueueCount(), row.queued);
        row.atPost(*tg, host);
        Run(1);
        // StepClock is called after the dispatch and its result is read in afterDispatch; the MIDI
        // clock row checks the tick count there.
        tg->StepClock();
        EXPECT_EQ(tg->midiQueueCount(), 0);
        row.afterDispatch(*tg, host);
    }
}

TEST_F(MidiMessageTable, RefusedAndIgnoredMessagesQueueNothing) {
    // With these three receive filters set, every message in the list below is refused at posting.
    // The list holds a data byte without a status, 0xF0, 0xFE, aftertouch of both kinds, program
    // change, bank select, volume, foot pedal, MIDI 2, joystick X and sustain.
    tg->receiveFilters[0] = 1;  // controllers
    tg->receiveFilters[1] = 1;  // program change and bank select
    tg->receiveFilters[2] = 1;  // aftertouch
    const std::vector<std::array<int, 3>> refused = {
        {0x40, 1, 2},  {0xF0, 0, 0}, {0xFE, 0, 0}, {0xA0, 60, 10}, {0xD0, 10, 0}, {0xC0, 3, 0},
        {0xB0, 32, 1}, {0xB0, 7, 1}, {0xB0, 4, 1}, {0xB0, 2, 1},   {0xB0, 16, 1}, {0xB0, 64, 127}};
    for (const auto& m : refused) Post(m[0], m[1], m[2]);
    EXPECT_EQ(tg->midiQueueCount(), 0);
    // Refused messages reach the host not even through the reports made at posting.
    EXPECT_TRUE(host.calls.empty());
    // The app's own controls still move the wheel and the joystick; resets pass every filter.
    Post(0xB0, 1, 40, 0, true);
    Post(0xB0, 16, 40, 0, true);
    Post(0xB0, 123, 0);
    // Controller 1 from the app queues only the wheel; its MIDI 1 entry is still refused, so midi1
    // stays 0.
    EXPECT_EQ(tg->midiQueueCount(), 3);  // wheel, joystick X, all notes off (MIDI 1 refused)
    Run(1);
    EXPECT_EQ(tg->controllers().modWheel, 40);
    EXPECT_EQ(tg->controllers().midi1, 0);
    EXPECT_EQ(tg->controllers().joystickX, 40);
}

TEST_F(MidiMessageTable, OffsetsCountDownInQueueOrder) {
    // Offsets are in samples: the pan of 1 waits 5, and the pan of 2 a further 5 after it.
    Post(0xB0, 10, 1, 5);
    Post(0xB0, 10, 2, 10);
    for (int i = 0; i < 12; ++i) {
        Run(1);
        if (i == 4) {
            // After five single-sample runs the offset-5 entry has not yet applied; after the
            // sixth it has.
            EXPECT_EQ(tg->controllers().pan, 64) << "not before sample 5";
        }
        if (i == 5) {
            EXPECT_EQ(tg->controllers().pan, 1);
        }
        if (i == 9) {
            EXPECT_EQ(tg->controllers().pan, 1);
        }
        if (i == 10) {
            EXPECT_EQ(tg->controllers().pan, 2);
        }
    }
    // Posted 10 then 5: both at sample 10.
    Fresh();
    // The offset-5 entry is queued behind the offset-10 entry, so it waits for it. Nothing has
    // applied after 10 samples, and both apply on the 11th.
    Post(0xB0, 7, 10, 10);
    Post(0xB0, 10, 5, 5);
    Run(10);
    EXPECT_EQ(tg->midiQueueCount(), 2);
    Run(1);
    EXPECT_EQ(tg->midiQueueCount(), 0);
    EXPECT_EQ(tg->controllers().pan, 5);
    EXPECT_EQ(tg->controllers().volume, 10);
}

TEST_F(MidiMessageTable, PitchBendEnds) {
    // The cases are the top and bottom of the 14-bit range, the centre (data 2 = 0x40), and one
    // below the centre.
    const int cases[][3] = {{0x7F, 0x7F, 128}, {0x00, 0x00, -128}, {0x00, 0x40, 0}, {0x7F, 0x3F, -1}};
    for (const auto& c : cases) {
        Post(0xE0, c[0], c[1]);
        Run(1);
        EXPECT_EQ(tg->controllers().pitchBend, c[2]);
    }
}

TEST_F(MidiMessageTable, ParameterNumbersAndReset) {
    // No parameter number selected: data entry does nothing.
    Post(0xB0, 6, 50);
    EXPECT_EQ(tg->midiQueueCount(), 0);
    Post(0xB0, 99, 2);
    Post(0xB0, 98, 3);
    Post(0xB0, 6, 50);
    Run(1);
    EXPECT_EQ(tg->controllers().nrpnValues[2][3], 50);
    // An NRPN outside 0..5 / 0..7 is ignored.
    Post(0xB0, 99, 6);
    Post(0xB0, 6, 9);
    EXPECT_EQ(tg->midiQueueCount(), 0);
    EXPECT_EQ(host.Count("nrpn"), 1);
    // After Reset All Controllers nothing until a number is selected again.
    Post(0xB0, 99, 2);
    // Reset All Controllers clears the NRPN 2 just selected, so the data entry that follows queues
    // nothing.
    Post(0xB0, 121, 0);
    Run(1);
    Post(0xB0, 6, 60);
    EXPECT_EQ(tg->midiQueueCount(), 0);
    // RPN other than 0/0 is ignored; 0/0 sets the bend range, limited to 12.
    Post(0xB0, 101, 0);
    // RPN 0/1 selects no parameter the tone generator takes, so data entry is ignored.
    Post(0xB0, 100, 1);
    Post(0xB0, 6, 5);
    EXPECT_EQ(tg->midiQueueCount(), 0);
    // Only the LSB changes; the MSB 0 still stands, which makes RPN 0/0.
    Post(0xB0, 100, 0);
    Post(0xB0, 6, 24);
    Run(1);
    EXPECT_EQ(tg->globalBendRange, 12);
}

TEST_F(MidiMessageTable, ReceiveChannelAndAssignments) {
    // With omni off, the low nibble of the status must equal receiveChannel: 0x92 passes, 0x91
    // does not.
    tg->omni = 0;
    tg->receiveChannel = 2;
    Post(0x91, 60, 100);  // queued, dropped at dispatch
    EXPECT_EQ(tg->midiQueueCount(), 1);
    Run(1);
    EXPECT_EQ(tg->heldNotes().count, 0);
    // Controllers on another channel are refused at posting, unlike notes, which are queued and
    // dropped at dispatch.
    Post(0xB1, 7, 5);  // refused at posting
    EXPECT_EQ(tg->midiQueueCount(), 0);
    Post(0x92, 60, 100);
    Run(1);
    EXPECT_EQ(tg->heldNotes().count, 1);
    // Reassigned, bipolar MIDI 1.
    tg->assignableControllers[0] = 20;
    tg->bipolar[0] = 1;
    // Bipolar MIDI 1 is (value − 64) × 2: 0 → −128, 64 → 0, 127 → 126.
    const int bipolar[][2] = {{0, -128}, {64, 0}, {127, 126}};
    for (const auto& b : bipolar) {
        Post(0xB2, 20, b[0]);
        Run(1);
        EXPECT_EQ(tg->controllers().midi1, b[1]);
    }
}

TEST_F(MidiMessageTable, FootSwitchTogglesOnRisingEdges) {
    // Only the 2nd and 5th values rise from below to 127; the repeated 127 is no edge. Two toggles
    // bring the toggle back to 0.
    for (int v : {0, 127, 127, 0, 127}) {
        Post(0xB0, 12, v);
        Run(1);
    }
    EXPECT_EQ(host.Count("effects"), 2);
    EXPECT_EQ(tg->footSwitchToggle, 0);  // toggled twice
}

TEST_F(MidiMessageTable, AttackCurveSlots) {
    tg->SetJoystickXDestination(3);
    // Slot 8 follows X directly. Slot 7 falls as X rises, but not linearly: X 64 gives 31.
    const int cases[][3] = {{127, 0, 127}, {0, 127, 0}, {64, 31, 64}};
    for (const auto& c : cases) {
        tg->SetJoystickValue(true, c[0]);
        EXPECT_EQ(tg->controllerSlots[7], c[1]) << "x " << c[0];
        EXPECT_EQ(tg->controllerSlots[8], c[2]) << "x " << c[0];
    }
    // Release drives slots 9 and 10 linearly; a new X destination centres what Y does not use.
    tg->SetJoystickXDestination(4);
    // The new destination re-centres slot 7 and the release slots 9 and 10 at 64.
    EXPECT_EQ(tg->controllerSlots[7], 64);
    EXPECT_EQ(tg->controllerSlots[9], 64);
    EXPECT_EQ(tg->controllerSlots[10], 64);
    tg->SetJoystickValue(true, 127);
    EXPECT_EQ(tg->controllerSlots[10], 127);
    // 200 lies outside 0..127, so joystick X keeps its 127.
    tg->SetJoystickValue(true, 200);  // ignored
    EXPECT_EQ(tg->controllers().joystickX, 127);
    // Destination 9 has no targets.
    EXPECT_EQ(CVxToneGenerator::GetJoystickTargets(9).count, 0);
    tg->ResetJoystick();
    EXPECT_EQ(tg->controllers().joystickX, 64);
    // ResetJoystick centres X at 64 and reports Y to the effects at the centre, 64/127.
    EXPECT_NEAR(host.Last("fx", kFxJoystickY)->value, 64.0f / 127.0f, 1e-6);
}

TEST_F(MidiMessageTable, AuditionLockIgnoresNoteOnsAndProgramRequests) {
    // While the audition note holds, a note-on, a program change and a bank select are all
    // ignored. Only the audition note is held, and the host receives no program or bank request.
    ASSERT_TRUE(tg->AuditionNote(60, 100, false));
    Post(0x90, 62, 100);
    Post(0xC0, 3, 0);
    Post(0xB0, 32, 3);
    Run(1);
    EXPECT_EQ(tg->heldNotes().count, 1);
    EXPECT_EQ(host.Count("program"), 0);
    EXPECT_EQ(host.Count("bank"), 0);
}
