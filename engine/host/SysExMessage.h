#pragma once
// The instrument's system-exclusive dump messages: the message table (length, header length and kind by
// function code), the frame check, the checksum and the nibble decoding. Every read is checked against
// the bytes that are really there.
//
// Frame: F0 42 3n 28 <code> [bank [record]] <payload, one nibble a byte, low nibble first> <sum> F7,
// where sum is the 8-bit sum of the payload bytes AND 0x7F.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/host/SysExEntry.h"

namespace vx::sysex {

// SysExKind: the kinds of the accepted messages; -1 none, 16 a buffer of several messages.
enum SysExKind : int32_t {
    None = -1,
    AllData = 0,
    WaveSeqBank = 1,
    Program = 2,
    ProgramBank = 3,
    Performance = 4,
    PerformanceBank = 5,
    Global = 6,
    ControllerSetup = 7,
    Skipped61 = 8,
    UserScales = 9,
    Skipped55 = 10,
    Skipped5E = 11,
    Skipped62 = 12,
    Skipped5D = 13,
    Skipped5F = 14,
    Skipped60 = 15,
    Several = 16,
};

// Function codes of the converted kinds.
enum FunctionCode : int {
    kProgramCode = 0x40,
    kPerformanceCode = 0x49,
    kProgramBankCode = 0x4C,
    kPerformanceBankCode = 0x4D,
    kAllDataCode = 0x50,
    kGlobalCode = 0x51,
    kWaveSeqBankCode = 0x54,
    kUserScalesCode = 0x5A,
    kControllerSetupCode = 0x5C,
};

constexpr int kFirstCode = 0x40;
constexpr int kCodeCount = 35;  // 0x40..0x62
// Bit (code - 0x40) is set for every accepted function code.
constexpr uint64_t kAcceptedCodes = 0x7F4333201ull;
constexpr int kFrameSize = 5;  // F0 42 3n 28 code
constexpr int kBankByte = 5;
constexpr int kRecordByte = 6;

// The three columns of the message table, indexed by code - 0x40 (entries of refused codes unused).
extern const int32_t kMessageLengths[kCodeCount];
extern const int32_t kHeaderLengths[kCodeCount];
extern const int32_t kMessageKinds[kCodeCount];

constexpr bool IsAcceptedCode(int code) {
    return code >= kFirstCode && code < kFirstCode + kCodeCount &&
           ((kAcceptedCodes >> (code - kFirstCode)) & 1u) != 0;
}

// Payload sizes of the records inside the messages.
constexpr size_t kCompactProgramSize = 426;
constexpr size_t kCompactPerformanceSize = 181;
constexpr size_t kGlobalDataSize = 34;
constexpr size_t kControllerSetupSize = 20;
constexpr size_t kUserScaleEntries = 144;
constexpr size_t kHardwareWaveSeqBankSize = 8784;

// Byte offsets of the areas of a complete (all-data) dump; each area holds two bytes per payload byte.
constexpr size_t kAllGlobal = 5;
constexpr size_t kAllUserScales = 2827;
constexpr size_t kAllPerformanceBanks[2] = {3631, 21731};
constexpr size_t kAllProgramBanks[2] = {39831, 69651};
constexpr size_t kAllWaveSeqBanks[2] = {99471, 117039};

// Why a message was refused.
enum class Refusal {
    None,
    NoMessage,     // null pointer or nothing to read
    Frame,         // not F0 42 3n 28
    FunctionCode,  // a code that is not accepted
    Length,        // the length given is not the message's length
    Truncated,     // fewer bytes than the message needs
    EndByte,       // no F7 at the end
    Checksum,
    Kind,    // the kind given is outside -1..16 or names another kind than the message holds
    Bank,    // the destination bank is not 0, 1, 2 or 4
    Record,  // the record number is above the bank's last record
};
const char* RefusalText(Refusal refusal);

// What the frame check found: the kind (or -1), the table length once the code is accepted (0 before),
// and the reason of a refusal.
struct ParseResult {
    int kind = None;
    uint32_t length = 0;
    Refusal refusal = Refusal::NoMessage;
};
// Checks the message that starts at data, of which `available` bytes may be read.
ParseResult ParseMessage(const uint8_t* data, int available);

// Lists the consecutive accepted messages from the start of data: -1, the single message's kind or 16.
int Scan(const uint8_t* data, int dataLength, std::vector<SysExEntry>* entries);

// The 7-bit checksum of the nibble bytes [begin, end).
uint8_t Checksum(const uint8_t* begin, const uint8_t* end);
// Rebuilds `count` payload bytes from 2 x count nibble bytes, low nibble first.
void DeNibblise(const uint8_t* nibbles, size_t count, uint8_t* out);

// Printable names of the kinds ("program", "performance bank", ...); "unknown" outside 0..16.
const char* KindName(int kind);

}  // namespace vx::sysex
