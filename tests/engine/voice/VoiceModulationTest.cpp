// Envelopes, LFOs, the vector mix and the ENV effect source, observed in rendered output, in the lane
// rows the render reads and through the host calls.

#include <algorithm>
#include <set>

#include "VoiceFixture.h"
#include "engine/records/RateTimeTable.h"

namespace {
constexpr int kEnvelopeUpdate = 434;
constexpr int kModulationUpdate = 1302;
constexpr int kStartDelay = 32;  // a note's voice starts 32 samples after its note on

// The peak magnitude of x over [from, to).
float Peak(const std::vector<float>& x, size_t from, size_t to) {
    float p = 0.0f;
    for (size_t i = from; i < to && i < x.size(); ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

// A host that records the effect-source values the tone generator reports.
class EffectSourceHost : public ToneGeneratorHost {
  public:
    std::vector<float> envValues;  // source 5 (ENV), in order
    void SetEffectModSource(int source, int, float value) override {
        if (source == 5) envValues.push_back(value);
    }
    void SetEffectsEnabled(int, int) override {}
    void SetMasterVolume(float) override {}
    void SetGlobalBendRange(int) override {}
    void RequestBankChange(int) override {}
    void RequestProgramChange(int) override {}
    void ApplyPartNrpn(int, int, int) override {}
    int GetPartRecordParam(const uint8_t* part, int index) override {
        return index == 1 ? vx::ConstPartData(part).program() : 0xFFFF;
    }
    int GetOscParam(int, int, int index) override { return index == 2 ? 0 : kSineWave; }
};
}  // namespace

using VoiceEnvelopes = VoiceFixture;

TEST_F(VoiceEnvelopes, AttackTimeZeroStartsInTheSecondSegmentAtL1) {
    struct Case {
        int attack;
        EnvelopeStage stage;
        float amplitude;
    };
    for (const Case c : {Case{0, EnvelopeStage::Decay, 1.0f}, Case{10, EnvelopeStage::Attack, 0.0f}}) {
        SCOPED_TRACE(c.attack);
        tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        vx::OscData o = Osc(0);
        o.setU8(34, c.attack);
        o.setU8(38, 0);   // L0
        o.setU8(39, 99);  // L1
        Post(0x90, 69, 100);
        Render(kStartDelay);
        const int v = SoundingVoice();
        ASSERT_GE(v, 0);
        EXPECT_EQ(tg->laneSound(v).ampEnv.stage, c.stage);
        EXPECT_FLOAT_EQ(tg->voiceBlock(v / kVoiceLanes)->amplitude[v % kVoiceLanes], c.amplitude);
        bus[0].clear();
        Render(200);
        // Sounding from the first samples with no attack; silent until the first update with one.
        EXPECT_EQ(Peak(bus[0], 0, 200) > 1e-3f, c.attack == 0);
    }
}

TEST_F(VoiceEnvelopes, DecayRatesEndTheirSegmentAfterOneUpdateOrAfter2731) {
    struct Case {
        int rateByte;
        int updates;
    };
    for (const Case c : {Case{0, 1}, Case{99, 2731}}) {
        SCOPED_TRACE(c.rateByte);
        tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        vx::OscData o = Osc(0);
        o.setU8(34, 0);           // no attack: the voice starts in the segment L1 -> L2
        o.setU8(35, c.rateByte);  // its rate
        o.setU8(36, 99);          // the next segment slow
        o.setU8(40, 20);
        Post(0x90, 69, 100);
        Render(kStartDelay);
        const int v = SoundingVoice();
        ASSERT_GE(v, 0);
        Render(kEnvelopeUpdate * (c.updates - 1));
        EXPECT_EQ(tg->laneSound(v).ampEnv.stage, EnvelopeStage::Decay) << "one update before the end";
        Render(kEnvelopeUpdate);
        EXPECT_EQ(tg->laneSound(v).ampEnv.stage, EnvelopeStage::SecondDecay);
    }
}

// Sustain at L3 = 50/99, release rate 0: the release ends at the first update after the note off; the
// amplitude then falls at 0.00032 per sample for one update, at 0.032 per sample to 0, and the lane
// stops at the update after that.
TEST_F(VoiceEnvelopes, ReleaseToSilenceFallsSlowlyThenFastThenStops) {
    vx::OscData o = Osc(0);
    o.setU8(34, 0);
    for (int i = 0; i < 4; ++i) o.setU8(size_t(38 + i), 50);
    o.setU8(35, 0);
    o.setU8(36, 0);
    o.setU8(37, 0);
    Post(0x90, 69, 100);
    Render(3000);
    const int v = SoundingVoice();
    ASSERT_GE(v, 0);
    const VoiceBlock* b = tg->voiceBlock(v / kVoiceLanes);
    const int lane = v % kVoiceLanes;
    const float sustain = LevelTable[50];
    ASSERT_FLOAT_EQ(b->amplitude[lane], sustain);
    Post(0x80, 69, 0);
    std::vector<float> amp;
    const size_t outStart = bus[0].size();
    int stoppedAt = -1;
    for (int i = 0; i < 3 * kEnvelopeUpdate && stoppedAt < 0; ++i) {
        Render(1);
        amp.push_back(b->amplitude[lane]);
        if (!tg->IsLaneSounding(v)) stoppedAt = i;
    }
    const auto t0 =
        size_t(std::find_if(amp.begin(), amp.end(), [&](float a) { return a < sustain; }) - amp.begin());
    ASSERT_LT(t0, size_t(kEnvelopeUpdate + 1)) << "the release ends at the first update";
    const float slow = sustain - amp[t0 + kEnvelopeUpdate - 1];
    EXPECT_NEAR(slow, kEnvelopeUpdate * 0.00032f, 1e-4f);
    const float level = amp[t0 + kEnvelopeUpdate - 1];  // about 0.36
    EXPECT_NEAR(level, 0.366f, 0.005f);
    const auto zero = size_t(std::find(amp.begin() + long(t0), amp.end(), 0.0f) - amp.begin());
    EXPECT_EQ(zero - (t0 + kEnvelopeUpdate - 1), size_t(std::ceil(level / 0.032f)));
    EXPECT_EQ(stoppedAt, int(t0 + 2 * kEnvelopeUpdate)) << "stops at the update after the fade";
    // The rendered level follows: over the last sine period of the slow part it falls from about 0.39 to
    // about 0.36 of the sustain's 0.5; after the fast part the output is silent.
    constexpr size_t kPeriod = 72;  // 440 Hz
    const size_t s0 = outStart + t0;
    const float before = Peak(bus[0], s0 - kPeriod, s0);
    const float after = Peak(bus[0], s0 + kEnvelopeUpdate - kPeriod, s0 + kEnvelopeUpdate);
    EXPECT_GT(after / before, level / sustain - 0.02f);
    EXPECT_LT(after / before, amp[t0 + kEnvelopeUpdate - kPeriod] / sustain + 0.02f);
    EXPECT_EQ(Peak(bus[0], outStart + zero + 2, bus[0].size()), 0.0f);
}

using VoiceLfo = VoiceFixture;

TEST_F(VoiceLfo, DelayTenAndFadeInTwentyWaitThenGrowToTheFullDepth) {
    vx::OscData o = Osc(0);
    o.setU8(6, 50);
    o.setU8(7, 99);  // amount
    o.setU8(8, 10);  // delay
    o.setU8(9, 20);  // fade-in
    Post(0x90, 69, 100);
    Render(kStartDelay);
    const int v = SoundingVoice();
    ASSERT_GE(v, 0);
    const int delay = vx::RateTime(10), fade = vx::RateTime(20);
    ASSERT_EQ(delay, 11);
    ASSERT_EQ(fade, 21);
    std::vector<int> depth;
    for (int u = 0; u < delay + fade + 4; ++u) {
        Render(kModulationUpdate);
        depth.push_back(tg->laneSound(v).lfoDepth[0]);
        if (u < delay) {
            EXPECT_EQ(tg->laneSound(v).mod[kModLfo1], 0.0f) << "no LFO output during the delay";
        }
    }
    for (int u = 0; u < delay; ++u) EXPECT_EQ(depth[size_t(u)], 0) << u;
    const int step = depth[size_t(delay)];
    EXPECT_GT(step, 0);
    for (int u = delay; u < delay + fade; ++u) EXPECT_EQ(depth[size_t(u)], (u - delay + 1) * step) << u;
    EXPECT_EQ(depth.back(), fade * step) << "then holds";
    EXPECT_EQ(depth.back() >> 16, 99) << "the full amount";
}

TEST_F(VoiceLfo, EditedRateAndShapeTakeEffectAtTheNextModulationUpdate) {
    vx::OscData o = Osc(0);
    o.setU8(6, 10);
    o.setU8(7, 99);
    o.setU8(10, 1);  // "SQU"
    Post(0x90, 69, 100);
    Render(kStartDelay + kModulationUpdate);
    const int v = SoundingVoice();
    ASSERT_GE(v, 0);
    o.setU8(6, 99);
    o.setU8(10, 2);  // "SAW"
    o.setU8(7, 50);
    Render(kModulationUpdate);
    EXPECT_EQ(tg->laneSound(v).lfoShape[0], 2);
    EXPECT_EQ(tg->laneSound(v).lfoRate[0], 99);
    EXPECT_EQ(tg->laneSound(v).lfoDepth[0], int(int64_t(50) * 0x7FFFFF / 127))
        << "no delay or fade: full at once";
}

TEST_F(VoiceLfo, RandomShapeTakesANewValueOncePerCycle) {
    vx::OscData o = Osc(0);
    o.setU8(6, 99);  // 16,383 per update: a cycle of 4 updates
    o.setU8(7, 99);
    o.setU8(10, 4);  // "RAND"
    Post(0x90, 69, 100);
    Render(kStartDelay);
    const int v = SoundingVoice();
    ASSERT_GE(v, 0);
    int changes = 0, rises = 0;
    std::set<float> values;
    float last = tg->laneSound(v).mod[kModLfo1];
    for (int u = 0; u < 40; ++u) {
        const uint16_t before = tg->laneSound(v).lfoPhase[0];
        Render(kModulationUpdate);
        const uint16_t after = tg->laneSound(v).lfoPhase[0];
        const bool rose = !(before & 0x8000) && (after & 0x8000);
        const float now = tg->laneSound(v).mod[kModLfo1];
        rises += rose;
        if (now != last) {
            ++changes;
            EXPECT_TRUE(rose) << "a new value only when the cycle passes its middle, update " << u;
        }
        values.insert(now);
        last = now;
    }
    EXPECT_EQ(rises, 10);
    EXPECT_GE(changes, 8);
    EXPECT_GE(values.size(), 4u);
}

using VoiceVectorMix = VoiceFixture;

TEST_F(VoiceVectorMix, JoystickAndMixPointsSetTheOscillatorGains) {
    constexpr float kQuadUnit = 1.5259022e-05f;
    struct Case {
        const char* what;
        int structure;
        int joystickX;
        int pointX;
        int pointY;
        float gain[4];  // oscillators A, B, C, D (B and D unused by a dual note)
    };
    const Case cases[] = {
        {"dual, joystick X 127, mix X 128",
         vx::kStructureDual,
         127,
         128,
         0,
         {1.0f - 65535.0f / 65536.0f, 0, 65535.0f / 65536.0f, 0}},
        {"dual, joystick X 127, mix X 0", vx::kStructureDual, 127, 0, 0, {0.5f, 0, 0.5f, 0}},
        {"quad centre",
         vx::kStructureQuad,
         64,
         128,
         128,
         {16383 * kQuadUnit, 16382 * kQuadUnit, 16383 * kQuadUnit, 16387 * kQuadUnit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        tg->controllerSlots[1] = uint8_t(c.joystickX);
        vx::ProgramData prog = perf.program(0);
        prog.setStructure(int8_t(c.structure));
        for (int pt = 0; pt < 5; ++pt) {
            prog.setMixX(pt, c.pointX);
            prog.setMixY(pt, c.pointY);
        }
        vx::UpdateMixEnvelope(prog);
        for (int osc = 0; osc < 4; ++osc) SetSteps(osc, {StepSpec{}});
        Post(0x90, 69, 100);
        Render(kStartDelay);
        for (int osc = 0; osc < 4; ++osc) {
            const int v = SoundingVoice(osc);
            if (c.structure == vx::kStructureDual && (osc == 1 || osc == 3)) {
                EXPECT_LT(v, 0);
                continue;
            }
            ASSERT_GE(v, 0) << osc;
            EXPECT_NEAR(tg->laneSound(v).vectorGain, c.gain[osc], 1e-7) << osc;
        }
        // The oscilloscope channels (part 0, oscillators A and C) carry the same wave in that ratio.
        Render(4000);
        auto& history = const_cast<CVxBufferManager&>(*tg->bufferManager());
        const std::vector<float> a(history.GetChannel(0).page[1], history.GetChannel(0).page[1] + 512);
        const std::vector<float> cc(history.GetChannel(2).page[1], history.GetChannel(2).page[1] + 512);
        ASSERT_GT(Rms(cc, 0, 512), 1e-4);
        EXPECT_NEAR(Rms(a, 0, 512) / Rms(cc, 0, 512), c.gain[0] / c.gain[2], 2e-3);
    }
}

// Loop mode 4 "0<->3" with repeats 2: 0 -> 3 -> 0 -> 3 -> 0 -> 3, hold at 3 until the release, then to
// point 4. Mix X positions 0, 40, 80, 120, 200 with two updates per segment.
TEST_F(VoiceVectorMix, LoopModeFourSwingsTwiceHoldsAndReleasesToPointFour) {
    vx::ProgramData prog = perf.program(0);
    prog.setStructure(int8_t(vx::kStructureDual));
    const int xs[5] = {0, 40, 80, 120, 200};
    for (int pt = 0; pt < 5; ++pt) {
        prog.setMixX(pt, xs[pt]);
        prog.setMixY(pt, 0);
    }
    for (int n = 0; n < 4; ++n) prog.setMixTime(n, 1);
    ASSERT_EQ(vx::RateTime(1), 2);
    prog.setMixLoop(4);
    prog.setMixRepeats(2);
    vx::UpdateMixEnvelope(prog);
    SetSteps(2, {StepSpec{}});
    Post(0x90, 69, 100);
    Render(kStartDelay);
    std::vector<int> trace{tg->GetVoiceMixPosition(0, 0) & 0xFF};
    for (int u = 0; u < 36; ++u) {
        Render(kModulationUpdate);
        trace.push_back(tg->GetVoiceMixPosition(0, 0) & 0xFF);
    }
    std::vector<int> ends;
    for (int x : trace)
        if ((x == 0 || x == 120) && (ends.empty() || ends.back() != x)) ends.push_back(x);
    EXPECT_EQ(ends, (std::vector<int>{0, 120, 0, 120, 0, 120}));
    EXPECT_EQ(std::vector<int>(trace.end() - 4, trace.end()), (std::vector<int>{120, 120, 120, 120}))
        << "holds";
    EXPECT_EQ(trace[3], 60) << "moves 20 per update";
    Post(0x80, 69, 0);
    std::vector<int> release;
    for (int u = 0; u < 4; ++u) {
        Render(kModulationUpdate);
        release.push_back(tg->GetVoiceMixPosition(0, 0) & 0xFF);
    }
    EXPECT_EQ(release, (std::vector<int>{160, 200, 200, 200}));
}

// The ENV effect source: (slot gains x amplitude) summed over the sounding lanes, / 8, limited to 1,
// reported every 434 samples. Keys 66..77 share the sine family's zone, so their voices are equally loud;
// a voice at full level counts both slot gains (a sequence voice's slot 1 takes the level gain too).
TEST_F(VoiceEnvelopes, EnvEffectSourceFollowsTheSoundingLevelEvery434Samples) {
    EffectSourceHost host;
    tg->SetHost(&host);
    auto play = [&](std::initializer_list<int> keys) {
        for (int k : keys) Post(0x90, k, 127);
        Render(kStartDelay + 2000);
        host.envValues.clear();
        Render(10 * kEnvelopeUpdate);
        EXPECT_EQ(host.envValues.size(), 10u);
        return host.envValues.empty() ? -1.0f : host.envValues.back();
    };
    const float one = play({69});
    EXPECT_NEAR(one, 0.25f, 0.02f) << "one voice at full level: 2 / 8";
    EXPECT_NEAR(play({70}), 2.0f * one, 1e-5f);
    EXPECT_EQ(play({66, 67, 68, 73}), 1.0f) << "limited";
    Post(0xB0, 120, 0);
    EXPECT_EQ(play({}), 0.0f);
}
