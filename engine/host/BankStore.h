#pragma once
// The host's bank store at work, beside CVxHost (whose banks it fills and reads, as the SysEx conversion
// does): the 21 banks built from the compiled-in factory tables, and the user banks 18-20 moved in and out
// of the image that the bank chunk and the user-bank library file share.
//
//   BankStore(host).LoadFactoryBanks();           // construction: the first host builds, later ones copy
//   BankStore(host).WriteUserBankAreas(image);    // banks 18-20 into a bank chunk or library image
//   BankStore(host).RestoreUserBankAreas(image);  // and back out of one
//
// Main thread only, like every change to the banks.

#include <cstdint>

#include "engine/records/Records.h"

class CVxHost;

class BankStore {
  public:
    explicit BankStore(CVxHost& host) : host_(host) {}

    // The banks from the factory tables: wave sequences, user banks, pseudo sequences, programs and the
    // stored performances with their names. Worked out by the first host of the process; the others copy
    // the result (the expansion of a thousand performances is most of a host's construction).
    void LoadFactoryBanks();

    // Steps of the factory build that the host offers as its own operations.
    // Banks 0..17 from their compact program tables, banks 18..20 from the template program.
    void BuildProgramBanks();
    // Card-bank oscillators that name the card bank generically are pointed at their own card bank.
    void RelinkCardBankPrograms();
    // Every used part of the performance record gets a copy of the program it names.
    void EmbedPartPrograms(uint8_t* record);

    // Banks 18-20 as the bank chunk and the library file hold them: 150 performances from byte 16, then
    // 105 programs and 96 wave sequences. Init prepares empty areas; Write fills them from the banks;
    // Restore replaces the banks with them.
    static void InitUserBankAreas(uint8_t* image);
    void WriteUserBankAreas(uint8_t* image) const;
    void RestoreUserBankAreas(const uint8_t* image);
    // An empty performance: all zero except each part's active flag.
    static void ClearToEmptyPerformance(uint8_t* record);

  private:
    // What the factory build derives from the compiled-in tables alone: the same for every host.
    struct FactoryBanks;
    static constexpr int kUserBanks = vx::kLastUserBank - vx::kFirstUserBank + 1;

    void BuildFactoryBanks();
    // The banks (and the report of the sequences cut in conversion) from a host into a FactoryBanks, or back.
    template <class From, class To>
    static void CopyBanks(const From& from, To& to);
    void BuildUserWaveSeqs(int bank);
    void BuildPseudoWaveSeqs();
    void BuildInitialSequence(vx::WaveSeqData seq, int bank, int wave);
    // One performance record (70,013 bytes, overwritten whole) of a bank as the build stores it: expanded
    // from the factory table or the initial user performance; then card parts relinked.
    static void BuildPerformance(int bank, int index, uint8_t* record);
    static void RelinkCardBankPerformance(int bank, uint8_t* record);

    CVxHost& host_;
};
