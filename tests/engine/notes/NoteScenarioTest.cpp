// Note handling scenarios observed through the voice records, the voice-start queue and the lane masks.

#include <algorithm>

#include "NoteTestFixture.h"
#include "engine/records/WaveSeqList.h"

namespace {
// Takes the vector by value and sorts the copy, so key lists compare equal whatever order the
// records were allocated in.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}
}  // namespace

TEST_F(NoteFixture, QuadProgramOnEightVoicesStealsTheOldestNote) {
    UsePart(0, vx::kStructureQuad);
    tg->SetVoiceCount(8);
    NoteOnNow(60);
    NoteOnNow(62);
    // Voice starts land 32 samples after the note on (see the later check), so this run lets all
    // eight lanes of the two quad notes sound.
    Run(32);
    EXPECT_EQ(Sorted(ActiveKeys()), (std::vector<int>{60, 60, 60, 60, 62, 62, 62, 62}));
    for (int v = 0; v < 8; ++v) EXPECT_TRUE(Sounding(v)) << v;
    // Records still holding key 60, the oldest note, collected before the steal so their reuse can
    // be checked.
    std::vector<int> first;
    for (int r : Active())
        if (tg->voiceRecord(r).key == 60) first.push_back(r);

    // All eight voices are busy, so the four voices of key 60 are taken for 64 and key 62 is
    // untouched.
    NoteOnNow(64);
    EXPECT_EQ(Sorted(ActiveKeys()), (std::vector<int>{62, 62, 62, 62, 64, 64, 64, 64}));
    for (int r : Active())
        if (tg->voiceRecord(r).key == 64) {
            EXPECT_NE(std::find(first.begin(), first.end(), r), first.end())
                << "takes the first key's voices";
        }
    // A stolen lane is killed, not released: its envelope drops to Idle while the lane keeps
    // sounding to fade out.
    for (int v : first) EXPECT_EQ(EnvState(v), EnvelopeStage::Idle) << "killed: fading out";
    // The new note queues four starts, one per quad oscillator, that wait for the fade.
    EXPECT_EQ(tg->voiceStartCount(), 4);
    // One sample ran inside NoteOnNow, so 1 + 30 = 31 samples have passed here and the starts are
    // still queued; the next sample makes 32.
    Run(30);
    EXPECT_EQ(tg->voiceStartCount(), 4) << "the stolen voices fade first";
    Run(1);
    EXPECT_EQ(tg->voiceStartCount(), 0) << "started 32 samples after the note";
    // Once started, the reused lanes leave Idle.
    for (int v : first) EXPECT_NE(EnvState(v), EnvelopeStage::Idle);
}

TEST_F(NoteFixture, QuadOscillatorsFollowTheOrderTheVoicesWereTaken) {
    UsePart(0, vx::kStructureQuad);
    NoteOnNow(60);
    // Voices 0..3 taken in order: A = 0, B = 1, C = 2, D = 3, each naming the others.
    for (int v = 0; v < 4; ++v) {
        const VoiceRecord& r = tg->voiceRecord(v);
        EXPECT_EQ(r.osc, v);
        EXPECT_EQ(r.oscCount, 4);
        // The siblings array is indexed by oscillator; a voice's own slot holds -1 and the others
        // hold the voice numbers 0..3.
        for (int s = 0; s < 4; ++s) EXPECT_EQ(r.siblings[s], s == v ? -1 : s);
    }
}

TEST_F(NoteFixture, DualProgramTakesAAndCWithTheLowerVoiceOnA) {
    UsePart(0, vx::kStructureDual);
    // Voices 0 and 1 busy and released but still sounding: a free silent voice comes first.
    NoteOnNow(50);
    Run(32);
    NoteOffNow(50);
    NoteOnNow(60);
    const std::vector<int> active = Active();
    ASSERT_EQ(active.size(), 2u);
    // The lower voice number must carry oscillator A (0) and the higher oscillator C (2); dual
    // leaves slot B (1) empty.
    const int a = std::min(active[0], active[1]), c = std::max(active[0], active[1]);
    EXPECT_EQ(tg->voiceRecord(a).osc, 0);
    EXPECT_EQ(tg->voiceRecord(c).osc, 2);
    EXPECT_EQ(tg->voiceRecord(a).siblings[2], c);
    EXPECT_EQ(tg->voiceRecord(a).siblings[1], -1);
    EXPECT_EQ(tg->voiceRecord(c).siblings[0], a);
    EXPECT_EQ(a, 2) << "the lowest silent free voice, not the releasing ones";
}

TEST_F(NoteFixture, StealingTakesASilentFreeVoiceBeforeAReleasingOne) {
    tg->SetVoiceCount(4);
    // Four keys on four voices, taken lowest first, so key 60 holds voice 0 and key 63 voice 3.
    for (int k : {60, 61, 62, 63}) NoteOnNow(k);
    Run(32);
    for (int k : {60, 61, 62, 63}) NoteOffNow(k);  // all four releasing
    Silence(2);                                    // voice 2's release has ended
    NoteOnNow(70);
    // Only voice 2 is both free and silent, so it wins over the three still releasing.
    EXPECT_EQ(Active(), (std::vector<int>{2}));
    NoteOnNow(71);
    // Key 60 was released first, so voice 0 has been free longest among the remaining releasing
    // voices.
    EXPECT_EQ(Active().back(), 0) << "then the voice freed longest ago";
}

TEST_F(NoteFixture, DelayedPartStartsAfterItsDelay) {
    UsePart(0, vx::kStructureSingle).setDelay(100);
    NoteOnNow(60);
    // The delayed part holds the note in the delayed queue; no voice record exists yet.
    EXPECT_EQ(tg->delayedNoteCount(), 1);
    // The fixture's Run checks delayed notes only every 31 samples, so the test brackets the
    // start: nothing after 1 + 3068 = 3069 samples, one voice by 3133.
    Run(3100 - 32);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
    Run(64);
    EXPECT_EQ(tg->activeVoiceCount(), 1) << "allocated about 3,100 samples after the key";
    EXPECT_EQ(tg->delayedNoteCount(), 0);
    // Allocation only queues the start; another 32 samples let the lane sound.
    Run(32);
    EXPECT_TRUE(Sounding(Active()[0]));
}

TEST_F(NoteFixture, ReleasingBeforeTheDelayCancelsTheStart) {
    UsePart(0, vx::kStructureSingle).setDelay(100);
    NoteOnNow(60);
    Run(1000);
    // Released at 1001 samples, well inside the delay, which drops the pending note at once.
    NoteOffNow(60);
    EXPECT_EQ(tg->delayedNoteCount(), 0);
    Run(4000);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
}

TEST_F(NoteFixture, PedalKeepsADelayedNoteUntilItGoesUp) {
    UsePart(0, vx::kStructureSingle).setDelay(100);
    // Controller 64 at 127 is sustain pedal down; the note off below then leaves the pending note
    // queued.
    Post(0xB0, 64, 127);
    NoteOnNow(60);
    NoteOffNow(60);
    EXPECT_EQ(tg->delayedNoteCount(), 1);
    // 3200 samples passes the start point of about 3,100 seen in the delay test.
    Run(3200);
    ASSERT_EQ(tg->activeVoiceCount(), 1) << "still starts after the delay";
    const int v = Active()[0];
    EXPECT_EQ(tg->voiceRecord(v).sustained, 1);
    EXPECT_TRUE(Sounding(v));
    // Pedal up releases the pedal-held voice within one sample: the record is freed and the
    // envelope enters Release.
    Post(0xB0, 64, 0);
    Run(1);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
    EXPECT_EQ(EnvState(v), EnvelopeStage::Release) << "released";
}

TEST_F(NoteFixture, PedalUpBeforeTheDelayDropsTheNote) {
    UsePart(0, vx::kStructureSingle).setDelay(100);
    Post(0xB0, 64, 127);
    NoteOnNow(60);
    NoteOffNow(60);
    // Pedal up before the delay ends has nothing sounding to release, so the pending note is
    // simply removed.
    Post(0xB0, 64, 0);
    Run(4000);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
    EXPECT_EQ(tg->delayedNoteCount(), 0);
}

TEST_F(NoteFixture, PedalKeepsEveryDelayedPartOfTheKey) {
    // Two delayed parts take the key: the pedal keeps both pending notes, and pedal up releases both.
    UsePart(0, vx::kStructureSingle).setDelay(10);
    UsePart(1, vx::kStructureSingle).setDelay(10);
    Post(0xB0, 64, 127);
    NoteOnNow(60);
    NoteOffNow(60);
    // 400 samples are enough for both delay-10 parts to start; each is marked as held by the
    // pedal.
    Run(400);
    ASSERT_EQ(tg->activeVoiceCount(), 2);
    for (int r : Active()) EXPECT_EQ(tg->voiceRecord(r).sustained, 1);
    Post(0xB0, 64, 0);
    Run(1);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
}

// Single-oscillator part 0 with a chosen voice mode and key priority, playing one wave whose start
// pitch follows the key, so glide targets can be read per lane.
class UnisonFixture : public NoteFixture {
  protected:
    void Unison(int voiceMode, int priority) {
        // PartData writes through to the performance bytes, so setting priority on this copy
        // changes the part.
        vx::PartData p = UsePart(0, vx::kStructureSingle, voiceMode);
        p.setKeyPriority(priority);
        vx::OscData osc = perf.program(0).osc(0);
        osc.setPitchSlope(50);
        // The oscillator plays the wave the host names (bank, number) as a one-step gate sequence, so the
        // wave set-up takes its start pitch from the played key.
        vx::WaveSeqData seq = osc.waveSeq();
        seq.clearEmpty();
        // RecordingHost answers index 2 with 0 and index 3 with waveNumber, so the step plays bank
        // 0, wave 100. ASSERT_TRUE here only returns from the helper.
        ASSERT_TRUE(vx::InsertWaveSeqStep(vx::StepListOf(seq), 1, host.GetOscParam(0, 0, 2),
                                          host.GetOscParam(0, 0, 3), 500, 0, 99, 0, 0));
    }
    // Key of the oldest active record; at() throws if nothing is active.
    int SoundingKey() const { return tg->voiceRecord(Active().at(0)).key; }
};

TEST_F(UnisonFixture, HighPriorityRetrigger) {
    // Voice mode 2 with priority 1: one voice, a higher key replaces the sounding one with a fresh
    // start, and a lower key is ignored.
    Unison(2, 1);
    NoteOnNow(60);
    Run(32);
    const int c4 = Active().at(0);
    NoteOnNow(62);
    EXPECT_EQ(tg->activeVoiceCount(), 1);
    EXPECT_EQ(SoundingKey(), 62);
    EXPECT_EQ(EnvState(c4), EnvelopeStage::Idle) << "C4 killed for D4";
    NoteOnNow(59);
    EXPECT_EQ(SoundingKey(), 62) << "a lower key does nothing";
    Run(32);
    // Held keys are now 60 and 59; the highest, 60, takes the voice back with one new start.
    NoteOffNow(62);
    EXPECT_EQ(tg->activeVoiceCount(), 1);
    EXPECT_EQ(SoundingKey(), 60) << "retriggers C4";
    EXPECT_EQ(tg->voiceStartCount(), 1);
}

TEST_F(UnisonFixture, HighPriorityLegatoGlides) {
    // Voice mode 3 keeps the same voice and moves its pitch target instead of starting a new
    // voice.
    Unison(3, 1);
    NoteOnNow(60);
    Run(32);
    const int v = Active().at(0);
    NoteOnNow(62);
    EXPECT_EQ(Active(), (std::vector<int>{v})) << "the same voice glides";
    EXPECT_EQ(SoundingKey(), 62);
    // Glide targets count from the lane's start pitch offset (set by the wave set-up).
    const int start = Block(v).startPitchOffset[Lane(v)];
    // Targets use 128 units per semitone, so D4 is 2 × 128 = 256 above C4, less the lane's start
    // offset.
    EXPECT_EQ(Block(v).pitchTarget[Lane(v)], 256 - start);  // two semitones
    // A glide queues no start.
    EXPECT_EQ(tg->voiceStartCount(), 0);
    NoteOnNow(59);
    EXPECT_EQ(SoundingKey(), 62);
    NoteOffNow(62);
    EXPECT_EQ(Active(), (std::vector<int>{v}));
    EXPECT_EQ(SoundingKey(), 60) << "glides back to C4";
    // Back at the key the wave was set up for, the target is just minus the start offset.
    EXPECT_EQ(Block(v).pitchTarget[Lane(v)], -start);
}

TEST_F(UnisonFixture, LegatoBeyondTheGlideLimitRetriggersAndDownwardGlides) {
    // Priority 2 lets every new key take the voice, higher or lower, as the jump to 24 shows.
    Unison(3, 2);
    NoteOnNow(60);
    Run(32);
    const int c4 = Active().at(0);
    // Twelve semitones are 12 × 128 = 1,536 units, above a limit of 1,152 (nine semitones), so the
    // voice restarts instead of gliding.
    NoteOnNow(72);  // 1,536 > 1,152
    EXPECT_EQ(SoundingKey(), 72);
    EXPECT_EQ(EnvState(c4), EnvelopeStage::Idle) << "retriggered";
    Run(32);
    const int c5 = Active().at(0);
    NoteOnNow(24);  // four octaves down
    EXPECT_EQ(Active(), (std::vector<int>{c5}));
    EXPECT_EQ(SoundingKey(), 24);
    // Downward from 72 to 24 is 48 semitones, 48 × 128 = 6,144 units, and it glides despite
    // exceeding the upward limit.
    EXPECT_EQ(Block(c5).pitchTarget[Lane(c5)], -6144);
}

TEST_F(UnisonFixture, LegatoKeyDuringAPendingStartPlaysTheNewKey) {
    Unison(3, 2);
    NoteOnNow(60);
    // Key 62 arrives within the 32 samples before 60's start, so the pending start is retargeted
    // instead of a second voice being taken.
    NoteOnNow(62);  // the first voice has not started yet
    EXPECT_EQ(tg->activeVoiceCount(), 1);
    EXPECT_EQ(SoundingKey(), 62);
    Run(32);
    const int v = Active().at(0);
    EXPECT_EQ(Block(v).key[Lane(v)], 62);
}

TEST_F(NoteFixture, PedalHoldsReleasedVoicesUnlessThePartIgnoresIt) {
    NoteOnNow(60);
    Run(32);
    const int v = Active().at(0);
    Post(0xB0, 64, 127);
    NoteOffNow(60);
    EXPECT_TRUE(Sounding(v));
    EXPECT_EQ(tg->voiceRecord(v).sustained, 1);
    EXPECT_EQ(tg->activeVoiceCount(), 1);
    // EnvelopeStage is ordered, so any stage before Release means the pedal is holding the lane.
    EXPECT_LT(EnvState(v), EnvelopeStage::Release) << "not released while the pedal holds it";
    Post(0xB0, 64, 0);
    Run(1);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
    EXPECT_EQ(EnvState(v), EnvelopeStage::Release);

    // With the sustain switch set, the part ignores the pedal: with the pedal down again, the note
    // off still releases at once.
    perf.part(0).setSustainSwitch(1);
    Post(0xB0, 64, 127);
    NoteOnNow(62);
    Run(32);
    NoteOffNow(62);
    EXPECT_EQ(tg->activeVoiceCount(), 0) << "released at once";
}

TEST_F(NoteFixture, SecondPressUnderThePedalIsReleasedAtPedalUp) {
    Post(0xB0, 64, 127);
    NoteOnNow(60);
    NoteOffNow(60);
    // The same key pressed again while its first press is pedal-held; pedal up must clear both
    // entries from the held list.
    NoteOnNow(60);
    NoteOffNow(60);
    Post(0xB0, 64, 0);
    Run(1);
    EXPECT_EQ(tg->heldNotes().count, 0) << "no held note left behind";
    EXPECT_EQ(tg->activeVoiceCount(), 0);
}

TEST_F(NoteFixture, AuditionChordPlaysMutedPartsAndLocksMidiNotes) {
    UsePart(1, vx::kStructureSingle);
    // Part 1's mute bit and oscillator A's mute bit, which applies only to the current part 0.
    tg->partMuteMask = 0x2;  // part 1 muted
    tg->currentPart = 0;
    tg->oscMuteMask = 0x1;  // and oscillator A of the current part
    ASSERT_TRUE(tg->AuditionNote(60, 100, true));
    // Audition plays 60 with 64, 67 and 71 (4, 7 and 11 semitones up), each on part 0 and the
    // muted part 1.
    EXPECT_EQ(Sorted(ActiveKeys()), (std::vector<int>{60, 60, 64, 64, 67, 67, 71, 71}));
    Run(32);
    for (int r : Active()) EXPECT_EQ(Block(r).muted[Lane(r)], 0) << "audition plays muted oscillators";
    NoteOnNow(50);
    EXPECT_EQ(tg->activeVoiceCount(), 8) << "MIDI note ons ignored";
    // Velocity 0 ends the audition, frees its voices and clears both the lock and the flag.
    ASSERT_TRUE(tg->AuditionNote(60, 0, true));
    EXPECT_EQ(tg->activeVoiceCount(), 0);
    EXPECT_EQ(tg->auditionLock(), 0);
    EXPECT_EQ(tg->auditionFlag, 0);
    NoteOnNow(50);
    // Outside the audition the mute on part 1 applies again, so only part 0 takes the key.
    EXPECT_EQ(tg->activeVoiceCount(), 1) << "part 1 muted again";
    // Key 128 and velocity 128 lie outside 0..127 and are refused.
    EXPECT_FALSE(tg->AuditionNote(128, 100, false));
    EXPECT_FALSE(tg->AuditionNote(60, 128, false));
}

TEST_F(NoteFixture, MutedOscillatorOfTheCurrentPart) {
    UsePart(0, vx::kStructureDual);
    tg->currentPart = 0;
    // Bit 2 selects oscillator C, the second voice of a dual program.
    tg->oscMuteMask = 0x4;  // oscillator C
    NoteOnNow(60);
    Run(32);
    for (int r : Active()) {
        EXPECT_EQ(tg->voiceRecord(r).muted, tg->voiceRecord(r).osc == 2 ? 1 : 0);
        if (tg->voiceRecord(r).osc == 2) {
            // A muted oscillator keeps its voice but gets zero gain on bus A.
            EXPECT_EQ(Block(r).busGain[0][Lane(r)], 0.0f);
        }
    }
}

TEST_F(NoteFixture, BusRouting) {
    struct Case {
        int bus;
        float a, b;
        int c, d;
    };
    // Values 0..100 pan between A and B through the pan table (50 gives 181/255 ≈ 0.7098039 each);
    // values 101..105 set the busOn flags as listed.
    const Case cases[] = {{50, 181 / 255.0f, 181 / 255.0f, 0, 0},
                          {0, 1.0f, 0.0f, 0, 0},
                          {100, 0.0f, 1.0f, 0, 0},
                          {101, 0, 0, 1, 0},
                          {102, 0, 0, 1, 1},
                          {103, 0, 0, 0, 1},
                          {104, 0.7098039f, 0.7098039f, 1, 1},
                          {105, 1.0f, 0.0f, 0, 1}};
    perf.program(0).osc(0).setBusMask(0x9);  // A and D
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bus);
        perf.part(0).setBus(int8_t(c.bus));
        NoteOnNow(60);
        Run(32);
        const int v = Active().at(0);
        EXPECT_NEAR(Block(v).busGain[0][Lane(v)], c.a, 1e-6);
        EXPECT_NEAR(Block(v).busGain[1][Lane(v)], c.b, 1e-6);
        EXPECT_EQ(Block(v).busOn[0][Lane(v)], c.c);
        EXPECT_EQ(Block(v).busOn[1][Lane(v)], c.d);
        // Release before the next case, so Active().at(0) finds the new note's record.
        NoteOffNow(60);
    }
    // Pan by key: key 127 with pan keyboard +64 moves a centred part (index 50 + 63) to B.
    perf.part(0).setBus(50);
    perf.program(0).osc(0).setU8(vx::OscData::kPanKeyboard, 64);
    NoteOnNow(127);
    Run(32);
    const int v = Active().at(0);
    // The gains match the end of the pan table, A 0 and B at full 255/255.
    EXPECT_EQ(Block(v).busGain[0][Lane(v)], 0.0f);
    EXPECT_EQ(Block(v).busGain[1][Lane(v)], 1.0f);
}

TEST_F(NoteFixture, ZonesAndTransposeDecideWhichPartsTakeANote) {
    vx::PartData p1 = UsePart(1, vx::kStructureSingle);
    p1.setKeyLow(70);
    vx::PartData p2 = UsePart(2, vx::kStructureSingle);
    p2.setVelocityLow(100);
    perf.part(0).setTranspose(12);
    NoteOnNow(120, 64);  // 120 + 12 outside 0..127: part 0 refuses; part 1 takes; part 2 velocity too low
    EXPECT_EQ(tg->activeVoiceCount(), 1);
    EXPECT_EQ(tg->voiceRecord(Active()[0]).part, 1);
    NoteOnNow(60, 110);  // parts 0 and 2
    std::vector<int> parts;
    for (int r : Active()) parts.push_back(tg->voiceRecord(r).part);
    // Oldest first: part 1's record from key 120, then key 60 on parts 0 and 2 in part order.
    EXPECT_EQ(parts, (std::vector<int>{1, 0, 2}));
    perf.part(3).setProgram(5);       // active flag clear: not taken
    perf.program(0).setStructure(7);  // an unknown structure starts nothing
    NoteOnNow(61, 110);
    // Part 0's structure is unknown, part 1's low key 70 refuses 61, and part 3 is inactive, so
    // only part 2 adds a voice: 3 + 1 = 4.
    EXPECT_EQ(tg->activeVoiceCount(), 4);
}

TEST_F(NoteFixture, TuningOffsets) {
    vx::PartData p = perf.part(0);
    p.setRootKey(0);
    struct Case {
        int scale, key, expected;
    };
    tg->userScales[0][4] = 50;     // USER 1, E: +50 cents
    tg->userScales[11][0] = -300;  // USER 12, C: limited to -100 cents
    // With root key 0, scale 2 at E gives PureMajorTable[4] and scale 3 at E flat gives
    // PureMinorTable[3]; scale 4 uses +50 cents, 65 units; scale 15 uses -100 cents, -128 units.
    const Case cases[] = {{0, 64, 0}, {2, 64, -14}, {3, 63, 16}, {4, 64, 65}, {15, 60, -128}};
    for (const Case& c : cases) {
        p.setScale(uint8_t(c.scale));
        NoteOnNow(c.key);
        Run(32);
        const int v = Active().back();
        EXPECT_EQ(Block(v).tuningOffset[Lane(v)], c.expected) << "scale " << c.scale;
        NoteOffNow(c.key);
    }
    // Scale 1 is checked only to stay within 0..7 over twenty notes.
    p.setScale(1);
    for (int i = 0; i < 20; ++i) {
        NoteOnNow(60);
        Run(32);
        const int v = Active().back();
        EXPECT_GE(Block(v).tuningOffset[Lane(v)], 0);
        EXPECT_LE(Block(v).tuningOffset[Lane(v)], 7);
        NoteOffNow(60);
    }
}

TEST_F(NoteFixture, AllSoundOffFreesEveryRecordAndFadesTheLanes) {
    UsePart(0, vx::kStructureQuad);
    NoteOnNow(60);
    Run(32);
    // AllSoundOff frees every record and the held list but kills lanes, leaving them fading with
    // envelopes at Idle and sibling links cleared.
    tg->AllSoundOff();
    EXPECT_EQ(tg->activeVoiceCount(), 0);
    EXPECT_EQ(tg->heldNotes().count, 0);
    for (int v = 0; v < 4; ++v) {
        EXPECT_TRUE(Sounding(v)) << "fading out";
        EXPECT_EQ(EnvState(v), EnvelopeStage::Idle);
        EXPECT_EQ(tg->voiceRecord(v).part, -1);
        EXPECT_EQ(Block(v).sibling[1][Lane(v)], -1);
    }
}

TEST_F(NoteFixture, HeldNoteSummaryAndPoolReuse) {
    tg->SetVoiceCount(2);
    Post(0xB0, 64, 127);  // the pedal keeps the list from shrinking
    NoteOnNow(60);
    NoteOnNow(50);
    EXPECT_EQ(tg->heldNotes().lowestKey, 50);
    EXPECT_EQ(tg->heldNotes().highestKey, 60);
    // With two voices the held-note pool has two nodes, so key 70 reuses the node of 60, the
    // oldest, and 50 becomes the head.
    NoteOnNow(70);  // pool of two: the oldest node is reused
    EXPECT_EQ(tg->heldNotes().count, 2);
    EXPECT_EQ(tg->heldNotes().lastKey, 70);
    EXPECT_EQ(tg->heldNote(tg->heldNoteHead()).key, 50);
    Post(0xB0, 64, 0);
    NoteOffNow(50);
    NoteOffNow(70);
    EXPECT_EQ(tg->heldNotes().count, 0);
    // An empty list resets lowest to 128 and highest to -1, outside the key range, so the next key
    // replaces both.
    EXPECT_EQ(tg->heldNotes().lowestKey, 128);
    EXPECT_EQ(tg->heldNotes().highestKey, -1);
}

TEST_F(NoteFixture, NoVoicesMeansNothingStarts) {
    tg->SetVoiceCount(0);
    NoteOnNow(60);
    Run(64);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
    // A null performance also starts nothing, even with eight voices.
    tg->SetPerformance(nullptr);
    tg->SetVoiceCount(8);
    NoteOnNow(60);
    EXPECT_EQ(tg->activeVoiceCount(), 0);
}

TEST_F(NoteFixture, OneVoiceWithAQuadProgramPlaysOneVoice) {
    UsePart(0, vx::kStructureQuad);
    tg->SetVoiceCount(1);
    NoteOnNow(60);
    EXPECT_EQ(tg->activeVoiceCount(), 1);
    EXPECT_EQ(tg->voiceStartCount(), 1);
    Run(32);
    EXPECT_TRUE(Sounding(0));
    EXPECT_FALSE(Sounding(1));
    // The single voice belongs to key 60, so key 62 steals it.
    NoteOnNow(62);  // steals its own note's only voice
    EXPECT_EQ(ActiveKeys(), (std::vector<int>{62}));
}
