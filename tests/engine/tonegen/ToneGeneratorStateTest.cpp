/*
 * Checks a freshly built CVxToneGenerator: its default settings, the idle state of every voice
 * block and lane, what ResetVoiceStates clears and what it keeps, the noise register's sequence
 * and spread, and how polyphony and tempo requests are clamped and applied. Each test gets its own
 * heap-allocated generator from the fixture, so nothing set in one test reaches another. Voice
 * counts change in two steps: SetPolyphony only records a request, and ApplyRequestedVoiceCount
 * makes it the applied count, while SetVoiceCount does both at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tonegen/CVxToneGenerator.h"

namespace {

class ToneGeneratorState : public ::testing::Test {
  protected:
    std::unique_ptr<CVxToneGenerator> tg = std::make_unique<CVxToneGenerator>();
};

TEST_F(ToneGeneratorState, ConstructionDefaults) {
    EXPECT_EQ(tg->appliedVoiceCount(), 32);
    EXPECT_EQ(tg->requestedVoiceCount(), 32);
    EXPECT_EQ(tg->blocksInUse(), 32 / kVoiceLanes);
    // The generator's stored tempo reads 0 while its clock already runs at its own fixed tempo, so
    // the two are separate values.
    EXPECT_EQ(tg->GetTempo(), 0.0);
    EXPECT_EQ(tg->masterTuneFrequency, 440.0f);
    EXPECT_EQ(tg->masterTuneRatio, 0.99999994f);
    EXPECT_EQ(tg->globalBendRange, 2);
    EXPECT_EQ(tg->omni, 1);
    EXPECT_EQ(tg->assignableControllers[2], 16);
    EXPECT_EQ(tg->assignableControllers[3], 17);
    EXPECT_EQ(tg->joystickXDestination, 1);
    EXPECT_EQ(tg->joystickYDestination, 2);
    for (uint8_t slot : tg->controllerSlots) EXPECT_EQ(slot, 64);
    EXPECT_EQ(tg->noiseRegister(), 0x5555);
    // These are the same fixed-tempo values the tempo clock tests expect.
    EXPECT_DOUBLE_EQ(tg->tempoClock().tempo(), 104.1666641);
    EXPECT_FLOAT_EQ(tg->tempoClock().tickFraction(), 0.0013333333f);
    EXPECT_EQ(tg->performance(), nullptr);
}

TEST_F(ToneGeneratorState, IdleLanesOfEveryBlock) {
    for (int b = 0; b < kVoiceBlocks; ++b) {
        const VoiceBlock* blk = tg->voiceBlock(b);
        ASSERT_NE(blk, nullptr);
        // An empty lane mask is the state that both ResetVoiceStates and a voice-count change
        // return a block to.
        EXPECT_EQ(blk->laneMask, 0u);
        for (int lane = 0; lane < kVoiceLanes; ++lane) {
            // Lane sounds are indexed across all blocks: lane L of block b is entry b *
            // kVoiceLanes + L.
            const LaneSound& sound = tg->laneSound(b * kVoiceLanes + lane);
            EXPECT_EQ(sound.ampEnv.stage, EnvelopeStage::Idle);
            EXPECT_EQ(sound.env1.stage, EnvelopeStage::Idle);
            EXPECT_FLOAT_EQ(sound.ampEnv.rates[3], 0.0024413688f);
            EXPECT_FLOAT_EQ(sound.env1.levels[2], 1.0f);
            EXPECT_EQ(sound.ampEnv.levels[4], 0.0f) << "the amplifier releases to silence";
            EXPECT_FLOAT_EQ(blk->mixValue[lane], 1.0f);
            EXPECT_EQ(blk->oscCount[lane], 1);
            EXPECT_EQ(blk->playsOscA[lane], 1);
            EXPECT_EQ(blk->sibling[3][lane], -1);
            EXPECT_EQ(blk->modSource[0][lane], &ZeroModSource);
            EXPECT_EQ(blk->slotPosition[0][lane], int(vxwave::kParkingSample));
        }
        EXPECT_NE(blk->bus[0], nullptr);
    }
    // One past the last block yields null, so voiceBlock checks its index.
    EXPECT_EQ(tg->voiceBlock(kVoiceBlocks), nullptr);
}

TEST_F(ToneGeneratorState, ResetVoiceStatesKeepsBusAddressesAndReseedsNoise) {
    // The bus address is taken before the reset to show that the reset reinitialises lane state in
    // place and leaves the block's buses where they were.
    float* bus = tg->voiceBlock(5)->bus[2];
    tg->voiceBlock(5)->laneMask = kAllLanes;
    tg->voiceBlock(5)->levelGain[1] = 0.25f;
    // One step moves the register off 0x5555, so the final check shows that the reset reseeds it.
    tg->NextNoise();
    tg->ResetVoiceStates();
    EXPECT_EQ(tg->voiceBlock(5)->laneMask, 0u);
    EXPECT_EQ(tg->voiceBlock(5)->levelGain[1], 1.0f);
    EXPECT_EQ(tg->voiceBlock(5)->bus[2], bus);
    EXPECT_EQ(tg->noiseRegister(), 0x5555);
}

// The register taps bits 15, 14, 11 and 3: a reference written from that description.
uint16_t ReferenceStep(uint16_t r) {
    // The taps' lowest bits are XORed into the new bit, and the cast drops the bit shifted out of
    // the top.
    unsigned bit = ((r >> 15) ^ (r >> 14) ^ (r >> 11) ^ (r >> 3)) & 1u;
    return uint16_t((r << 1) | bit);
}

TEST_F(ToneGeneratorState, NoiseRegisterSequence) {
    uint16_t ref = 0x5555;
    tg->NextNoise();
    EXPECT_EQ(tg->noiseRegister(), 0xAAAB);  // r15 0, r14 1, r11 0, r3 0 -> new bit 1
    ref = ReferenceStep(ref);
    // Counting starts at 1 because the first step was already compared.
    for (int i = 1; i < 1000; ++i) {
        tg->NextNoise();
        ref = ReferenceStep(ref);
        ASSERT_EQ(tg->noiseRegister(), ref) << i;
    }
}

TEST_F(ToneGeneratorState, NoiseHighByteSpreadsOverItsRange) {
    // Random tuning takes the high byte AND 7: every value turns up, none dominates.
    int counts[8] = {};
    for (int i = 0; i < 8000; ++i) {
        tg->NextNoise();
        // Zero would be a dead state: every tap is 0, so the new bit is 0 and the register stays
        // 0.
        ASSERT_NE(tg->noiseRegister(), 0);
        ++counts[(tg->noiseRegister() >> 8) & 7];
    }
    // 8000 draws over 8 values give 1000 each on average, and 150 allows 15 percent either way.
    for (int c : counts) EXPECT_NEAR(c, 1000, 150);
}

TEST_F(ToneGeneratorState, PolyphonyRequestsAreClamped) {
    struct Case {
        int in, requested;
    };
    // A negative request rises to 1, but 0 stays 0, and anything above 256 falls to 256.
    const Case cases[] = {{-5, 1}, {300, 256}, {0, 0}, {1, 1}, {256, 256}, {64, 64}};
    for (const auto& c : cases) {
        tg->SetPolyphony(c.in);
        EXPECT_EQ(tg->requestedVoiceCount(), c.requested) << c.in;
        // Nothing applies the request here, so the applied count stays at the constructed 32
        // through every case.
        EXPECT_EQ(tg->appliedVoiceCount(), 32) << "applied only at the next render call";
    }
}

TEST_F(ToneGeneratorState, RequestedVoiceCountIsAppliedAtTheNextRenderCall) {
    struct Case {
        int n, blocks;
    };
    // A block serves kVoiceLanes voices: the blocks in use cover the count.
    constexpr int L = kVoiceLanes;
    // Blocks round up: L + 1 voices need 2 blocks, and 255 rounds up to the same kVoiceBlocks as
    // 256.
    const Case cases[] = {{0, 0}, {1, 1}, {L + 1, 2}, {2 * L, 2}, {255, kVoiceBlocks}, {256, kVoiceBlocks}};
    for (const auto& c : cases) {
        // Each count in the list differs from the one applied before it, so every apply changes
        // the count and must clear the mask.
        tg->voiceBlock(0)->laneMask = 0x3;  // sounding voices stop when the count changes
        tg->SetPolyphony(c.n);
        tg->ApplyRequestedVoiceCount();
        EXPECT_EQ(tg->appliedVoiceCount(), c.n);
        EXPECT_EQ(tg->blocksInUse(), c.blocks);
        EXPECT_EQ(tg->voiceBlock(0)->laneMask, 0u);
    }
    // an unchanged request leaves sounding voices alone
    tg->voiceBlock(0)->laneMask = 0x1;
    tg->ApplyRequestedVoiceCount();
    EXPECT_EQ(tg->voiceBlock(0)->laneMask, 0x1u);
}

TEST_F(ToneGeneratorState, SetVoiceCountAppliesAtOnce) {
    tg->SetVoiceCount(13);
    EXPECT_EQ(tg->appliedVoiceCount(), 13);
    EXPECT_EQ(tg->requestedVoiceCount(), 13);
    EXPECT_EQ(tg->blocksInUse(), (13 + kVoiceLanes - 1) / kVoiceLanes);
}

TEST_F(ToneGeneratorState, SetTempoIgnoresValuesOutsideItsRange) {
    struct Case {
        double in, stored;
    };
    // The accepted range is 0 to 400 inclusive; -1 and 400.5 leave the previous value, which is
    // why both read 400 after the 400 case.
    const Case cases[] = {{120, 120}, {0, 0}, {400, 400}, {-1, 400}, {400.5, 400}, {60, 60}};
    for (const auto& c : cases) {
        tg->SetTempo(c.in);
        EXPECT_EQ(tg->GetTempo(), c.stored) << c.in;
    }
}

}  // namespace
