/*
 * Recognises the instrument's dump messages in a byte buffer and names their kinds and refusals.
 * The three tables share one row per function code, at code minus 0x40, and a row is read only
 * after IsAcceptedCode has passed its code. ParseMessage checks one message in order: frame, code,
 * table length, end byte, checksum. Scan chains ParseMessage over back-to-back messages, stepping
 * by each message's table length, and stops at the first refusal.
 */
#include "engine/host/SysExMessage.h"

namespace vx::sysex {

// Indexed by code - 0x40; zero for the codes that are not accepted.
const int32_t kMessageLengths[kCodeCount] = {
    861,    0,  0,    0, 0,     0,    0, 0, 0, 371, 0,   0, 29828, 18108, 0,    0,    // 0x40..0x4F
    134609, 75, 0,    0, 17576, 2761, 0, 0, 0, 0,   297, 0, 47,    521,   2761, 521,  // 0x50..0x5F
    521,    25, 7563,                                                                 // 0x60..0x62
};
// Bytes before the checksummed area of each row; ParseMessage sums from this offset up to the
// checksum byte.
const int32_t kHeaderLengths[kCodeCount] = {
    7, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 6, 6, 0, 0, 5, 5, 0, 0, 6, 5, 0, 0, 0, 0, 5, 0, 5, 5, 5, 5, 5, 5, 5,
};
// The non-None rows here are exactly the bits set in kAcceptedCodes, so a None row is never
// reported.
const int32_t kMessageKinds[kCodeCount] = {
    Program,
    None,
    None,
    None,
    None,
    None,
    None,
    None,
    None,
    Performance,
    None,
    None,
    ProgramBank,
    PerformanceBank,
    None,
    None,
    AllData,
    Global,
    None,
    None,
    WaveSeqBank,
    Skipped55,
    None,
    None,
    None,
    None,
    UserScales,
    None,
    ControllerSetup,
    Skipped5D,
    Skipped5E,
    Skipped5F,
    Skipped60,
    Skipped61,
    Skipped62,
};

// An enum value outside the listed ones falls through to the empty text, the same as
// Refusal::None.
const char* RefusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return "";
        case Refusal::NoMessage:
            return "no message";
        case Refusal::Frame:
            return "not a message of the instrument";
        case Refusal::FunctionCode:
            return "unknown function code";
        case Refusal::Length:
            return "wrong length";
        case Refusal::Truncated:
            return "truncated";
        case Refusal::EndByte:
            return "no end byte";
        case Refusal::Checksum:
            return "checksum mismatch";
        case Refusal::Kind:
            return "kind does not match the message";
        case Refusal::Bank:
            return "bank out of range";
        case Refusal::Record:
            return "record number out of range";
    }
    return "";
}

// The sum wraps at 8 bits before the mask: 0x7F + 0x02 = 0x81, masked to 0x01.
uint8_t Checksum(const uint8_t* begin, const uint8_t* end) {
    uint8_t sum = 0;
    for (const uint8_t* p = begin; p < end; ++p) sum = uint8_t(sum + *p);
    return uint8_t(sum & 0x7F);
}

// out needs count bytes and nibbles 2 x count. The cast drops the upper bits of the high nibble:
// 0x0A, 0x03 gives 0x3A.
void DeNibblise(const uint8_t* nibbles, size_t count, uint8_t* out) {
    for (size_t i = 0; i < count; ++i) out[i] = uint8_t((nibbles[2 * i] & 0x0F) | (nibbles[2 * i + 1] << 4));
}

ParseResult ParseMessage(const uint8_t* data, int available) {
    ParseResult r;
    // Null or empty input keeps the default NoMessage refusal and kind None.
    if (data == nullptr || available <= 0) return r;
    // Running out of bytes now ends as Truncated, unless a byte that is present is already wrong,
    // which gives its own refusal.
    r.refusal = Refusal::Truncated;
    // Each byte is read only once the bytes before it are known to be there.
    if (data[0] != 0xF0) return r.refusal = Refusal::Frame, r;
    if (available < 2) return r;
    if (data[1] != 0x42) return r.refusal = Refusal::Frame, r;
    if (available < 3) return r;
    if ((data[2] & 0xF0) != 0x30) return r.refusal = Refusal::Frame, r;
    if (available < 4) return r;
    if (data[3] != 0x28) return r.refusal = Refusal::Frame, r;
    if (available < kFrameSize) return r;
    const int code = data[4];
    if (!IsAcceptedCode(code)) return r.refusal = Refusal::FunctionCode, r;
    const int row = code - kFirstCode;
    // The length is reported even when the data is truncated, so a caller can see how many bytes
    // the message needs.
    const int length = kMessageLengths[row];
    r.length = uint32_t(length);
    if (available < length) return r;
    if (data[length - 1] != 0xF7) return r.refusal = Refusal::EndByte, r;
    // For code 0x49 (row 9, length 371, header 7) bytes 7..368 are summed and compared with byte
    // 369, and byte 370 must be F7.
    if (Checksum(data + kHeaderLengths[row], data + length - 2) != data[length - 2])
        return r.refusal = Refusal::Checksum, r;
    // The kind is set only here, so every refusal leaves kind None.
    r.kind = kMessageKinds[row];
    r.refusal = Refusal::None;
    return r;
}

// For a program message (861 bytes) followed by a performance message, the entries are at offsets
// 0 and 861 and the result is Several. If junk follows the first message, the result is Program
// with one entry.
int Scan(const uint8_t* data, int dataLength, std::vector<SysExEntry>* entries) {
    int found = 0;
    int first = None;
    int offset = 0;
    while (data != nullptr && offset < dataLength) {
        const ParseResult r = ParseMessage(data + offset, dataLength - offset);
        // Any refusal, a truncated last message included, ends the scan without an error; bytes
        // after it are not listed.
        if (r.kind == None) break;
        if (found++ == 0) first = r.kind;
        if (entries != nullptr) entries->push_back(SysExEntry{r.kind, offset, int32_t(r.length)});
        offset += int(r.length);
    }
    if (found == 0) return None;
    return found == 1 ? first : Several;
}

const char* KindName(int kind) {
    static const char* const kNames[] = {
        "all data",    "wave-sequence bank", "program",     "program bank", "performance", "performance bank",
        "global",      "controller setup",   "unused 0x61", "user scales",  "unused 0x55", "unused 0x5E",
        "unused 0x62", "unused 0x5D",        "unused 0x5F", "unused 0x60",  "several",
    };
    // The names follow the SysExKind values 0..16 in order.
    return kind >= 0 && kind <= Several ? kNames[kind] : "unknown";
}

}  // namespace vx::sysex
