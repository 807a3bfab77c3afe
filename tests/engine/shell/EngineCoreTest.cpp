// The engine core: parameters, program and bank selection, names, whole-state chunks, NRPN mapping.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FakeChunkProvider.h"
#include "SharedCoreSuite.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/CVXVst.h"

namespace {

// Each notification becomes one short string in log, in arrival order: P or B with the program or
// bank number, C with the chunk length, and M with status, both data bytes and the delta time,
// plus an L suffix for local events. Tests then compare the whole call sequence with a single
// vector.
struct Events : CPfwAudioPluginListener {
    void ProgramChanged(CVxPfwAudioPlugin*, int p) override { log.push_back("P" + std::to_string(p)); }
    void BankChanged(CVxPfwAudioPlugin*, int b) override { log.push_back("B" + std::to_string(b)); }
    void BankChunkSet(CVxPfwAudioPlugin*, const void*, int n) override {
        log.push_back("C" + std::to_string(n));
    }
    void MidiEventProcessed(CVxPfwAudioPlugin*, int s, int d1, int d2, int dt, bool local) override {
        log.push_back("M" + std::to_string(s) + "," + std::to_string(d1) + "," + std::to_string(d2) + "," +
                      std::to_string(dt) + (local ? "L" : ""));
    }
    std::vector<std::string> log;
};

// SetUp attaches this fixture's listener and fake provider to the core, and TearDown detaches
// both, so the core never keeps pointers to members of a destroyed fixture. Several tests end by
// selecting bank 0 and program 0 so that the next test starts from the same selection.
class EngineCore : public SharedCoreSuite {
  protected:
    void SetUp() override {
        core().addListener(&events);
        core().setChunkProvider(&provider);
    }
    void TearDown() override {
        core().removeListener(&events);
        core().setChunkProvider(nullptr);
    }
    Events events;
    FakeChunkProvider provider;
};

// copyProgram is refused for every destination tried, the valid indexes 0 and 49 included.
// Category 0 exposes three parameters and category 1 exposes none.
TEST_F(EngineCore, Identity) {
    char text[80] = {};
    EXPECT_TRUE(core().getEffectName(text, 80));
    EXPECT_STREQ(text, "VELMORANTIX");
    EXPECT_TRUE(core().getVendorString(text, 80));
    EXPECT_STREQ(text, "TAVO");
    EXPECT_EQ(core().getUniqueID(), 0x545A5258);
    EXPECT_EQ(core().getVendorVersion(), 0x01070000);
    EXPECT_EQ(core().getNumPrograms(), 50);
    EXPECT_EQ(core().getNumBanks(), 21);
    EXPECT_EQ(core().getNumInputs(), 0);
    EXPECT_EQ(core().getNumOutputs(), 4);
    EXPECT_EQ(core().getNumParameters(0), 3);
    EXPECT_EQ(core().getNumParameters(1), 0);
    for (int d : {-1, 0, 49, 50}) EXPECT_FALSE(core().copyProgram(d));
    char name[24] = {};
    core().getParameterName(0, 1, name, 24);
    EXPECT_STREQ(name, "JOYSTICK X");
}

// A value of 1.0 sets the joystick controller to 127, but getParameter reads back 126/127, one
// step low. A value of 0.5 gives 63, so 0.5 × 127 = 63.5 is truncated. Index 5, category 1 and
// reads of index 7 all do nothing and return 0.
TEST_F(EngineCore, JoystickParameterReadsBackOneStepLow) {
    core().setParameter(0, 1, 0, 1.0f);
    EXPECT_EQ(core().host()->toneGenerator().controllers().joystickX, 127);
    EXPECT_FLOAT_EQ(core().getParameter(0, 1), 126.0f / 127.0f);
    core().setParameter(0, 1, 0, 0.5f);
    EXPECT_EQ(core().host()->toneGenerator().controllers().joystickX, 63);
    core().setParameter(0, 5, 0, 0.5f);  // out of range: nothing
    core().setParameter(1, 0, 0, 0.5f);
    EXPECT_EQ(core().getParameter(0, 7), 0.0f);
}

// Index 0 tops out at 99 and pads zero to two characters (" 0"), while indexes 1 and 2 reach 100.
// Index 3 is outside the range and leaves the buffer exactly as it was.
TEST_F(EngineCore, ParameterDisplay) {
    struct Case {
        int index;
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{0, 1.0f, "99"}, Case{1, 1.0f, "100"}, Case{2, 1.0f, "100"}, Case{0, 0.0f, " 0"}}) {
        char text[16] = "untouched";
        core().formatParameterValue(c.index, text, 16, c.value);
        EXPECT_STREQ(text, c.text) << c.index;
    }
    char text[16] = "untouched";
    core().formatParameterValue(3, text, 16, 1.0f);
    EXPECT_STREQ(text, "untouched");
}

// setBank only records a pending bank. It is applied and announced at the next setProgram, so the
// log shows B before P. Banks above 20 are dropped, and programs outside 0..49 are ignored without
// any event and keep the old selection.
TEST_F(EngineCore, ProgramAndBankSelection) {
    core().setBank(0);
    core().setProgram(0, 0);
    events.log.clear();
    core().setBank(25);  // ignored: the pending bank stays 0
    core().setProgram(3, 0);
    EXPECT_EQ(core().getBank(), 0);
    EXPECT_EQ(core().getProgram(), 3);
    EXPECT_EQ(events.log, (std::vector<std::string>{"P3"}));

    events.log.clear();
    core().setBank(20);
    EXPECT_EQ(core().getBank(), 0);  // nothing selected yet
    core().setProgram(49, 0);
    EXPECT_EQ(core().getBank(), 20);
    EXPECT_EQ(core().getProgram(), 49);
    EXPECT_EQ(events.log, (std::vector<std::string>{"B20", "P49"}));

    events.log.clear();
    core().setProgram(50, 0);
    core().setProgram(-1, 0);
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(core().getProgram(), 49);
    core().setBank(0);
    core().setProgram(0, 0);
}

// Program names are 15 characters long. An out-of-range index leaves the caller's buffer
// untouched, and the test checks this by its first byte still being 'x'.
TEST_F(EngineCore, ProgramNames) {
    core().setBank(3);
    core().setProgram(0, 0);
    char text[24];
    std::memset(text, 'x', sizeof text);
    core().getProgramNameIndexed(0, text, 24);
    EXPECT_EQ(std::strlen(text), 15u);
    char expect[16];
    core().getBankProgramName(3, 0, expect, 16);
    EXPECT_STREQ(text, expect);
    std::memset(text, 'x', sizeof text);
    core().getProgramNameIndexed(50, text, 24);
    EXPECT_EQ(text[0], 'x');
    // A restored bank chunk is marked until the next name query takes the mark.
    CVxHost& host = *core().host();
    void* chunk = nullptr;
    // GetBankChunk hands out a buffer the host owns. Its bytes are copied before
    // FreeBankChunkBuffer releases it, and the copy is what gets restored.
    const int length = host.GetBankChunk(&chunk);
    const std::vector<uint8_t> copy(static_cast<uint8_t*>(chunk), static_cast<uint8_t*>(chunk) + length);
    host.FreeBankChunkBuffer();
    ASSERT_TRUE(host.SetBankChunk(copy.data(), length));
    EXPECT_EQ(host.bankChunkRestoredFlag(), 1);
    core().getBankProgramName(3, 0, expect, 16);
    EXPECT_EQ(host.bankChunkRestoredFlag(), 0);
    core().setBank(0);
    core().setProgram(0, 0);
}

// The expected names are RAM1 for bank 0, ROM11 for 10, CARD1/C1 for 11 and ZAR for 17. Banks 18,
// 20, 21 and -1 yield empty strings, and a 4-byte buffer keeps three characters plus the
// terminator ("CAR").
TEST_F(EngineCore, BankNames) {
    struct Case {
        int bank;
        const char* name;
        const char* shortName;
    };
    for (const Case& c :
         {Case{0, "RAM1", "1"}, Case{10, "ROM11", "11"}, Case{11, "CARD1", "C1"}, Case{17, "ZAR", "ZAR"},
          Case{18, "", ""}, Case{20, "", ""}, Case{21, "", ""}, Case{-1, "", ""}}) {
        char text[8] = "garbage";
        CVXCore::GetBankName(c.bank, text, 8);
        EXPECT_STREQ(text, c.name) << c.bank;
        CVXCore::GetBankShortName(c.bank, text, 8);
        EXPECT_STREQ(text, c.shortName) << c.bank;
    }
    char small[4] = "xxx";
    CVXCore::GetBankName(11, small, 4);
    EXPECT_STREQ(small, "CAR");
}

// The tab, the byte 0x80 and the embedded zero byte each become a space. The result is one
// character shorter than the given length: 16 bytes give 15 characters, and a length of 1 gives an
// empty string.
TEST_F(EngineCore, DisplayName) {
    const char raw[16] = {'A', 'b', '\t', ' ', char(0x80), 'z', 0, 'q', 'r', 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CVXCore::MakeDisplayName(raw, 16), "Ab   z qr      ");
    EXPECT_EQ(CVXCore::MakeDisplayName(raw, 1), "");
}

// Each NRPN parameter names a part-parameter target and a value range. For example, parameter 4
// maps to target 10 over -49..49, with both 63 and 64 landing on 0, and parameter 5 maps to target
// 9 over -24..24. Value 128 + 127 maps like 127, so only the low seven bits count. Parameter 6 has
// no row and returns false.
TEST_F(EngineCore, NrpnTable) {
    struct Case {
        int param, value, target, mapped;
    };
    for (const Case& c :
         {Case{4, 0, 10, -49}, Case{4, 63, 10, 0}, Case{4, 64, 10, 0}, Case{4, 127, 10, 49},
          Case{2, 0, 1, -1}, Case{2, 127, 1, 34}, Case{3, 127, 0, 16}, Case{3, 0, 0, 0}, Case{0, 127, 2, 99},
          Case{1, 127, 3, 105}, Case{5, 0, 9, -24}, Case{5, 127, 9, 24}, Case{0, 128 + 127, 2, 99}}) {
        int target = -9, mapped = -99;
        ASSERT_TRUE(CVXCore::MapNrpn(c.param, c.value, &target, &mapped));
        EXPECT_EQ(target, c.target) << c.param << " " << c.value;
        EXPECT_EQ(mapped, c.mapped) << c.param << " " << c.value;
    }
    int target = 0, mapped = 0;
    EXPECT_FALSE(CVXCore::MapNrpn(6, 0, &target, &mapped));
    // Antisymmetric detune row.
    for (int v = 0; v < 128; ++v) {
        int a = 0, b = 0;
        CVXCore::MapNrpn(4, v, &target, &a);
        CVXCore::MapNrpn(4, 127 - v, &target, &b);
        EXPECT_EQ(a, -b) << v;
    }
    // ApplyNrpn(4, 0, 127) runs the detune row for part 0. Per the table, 127 becomes 49 on part
    // parameter 10.
    core().ApplyNrpn(4, 0, 127);
    EXPECT_EQ(core().host()->GetPartParam(0, 10), 49);
}

// MIDI bank select and program change reach the core through the tone generator's dispatch, and an NRPN
// data entry sets the part parameter its table names.
TEST_F(EngineCore, MidiBankProgramAndNrpnReachTheCore) {
    core().setBank(0);
    core().setProgram(0, 0);
    float out[4][32] = {};
    float* outs[4] = {out[0], out[1], out[2], out[3]};
    core().processMidiEvent(0xB0, 32, 5, 0);  // bank select 5 (controller 32)
    core().processMidiEvent(0xC0, 7, 0, 0);   // program change 7
    // Rendering runs between sending the events and checking the selection, which gives the tone
    // generator's dispatch blocks in which to act on them.
    for (int block = 0; block < 4; ++block) core().processReplacing(nullptr, outs, 32);
    EXPECT_EQ(core().getBank(), 5);
    EXPECT_EQ(core().getProgram(), 7);

    core().processMidiEvent(0xB0, 99, 4, 0);  // NRPN MSB: detune
    core().processMidiEvent(0xB0, 98, 0, 0);  // NRPN LSB: part 0
    // Data entry 127 on the detune row is expected to land as 49 on part 0's parameter 10, the
    // same value the table gives.
    core().processMidiEvent(0xB0, 6, 127, 0);
    for (int block = 0; block < 4; ++block) core().processReplacing(nullptr, outs, 32);
    EXPECT_EQ(core().host()->GetPartParam(0, 10), 49);
    core().setBank(0);
    core().setProgram(0, 0);
}

// Bytes 8 to 11 of the chunk hold its version. Version 1.7 is refused before the provider is even
// called: sets stays 0 and no event fires. Version 1.6 is accepted whatever bytes 10 and 11 hold,
// and it is announced with the full length.
TEST_F(EngineCore, BankChunkVersionsAndRefusal) {
    std::vector<uint8_t> chunk = provider.state;
    chunk[8] = 1, chunk[9] = 7, chunk[10] = 0, chunk[11] = 0;
    events.log.clear();
    EXPECT_FALSE(core().setBankChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(provider.sets, 0);
    EXPECT_TRUE(events.log.empty());

    chunk[9] = 6, chunk[10] = 0xFF, chunk[11] = 0xFE;
    EXPECT_TRUE(core().setBankChunk(chunk.data(), int(chunk.size())));
    EXPECT_EQ(provider.sets, 1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"C11688588"}));

    // A chunk the host refuses reports failure and is not announced.
    events.log.clear();
    // A length the provider refuses makes setBankChunk return false with no announcement, and
    // getBankChunkSize afterwards reports 0.
    EXPECT_FALSE(core().setBankChunk(chunk.data(), 1000));
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(core().getBankChunkSize(), 0);
}

// Listeners get each MIDI message with its delta time intact and no L suffix.
TEST_F(EngineCore, MidiReachesListenersAfterTheEngine) {
    events.log.clear();
    core().processMidiEvent(0x90, 60, 100, 5);
    core().processMidiEvent(0x80, 60, 0, 6);
    EXPECT_EQ(events.log, (std::vector<std::string>{"M144,60,100,5", "M128,60,0,6"}));
}

// setSampleRate(44100) leaves the adapter and the host at 31250, so the engine rate does not
// follow the host rate.
TEST_F(EngineCore, InstrumentAdapter) {
    CVXVst vst(nullptr, &core());
    core().setInstrument(&vst);
    EXPECT_EQ(vst.uniqueID(), 0x545A5258);
    EXPECT_EQ(vst.numInputs(), 0);
    EXPECT_EQ(vst.numOutputs(), 4);
    EXPECT_TRUE(vst.synth());
    EXPECT_TRUE(vst.chunksUsed());
    EXPECT_TRUE(vst.canReplace());
    vst.setSampleRate(44100.0f);
    EXPECT_EQ(vst.sampleRate(), 31250.0f);
    EXPECT_EQ(core().host()->GetSampleRate(), 31250.0f);

    char text[32];
    std::memset(text, 'x', sizeof text);
    EXPECT_FALSE(vst.getProgramNameIndexed(0, 50, text));
    EXPECT_FALSE(vst.getProgramNameIndexed(0, -1, text));
    EXPECT_EQ(text[0], 'x');
    EXPECT_TRUE(vst.getProgramNameIndexed(0, 0, text));
    EXPECT_EQ(std::strlen(text), 15u);

    // The adapter follows the core's program selection.
    core().setProgram(7, 0);
    EXPECT_EQ(vst.getProgram(), 7);
    EXPECT_EQ(vst.AudioEffect::getProgram(), 7);
    core().setProgram(0, 0);

    // Direct event path: a non-MIDI event between two MIDI events is skipped.
    events.log.clear();
    vst::VstMidiEvent a = vst::MakeMidiEvent(0x90, 64, 90, 0), b = vst::MakeMidiEvent(0x80, 64, 0, 3);
    vst::VstEvent other;
    other.type = vst::kVstSysExType;
    vst::VstEvent* list[3] = {&a, &other, &b};
    vst::VstEvents ev;
    ev.numEvents = 3;
    ev.events = list;
    // processEvents returns 1, passes both note events to listeners in order and skips the sysex
    // entry between them.
    EXPECT_EQ(vst.CVxPfwVstPlugin::processEvents(&ev), 1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"M144,64,90,0", "M128,64,0,3"}));

    // Refused chunks are reported.
    std::vector<uint8_t> bad(64, 0);
    // For bank chunks, setChunk returns 0 when the provider refuses and 1 when it accepts. A
    // program chunk (the last argument true) returns 1 even for zeroed bytes.
    EXPECT_EQ(vst.setChunk(bad.data(), 64, false), 0);
    std::vector<uint8_t> good = provider.state;
    EXPECT_EQ(vst.setChunk(good.data(), int(good.size()), false), 1);
    EXPECT_EQ(vst.setChunk(bad.data(), 64, true), 1);  // program chunks are taken and change nothing

    // Aux outputs: channels 2 and 3 are rendered only when enabled.
    provider.aux = 1;
    vst.resume();
    EXPECT_TRUE(vst.auxOutputsEnabled());
    std::vector<float> buf(4 * 256, 5.0f);
    float* outs[4] = {&buf[0], &buf[256], &buf[512], &buf[768]};
    vst.processReplacing(nullptr, outs, 256);
    EXPECT_TRUE(vst.converter().channelEnabled(2));
    provider.aux = 0;
    vst.resume();
    vst.processReplacing(nullptr, outs, 256);
    EXPECT_FALSE(vst.converter().channelEnabled(2));
    for (int i = 0; i < 256; ++i) ASSERT_EQ(outs[3][i], 0.0f);
    // The adapter is a local variable, so it is detached from the core and removed from the
    // listener list before it goes out of scope.
    core().setInstrument(nullptr);
    core().removeListener(&vst);
}

}  // namespace
