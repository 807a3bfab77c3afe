// Conversion of the instrument's dump messages into the user banks 18-20 and the global settings. Every
// message is checked whole (frame, length, end byte, checksum, destination) before anything is changed,
// so a refused message leaves the banks and settings as they were.

#include <cstring>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"

using namespace vx;
using namespace vx::sysex;

namespace {

constexpr int kNoBank = -1;

// The destination number 0..2 of a hardware bank byte: 0, 1 and 2 stay, 4 is the third; -1 otherwise.
int DestinationNumber(int bankByte) {
    if (bankByte >= 0 && bankByte <= 2) return bankByte;
    return bankByte == 4 ? 2 : kNoBank;
}

// The hardware banks a message's records refer to, and the user banks that take their place.
struct BankMap {
    int from[2] = {kNoBank, kNoBank};
    int to[2] = {kNoBank, kNoBank};
    // The user bank standing for bank, or bank itself.
    int Map(int bank) const {
        for (int i = 0; i < 2; ++i)
            if (from[i] != kNoBank && bank == from[i]) return to[i];
        return bank;
    }
    bool Maps(int bank) const { return Map(bank) != bank; }
};

BankMap SingleBankMap(int number) {
    BankMap m;
    m.from[0] = number;
    m.to[0] = kFirstUserBank + number;
    return m;
}

// A complete dump holds the first two banks: everything naming them points at user banks 18 and 19.
BankMap AllDataBankMap() {
    BankMap m;
    m.from[0] = 0, m.to[0] = kFirstUserBank;
    m.from[1] = 1, m.to[1] = kFirstUserBank + 1;
    return m;
}

}  // namespace

// Does the conversions on the host's banks and settings; each call works on a message already checked.
class SysExConverter {
  public:
    explicit SysExConverter(CVxHost& host) : host_(host) {}

    // A compact program into the bank's slot, its oscillators re-pointed by the map and given their
    // wave sequences.
    void StoreProgram(const uint8_t* nibbles, int bank, int index, const BankMap& map) {
        ProgramData program = host_.BankProgram(bank, index);
        if (!program.valid()) return;
        ExpandProgram(nibbles, program, map);
        for (int n = 0; n < CVxHost::kOscCount; ++n) host_.hoge(program, n);
    }

    // 35 compact programs into the bank, then every oscillator's wave sequence from its source.
    void StoreProgramBank(const uint8_t* nibbles, int bank, const BankMap& map) {
        for (int p = 0; p < CVxHost::kProgramsPerBank; ++p) {
            ProgramData program = host_.BankProgram(bank, p);
            if (program.valid()) ExpandProgram(nibbles + 2 * kCompactProgramSize * size_t(p), program, map);
        }
        host_.CopyOscWaveSeqs(bank);
    }

    // A compact performance with its parts' programs embedded, compressed into the slot and named.
    void StorePerformance(const uint8_t* nibbles, int bank, int index, const BankMap& map) {
        uint8_t compact[kCompactPerformanceSize];
        DeNibblise(nibbles, kCompactPerformanceSize, compact);
        record_.assign(PerformanceData::kSize, 0);
        PerformanceData perf(record_.data());
        ExpandCompactPerformance(ConstCompactPerformance(compact), perf);
        for (int k = 0; k < PerformanceData::kPartCount; ++k) {
            PartData part = perf.part(k);
            if (!part.isUsed()) continue;
            const int decoded = CVxHost::GetPartBank(part);
            ProgramData source = host_.BankProgram(map.Map(decoded), part.u8(PartData::kProgram));
            if (source.valid()) std::memcpy(perf.program(k).data(), source.data(), ProgramData::kSize);
        }
        host_.StorePerformance(bank, index, record_.data());
        auto& names = host_.performanceNames[size_t(bank)];
        if (names.size() < size_t(CVxHost::kPerformancesPerBank))
            names.resize(size_t(CVxHost::kPerformancesPerBank));
        names[size_t(index)] = perf.name();
    }

    void StorePerformanceBank(const uint8_t* nibbles, int bank, const BankMap& map) {
        for (int i = 0; i < CVxHost::kPerformancesPerBank; ++i)
            StorePerformance(nibbles + 2 * kCompactPerformanceSize * size_t(i), bank, i, map);
    }

    // Replaces the bank's 32 wave sequences with the converted hardware bank.
    void StoreWaveSeqBank(const uint8_t* nibbles, int bank) {
        std::vector<uint8_t> hardware(kHardwareWaveSeqBankSize);
        std::vector<uint8_t> converted(ConvertedWaveSeqBank::kSize);
        DeNibblise(nibbles, hardware.size(), hardware.data());
        // Every sequence that loses steps is listed: the conversion itself lists only those of more
        // than 128 steps, and one of exactly 128 loses its last step as well.
        HardwareWaveSeqBank in(hardware.data());
        for (int i = 0; i < HardwareWaveSeqBank::kSequenceCount; ++i) {
            if (StepListOf(in, i).stepCount() <= WaveSeqData::kMaxSteps) continue;
            host_.MarkTooLongWaveSeq(i, in.nameBytes(i), HardwareWaveSeqBank::kNameSize);
        }
        host_.waveSeqBanks[size_t(bank)].clear();
        host_.ConvertWaveSeqData(hardware.data(), converted.data(), bank);
    }

    // The global data bytes the engine takes, each only within its range.
    void ApplyGlobal(const uint8_t* nibbles) {
        uint8_t g[kGlobalDataSize];
        DeNibblise(nibbles, kGlobalDataSize, g);
        const float tune = float(int8_t(g[2])) * 0.2020202f + 440.0f;
        if (tune >= 420.0f && tune <= 460.0f) host_.SetMasterTune(tune);
        if (g[4] <= 12) {
            HostEngineLock lock(host_);
            host_.toneGenerator_.globalBendRange = g[4];
            host_.settings_.globalBendRange = g[4];
        }
        host_.SetControllerAssign(0, g[11]);  // refuses numbers above 95
        host_.SetControllerAssign(1, g[12]);
        host_.SetMidiFilter(1, g[19]);  // program change
        host_.SetMidiFilter(2, g[20]);  // aftertouch
        host_.SetMidiFilter(0, g[22]);  // control change
        {
            HostEngineLock lock(host_);
            const int sync = g[32] != 0 ? 1 : 0;
            host_.toneGenerator_.tempoFollow = sync;
            host_.settings_.clockSyncReserved = sync;
        }
    }

    void ApplyControllerSetup(const uint8_t* nibbles) {
        uint8_t c[kControllerSetupSize];
        DeNibblise(nibbles, kControllerSetupSize, c);
        host_.SetControllerAssign(2, c[2]);  // joystick X, refused above 95
        host_.SetControllerAssign(3, c[3]);  // joystick Y
        host_.SetTranspose(int8_t(c[5]));    // -24..24, then all sound off
    }

    void ApplyUserScales(const uint8_t* nibbles) {
        uint8_t table[kUserScaleEntries];
        DeNibblise(nibbles, kUserScaleEntries, table);
        for (size_t i = 0; i < kUserScaleEntries; ++i)
            host_.SetUserScaleTune(int(i) / HostSettings::kNotesPerScale,
                                   int(i) % HostSettings::kNotesPerScale, int8_t(table[i]));
    }

  private:
    void ExpandProgram(const uint8_t* nibbles, ProgramData program, const BankMap& map) {
        uint8_t compact[kCompactProgramSize];
        DeNibblise(nibbles, kCompactProgramSize, compact);
        ExpandCompactProgram(ConstCompactProgram(compact), program);
        for (int n = 0; n < CVxHost::kOscCount; ++n) {
            const int bank = CVxHost::GetOscWaveBank(program, n);
            if (map.Maps(bank)) host_.SetOscWaveBank(program, n, map.Map(bank));
        }
    }

    CVxHost& host_;
    std::vector<uint8_t> record_;
};

int CVxHost::ParseSysExMessage(const uint8_t* data, int available, uint32_t* length) {
    const ParseResult r = ParseMessage(data, available);
    if (length != nullptr) *length = r.length;
    return r.kind;
}

int CVxHost::ScanSysEx(const uint8_t* data, int dataLength, std::vector<SysExEntry>* entries) {
    return Scan(data, dataLength, entries);
}

Refusal CVxHost::CheckSysExMessage(const uint8_t* message, int length, int kind, int bank, int slot,
                                   SysExDestination* where) {
    if (where != nullptr) *where = SysExDestination{};
    if (message == nullptr || length <= 0) return Refusal::NoMessage;
    if (kind < None || kind > Several) return Refusal::Kind;
    const ParseResult parsed = ParseMessage(message, length);
    if (parsed.kind == None) return parsed.refusal;
    if (uint32_t(length) != parsed.length) return Refusal::Length;
    if (kind != None && kind != Several && kind != parsed.kind) return Refusal::Kind;

    // With several messages the caller's destination is not used; otherwise a record goes to the caller's
    // bank and slot when both are given, a bank to the caller's bank when given.
    const bool callerGiven = kind != Several && bank >= 0;
    const int code = message[4];
    SysExDestination to;
    switch (code) {
        case kProgramCode:
        case kPerformanceCode: {
            const bool useCaller = callerGiven && slot >= 0;
            const int number = DestinationNumber(useCaller ? bank : message[kBankByte]);
            const int record = useCaller ? slot : message[kRecordByte];
            if (number == kNoBank) return Refusal::Bank;
            const int records = code == kProgramCode ? kProgramsPerBank : kPerformancesPerBank;
            if (record >= records) return Refusal::Record;
            to = {kFirstUserBank + number, record};
            break;
        }
        case kProgramBankCode:
        case kPerformanceBankCode:
        case kWaveSeqBankCode: {
            const int number = DestinationNumber(callerGiven ? bank : message[kBankByte]);
            if (number == kNoBank) return Refusal::Bank;
            to.bank = kFirstUserBank + number;
            break;
        }
        case kAllDataCode:
            to.bank = kFirstUserBank;  // and the next user bank
            break;
        default:
            break;
    }
    if (where != nullptr) *where = to;
    return Refusal::None;
}

bool CVxHost::ImportSysExMessage(const uint8_t* message, int length, int kind, int bank, int slot) {
    SysExDestination to;
    if (CheckSysExMessage(message, length, kind, bank, slot, &to) != Refusal::None) return false;
    SysExConverter convert(*this);
    const int number = to.bank - kFirstUserBank;
    switch (message[4]) {
        case kProgramCode:
            convert.StoreProgram(message + 7, to.bank, to.slot, SingleBankMap(number));
            break;
        case kPerformanceCode:
            convert.StorePerformance(message + 7, to.bank, to.slot, SingleBankMap(number));
            break;
        case kProgramBankCode:
            convert.StoreProgramBank(message + 6, to.bank, SingleBankMap(number));
            break;
        case kPerformanceBankCode:
            convert.StorePerformanceBank(message + 6, to.bank, SingleBankMap(number));
            break;
        case kWaveSeqBankCode:
            convert.StoreWaveSeqBank(message + 6, to.bank);
            break;
        case kAllDataCode: {
            const BankMap map = AllDataBankMap();
            convert.ApplyGlobal(message + kAllGlobal);
            convert.ApplyUserScales(message + kAllUserScales);
            for (int i = 0; i < 2; ++i)
                convert.StoreWaveSeqBank(message + kAllWaveSeqBanks[i], kFirstUserBank + i);
            for (int i = 0; i < 2; ++i)
                convert.StoreProgramBank(message + kAllProgramBanks[i], kFirstUserBank + i, map);
            for (int i = 0; i < 2; ++i)
                convert.StorePerformanceBank(message + kAllPerformanceBanks[i], kFirstUserBank + i, map);
            break;
        }
        case kGlobalCode:
            convert.ApplyGlobal(message + 5);
            break;
        case kControllerSetupCode:
            convert.ApplyControllerSetup(message + 5);
            break;
        case kUserScalesCode:
            convert.ApplyUserScales(message + 5);
            break;
        default:  // the kinds that are recognised but carry nothing the engine uses
            break;
    }
    return true;
}
