// Recognising dump messages: the frame, the message table, the checksum and the scan over a buffer that
// may end anywhere. Every buffer is an exact-size heap copy, so a read past its end faults under ASan.

#include <gtest/gtest.h>

#include <algorithm>

#include "SysExDumpBuilder.h"
#include "engine/host/CVxHost.h"

using dump::Bytes;

// Entries compare field by field (found by the vector comparison, so outside the unnamed namespace).
static bool operator==(const SysExEntry& a, const SysExEntry& b) {
    return a.kind == b.kind && a.offset == b.offset && a.length == b.length;
}

namespace {

struct ScanResult {
    int result;
    std::vector<SysExEntry> entries;
};

ScanResult ScanExact(const Bytes& data, size_t length) {
    Bytes copy(data.begin(), data.begin() + long(length));  // exactly `length` bytes on the heap
    ScanResult r;
    r.result = CVxHost::ScanSysEx(copy.empty() ? nullptr : copy.data(), int(copy.size()), &r.entries);
    return r;
}
ScanResult ScanExact(const Bytes& data) { return ScanExact(data, data.size()); }

// One message of each accepted function code: code, bank and record bytes, payload size, and what the
// table must say of it.
struct KindCase {
    int code;
    Bytes head;
    size_t payload;
    int length;
    int kind;
};
const KindCase kKinds[] = {
    {0x50, {}, 67301, 134609, 0}, {0x54, {0}, 8784, 17576, 1}, {0x40, {0, 0}, 426, 861, 2},
    {0x4C, {0}, 14910, 29828, 3}, {0x49, {0, 0}, 181, 371, 4}, {0x4D, {0}, 9050, 18108, 5},
    {0x51, {}, 34, 75, 6},        {0x5C, {}, 20, 47, 7},       {0x61, {}, 9, 25, 8},
    {0x5A, {}, 145, 297, 9},      {0x55, {}, 1377, 2761, 10},  {0x5E, {}, 1377, 2761, 11},
    {0x62, {}, 3778, 7563, 12},   {0x5D, {}, 257, 521, 13},    {0x5F, {}, 257, 521, 14},
    {0x60, {}, 257, 521, 15},
};

Bytes PatternPayload(size_t n) {
    Bytes p(n);
    for (size_t i = 0; i < n; ++i) p[i] = uint8_t(i * 37 + 11);
    return p;
}

}  // namespace

TEST(SysExScan, SingleProgramDump) {
    const Bytes program = dump::Program(0, 3, dump::FactoryProgram(0, 3));
    ASSERT_EQ(program.size(), 861u);
    const ScanResult r = ScanExact(program);
    EXPECT_EQ(r.result, 2);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_TRUE(r.entries[0] == (SysExEntry{2, 0, 861}));
}

TEST(SysExScan, EveryKindHasItsLengthAndKind) {
    Bytes all;
    std::vector<SysExEntry> expected;
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.code);
        const Bytes m = dump::Message(c.code, c.head, PatternPayload(c.payload));
        ASSERT_EQ(int(m.size()), c.length);
        uint32_t length = 7;
        EXPECT_EQ(CVxHost::ParseSysExMessage(m.data(), int(m.size()), &length), c.kind);
        EXPECT_EQ(length, uint32_t(c.length));
        const ScanResult single = ScanExact(m);
        EXPECT_EQ(single.result, c.kind);
        expected.push_back({c.kind, int(all.size()), c.length});
        all.insert(all.end(), m.begin(), m.end());
    }
    const ScanResult r = ScanExact(all);
    EXPECT_EQ(r.result, 16);
    EXPECT_EQ(r.entries, expected);
}

TEST(SysExScan, ProgramThenPerformanceIsSeveral) {
    const Bytes data = dump::Join({dump::Program(0, 1, dump::FactoryProgram(0, 1)),
                                   dump::Performance(0, 2, dump::FactoryPerformance(0, 2))});
    const ScanResult r = ScanExact(data);
    EXPECT_EQ(r.result, 16);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_TRUE(r.entries[0] == (SysExEntry{2, 0, 861}));
    EXPECT_TRUE(r.entries[1] == (SysExEntry{4, 861, 371}));
}

TEST(SysExScan, DamagedMessageEndsTheScan) {
    // The second of three messages is damaged one way or another; the parser's length tells whether the
    // function code was accepted before the damage was found.
    struct Case {
        const char* what;
        size_t at;  // byte of the second message (from its end when negative offset flag set)
        bool fromEnd;
        int delta;
        uint32_t parsedLength;
    } cases[] = {
        {"checksum off by one", 2, true, +1, 371},
        {"checksum off by minus one", 2, true, -1, 371},
        {"no end byte", 1, true, -1, 371},
        {"channel byte 0x40", 2, false, 0x10, 0},
        {"not the maker", 1, false, +1, 0},
        {"not the model", 3, false, +1, 0},
        {"no start byte", 0, false, -1, 0},
        {"function code 0x41", 4, false, -8, 0},  // 0x49 - 8
        {"payload nibble changed", 100, false, +1, 371},
    };
    const Bytes first = dump::Program(1, 0, dump::FactoryProgram(1, 0));
    const Bytes third = dump::Global(dump::NeutralGlobal());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes second = dump::Performance(1, 0, dump::FactoryPerformance(1, 0));
        const size_t at = c.fromEnd ? second.size() - c.at : c.at;
        second[at] = uint8_t(second[at] + c.delta);
        uint32_t length = 1;
        EXPECT_EQ(CVxHost::ParseSysExMessage(second.data(), int(second.size()), &length), -1);
        EXPECT_EQ(length, c.parsedLength);
        const ScanResult r = ScanExact(dump::Join({first, second, third}));
        EXPECT_EQ(r.result, 2);
        ASSERT_EQ(r.entries.size(), 1u);
        EXPECT_TRUE(r.entries[0] == (SysExEntry{2, 0, 861}));
        EXPECT_EQ(ScanExact(dump::Join({second, first})).result, -1);
    }
}

TEST(SysExScan, ChannelNibbleIsNotChecked) {
    for (int channel = 0; channel < 16; ++channel) {
        const Bytes m = dump::Message(0x51, {}, dump::NeutralGlobal(), uint8_t(0x30 | channel));
        EXPECT_EQ(ScanExact(m).result, 6) << channel;
    }
    EXPECT_EQ(ScanExact(dump::Message(0x51, {}, dump::NeutralGlobal(), 0x40)).result, -1);
    EXPECT_EQ(ScanExact(dump::Message(0x51, {}, dump::NeutralGlobal(), 0x2F)).result, -1);
}

TEST(SysExScan, RefusedFunctionCodes) {
    // Every code of 0x00..0xFF that is not in the table, with a frame and payload of a plausible size.
    std::vector<int> accepted;
    for (const KindCase& c : kKinds) accepted.push_back(c.code);
    for (int code = 0; code < 256; ++code) {
        if (std::find(accepted.begin(), accepted.end(), code) != accepted.end()) continue;
        const Bytes m = dump::Message(code, {0, 0}, PatternPayload(426));
        uint32_t length = 5;
        EXPECT_EQ(CVxHost::ParseSysExMessage(m.data(), int(m.size()), &length), -1) << code;
        EXPECT_EQ(length, 0u) << code;
    }
}

TEST(SysExScan, TruncatedFileListsOnlyCompleteMessages) {
    const Bytes a = dump::Program(0, 0, dump::FactoryProgram(0, 0));
    const Bytes b = dump::Performance(0, 0, dump::FactoryPerformance(0, 0));
    const Bytes c = dump::ControllerSetup(Bytes(20, 0));
    const Bytes data = dump::Join({a, b, c});
    for (size_t cut = 0; cut <= data.size(); ++cut) {
        const ScanResult r = ScanExact(data, cut);
        const size_t complete = (cut >= a.size()) + (cut >= a.size() + b.size()) + (cut == data.size());
        ASSERT_EQ(r.entries.size(), complete) << cut;
        EXPECT_EQ(r.result, complete == 0 ? -1 : complete == 1 ? 2 : 16) << cut;
        // The parser reports the table length for a cut message whose code it saw, and -1.
        if (cut > a.size() + 4 && cut < a.size() + b.size()) {
            Bytes rest(data.begin() + long(a.size()), data.begin() + long(cut));
            uint32_t length = 0;
            EXPECT_EQ(CVxHost::ParseSysExMessage(rest.data(), int(rest.size()), &length), -1);
            EXPECT_EQ(length, 371u);
        }
    }
    EXPECT_EQ(CVxHost::ScanSysEx(nullptr, 100, nullptr), -1);
    EXPECT_EQ(CVxHost::ScanSysEx(data.data(), -5, nullptr), -1);
    EXPECT_EQ(CVxHost::ScanSysEx(data.data(), int(data.size()), nullptr), 16);  // no list wanted
}
