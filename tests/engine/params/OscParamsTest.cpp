// The oscillator list: byte fields, the shared filter byte, the LFO fade-in increments and the wave
// source with its bank limits and sequence refresh.

#include "ParamsTestSupport.h"

using namespace vx;

namespace {

// One oscillator write. readBack differs from value when the field keeps only its low bits. stored
// is the raw byte, so negative values appear in two's complement: -24 becomes 0xE8.
struct OscCase {
    int index;
    int value;
    int readBack;
    size_t offset;  // OscData byte that holds it
    int stored;     // that byte afterwards
};

// The second Level case writes 300 and reads 44, because the byte keeps only the low 8 bits (300 -
// 256).
const OscCase kOscCases[] = {
    {OscParamId::Semitone, -24, -24, 0, 0xE8},
    {OscParamId::Fine, 99, 99, 1, 99},
    {OscParamId::PitchSlope, -100, -100, 5, 0x9C},
    {OscParamId::Lfo1Rate, 99, 99, 6, 99},
    {OscParamId::Lfo1Shape, 4, 4, 10, 4},
    {OscParamId::Lfo1RateModSource, 12, 12, 11, 12},
    {OscParamId::Lfo1DepthModAmount, -127, -127, 14, 0x81},
    {OscParamId::Lfo2Delay, 99, 99, 17, 99},
    {OscParamId::Lfo2DepthModAmount, 127, 127, 23, 127},
    {OscParamId::Env1Time1, 50, 50, 24, 50},
    {OscParamId::Env1Level4, 98, 98, 32, 98},
    {OscParamId::Env1VelocityAmount, -5, -5, 33, 0xFB},
    {OscParamId::AmpTime1, 1, 1, 34, 1},
    {OscParamId::AmpLevel3, 97, 97, 41, 97},
    {OscParamId::OscByte42, 6, 6, 42, 6},
    {OscParamId::OscByte43, 5, 5, 43, 5},
    {OscParamId::OscByte44, 10, 10, 44, 10},
    {OscParamId::OscByte46, 9, 9, 46, 9},
    {OscParamId::BendRange, 13, 13, 47, 13},
    {OscParamId::PitchModAmount2, -3, -3, 51, 0xFD},
    {OscParamId::FilterKeyTrack, 127, 127, 52, 127},
    {OscParamId::FilterModAmount2, -127, -127, 56, 0x81},
    {OscParamId::AmpKeyboardDecay, 33, 33, 59, 33},
    {OscParamId::AmpModAmount2, -9, -9, 63, 0xF7},
    {OscParamId::PanVelocity, 44, 44, 65, 44},
    {OscParamId::FilterCutoff, 99, 99, 66, 99},
    {OscParamId::Env1KeyboardDecay, -7, -7, 69, 0xF9},
    {OscParamId::PitchRampTime, 100, 100, 71, 100},
    {OscParamId::Level, 99, 99, 73, 99},
    {OscParamId::BusMask, 15, 15, 82, 15},
    {OscParamId::Level, 300, 44, 73, 44},
};

}  // namespace

// osc is read after each write, so it reflects the live bytes of part 0's oscillator 2. Each case
// resets to 0 first so the write is a change, then expects exactly one notification naming part,
// oscillator and index.
TEST_F(ParamsTest, OscListWritesTheirBytesNotifyOnceAndRefuseTheSameValue) {
    OscData osc = host.editPerformance().program(0).osc(2);
    for (const OscCase& c : kOscCases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " value " << c.value);
        host.SetOscParam(0, 2, c.index, 0);
        rig.editor.clear();
        ASSERT_TRUE(host.SetOscParam(0, 2, c.index, c.value));
        EXPECT_EQ(host.GetOscParam(0, 2, c.index), c.readBack);
        EXPECT_EQ(osc.u8(c.offset), c.stored);
        EXPECT_EQ(log, (std::vector<Notification>{{PartOscParameterDidChange, {0, 2, c.index}}}));
        rig.editor.clear();
        EXPECT_FALSE(host.SetOscParam(0, 2, c.index, c.readBack));
        EXPECT_TRUE(log.empty());
    }
}

// Filter mode lives in bit 7 and resonance in the low 7 bits of one byte. Mode 5 sets only bit 7
// and reads back as 1. Resonance 200 keeps 200 & 0x7F = 72 and leaves the mode bit set.
TEST_F(ParamsTest, FilterModeAndResonanceShareTheirByte) {
    OscData osc = host.editPerformance().program(0).osc(0);
    host.SetOscParam(0, 0, OscParamId::FilterMode, 0);
    host.SetOscParam(0, 0, OscParamId::FilterResonance, 33);
    ASSERT_TRUE(host.SetOscParam(0, 0, OscParamId::FilterMode, 5));
    EXPECT_EQ(osc.filterResonanceByte(), 0x80 | 33);
    EXPECT_EQ(host.GetOscParam(0, 0, OscParamId::FilterMode), 1);
    ASSERT_TRUE(host.SetOscParam(0, 0, OscParamId::FilterResonance, 200));
    EXPECT_EQ(osc.filterResonanceByte(), 0x80 | 72);
    EXPECT_EQ(host.GetOscParam(0, 0, OscParamId::FilterResonance), 72);
}

// At amount 127, fade-in 0 gives the full 8388607 in one step. Fade-in 9 means time 10, so 8388607
// / 10 = 838860 after truncation.
TEST_F(ParamsTest, LfoFadeIncrementFollowsAmountAndFadeIn) {
    OscData osc = host.editPerformance().program(0).osc(1);
    host.SetOscParam(0, 1, OscParamId::Lfo1FadeIn, 0);
    host.SetOscParam(0, 1, OscParamId::Lfo1Amount, 127);
    EXPECT_EQ(osc.lfoFadeIncrement(0), 8388607u);
    host.SetOscParam(0, 1, OscParamId::Lfo1FadeIn, 9);  // time 10
    EXPECT_EQ(osc.lfoFadeIncrement(0), 838860u);
    host.SetOscParam(0, 1, OscParamId::Lfo2FadeIn, 0);
    host.SetOscParam(0, 1, OscParamId::Lfo2Amount, 127);
    EXPECT_EQ(osc.lfoFadeIncrement(1), 8388607u);
    // A damaged fade-in byte is held to the table's longest time.
    host.SetOscParam(0, 1, OscParamId::Lfo2FadeIn, 255);
    EXPECT_EQ(osc.lfoFadeIncrement(1), uint32_t(127 * 8388607 / (127 * 700)));
}

// In bank 4 the wave number is split: 500 stores 396 in the field and 104 in the extension, and
// reads back as their sum. One MIDI event is queued and WaveDidChange is sent. The highest number
// accepted is 515; 516 and -1 are refused and leave 500 in place.
TEST_F(ParamsTest, WaveNumbersAboveTheFieldUseTheExtension) {
    OscData osc = host.editPerformance().program(0).osc(0);
    host.SetOscParam(0, 0, OscParamId::WaveBank, 4);
    rig.editor.clear();
    const int before = queued();
    ASSERT_TRUE(host.SetOscParam(0, 0, OscParamId::WaveNumber, 500));
    EXPECT_EQ(osc.waveNumberField(), 396);
    EXPECT_EQ(osc.waveNumberExtension(), 104);
    EXPECT_EQ(host.GetOscParam(0, 0, OscParamId::WaveNumber), 500);
    EXPECT_EQ(queued(), before + 1);
    EXPECT_EQ(log, (std::vector<Notification>{{WaveDidChange, {0, 0, 0, 0}}}));
    EXPECT_FALSE(host.SetOscParam(0, 0, OscParamId::WaveNumber, 516));
    EXPECT_FALSE(host.SetOscParam(0, 0, OscParamId::WaveNumber, -1));
    EXPECT_EQ(host.GetOscParam(0, 0, OscParamId::WaveNumber), 500);
    EXPECT_TRUE(host.SetOscParam(0, 0, OscParamId::WaveNumber, 515));
    EXPECT_EQ(host.GetOscParam(0, 0, OscParamId::WaveNumber), 515);
}

// In bank 0, wave 20 copies that bank entry's sequence into the oscillator. Wave 100 leaves the
// bank reading 10 and the number 100, with a sequence that differs from the bank-0 entry.
TEST_F(ParamsTest, RamBankWaveCopiesItsSequenceOrSwitchesToTheRomBank) {
    OscData osc = host.editPerformance().program(0).osc(0);
    host.SetOscParam(0, 0, OscParamId::WaveBank, 0);
    ASSERT_TRUE(host.SetOscParam(0, 0, OscParamId::WaveNumber, 20));
    const ConstWaveSeqData bankSeq = host.BankWaveSeq(0, 20);
    EXPECT_EQ(0, std::memcmp(osc.waveSeq().data(), bankSeq.data(), WaveSeqData::kSize));
    ASSERT_TRUE(host.SetOscParam(0, 0, OscParamId::WaveNumber, 100));
    EXPECT_EQ(host.GetOscParam(0, 0, OscParamId::WaveBank), 10);
    EXPECT_EQ(host.GetOscParam(0, 0, OscParamId::WaveNumber), 100);
    EXPECT_NE(0, std::memcmp(osc.waveSeq().data(), bankSeq.data(), WaveSeqData::kSize));
}

// Bank 11 accepts wave 32. Wave 33 returns true and still queues one event and notifies
// WaveDidChange, but the bytes snapshot shows that no oscillator byte changed.
TEST_F(ParamsTest, CardBankWaveAboveItsLimitChangesNothingYetCountsAsWritten) {
    OscData osc = host.editPerformance().program(0).osc(3);
    host.SetOscParam(0, 3, OscParamId::WaveBank, 11);
    host.SetOscParam(0, 3, OscParamId::WaveNumber, 5);
    EXPECT_TRUE(host.SetOscParam(0, 3, OscParamId::WaveNumber, 32));
    EXPECT_EQ(host.GetOscParam(0, 3, OscParamId::WaveNumber), 32);
    rig.editor.clear();
    const auto bytes = std::vector<uint8_t>(osc.data(), osc.data() + OscData::kSize);
    const int before = queued();
    EXPECT_TRUE(host.SetOscParam(0, 3, OscParamId::WaveNumber, 33));
    EXPECT_EQ(std::vector<uint8_t>(osc.data(), osc.data() + OscData::kSize), bytes);
    EXPECT_EQ(queued(), before + 1);
    EXPECT_EQ(log, (std::vector<Notification>{{WaveDidChange, {0, 3, 0, 0}}}));
}

// After the part's program is set to -1, writes to the level, the bank and the wave are all
// refused without a notification, a queued event or a byte change. Reads still return the stored
// 42.
TEST_F(ParamsTest, PartWithoutAProgramRefusesOscillatorWritesButStillReads) {
    host.SetOscParam(0, 1, OscParamId::Level, 42);
    host.SetPartParam(0, PartParamId::Program, -1);
    rig.editor.clear();
    const auto bytes = performanceBytes();
    const int before = queued();
    for (int index : {int(OscParamId::Level), int(OscParamId::WaveBank), int(OscParamId::WaveNumber)})
        EXPECT_FALSE(host.SetOscParam(0, 1, index, 7));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queued(), before);
    EXPECT_EQ(performanceBytes(), bytes);
    EXPECT_EQ(host.GetOscParam(0, 1, OscParamId::Level), 42);
}
