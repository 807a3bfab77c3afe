/*
 * Stands in for the engine host's whole-state storage in tests. Two byte vectors hold the bank
 * chunk and the edit-state chunk; each is filled by a seeded generator and stamped with a header,
 * and the Get and Set methods copy out of or into them. GetBankChunk hands out a copy that lives
 * until FreeBankChunkBuffer clears it, while GetProgramChunk points at the stored vector itself.
 * Counters and fields such as sets, frees, scannedBytes, imported and aux record what the core
 * asked for, so tests can check the calls as well as the results.
 */
#pragma once
// A whole-state provider for tests: an 11,688,588-byte bank chunk ("VXAL", length, version 01 06) whose
// body is a seeded pattern, and a 71,208-byte edit-state chunk. It refuses chunks of another length or
// magic, as the engine host does.

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/shell/StateChunkProvider.h"

class FakeChunkProvider : public StateChunkProvider {
  public:
    static constexpr int kBankSize = 11688588;
    static constexpr int kProgramSize = 71208;

    explicit FakeChunkProvider(uint32_t seed = 1) : state(kBankSize), program(kProgramSize) {
        Fill(state, seed);
        Fill(program, seed + 7);
    }

    // Each byte takes the top eight bits of a linear congruential step. The first twelve bytes are
    // then overwritten with the magic, the big-endian length and version 1 6 0 0. For the bank
    // chunk, 11,688,588 = 0x00B25A8C, which gives bytes 00 B2 5A 8C.
    static void Fill(std::vector<uint8_t>& v, uint32_t seed) {
        uint32_t x = seed * 2654435761u + 1;
        for (auto& b : v) {
            x = x * 1664525u + 1013904223u;
            b = uint8_t(x >> 24);
        }
        std::memcpy(v.data(), "VXAL", 4);
        const uint32_t n = uint32_t(v.size());
        v[4] = uint8_t(n >> 24), v[5] = uint8_t(n >> 16), v[6] = uint8_t(n >> 8), v[7] = uint8_t(n);
        v[8] = 1, v[9] = 6, v[10] = 0, v[11] = 0;
    }

    int GetBankChunk(void** data) override {
        if (data == nullptr) return 0;
        out = state;
        *data = out.data();
        return kBankSize;
    }
    void FreeBankChunkBuffer() override {
        ++frees;
        out.clear();
        out.shrink_to_fit();
    }
    bool SetBankChunk(const void* data, int length) override {
        // sets counts every call, refused ones included, so a test expecting 0 proves the core
        // never reached the provider.
        ++sets;
        if (length != kBankSize || std::memcmp(data, "VXAL", 4) != 0) return false;
        std::memcpy(state.data(), data, size_t(length));
        return true;
    }
    int GetProgramChunk(void** data) override {
        if (data == nullptr) return 0;
        *data = program.data();
        return kProgramSize;
    }
    bool SetProgramChunk(const void* data, int length) override {
        if (length != kProgramSize || std::memcmp(data, "VXAL", 4) != 0) return false;
        std::memcpy(program.data(), data, size_t(length));
        return true;
    }
    // Messages are F0 kind ... F7; scanning stops at the first byte that does not start one.
    int ScanSysEx(const uint8_t* data, int length, std::vector<SysExEntry>* entries) override {
        scannedBytes = length;
        int at = 0;
        while (at + 2 < length && data[at] == 0xF0) {
            int end = at + 1;
            while (end < length && data[end] != 0xF7) ++end;
            if (end >= length) break;
            entries->push_back(SysExEntry{data[at + 1], at, end - at + 1});
            at = end + 1;
        }
        if (entries->empty()) return -1;
        return entries->size() == 1 ? (*entries)[0].kind : 16;
    }
    bool ImportSysExMessage(const uint8_t*, int length, int kind, int, int) override {
        // Each import is encoded as kind × 100000 + length, so a kind-3 message of 100 bytes
        // records 300100.
        imported.push_back(kind * 100000 + length);
        return true;
    }
    int AuxOutputs() const override { return aux; }
    void SetAuxOutputs(int on) override { aux = on; }

    std::vector<uint8_t> state, program, out;
    int scannedBytes = 0;
    std::vector<int> imported;
    int frees = 0;
    int sets = 0;
    int aux = 0;
};
