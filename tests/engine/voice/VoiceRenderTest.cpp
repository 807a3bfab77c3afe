// The voice signal path measured from rendered output: pitch, routing and levels, loops, envelopes and
// wave-sequence timing and order.

#include <algorithm>
#include <set>

#include "VoiceFixture.h"
#include "engine/tonegen/CVxBufferManager.h"

namespace {
constexpr int kRate = CVxToneGenerator::kEngineRate;
constexpr int kTickSamples = 750;  // one clock tick at the fixed tempo
}  // namespace

using VoicePitch = VoiceFixture;

TEST_F(VoicePitch, KeysSoundAtEqualTemperedPitchesFromA440) {
    struct Case {
        int key;
        double hz;
    };
    for (const Case c : {Case{69, 440.0}, Case{57, 220.0}, Case{81, 880.0}, Case{60, 261.6256}}) {
        SCOPED_TRACE(c.key);
        bus[0].clear();
        Post(0x90, c.key, 100);
        Render(kRate / 2);
        EXPECT_NEAR(Frequency(bus[0], kRate / 10), c.hz, c.hz * 0.003);
        Post(0xB0, 120, 0);
        Render(64);
    }
}

TEST_F(VoicePitch, PitchBendMovesByTheBendRange) {
    Osc(0).setBendRange(2);
    Post(0xE0, 0x7F, 0x7F);  // full bend up
    Post(0x90, 69, 100);
    Render(kRate / 2);
    EXPECT_NEAR(Frequency(bus[0], kRate / 5), 440.0 * std::pow(2.0, 2.0 / 12.0), 3.0);
}

// Legato (voice mode 3): a second key moves the sounding voice's pitch to the new key over four envelope
// updates instead of starting a new voice.
TEST_F(VoicePitch, LegatoKeyGlidesTheSoundingVoice) {
    perf.part(0).setVoiceMode(3);
    Post(0x90, 60, 100);
    Render(kRate / 4);
    const int v = SoundingVoice();
    ASSERT_GE(v, 0);
    EXPECT_NEAR(Frequency(bus[0], kRate / 8), 261.6256, 1.0);
    Post(0x90, 64, 100);
    Render(434 * 2 + 40);
    const size_t from = bus[0].size();
    Render(434);
    const double midway = Frequency(bus[0], from);
    EXPECT_GT(midway, 270.0);
    EXPECT_LT(midway, 325.0);
    Render(434 * 3);
    const size_t settled = bus[0].size();
    Render(kRate / 4);
    EXPECT_NEAR(Frequency(bus[0], settled), 329.6276, 1.0);
    EXPECT_EQ(SoundingVoice(), v) << "the same voice glides";
    EXPECT_EQ(tg->GetActiveVoiceCount(0), 1);
}

using VoiceLevels = VoiceFixture;

TEST_F(VoiceLevels, BusRoutingSendsTheVoiceToTheChosenBuses) {
    struct Case {
        int bus;
        int mask;
        float gain[4];  // relative to bus C where C sounds, else to A
    };
    perf.part(0).setBus(104);
    Post(0x90, 69, 127);
    Render(kRate / 4);
    const double c = Rms(bus[2], kRate / 8, kRate / 4);
    ASSERT_GT(c, 1e-3);
    EXPECT_NEAR(Rms(bus[0], kRate / 8, kRate / 4) / c, 0.7098039, 0.002);
    EXPECT_NEAR(Rms(bus[1], kRate / 8, kRate / 4) / c, 0.7098039, 0.002);
    EXPECT_NEAR(Rms(bus[3], kRate / 8, kRate / 4) / c, 1.0, 1e-6);
    Post(0xB0, 120, 0);
    Render(64);
    for (auto& b : bus) b.clear();
    perf.part(0).setBus(101);  // bus C alone
    Post(0x90, 69, 127);
    Render(kRate / 4);
    EXPECT_GT(Rms(bus[2], kRate / 8, kRate / 4), 1e-3);
    EXPECT_EQ(Rms(bus[0], kRate / 8, kRate / 4), 0.0);
    EXPECT_EQ(Rms(bus[3], kRate / 8, kRate / 4), 0.0);
}

TEST_F(VoiceLevels, BusesStayWithinFullScaleWithManyLoudVoices) {
    for (int k = 40; k < 72; ++k) Post(0x90, k, 127);
    Render(kRate / 2);
    float peak = 0.0f;
    for (float v : bus[0]) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.01f);
}

TEST_F(VoiceLevels, ReleaseFadesToSilenceAndTheLaneStops) {
    Post(0x90, 69, 100);
    Render(kRate / 4);
    EXPECT_GT(Rms(bus[0], kRate / 8, kRate / 4), 1e-3);
    EXPECT_EQ(tg->GetActiveVoiceCount(0), 1);
    Post(0x80, 69, 0);
    Render(kRate * 3);
    EXPECT_EQ(tg->GetActiveVoiceCount(0), 0);
    const size_t n = bus[0].size();
    EXPECT_EQ(Rms(bus[0], n - 1000, n), 0.0);
}

TEST_F(VoiceLevels, DecayTimeFollowsTheEnvelopeRate) {
    // Attack 0, decay from L1 = 99 to L2 = 0 at rate 50, sustain 0: the level falls through the curve.
    vx::OscData o = Osc(0);
    o.setU8(35, 50);
    o.setU8(40, 0);
    o.setU8(41, 0);
    Post(0x90, 69, 100);
    Render(kRate * 4);
    const float k = EnvelopeRateTable[50];
    const double updates = std::ceil(1.0 / double(k));
    const size_t end = size_t(updates * 434.0);
    EXPECT_GT(Rms(bus[0], 434 * 2, 434 * 4), 10.0 * Rms(bus[0], end + 2000, end + 4000));
    EXPECT_GT(Rms(bus[0], end / 4, end / 4 + 500), 1e-4);
}

using VoiceLoops = VoiceFixture;

// The largest increment over the shortest family loop: the read position never leaves its loop.
TEST_F(VoiceLoops, LoopWrapsAsOftenAsTheStepNeeds) {
    vx::OscData o = Osc(0);
    o.setBendRange(12);
    o.setU8(48, 0);  // pitch source 1: linear keyboard
    o.setU8(49, 127);
    o.setU8(50, 0);
    o.setU8(51, 127);
    Post(0xE0, 0x7F, 0x7F);
    Post(0x90, 113, 127);
    Render(64);
    int voice = -1;
    for (int v = 0; v < 32 && voice < 0; ++v)
        if ((tg->voiceBlock(v / kVoiceLanes)->laneMask >> (v % kVoiceLanes)) & 1u) voice = v;
    ASSERT_GE(voice, 0);
    const VoiceBlock* b = tg->voiceBlock(voice / kVoiceLanes);
    const int lane = voice % kVoiceLanes;
    EXPECT_FLOAT_EQ(b->slotIncrement[0][lane], float(tg->masterTuneRatio * 8.0));
    const int loopStart = b->slotLoopStart[0][lane], end = b->slotEnd[0][lane];
    EXPECT_LE(end - loopStart, 8);  // the increment reaches the loop length or more
    for (int i = 0; i < 3000; ++i) {
        Render(1);
        ASSERT_GE(b->slotPosition[0][lane], loopStart);
        ASSERT_LT(b->slotPosition[0][lane], end);
    }
}

TEST_F(VoiceLoops, KeyAboveEveryZoneLeavesTheSlotParkedAndSilent) {
    Osc(0).setPitchSlope(100);
    Post(0x90, 127, 100);
    Render(2000);
    EXPECT_EQ(tg->voiceBlock(0)->slotEnd[0][0], int(vxwave::kParkingSample));
    EXPECT_EQ(Rms(bus[0], 0, 2000), 0.0);
}

using WaveSequence = VoiceFixture;

// Positions the voice passes through, one entry per change.
static std::vector<int> StepTrace(VoiceFixture& f, CVxToneGenerator& tg, int samples) {
    std::vector<int> trace{tg.GetVoiceWaveSeqStep(0, 0, 0)};
    (void)f;
    float block[4][32];
    float* buses[4] = {block[0], block[1], block[2], block[3]};
    for (int i = 0; i < samples; i += 32) {
        tg.Render(0, buses, 32);
        const int p = tg.GetVoiceWaveSeqStep(0, 0, 0);
        if (p != trace.back()) trace.push_back(p);
    }
    return trace;
}

TEST_F(WaveSequence, StepsOfTwentyFourTicksLastEighteenThousandSamples) {
    SetSteps(0, {StepSpec{kSawWave, 24}, StepSpec{kSineWave, 24}, StepSpec{kSawWave, 24}});
    Post(0x90, 69, 100);
    Render(1);
    int changedAt = -1;
    for (int i = 1; i < 20000 && changedAt < 0; ++i) {
        Render(1);
        if (tg->GetVoiceWaveSeqStep(0, 0, 0) == 1) changedAt = i;
    }
    EXPECT_NEAR(changedAt, 18000, kTickSamples + 1);
}

TEST_F(WaveSequence, SingleWaveHoldsItsStep) {
    Post(0x90, 69, 100);
    Render(kRate * 2);
    EXPECT_EQ(tg->GetVoiceWaveSeqStep(0, 0, 0), 0);
    EXPECT_GT(Rms(bus[0], bus[0].size() - 2000, bus[0].size()), 1e-3);
}

TEST_F(WaveSequence, LoopsRepeatInOrderForwardAndBackAndForth) {
    struct Case {
        int loopByte;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {2, {0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4}},
        {0x80 | 2, {0, 1, 2, 3, 2, 1, 2, 3, 2, 1, 2, 3, 4}},
        {127, {0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}},  // endless
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loopByte);
        std::vector<StepSpec> steps(5, StepSpec{kSawWave, 2});
        steps[1].loopMark = 0xFFFE;
        steps[3].loopMark = 2;  // link of position 1
        SetSteps(0, steps, 1, 3, c.loopByte);
        tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        tg->SetVoiceCount(32);
        Post(0x90, 69, 100);
        Render(1);
        std::vector<int> trace = StepTrace(*this, *tg, kTickSamples * 2 * int(c.order.size() + 1));
        trace.resize(std::min(trace.size(), c.order.size()));
        EXPECT_EQ(trace, c.order);
    }
}

// Steps that last no time are left at once. An endless loop of them would be walked for ever within one
// tick (each step left calls the next one in, deeper and deeper): within a tick every step has one turn,
// and the walk goes on at the next tick.
TEST_F(WaveSequence, AnEndlessLoopOfStepsThatLastNoTimeGoesOnTickByTick) {
    std::vector<StepSpec> steps{StepSpec{kSawWave, 1}, StepSpec{kSineWave, 0}, StepSpec{kSawWave, 0},
                                StepSpec{kSineWave, 0}};
    steps[1].loopMark = 0xFFFE;
    steps[3].loopMark = 2;  // back to the link of position 1
    SetSteps(0, steps, 1, 3, 127);
    Post(0x90, 69, 100);
    Render(1);
    std::set<int> positions;
    for (int tick = 0; tick < 6; ++tick) {
        Render(kTickSamples);
        positions.insert(tg->GetVoiceWaveSeqStep(0, 0, 0));
    }
    EXPECT_GT(positions.size(), 1u);  // it still moves
    for (float x : bus[0]) ASSERT_TRUE(std::isfinite(x));
}

TEST_F(WaveSequence, CrossfadeMovesTheMixOverItsTicks) {
    SetSteps(0, {StepSpec{kSawWave, 24, 10}, StepSpec{kSineWave, 24, 10}});
    Post(0x90, 69, 100);
    Render(1);
    // Step 0 counts 24 - 5 ticks before its crossfade starts; the mix then leaves slot 0 over 10 ticks.
    Render(19 * kTickSamples - 2 * kTickSamples);
    EXPECT_FLOAT_EQ(tg->voiceBlock(0)->mixValue[0], 1.0f);
    Render(2 * kTickSamples + 5 * kTickSamples);
    const float mid = tg->voiceBlock(0)->mixValue[0];
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    Render(6 * kTickSamples);
    EXPECT_NEAR(tg->voiceBlock(0)->mixValue[0], 0.0f, 1e-4);
}

TEST(OscilloscopeHistory, PagesShiftWhenPageZeroFills) {
    CVxBufferManager m(2);
    std::vector<float> a(600), b(600);
    for (int i = 0; i < 600; ++i) a[size_t(i)] = float(i), b[size_t(i)] = -float(i);
    for (int at = 0; at < 600; at += 100) {
        const float* blocks[2] = {a.data() + at, b.data() + at};
        m.Append(blocks, 100);
    }
    const auto pages = m.GetChannel(0);
    EXPECT_EQ(pages.page[1][0], 0.0f);
    EXPECT_EQ(pages.page[1][511], 511.0f);
    EXPECT_EQ(pages.page[0][0], 512.0f);
    EXPECT_EQ(pages.page[0][87], 599.0f);
    EXPECT_EQ(m.writePosition(), 88);
    EXPECT_EQ(m.GetChannel(1).page[0][87], -599.0f);
    EXPECT_EQ(m.GetChannel(5).page[0], nullptr);
}

// Many shifts (the pages' storage goes round more than once): every page holds the samples of its place in
// the history, and page 0 past the write position still holds what the previous page 0 held there.
TEST(OscilloscopeHistory, PagesKeepTheirOrderOverManyShifts) {
    CVxBufferManager m(3);
    constexpr int kTotal = 512 * 9 + 200;
    std::vector<float> a(kTotal);
    for (int i = 0; i < kTotal; ++i) a[size_t(i)] = float(i + 1);
    for (int at = 0; at < kTotal; at += 100) {
        const float* blocks[3] = {a.data() + at, nullptr, a.data() + at};
        m.Append(blocks, std::min(100, kTotal - at));
    }
    ASSERT_EQ(m.writePosition(), 200);
    for (int channel : {0, 2}) {
        const auto pages = m.GetChannel(channel);
        const int page0Start = 512 * 9;
        for (int i = 0; i < 200; ++i) ASSERT_EQ(pages.page[0][i], float(page0Start + i + 1)) << i;
        for (int i = 200; i < 512; ++i) ASSERT_EQ(pages.page[0][i], float(page0Start - 512 + i + 1)) << i;
        for (int p = 1; p < CVxBufferManager::kPages; ++p)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ(pages.page[p][i], float(page0Start - 512 * p + i + 1)) << p;
    }
    // A channel without a block keeps its zeros on every page.
    for (int p = 0; p < CVxBufferManager::kPages; ++p) EXPECT_EQ(m.GetChannel(1).page[p][300], 0.0f);
}

TEST_F(WaveSequence, ModWheelPlacesTheSequencePosition) {
    SetSteps(0, {StepSpec{kSawWave, 24}, StepSpec{kSineWave, 24}, StepSpec{kSawWave, 24}});
    vx::WaveSeqHeader h = Osc(0).waveSeq().header();
    h.setModSourceByte(9);  // mod wheel
    h.setModAmount(127);
    h.setModRange(72);
    h.setTotalTime(72);
    Post(0x90, 69, 100);
    Render(4000);
    EXPECT_EQ(tg->GetVoiceWaveSeqStep(0, 0, 0), 0);
    struct Case {
        int wheel;
        int position;
    };
    for (const Case c : {Case{64, 1}, Case{127, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.wheel);
        Post(0xB0, 1, c.wheel);
        Render(4000);
        EXPECT_EQ(tg->GetVoiceWaveSeqStep(0, 0, 0), c.position);
        EXPECT_GT(Rms(bus[0], bus[0].size() - 1000, bus[0].size()), 1e-3);
    }
}

using VoiceModulation = VoiceFixture;

TEST_F(VoiceModulation, Env1SourceReachesAtMost127) {
    Post(0x90, 69, 127);
    Render(2000);
    int voice = -1;
    for (int v = 0; v < 32 && voice < 0; ++v)
        if (tg->IsLaneSounding(v)) voice = v;
    ASSERT_GE(voice, 0);
    EXPECT_EQ(tg->laneSound(voice).mod[kModEnv1], 127.0f);
    EXPECT_EQ(*tg->GetLaneParamPtr(voice, kModEnv1), 127.0f);
    EXPECT_EQ(*tg->GetLaneParamPtr(voice, 40), 0.0f);  // unknown source: the constant zero
}

TEST_F(VoiceModulation, MixPositionOfADualNoteAtXMaximum) {
    vx::ProgramData prog = perf.program(0);
    prog.setStructure(int8_t(vx::kStructureDual));
    for (int pt = 0; pt < 5; ++pt) {
        prog.setMixX(pt, 255);
        prog.setMixY(pt, 0);
    }
    Post(0x90, 69, 100);
    Render(4000);
    EXPECT_EQ(tg->GetActiveVoiceCount(0), 1);
    EXPECT_EQ(tg->GetVoiceMixPosition(0, 0), 0x00FF);
    EXPECT_EQ(tg->GetVoiceMixPosition(1, 0), 0);
}

TEST_F(VoiceModulation, SquareLfoAtRate99SwitchesEveryTwoUpdates) {
    vx::OscData o = Osc(0);
    o.setU8(6, 99);  // rate
    o.setU8(7, 99);  // amount
    o.setU8(10, 1);  // "SQU", no sync
    Post(0x90, 69, 100);
    Render(100);
    int voice = -1;
    for (int v = 0; v < 32 && voice < 0; ++v)
        if (tg->IsLaneSounding(v)) voice = v;
    ASSERT_GE(voice, 0);
    std::vector<float> values;
    for (int u = 0; u < 12; ++u) {
        Render(1302);
        values.push_back(tg->laneSound(voice).mod[kModLfo1]);
    }
    std::vector<int> runs{1};
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_TRUE(values[i] == 0.0f || values[i] == 98.0f) << values[i];
        if (values[i] == values[i - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    ASSERT_GE(runs.size(), 4u);
    for (size_t r = 1; r + 1 < runs.size(); ++r) EXPECT_EQ(runs[r], 2);
}

TEST_F(VoiceModulation, HardSyncRestartsTheOtherOscillatorsWhenAWraps) {
    vx::ProgramData prog = perf.program(0);
    prog.setStructure(int8_t(vx::kStructureQuad));
    prog.setHardSync(1);
    for (int o = 0; o < 4; ++o) SetSteps(o, {StepSpec{kSawWave}});
    Osc(1).setSemitone(7);
    Post(0x90, 57, 100);
    Render(64);
    int voiceA = -1, voiceB = -1;
    for (int v = 0; v < 32; ++v) {
        if (!tg->IsLaneSounding(v)) continue;
        const VoiceBlock* b = tg->voiceBlock(v / kVoiceLanes);
        if (b->osc[v % kVoiceLanes] == 0) voiceA = v;
        if (b->osc[v % kVoiceLanes] == 1) voiceB = v;
    }
    ASSERT_GE(voiceA, 0);
    ASSERT_GE(voiceB, 0);
    const VoiceBlock* a = tg->voiceBlock(voiceA / kVoiceLanes);
    const VoiceBlock* b = tg->voiceBlock(voiceB / kVoiceLanes);
    const int la = voiceA % kVoiceLanes, lb = voiceB % kVoiceLanes;
    int wraps = 0;
    int last = a->slotPosition[0][la];
    for (int i = 0; i < 2000; ++i) {
        Render(1);
        const int now = a->slotPosition[0][la];
        if (now < last) {
            ++wraps;
            const int offset = b->slotPosition[0][lb] - b->slotLoopStart[0][lb];
            EXPECT_GE(offset, 0);
            EXPECT_LE(float(offset), b->slotIncrement[0][lb] + 1.0f);
        }
        last = now;
    }
    EXPECT_GT(wraps, 10);
}

// Crossfade 7 between two 24-tick steps: 6 ticks of crossfade, 3 counted to each step, so the mix leaves
// slot 0 after 24 - 3 = 21 ticks and its target then moves in six equal tick steps to slot 1.
TEST_F(WaveSequence, OddCrossfadeSevenUsesSixTicks) {
    SetSteps(0, {StepSpec{kSawWave, 24, 7}, StepSpec{kSineWave, 24, 7}});
    Post(0x90, 69, 100);
    Render(32);
    int left = -1;
    std::vector<float> targets;
    for (int t = 0; t < 40 * kTickSamples; ++t) {
        Render(1);
        const float target = tg->voiceBlock(0)->mixTarget[0];
        if (left < 0 && tg->voiceBlock(0)->mixValue[0] < 1.0f) left = t;
        if (target < 1.0f && (targets.empty() || targets.back() != target)) targets.push_back(target);
    }
    ASSERT_GE(left, 0);
    EXPECT_NEAR(double(left) / kTickSamples, 21.0, 1.0);
    ASSERT_EQ(targets.size(), 6u) << "six crossfade ticks";
    for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(targets[k], 1.0f - float(k + 1) / 6.0f, 1e-5f) << k;
}

// Velocity with a positive amount walks the start forward past every step whose weight is below the
// velocity; a negative amount walks backward from the start step the same way.
TEST_F(WaveSequence, VelocityWalksTheStartStep) {
    struct Case {
        int amount;
        int startStep;
        int velocity;
        int position;
    };
    const Case cases[] = {{64, 0, 30, 0},  {64, 0, 60, 1},  {64, 0, 100, 2},
                          {64, 0, 127, 2}, {-64, 3, 50, 3}, {-64, 3, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " " << c.velocity);
        std::vector<StepSpec> steps(4, StepSpec{kSawWave, 24});
        const int weights[4] = {20, 40, 80, 127};
        for (int i = 0; i < 4; ++i) steps[size_t(i)].weight = weights[i];
        SetSteps(0, steps);
        vx::WaveSeqHeader h = Osc(0).waveSeq().header();
        h.setModSourceByte(2);  // linear velocity
        h.setModAmount(c.amount);
        h.setStartStep(uint32_t(c.startStep));
        h.setStartLink(uint32_t(c.startStep + 1));
        tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        Post(0x90, 69, c.velocity);
        Render(64);
        EXPECT_EQ(tg->GetVoiceWaveSeqStep(0, 0, 0), c.position);
    }
}

// A wave without a loop plays once: from its end the output is exactly 0 while the voice keeps running.
TEST_F(VoiceLoops, OneShotWaveEndsInSilenceWhileTheEnvelopeRuns) {
    int wave = -1;
    WaveZonePlayback zone{};
    for (int w = 32; w < 365 && wave < 0; ++w) {
        const WaveZonePlayback z = LookupWaveZone(CVxToneGenerator::waveSources(), 0, w, 60);
        if (z.found && !z.loops && z.end > z.start && z.end - z.start < 20000) {
            wave = w;
            zone = z;
        }
    }
    ASSERT_GE(wave, 0) << "the internal waves hold a one-shot sample";
    SetSteps(0, {StepSpec{wave}});
    Post(0x90, 60, 100);
    Render(32);
    const int v = SoundingVoice();
    ASSERT_GE(v, 0);
    const VoiceBlock* b = tg->voiceBlock(v / kVoiceLanes);
    const int lane = v % kVoiceLanes;
    ASSERT_EQ(b->slotLoops[0][lane], 0);
    const float increment = b->slotIncrement[0][lane];
    bus[0].clear();
    int parkedAt = -1;
    for (int i = 0; i < 2 * int(float(zone.end - zone.start) / increment) + 100 && parkedAt < 0; ++i) {
        Render(1);
        if (b->slotPosition[0][lane] == int(vxwave::kParkingSample)) parkedAt = i;
    }
    ASSERT_GE(parkedAt, 0);
    EXPECT_NEAR(parkedAt, double(zone.end - zone.start) / increment, 2.0);
    EXPECT_GT(Rms(bus[0], 0, size_t(parkedAt)), 1e-4);
    Render(3000);
    EXPECT_EQ(Rms(bus[0], size_t(parkedAt) + 2, bus[0].size()), 0.0) << "silent from the end on";
    EXPECT_TRUE(tg->IsLaneSounding(v)) << "the voice runs until released";
    EXPECT_FALSE(tg->laneSound(v).ampEnv.released());
}

// A sequence placed by LFO 1 follows it ("SQU": between its first and third step), and a step change
// fades the changing slot out over one tick and its new wave in over the next.
TEST_F(WaveSequence, LfoPlacedSequenceFollowsTheLfoAndFadesStepsOverTicks) {
    SetSteps(0, {StepSpec{kSawWave, 24}, StepSpec{kSineWave, 24}, StepSpec{kSawWave, 24}});
    vx::WaveSeqHeader h = Osc(0).waveSeq().header();
    h.setModSourceByte(kModLfo1);
    h.setModAmount(127);
    h.setModRange(72);
    h.setTotalTime(72);
    vx::OscData o = Osc(0);
    o.setU8(6, 92);  // about 3 updates per half cycle
    o.setU8(7, 99);
    o.setU8(10, 1);  // "SQU"
    Post(0x90, 69, 100);
    Render(32);
    const int v = SoundingVoice();
    ASSERT_GE(v, 0);
    const VoiceBlock* b = tg->voiceBlock(v / kVoiceLanes);
    const int lane = v % kVoiceLanes;
    std::set<int> seen;
    float lfo = tg->laneSound(v).mod[kModLfo1];
    int stableSamples = 0, dropStart = -1, dropEnd = -1, riseEnd = -1;
    for (int i = 0; i < 20 * 1302; ++i) {
        const float xf0 = b->crossfadeGain[0][lane], xf1 = b->crossfadeGain[1][lane];
        Render(1);
        const float now = tg->laneSound(v).mod[kModLfo1];
        stableSamples = now == lfo ? stableSamples + 1 : 0;
        lfo = now;
        // Once the LFO has held for two ticks, the position is where it puts the sequence.
        if (stableSamples > 2 * kTickSamples) {
            const int position = tg->GetVoiceWaveSeqStep(0, 0, 0);
            EXPECT_EQ(position, lfo > 0.0f ? 2 : 0) << i;
            seen.insert(position);
        }
        // The first fade: a slot's crossfade gain leaves 1, reaches 0, then returns to 1.
        const float x = std::min(b->crossfadeGain[0][lane], b->crossfadeGain[1][lane]);
        if (dropStart < 0 && x < 1.0f && std::min(xf0, xf1) == 1.0f) dropStart = i;
        if (dropStart >= 0 && dropEnd < 0 && x == 0.0f) dropEnd = i;
        if (dropEnd >= 0 && riseEnd < 0 && x == 1.0f) riseEnd = i;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    ASSERT_GE(riseEnd, 0);
    EXPECT_NEAR(dropEnd - dropStart, kTickSamples, 2) << "fades out over one tick";
    EXPECT_NEAR(riseEnd - dropEnd, kTickSamples, 2) << "and the new wave in over the next";
}

// A polyphonic note frees, at its oscillator A's modulation update, the oscillators that sound but play
// nothing (an empty sequence parks its slot), and the whole note once none plays.
TEST_F(VoiceLoops, PolyphonicNoteFreesOscillatorsThatPlayNothing) {
    struct Case {
        int structure;
        int firstOscSteps;  // 1: oscillator A plays a wave, 0: its sequence is empty too
        int voicesLeft;
    };
    for (const Case c : {Case{vx::kStructureQuad, 1, 1}, Case{vx::kStructureSingle, 0, 0}}) {
        SCOPED_TRACE(c.structure);
        perf.program(0).setStructure(int8_t(c.structure));
        if (!c.firstOscSteps) Osc(0).waveSeq().clearEmpty();
        tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        Post(0x90, 69, 100);
        Render(32);
        const int count = c.structure == vx::kStructureQuad ? 4 : 1;
        ASSERT_EQ(tg->activeVoiceCount(), count);
        for (int osc = c.firstOscSteps; osc < count; ++osc) {
            const int v = SoundingVoice(osc);
            ASSERT_GE(v, 0) << osc;
            ASSERT_EQ(tg->voiceBlock(v / kVoiceLanes)->slotPosition[0][v % kVoiceLanes],
                      int(vxwave::kParkingSample))
                << osc;
        }
        Render(1302 + 434 + 64);
        EXPECT_EQ(tg->activeVoiceCount(), c.voicesLeft);
        int sounding = 0;
        for (int v = 0; v < 32; ++v) sounding += tg->IsLaneSounding(v);
        EXPECT_EQ(sounding, c.voicesLeft) << "freed voices fade out and stop";
    }
}
