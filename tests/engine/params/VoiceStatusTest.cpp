#include "ParamsTestSupport.h"

// The voice status the pages draw: nothing sounds before a note; a note sounds voices on its own part
// only, and its voice's mix position reads X first, then Y (a mix envelope held at the right edge).
TEST_F(ParamsTest, VoiceStatusShowsTheNotesThatSound) {
    EXPECT_EQ(host.GetSoundingVoiceCount(0), 0);
    EXPECT_EQ(host.GetVoiceMixPosition(0, 0), std::make_pair(0, 0));

    host.SetProgramParam(0, ProgramParamId::Structure, 1);
    for (int point = 0; point < 5; ++point) {
        host.SetProgramParam(0, ProgramParamId::MixPoint0X + point, 255);
        host.SetProgramParam(0, ProgramParamId::MixPoint0Y + point, 0);
    }
    host.ProcessMidiMessage(0x90, 60, 100, 0, 0);
    float out[4][32] = {};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    for (int block = 0; block < 8; ++block) host.ProcessReplacing(nullptr, outs, 32);

    EXPECT_GT(host.GetSoundingVoiceCount(0), 0);
    EXPECT_EQ(host.GetSoundingVoiceCount(1), 0);
    EXPECT_EQ(host.GetVoiceMixPosition(0, 0), std::make_pair(255, 0));
}

// A note on a dual program sounds one voice on each of oscillators A and C: the per-oscillator count
// tells them apart where the part's count does not.
TEST_F(ParamsTest, SoundingVoicesCountPerOscillator) {
    host.SetProgramParam(0, ProgramParamId::Structure, 1);
    ASSERT_EQ(host.GetProgramParam(0, ProgramParamId::Structure), 1);
    host.ProcessMidiMessage(0x90, 60, 100, 0, 0);
    host.ProcessMidiMessage(0x90, 64, 100, 0, 0);
    float out[4][32] = {};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    for (int block = 0; block < 8; ++block) host.ProcessReplacing(nullptr, outs, 32);

    struct Case {
        int part, osc, voices;
    };
    for (const Case c : {Case{0, 0, 2}, Case{0, 1, 0}, Case{0, 2, 2}, Case{0, 3, 0}, Case{1, 0, 0}})
        EXPECT_EQ(host.GetSoundingVoiceCount(c.part, c.osc), c.voices) << c.part << "/" << c.osc;
}
