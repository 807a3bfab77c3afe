#pragma once
// Where the core gets and puts its whole-state (bank) and edit-state (program) chunks. The engine host
// takes this role once it builds the chunks itself; until then tests and tools install their own.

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
};
