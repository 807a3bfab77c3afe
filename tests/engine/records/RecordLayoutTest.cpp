/*
 * Fixes the byte layout of every record view: total sizes, nested offsets, big-endian multi-byte
 * fields, packed bit fields, and cut, zero-filled names. Const views must read what mutable views
 * write and must offer no setters, which concepts check at compile time. Also checks the expansion
 * of compact performances and programs into full records, the little-endian storage of the edit
 * source cache, and the host settings defaults.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "engine/records/Records.h"

using namespace vx;

// The layouts are storage formats: sizes, offsets and byte order are fixed.
TEST(RecordLayout, SizesAndNestedOffsets) {
    EXPECT_EQ(PerformanceData::kSize, 70013u);
    EXPECT_EQ(PartData::kSize, 21u);
    EXPECT_EQ(ProgramData::kSize, 8726u);
    EXPECT_EQ(OscData::kSize, 2159u);
    EXPECT_EQ(WaveSeqData::kSize, 2075u);
    EXPECT_EQ(WaveSeqHeader::kSize, 16u);
    EXPECT_EQ(WaveSeqStep::kSize, 16u);
    EXPECT_EQ(CompactPerformance::kSize, 181u);
    EXPECT_EQ(CompactProgram::kSize, 426u);
    EXPECT_EQ(HardwareWaveSeqBank::kSize, 8784u);
    EXPECT_EQ(ConvertedWaveSeqBank::kSize, 131840u);
    EXPECT_EQ(EditSourceCache::kByteSize, 328u);
    // These sums fix the nested starts: programs at byte 205 of a performance, oscillators at 90
    // of a program, and the wave sequence at 84 of an oscillator.
    EXPECT_EQ(PerformanceData::kPrograms + 8 * ProgramData::kSize, PerformanceData::kSize);
    EXPECT_EQ(ProgramData::kOsc + 4 * OscData::kSize, ProgramData::kSize);
    EXPECT_EQ(OscData::kWaveSeq + WaveSeqData::kSize, OscData::kSize);

    std::vector<uint8_t> bytes(PerformanceData::kSize);
    PerformanceData perf(bytes.data());
    const uint8_t* base = bytes.data();
    // Parts are 21 bytes each from byte 37. Wave-sequence slots are 16 bytes each after a 16-byte
    // header.
    EXPECT_EQ(perf.part(0).data() - base, 37);
    EXPECT_EQ(perf.part(7).data() - base, 37 + 21 * 7);
    EXPECT_EQ(perf.program(1).data() - base, 205 + 8726);
    ProgramData prog = perf.program(0);
    const long oscOffsets[] = {90, 2249, 4408, 6567};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(prog.osc(n).data() - prog.data(), oscOffsets[n]);
    WaveSeqData seq = prog.osc(1).waveSeq();
    EXPECT_EQ(seq.data() - prog.osc(1).data(), 84);
    EXPECT_EQ(seq.slot(127).data() - seq.data(), 16 + 16 * 127);

    std::vector<uint8_t> hw(HardwareWaveSeqBank::kSize);
    HardwareWaveSeqBank bank(hw.data());
    // The hardware bank holds 32 sixteen-byte headers (512 bytes), then 16-byte pool entries from
    // 512, then 8-byte names from 8528, so name 31 starts at 8528 + 248.
    EXPECT_EQ(bank.header(31).data() - hw.data(), 496);
    EXPECT_EQ(bank.poolEntry(500).data() - hw.data(), 512 + 8000);
    EXPECT_EQ(bank.nameBytes(31) - hw.data(), 8528 + 248);
    std::vector<uint8_t> cv(ConvertedWaveSeqBank::kSize);
    ConvertedWaveSeqBank converted(cv.data());
    // A converted bank gives each of its 32 sequences 4096 bytes (256 slots of 16) after the 512
    // header bytes, and its names follow at 131584, 8 bytes each.
    EXPECT_EQ(converted.slot(31, 255).data() - cv.data(), 512 + 4096 * 31 + 16 * 255);
    EXPECT_EQ(converted.nameBytes(1) - cv.data(), 131584 + 8);
}

TEST(RecordLayout, MultiByteFieldsAreBigEndianAtTheirOffsets) {
    std::vector<uint8_t> bytes(ProgramData::kSize);
    ProgramData prog(bytes.data());
    // One buffer is reused under several views. Each check reads only bytes its own view wrote,
    // and the regions do not overlap.
    prog.setSlopeX(1, -2);
    EXPECT_EQ(bytes[38], 0xFF);
    EXPECT_EQ(bytes[41], 0xFE);
    EXPECT_EQ(prog.slopeX(1), -2);
    prog.setDerivedTime(6, 0x1234);
    EXPECT_EQ(bytes[32], 0x12);
    EXPECT_EQ(bytes[33], 0x34);

    PartData part(bytes.data());
    part.setDelay(9999);
    EXPECT_EQ(bytes[16], 9999 >> 8);
    EXPECT_EQ(bytes[17], 9999 & 0xFF);

    WaveSeqStep step(bytes.data() + 100);
    step.setDuration(500);
    step.setCrossfade(998);
    step.setLoopMark(kLoopMarkStart);
    EXPECT_EQ(bytes[100 + 12], 0x01);
    EXPECT_EQ(bytes[100 + 13], 0xF4);
    EXPECT_EQ(bytes[100 + 10], 0x03);
    EXPECT_EQ(bytes[100 + 4], 0xFF);
    EXPECT_EQ(bytes[100 + 5], 0xFE);

    WaveSeqHeader header(bytes.data() + 200);
    // -300 as a 16-bit value is 65236, which is 0xFED4, so the high byte comes first at offset 10.
    header.setModRange(-300);
    EXPECT_EQ(header.modRange(), -300);
    EXPECT_EQ(bytes[210], 0xFE);
    EXPECT_EQ(bytes[211], 0xD4);
}

TEST(RecordLayout, PackedBitFields) {
    std::vector<uint8_t> bytes(WaveSeqHeader::kSize);
    WaveSeqHeader h(bytes.data());
    // Loop repeats keep their low 7 bits (0x85 becomes 0x05). The direction is bit 7 of the same
    // byte, set by any nonzero value and cleared by zero without touching the repeats.
    h.setLoopRepeats(0x85);  // cut to 7 bits
    h.setLoopDirection(7);
    EXPECT_EQ(bytes[6], 0x80 | 0x05);
    h.setLoopDirection(0);
    EXPECT_EQ(bytes[6], 0x05);
    h.setCrossfadeFlag(true);
    // The mod source shares byte 8 with the crossfade flag in bit 7. Writing 0xFF sets the flag's
    // bit in the byte, but modSource reads back only 0x7F.
    h.setModSource(0xFF);
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_EQ(h.modSource(), 0x7F);
    h.setCrossfadeFlag(false);
    EXPECT_EQ(bytes[8], 0x7F);

    PartData part(bytes.data());
    // Key priority, voice mode and bank kind share the mode byte, and each setter leaves the other
    // fields' bits intact.
    part.setMode(0);
    part.setKeyPriority(2);
    part.setVoiceMode(3);
    part.setBankKind(1);
    EXPECT_EQ(part.mode(), 0x40 | 0x0C | 0x02);
    EXPECT_EQ(part.keyPriority(), 2);
    EXPECT_EQ(part.voiceMode(), 3);
}

TEST(RecordLayout, NamesAreZeroFilledAndCut) {
    std::vector<uint8_t> bytes(PerformanceData::kSize, 0xAA);
    PerformanceData perf(bytes.data());
    // The performance name keeps 15 characters followed by a zero byte, overwriting the 0xAA fill.
    // A wave-sequence name keeps 10 characters at offset 2064 of the sequence.
    perf.setName("A name longer than fifteen");
    EXPECT_EQ(perf.name(), "A name longer t");
    EXPECT_EQ(bytes[15], 0);
    WaveSeqData seq = perf.program(0).osc(0).waveSeq();
    seq.setName("Sequence name");
    EXPECT_EQ(seq.name(), "Sequence n");
    EXPECT_EQ(seq.data()[2064 + 10], 0);
    EXPECT_EQ(seq.shownName(), "Sequence");
    // A short name is zero-terminated right after its last character.
    perf.program(2).setName("Pad");
    EXPECT_EQ(perf.program(2).name(), "Pad");
    EXPECT_EQ(perf.program(2).data()[3], 0);
}

TEST(RecordLayout, OscillatorWaveIndexSplitsAt396) {
    std::vector<uint8_t> bytes(OscData::kSize);
    OscData osc(bytes.data());
    struct Case {
        int index, field, extension;
    };
    // Indexes up to 396 go wholly into the field. Above that the field holds 396 and the extension
    // holds the rest, so 515 is 396 + 119.
    const Case cases[] = {{0, 0, 0},     {31, 31, 0},   {395, 395, 0},
                          {396, 396, 0}, {397, 396, 1}, {515, 396, 119}};
    for (const Case& c : cases) {
        osc.setWaveIndex(c.index);
        EXPECT_EQ(osc.waveNumberField(), c.field) << c.index;
        EXPECT_EQ(osc.waveNumberExtension(), c.extension) << c.index;
        EXPECT_EQ(GetOscWaveNumber(osc), c.index);
    }
    // A field above 396 read from outside counts as 396.
    osc.setWaveNumberField(1000);
    osc.setWaveNumberExtension(2);
    // A field of 1000 is read as 396, and 396 + 2 gives 398.
    EXPECT_EQ(GetOscWaveNumber(osc), 398);
}

// A view over const bytes has no setters.
template <typename V>
concept SetsLevel = requires(V v) {
    v.setLevel(1);
};
template <typename V>
concept SetsLoopDirection = requires(V v) {
    v.setLoopDirection(1);
};
template <typename V>
concept SetsWaveIndex = requires(V v) {
    v.setWaveIndex(1);
};
// These checks fail at compile time if a const view ever gains a setter.
static_assert(SetsLevel<PartData> && !SetsLevel<ConstPartData>);
static_assert(SetsLoopDirection<WaveSeqHeader> && !SetsLoopDirection<ConstWaveSeqHeader>);
static_assert(SetsWaveIndex<OscData> && !SetsWaveIndex<ConstOscData>);

TEST(RecordLayout, ConstViewsReadWhatMutableViewsWrite) {
    std::vector<uint8_t> bytes(PerformanceData::kSize);
    PerformanceData perf(bytes.data());
    perf.program(5).osc(3).setLevel(77);
    // A mutable view converts to its const counterpart, and both see the same bytes.
    ConstPerformanceData view = perf;
    EXPECT_EQ(view.program(5).osc(3).level(), 77);
    ConstOscData osc = perf.program(5).osc(3);
    EXPECT_EQ(osc.level(), 77);
}

TEST(RecordLayout, CompactPerformanceExpands) {
    std::vector<uint8_t> compact(CompactPerformance::kSize);
    // The iota fill gives every compact byte a distinct value. The loop then writes each part's
    // program byte (offset 1) as k × 4, keeping bit 7 clear except for part 2.
    std::iota(compact.begin(), compact.end(), uint8_t(1));
    for (int k = 0; k < 8; ++k) compact[37 + 18 * k + 1] = static_cast<uint8_t>(k * 4);
    compact[37 + 18 * 2 + 1] = 0x85;  // part 2's program byte with bit 7 set
    std::vector<uint8_t> out(PerformanceData::kSize, 0xEE);
    ExpandCompactPerformance(ConstCompactPerformance(compact.data()), PerformanceData(out.data()));
    EXPECT_TRUE(std::equal(compact.begin(), compact.begin() + 37, out.begin()));
    PerformanceData perf(out.data());
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(std::equal(compact.begin() + 37 + 18 * k, compact.begin() + 37 + 18 * k + 18,
                               perf.part(k).data()));
        // A part is active unless bit 7 of its program byte is set. The two bytes past the 19 that
        // expansion fills are zeroed.
        EXPECT_EQ(perf.part(k).active(), k == 2 ? 0 : 1) << k;
        EXPECT_EQ(perf.part(k).u8(19), 0);
        EXPECT_EQ(perf.part(k).u8(20), 0);
    }
    // Everything from byte 205, where the programs start, is zeroed over the 0xEE fill.
    EXPECT_TRUE(std::all_of(out.begin() + 205, out.end(), [](uint8_t b) { return b == 0; }));
}

TEST(RecordLayout, CompactProgramExpands) {
    std::vector<uint8_t> compact(CompactProgram::kSize);
    std::iota(compact.begin(), compact.end(), uint8_t(3));
    std::vector<uint8_t> out(ProgramData::kSize, 0xEE);
    ExpandCompactProgram(ConstCompactProgram(compact.data()), ProgramData(out.data()));
    ProgramData prog(out.data());
    // A compact program is its 90 header bytes plus four 84-byte oscillator blocks (90 + 336 =
    // 426). Each block fills an oscillator up to its wave sequence, and the sequence itself is
    // zeroed.
    EXPECT_TRUE(std::equal(compact.begin(), compact.begin() + 90, out.begin()));
    for (int n = 0; n < 4; ++n) {
        const uint8_t* block = compact.data() + 90 + 84 * n;
        EXPECT_TRUE(std::equal(block, block + 84, prog.osc(n).data())) << n;
        const uint8_t* seq = prog.osc(n).waveSeq().data();
        EXPECT_TRUE(std::all_of(seq, seq + WaveSeqData::kSize, [](uint8_t b) { return b == 0; })) << n;
    }
}

// Unlike the sound records, the cache is stored in the state chunks' own order: little-endian words.
TEST(RecordLayout, EditSourceCacheResetsAndStoresLittleEndian) {
    // The cache has 82 32-bit entries (328 bytes), and each starts at -2.
    EditSourceCache cache;
    for (int32_t e : cache.entries) EXPECT_EQ(e, -2);
    cache.oscWaveBank(7, 3) = 0xFFFF;
    cache.partProgram(1) = -1;
    // oscWaveBank(7, 3) is entry 49 and partProgram(1) is entry 11.
    EXPECT_EQ(cache.entries[18 + 31], 0xFFFF);
    EXPECT_EQ(cache.entries[11], -1);
    uint8_t image[EditSourceCache::kByteSize];
    cache.WriteTo(image);
    // -2 as a little-endian 32-bit word, low byte first.
    const uint8_t unset[4] = {0xFE, 0xFF, 0xFF, 0xFF};  // -2
    EXPECT_EQ(std::memcmp(image, unset, 4), 0);
    const uint8_t waveBank[4] = {0xFF, 0xFF, 0x00, 0x00};  // entry 49: 0xFFFF
    EXPECT_EQ(std::memcmp(image + 4 * 49, waveBank, 4), 0);
    EditSourceCache back;
    // The copy is reset before ReadFrom, so equality shows the image alone restores every entry.
    back.Reset();
    back.ReadFrom(image);
    EXPECT_EQ(back.entries, cache.entries);
    cache.Reset();
    for (int32_t e : cache.entries) EXPECT_EQ(e, -2);
}

TEST(RecordLayout, HostSettingsStartWithTheirInitialValues) {
    HostSettings s;
    EXPECT_EQ(s.currentBank, 0);
    EXPECT_EQ(s.masterVolume, 1.0f);
    EXPECT_EQ(s.masterTune, 440.0f);
    EXPECT_EQ(s.controllerAssign, (std::array<int32_t, 4>{1, 2, 16, 17}));
    EXPECT_EQ(s.globalBendRange, 2);
    EXPECT_EQ(s.clockSyncReserved, 1);
    EXPECT_EQ(s.outputGain, 2.0f);
    // The user scale has 12 entries per row: row 11, column 11 is 11 × 12 + 11 = 143.
    s.userScaleEntry(11, 11) = 5;
    EXPECT_EQ(s.userScale[143], 5);
}
