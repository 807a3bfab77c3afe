// Global settings: accepted ranges, both copies written, the silencing and notifications around them.

#include <limits>

#include "ParamsTestSupport.h"

using namespace vx;

// Rejected values keep the default 440. An accepted tune reaches two places: the stored settings
// keep it as given, and the tone generator gets it as a ratio.
TEST_F(ParamsTest, MasterTuneAcceptsFourTwentyToFourSixty) {
    EXPECT_FALSE(host.SetMasterTune(419.9f));
    EXPECT_FLOAT_EQ(host.GetMasterTune(), 440.0f);
    EXPECT_TRUE(host.SetMasterTune(460.0f));
    // The factor is about 1/440, so 460 gives a ratio of about 1.045 and the default 440 gives
    // about 1.
    EXPECT_FLOAT_EQ(host.toneGenerator().masterTuneRatio, 460.0f * 0.0022727272f);
    EXPECT_FLOAT_EQ(host.settings().masterTune, 460.0f);
    // NaN compares false against both ends of the range, and the setter still reports it as
    // rejected.
    EXPECT_FALSE(host.SetMasterTune(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(ParamsTest, TransposeSilencesOnlyWhenAccepted) {
    auto& tg = host.toneGenerator();
    // A note may be active, starting or delayed, depending on how far the generator has got with
    // it. Summing all three counts means the note is seen in whichever stage it is in.
    auto started = [&] { return tg.activeVoiceCount() + tg.voiceStartCount() + tg.delayedNoteCount(); };
    tg.NoteOn(60, 100, 0);
    const int sounding = started();
    ASSERT_GT(sounding, 0);
    // 25 is rejected while -24 is accepted. A rejected transpose must leave the sounding note
    // alone; only an accepted one silences the generator, which takes all three counts to zero.
    EXPECT_FALSE(host.SetTranspose(25));
    EXPECT_EQ(started(), sounding);
    EXPECT_EQ(host.GetTranspose(), 0);
    EXPECT_TRUE(host.SetTranspose(-24));
    EXPECT_EQ(host.GetTranspose(), -24);
    EXPECT_EQ(host.settings().transpose, -24);
    EXPECT_EQ(started(), 0);
}

TEST_F(ParamsTest, ControllerAssignAndMidiFilters) {
    // An index of 4 or -1 is rejected, and so is the value 96; index 3 with value 95 is accepted.
    EXPECT_FALSE(host.SetControllerAssign(0, 96));
    EXPECT_FALSE(host.SetControllerAssign(4, 10));
    EXPECT_FALSE(host.SetControllerAssign(-1, 10));
    EXPECT_TRUE(host.SetControllerAssign(3, 95));
    EXPECT_EQ(host.GetControllerAssign(3), 95);
    EXPECT_EQ(host.settings().controllerAssign[3], 95);
    // An out-of-range index reads back as -1 instead of failing, and the same holds for the MIDI
    // filters below.
    EXPECT_EQ(host.GetControllerAssign(4), -1);
    // 7 is stored and read back as 1 in both copies. Index 3 is refused.
    EXPECT_TRUE(host.SetMidiFilter(1, 7));
    EXPECT_EQ(host.GetMidiFilter(1), 1);
    EXPECT_EQ(host.settings().midiFilter[1], 1);
    EXPECT_FALSE(host.SetMidiFilter(3, 1));
    EXPECT_EQ(host.GetMidiFilter(3), -1);
    EXPECT_EQ(host.GetMidiFilter(-1), -1);
}

TEST_F(ParamsTest, MidiChannelUsesTheLowFourBits) {
    host.SetOmniMode(1);
    // Only the low four bits of the channel are kept, so 17 reads as 1. The omni mode keeps the
    // low eight bits, so 0x1FF reads as 0xFF.
    host.SetGlobalMidiChannel(17);
    EXPECT_EQ(host.GetGlobalMidiChannel(), 1);
    host.SetOmniMode(0x1FF);
    EXPECT_EQ(host.GetOmniMode(), 0xFF);
}

TEST_F(ParamsTest, MasterVolumeOutsideZeroToOneChangesNothing) {
    // 1.5 is outside 0..1, so the default 1.0 stays and nothing is sent. 0.5 is stored and sends
    // one volume notification.
    host.SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(host.GetMasterVolume(), 1.0f);
    EXPECT_TRUE(log.empty());
    host.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(host.GetMasterVolume(), 0.5f);
    EXPECT_EQ(Kinds(log), std::vector<int>{MasterVolumeDidChange});
}

TEST_F(ParamsTest, CurrentPartAndOscillatorNotifyEvenWhenUnchanged) {
    // Part 8 and oscillator 4 are refused without a notification.
    EXPECT_FALSE(host.SetCurrentPart(8));
    EXPECT_FALSE(host.SetCurrentOsc(4));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(host.SetCurrentPart(3));
    // Setting the same part twice notifies twice, so listeners hear of every accepted call, not
    // only of changes.
    EXPECT_TRUE(host.SetCurrentPart(3));
    EXPECT_TRUE(host.SetCurrentOsc(2));
    EXPECT_EQ(Kinds(log),
              (std::vector<int>{CurrentPartDidChange, CurrentPartDidChange, CurrentOscDidChange}));
    EXPECT_EQ(host.toneGenerator().currentPart, 3);
    EXPECT_EQ(host.settings().currentOsc, 2);
}

TEST_F(ParamsTest, UserScalesTempoSourceAndOutputGain) {
    // Row and column 11 are accepted. A row of 12 or a column of -1 is refused.
    EXPECT_TRUE(host.SetUserScaleTune(11, 11, -50));
    EXPECT_EQ(host.GetUserScaleTune(11, 11), -50);
    EXPECT_EQ(host.settings().userScaleEntry(11, 11), -50);
    EXPECT_FALSE(host.SetUserScaleTune(12, 0, 1));
    EXPECT_FALSE(host.SetUserScaleTune(0, -1, 1));
    // Tempo source 7 is stored as 1, both on the host and in the generator.
    host.SetTempoSource(7);
    EXPECT_EQ(host.tempoSource(), 1);
    EXPECT_EQ(host.toneGenerator().tempoSource, 1);
    host.settings().outputGain = 0.5f;
    // The reset sets the gain to 2.0 whatever value it held before.
    host.ResetOutputGain();
    EXPECT_FLOAT_EQ(host.settings().outputGain, 2.0f);
}

TEST_F(ParamsTest, JoystickDestinationsNotifyAndRestore) {
    host.SetJoystickXDestination(3);
    host.SetJoystickYDestination(4);
    EXPECT_EQ(Kinds(log), (std::vector<int>{JoystickDestinationDidChange, JoystickDestinationDidChange}));
    EXPECT_EQ(host.GetJoystickXDestination(), 3);
    // The generator's X destination is changed behind the host's back. Restoring with 1 reads the
    // generator's value (1), while restoring with 0 brings back the host's stored 3 and 4.
    host.toneGenerator().SetJoystickXDestination(1);
    host.RestoreJoystickDestinations(1);
    EXPECT_EQ(host.GetJoystickXDestination(), 1);
    host.RestoreJoystickDestinations(0);
    EXPECT_EQ(host.GetJoystickXDestination(), 3);
    EXPECT_EQ(host.GetJoystickYDestination(), 4);
    host.SetJoystickValue(1, 100);
    EXPECT_EQ(host.GetJoystickPosition(1), 100);
    host.SetPolyphony(16);
    EXPECT_EQ(host.GetPolyphony(), 16);
}
