#pragma once
// Builds the instrument's dump messages for the tests: the frame, the optional bank and record bytes, the
// payload as nibbles (low nibble first), the 7-bit checksum and the end byte. Written apart from the
// engine's own table so that a wrong table entry shows up.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/factory/FactoryTables.h"
#include "engine/records/Records.h"

namespace dump {

using Bytes = std::vector<uint8_t>;

inline Bytes Message(int code, const Bytes& head, const Bytes& payload, uint8_t channelByte = 0x30) {
    Bytes m = {0xF0, 0x42, channelByte, 0x28, uint8_t(code)};
    m.insert(m.end(), head.begin(), head.end());
    uint8_t sum = 0;
    for (uint8_t b : payload) {
        const uint8_t lo = b & 0x0F, hi = uint8_t(b >> 4);
        m.push_back(lo);
        m.push_back(hi);
        sum = uint8_t(sum + lo + hi);
    }
    m.push_back(sum & 0x7F);
    m.push_back(0xF7);
    return m;
}

// Recomputes the checksum of a message whose nibble area starts at headerLength.
inline void FixChecksum(Bytes& m, size_t headerLength) {
    if (m.size() < headerLength + 2) return;
    uint8_t sum = 0;
    for (size_t i = headerLength; i + 2 < m.size(); ++i) sum = uint8_t(sum + m[i]);
    m[m.size() - 2] = sum & 0x7F;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Factory records in their compact forms.
inline Bytes FactoryProgram(int bank, int index) {
    const uint8_t* p = vx::FactoryProgramTable(bank) + size_t(index) * vx::CompactProgram::kSize;
    return Bytes(p, p + vx::CompactProgram::kSize);
}
inline Bytes FactoryPerformance(int bank, int index) {
    const uint8_t* p = vx::FactoryPerformanceTable(bank) + size_t(index) * vx::CompactPerformance::kSize;
    return Bytes(p, p + vx::CompactPerformance::kSize);
}
inline Bytes FactoryProgramBank(int bank) {
    const uint8_t* p = vx::FactoryProgramTable(bank);
    return Bytes(p, p + 35 * vx::CompactProgram::kSize);
}
inline Bytes FactoryPerformanceBank(int bank) {
    const uint8_t* p = vx::FactoryPerformanceTable(bank);
    return Bytes(p, p + 50 * vx::CompactPerformance::kSize);
}
inline Bytes FactoryWaveSeqBank(int table) {
    const uint8_t* p = vx::FactoryHardwareWaveSeqTable(table);
    return Bytes(p, p + vx::HardwareWaveSeqBank::kSize);
}

inline Bytes Program(int bank, int record, const Bytes& compact) {
    return Message(0x40, {uint8_t(bank), uint8_t(record)}, compact);
}
inline Bytes Performance(int bank, int record, const Bytes& compact) {
    return Message(0x49, {uint8_t(bank), uint8_t(record)}, compact);
}
inline Bytes ProgramBank(int bank, const Bytes& programs) { return Message(0x4C, {uint8_t(bank)}, programs); }
inline Bytes PerformanceBank(int bank, const Bytes& performances) {
    return Message(0x4D, {uint8_t(bank)}, performances);
}
inline Bytes WaveSeqBank(int bank, const Bytes& hardware) { return Message(0x54, {uint8_t(bank)}, hardware); }
inline Bytes Global(const Bytes& data) { return Message(0x51, {}, data); }
inline Bytes ControllerSetup(const Bytes& data) { return Message(0x5C, {}, data); }
inline Bytes UserScales(const Bytes& data) { return Message(0x5A, {}, data); }

// Global data that changes nothing the engine takes: tune 440, and the ranges' refused values.
inline Bytes NeutralGlobal() {
    Bytes g(34, 0);
    g[4] = 13;   // bend range refused
    g[11] = 96;  // controllers refused
    g[12] = 96;
    return g;
}

// A complete dump: global data, the user table, performance banks A and B, program banks A and B and
// wave-sequence banks A and B; the areas the engine does not read are zero.
inline Bytes AllData(const Bytes& global, const Bytes& scales144, const Bytes& perfA, const Bytes& perfB,
                     const Bytes& progA, const Bytes& progB, const Bytes& seqA, const Bytes& seqB) {
    Bytes payload = global;
    payload.resize(payload.size() + 1377, 0);
    payload.insert(payload.end(), scales144.begin(), scales144.end());
    payload.resize(payload.size() + 258, 0);
    for (const Bytes* b : {&perfA, &perfB, &progA, &progB, &seqA, &seqB})
        payload.insert(payload.end(), b->begin(), b->end());
    return Message(0x50, {}, payload);
}

// A hardware wave-sequence bank whose sequence `index` has `steps` steps chained through pool entries
// 1..steps (each of duration 6, wave 40 + position); the other sequences are empty.
inline Bytes LongSequenceBank(int index, int steps, const char name[8]) {
    Bytes bytes(vx::HardwareWaveSeqBank::kSize, 0);
    vx::HardwareWaveSeqBank bank(bytes.data());
    for (int n = 0; n < vx::HardwareWaveSeqBank::kPoolSlotCount; ++n) bank.poolEntry(n).clearFree();
    for (int p = 1; p <= steps; ++p) {
        vx::WaveSeqStep s = bank.poolEntry(p);
        s.setNext(p < steps ? p + 1 : 0);
        s.setPrev(p - 1);
        s.setWaveWord(40 + p % 200);
        s.setDuration(6);
        s.setLevel(99);
    }
    bank.header(index).setFirst(steps > 0 ? 1 : 0);
    std::memcpy(bank.nameBytes(index), name, 8);
    return bytes;
}

}  // namespace dump
