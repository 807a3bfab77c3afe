#pragma once

#include <cstdint>
#include <vector>

#include "engine/host/SysExEntry.h"

// Where the core gets and puts its whole-state (bank) and edit-state (program) chunks. The core uses the
// engine host's own chunks by default; tests install their own provider.

class StateChunkProvider {
  public:
    virtual ~StateChunkProvider() = default;
    // Builds the bank chunk in a buffer the provider owns; stores its address and returns its size
    // (0 and nothing built when data is null).
    virtual int GetBankChunk(void** data) = 0;
    // Releases the buffer of GetBankChunk.
    virtual void FreeBankChunkBuffer() = 0;
    // False, with nothing changed, when the chunk is refused.
    virtual bool SetBankChunk(const void* data, int length) = 0;
    // The edit state: a buffer the provider owns, valid until the next call.
    virtual int GetProgramChunk(void** data) = 0;
    virtual bool SetProgramChunk(const void* data, int length) = 0;
    // The aux-outputs setting restored with the state (0 or not 0).
    virtual int AuxOutputs() const { return 0; }
    virtual void SetAuxOutputs(int /*on*/) {}
    // Lists the recognised messages of a dump: -1 when the first is not recognised, the kind of a single
    // message, 16 for several.
    virtual int ScanSysEx(const uint8_t* /*data*/, int /*length*/, std::vector<SysExEntry>* /*entries*/) {
        return -1;
    }
    virtual bool ImportSysExMessage(const uint8_t* /*message*/, int /*length*/, int /*kind*/, int /*bank*/,
                                    int /*slot*/) {
        return false;
    }
    // One user bank as a file: the export's size (written only when out holds capacity bytes), the size
    // a valid export header announces (0: not an export), and the import.
    virtual int ExportUserBank(int /*userBank*/, void* /*out*/, int /*capacity*/) { return 0; }
    virtual int CheckUserBankExport(const void* /*header*/) { return 0; }
    virtual int ImportUserBank(int /*userBank*/, const void* /*data*/, int /*length*/) { return 0; }
};
