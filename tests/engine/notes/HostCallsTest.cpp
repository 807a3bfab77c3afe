// The engine host answering the tone generator: wave numbers of a note start, master volume from
// controller 7, refused reads, and the core's lock around the voice calls.

#include "NoteTestFixture.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

// One core is built on first use and shared by every test in the fixture. TearDown silences it, so
// voices from one test never sound in the next.
class HostCalls : public ::testing::Test {
  protected:
    static CVXCore& Core() {
        static CVXCore core(32);
        return core;
    }
    CVxHost& host = *Core().host();
    CVxToneGenerator& tg = host.toneGenerator();
    void TearDown() override { tg.AllSoundOff(); }
};

TEST_F(HostCalls, NoteStartReadsWavesThroughTheHost) {
    EXPECT_EQ(tg.host(), &host);
    tg.AllSoundOff();
    host.ProcessMidiMessage(0x90, 60, 100, 0, 1);
    tg.DispatchMidiEvents(0);
    // Each active voice's wave number, wave bank and part record must equal what the host reports
    // for the edit performance's part and oscillator.
    ASSERT_GT(tg.activeVoiceCount(), 0) << "the edit performance takes middle C";
    // Active voices form a linked list that starts at activeVoiceHead and ends at a negative
    // index.
    for (int r = tg.activeVoiceHead(); r >= 0; r = tg.voiceRecord(r).next) {
        const VoiceRecord& rec = tg.voiceRecord(r);
        EXPECT_EQ(rec.waveNumber,
                  vx::GetOscWaveNumber(host.editPerformance().program(rec.part).osc(rec.osc)));
        EXPECT_EQ(rec.waveBank, vx::GetOscWaveBank(host.editPerformance().program(rec.part), rec.osc));
        EXPECT_EQ(rec.partData, host.editPerformance().part(rec.part).data());
    }
}

TEST_F(HostCalls, VolumeControllerSetsTheMasterVolume) {
    host.ProcessMidiMessage(0xB0, 7, 64, 0, 0);
    tg.DispatchMidiEvents(0);
    // 64 × 0.007874016 is about 64/127, roughly 0.504. Both the settings and the effects' output
    // level must carry it.
    EXPECT_NEAR(host.settings().masterVolume, 64 * 0.007874016f, 1e-6);
    EXPECT_NEAR(host.effects().GetOutputLevel(), 64 * 0.007874016f, 1e-6);
    host.SetMasterVolume(1.5f);  // outside 0..1: ignored
    EXPECT_NEAR(host.settings().masterVolume, 64 * 0.007874016f, 1e-6);
    // The core is shared, so full volume is restored for the tests that follow.
    host.SetMasterVolume(1.0f);
}

TEST_F(HostCalls, RefusedReads) {
    // Each refused read returns 0xFFFF: a null part record, parameter 18, part 8, oscillator 4 and
    // oscillator parameter 75.
    EXPECT_EQ(host.GetPartRecordParam(nullptr, 1), 0xFFFF);
    EXPECT_EQ(host.GetPartRecordParam(host.editPerformance().part(0).data(), 18), 0xFFFF);
    EXPECT_EQ(host.GetOscParam(8, 0, 3), 0xFFFF);
    EXPECT_EQ(host.GetOscParam(0, 4, 3), 0xFFFF);
    EXPECT_EQ(host.GetOscParam(0, 0, 75), 0xFFFF);
}

TEST_F(HostCalls, VoiceCallsWaitForTheCoreLock) {
    CVxPfwCriticalSection& section = Core().criticalSection();
    // Each call, whether note on, note off, all sound off or a voice-count change, is expected to
    // wait while the core's critical section is held elsewhere.
    EXPECT_TRUE(WaitsForTheLock(section, [&] { tg.AuditionNote(60, 100, false); }));
    EXPECT_TRUE(WaitsForTheLock(section, [&] { tg.AuditionNote(60, 0, false); }));
    EXPECT_TRUE(WaitsForTheLock(section, [&] { tg.AllSoundOff(); }));
    EXPECT_TRUE(WaitsForTheLock(section, [&] { tg.SetVoiceCount(32); }));
}
