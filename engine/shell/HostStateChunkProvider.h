/*
 * Makes the state-chunk interface a thin pass-through to one engine host. Bank and program chunks,
 * the aux-outputs flag, user-bank export and import, and single SysEx imports each go to the
 * matching host member. The SysEx scan and the export-header check call static host functions, so
 * they do not depend on which host was given.
 */
#pragma once
// Hands the engine host's own chunks to the core: install one with the core's chunk-provider slot so
// sessions, backups and bank files carry the real engine state.

#include "engine/host/CVxHost.h"
#include "engine/shell/StateChunkProvider.h"

class HostStateChunkProvider : public StateChunkProvider {
  public:
    // Only a reference is kept, so the host must outlive the provider.
    explicit HostStateChunkProvider(CVxHost& host) : host_(host) {}
    // The host builds and owns the buffer; callers release it through FreeBankChunkBuffer.
    int GetBankChunk(void** data) override { return host_.GetBankChunk(data); }
    void FreeBankChunkBuffer() override { host_.FreeBankChunkBuffer(); }
    bool SetBankChunk(const void* data, int length) override { return host_.SetBankChunk(data, length); }
    int GetProgramChunk(void** data) override { return host_.GetProgramChunk(data); }
    bool SetProgramChunk(const void* data, int length) override {
        return host_.SetProgramChunk(data, length);
    }
    int AuxOutputs() const override { return host_.auxOutputsFlag(); }
    // Any non-zero value is stored as 1, so 5 becomes 1.
    void SetAuxOutputs(int on) override { host_.setAuxOutputsFlag(on != 0 ? 1 : 0); }
    int ExportUserBank(int userBank, void* out, int capacity) override {
        return host_.ExportUserBank(userBank, out, capacity);
    }
    // This is a static host call, so the header is checked without touching host_.
    int CheckUserBankExport(const void* header) override { return CVxHost::CheckUserBankExport(header); }
    int ImportUserBank(int userBank, const void* data, int length) override {
        return host_.ImportUserBank(userBank, data, length);
    }
    int ScanSysEx(const uint8_t* data, int length, std::vector<SysExEntry>* entries) override {
        return CVxHost::ScanSysEx(data, length, entries);
    }
    bool ImportSysExMessage(const uint8_t* message, int length, int kind, int bank, int slot) override {
        return host_.ImportSysExMessage(message, length, kind, bank, slot);
    }

  private:
    CVxHost& host_;
};
