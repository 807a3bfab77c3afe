// The host's whole state as byte images: the edit-state chunk (settings and edit performance) and the bank
// chunk (the three user banks followed by the same body), written and restored. Every value read back is
// bounded before use; a chunk of the wrong length or magic is refused before anything changes.

#include <cmath>
#include <cstring>

#include "engine/host/BankStore.h"
#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"
#include "engine/host/RecordSizes.h"
#include "engine/host/StateChunkLayout.h"
#include "engine/records/ByteOrder.h"

using namespace vx;
namespace L = vx::statechunk;

namespace {

// Stored user banks 0..2 map onto banks 18..20 of the host's bank arrays.
constexpr int kChunkFirstUserBank = 18;
constexpr int kUserBankCount = 3;
// On restore, destination bytes above this are ignored and the current destination stays.
constexpr int kJoystickDestinationMax = 8;

// The float's raw bits are stored little-endian. memcpy copies the bits without aliasing a float
// as an integer, and GetFloat reverses it bit for bit, NaN included.
void PutFloat(uint8_t* p, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    WriteLE32(p, bits);
}
float GetFloat(const uint8_t* p) {
    const uint32_t bits = ReadLE32(p);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
int32_t GetInt(const uint8_t* p) { return int32_t(ReadLE32(p)); }

// The length is checked first, so memcmp never reads past a chunk shorter than the header.
bool HasMagic(const uint8_t* chunk, size_t length) {
    return length >= L::kHeaderSize && std::memcmp(chunk, L::kMagic, 4) == 0;
}

// The chunks this engine writes announce their own length; one that announces another was damaged or
// forged. (The older layouts' headers are not relied on.)
bool AnnouncesLength(const uint8_t* chunk, size_t length) {
    // The header's length field is big-endian, while most body values are little-endian.
    return ReadBE32(chunk + L::ChunkHeader::kLength) == length;
}

// Valid range of each of the nine effect-setup fields, in field order.
constexpr int kEffectFieldMin[9] = {0, kStoredNoEffect, kStoredNoEffect, 0, 0, 0, 0, -15, -15};
// Field 0 is a 0/1 switch, and fields 7 and 8 allow -15..15. A stored value outside its pair of
// bounds keeps the current field.
constexpr int kEffectFieldMax[9] = {1, 57, 57, 11, 11, 14, 14, 15, 15};

}  // namespace

// Unlisted counts, 32 among them, encode as 0. For example, 64 voices give 1 and 8 voices give -2.
int CVxHost::PolyphonyCode(int voices) {
    switch (voices) {
        case 8:
            return -2;
        case 16:
            return -1;
        case 64:
            return 1;
        case 128:
            return 2;
        case 256:
            return 3;
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Writing

void CVxHost::WriteStateBody(uint8_t* base, bool withMidiChannel) const {
    const HostSettings& s = settings_;
    // The saved settings are written rather than the engine copies, so an out-of-range value
    // restored earlier is saved back unchanged.
    PutFloat(base + L::kMasterVolume, s.masterVolume);
    PutFloat(base + L::kMasterTune, s.masterTune);
    for (int i = 0; i < 4; ++i)
        WriteLE32(base + L::kControllerAssign + 4 * i, uint32_t(s.controllerAssign[size_t(i)]));
    for (int i = 0; i < 2; ++i)
        WriteLE32(base + L::kBipolar + 4 * i, uint32_t(s.reservedSwitches[size_t(i)]));
    for (int i = 0; i < 3; ++i) WriteLE32(base + L::kMidiFilters + 4 * i, uint32_t(s.midiFilter[size_t(i)]));
    WriteLE32(base + L::kTranspose, uint32_t(s.transpose));
    WriteLE32(base + L::kBendRange, uint32_t(s.globalBendRange));
    WriteLE32(base + L::kClockSync, uint32_t(s.clockSyncReserved));
    for (size_t i = 0; i < s.userScale.size(); ++i)
        WriteLE32(base + L::kUserScale + 4 * i, uint32_t(s.userScale[i]));
    WriteLE32(base + L::kSpareFlag, uint32_t(s.spareReserved));
    PutFloat(base + L::kOutputGain, s.outputGain);

    // Each selection keeps only its low 8 bits.
    base[L::kCurrentBank] = uint8_t(s.currentBank);
    base[L::kCurrentPerformance] = uint8_t(s.currentPerformance);
    base[L::kCurrentPart] = uint8_t(s.currentPart);
    base[L::kCurrentOsc] = uint8_t(s.currentOsc);
    base[L::kMuteMask] = uint8_t(s.muteMask);
    base[L::kOscMask] = uint8_t(s.oscMask);
    base[L::kSpareByte] = spareSettingsByte_;
    base[L::kReserved663] = 0;

    // The parts' entries as a restore derives them again: an edit since the last load (a wave chosen, a
    // program loaded into a part) is stored as it stands, so that a saved state loads back byte for byte.
    EditSourceCache sources = editSources_;
    // The derivation works on a copy, which leaves editSources_ untouched by saving (the method is
    // const).
    for (int k = 0; k < kPartCount; ++k) DerivePartSources(editPerformance(), k, sources);
    sources.WriteTo(base + L::kEditSources);
    base[L::kTempoSource] = uint8_t(toneGenerator_.tempoSource);
    base[L::kAuxOutputs] = auxOutputsFlag_;
    std::memcpy(base + L::kEditPerformance, editPerformance_.data(), kPerfSize);

    int32_t words[L::kEffectWordCount];
    // effectSetup_ is handled as raw 32-bit words. These are written big-endian, unlike the
    // settings words above.
    std::memcpy(words, &effectSetup_, sizeof(words));
    for (int i = 0; i < L::kEffectWordCount; ++i)
        WriteBE32(base + L::kEffectSetup + 4 * i, uint32_t(words[i]));
    base[L::kReserved71159] = 0;
    WriteLE32(base + L::kPolyphonyCode, uint32_t(PolyphonyCode(GetPolyphony())));

    WriteLE32(base + L::kJoystickXDestination, uint32_t(toneGenerator_.joystickXDestination));
    WriteLE32(base + L::kJoystickYDestination, uint32_t(toneGenerator_.joystickYDestination));
    // Positions are single bytes, and the following two bytes are zeroed.
    base[L::kJoystickXPosition] = toneGenerator_.controllers().joystickX;
    base[L::kJoystickYPosition] = toneGenerator_.controllers().joystickY;
    base[L::kJoystickXPosition + 2] = 0;
    base[L::kJoystickXPosition + 3] = 0;
    WriteLE32(base + L::kSoloMask, uint32_t(s.soloMask & 0xFF));

    // Everything from the MIDI channel to the end of the body is zeroed. The bank chunk passes
    // false, so this tail stays all zero there.
    std::memset(base + L::kMidiChannel, 0, L::kProgramChunkSize - L::kMidiChannel);
    if (withMidiChannel) {
        WriteLE32(base + L::kMidiChannel, uint32_t(toneGenerator_.receiveChannel & 0x0F));
        WriteLE32(base + L::kOmni, toneGenerator_.omni != 0 ? 1u : 0u);
    }
}

int CVxHost::GetProgramChunk(void** data) {
    if (data == nullptr) return 0;
    // The buffer is rebuilt on every call. The pointer handed back stays valid until the next
    // change to stateChunkBuffer.
    stateChunkBuffer.assign(kStateChunkSize, 0);
    // The header announces the full size, which SetProgramChunk checks through AnnouncesLength.
    L::WriteChunkHeader(stateChunkBuffer.data(), L::kMagic, uint32_t(kStateChunkSize));
    WriteStateBody(stateChunkBuffer.data(), true);
    *data = stateChunkBuffer.data();
    return int(kStateChunkSize);
}

void CVxHost::InitBankChunkBuffer(uint8_t* chunk) {
    // This runs only when the buffer is first built. Later calls overwrite the user bank areas and
    // the body in place.
    std::memset(chunk, 0, L::kBankChunkSize);
    BankStore::InitUserBankAreas(chunk);
    BankStore::ClearToEmptyPerformance(chunk + L::kBankBodyShift + L::kEditPerformance);
}

int CVxHost::GetBankChunk(void** data) {
    if (data == nullptr) return 0;
    // The buffer is allocated once and kept across calls until FreeBankChunkBuffer.
    if (!bankChunkBuffer) {
        bankChunkBuffer.reset(new uint8_t[L::kBankChunkSize]);
        InitBankChunkBuffer(bankChunkBuffer.get());
    }
    uint8_t* chunk = bankChunkBuffer.get();
    L::WriteChunkHeader(chunk, L::kMagic, uint32_t(L::kBankChunkSize));
    BankStore(*this).WriteUserBankAreas(chunk);
    // The body sits at kBankBodyShift, after the user bank areas, and is written without the MIDI
    // channel and omni.
    WriteStateBody(chunk + L::kBankBodyShift, false);
    *data = chunk;
    return int(L::kBankChunkSize);
}

// ---------------------------------------------------------------------------------------------------------
// Restoring

void CVxHost::RestoreSettingsBlock(const uint8_t* base) {
    {
        // The saved settings take the stored values as they are, so that saving again gives the file back
        // unchanged; the engine takes only the values within range (the setters below), and keeps its
        // previous ones otherwise.
        HostEngineLock lock(*this);
        settings_.masterVolume = GetFloat(base + L::kMasterVolume);
        settings_.masterTune = GetFloat(base + L::kMasterTune);
        for (int i = 0; i < 4; ++i)
            settings_.controllerAssign[size_t(i)] = GetInt(base + L::kControllerAssign + 4 * i);
        settings_.transpose = GetInt(base + L::kTranspose);
        settings_.globalBendRange = GetInt(base + L::kBendRange);
    }
    // Called after the locked block has closed, since each setter takes the lock itself. Only
    // assignments within range reach the engine.
    for (int i = 0; i < 4; ++i) SetControllerAssign(i, GetInt(base + L::kControllerAssign + 4 * i));
    {
        HostEngineLock lock(*this);
        for (int i = 0; i < 2; ++i) {
            // Any nonzero word is stored as 1 in both the engine and the saved settings.
            const int on = GetInt(base + L::kBipolar + 4 * i) != 0 ? 1 : 0;
            toneGenerator_.bipolar[i] = on;
            settings_.reservedSwitches[size_t(i)] = on;
        }
        const int sync = GetInt(base + L::kClockSync) != 0 ? 1 : 0;
        toneGenerator_.tempoFollow = sync;
        settings_.clockSyncReserved = sync;
        settings_.spareReserved = GetInt(base + L::kSpareFlag) != 0 ? 1 : 0;
        const int bend = GetInt(base + L::kBendRange);
        // Only 0..12 reaches the engine. The saved setting above keeps the raw value.
        if (bend >= 0 && bend <= 12) toneGenerator_.globalBendRange = bend;
    }
    // Filter words are normalised to 0/1 by the setter.
    for (int i = 0; i < 3; ++i) SetMidiFilter(i, GetInt(base + L::kMidiFilters + 4 * i));
    SetMasterTune(GetFloat(base + L::kMasterTune));  // refuses anything outside 420..460, NaN among it
    // Every scale and note index is in range, so each stored entry is applied whatever its value.
    for (int scale = 0; scale < HostSettings::kUserScaleCount; ++scale)
        for (int note = 0; note < HostSettings::kNotesPerScale; ++note)
            SetUserScaleTune(
                scale, note,
                GetInt(base + L::kUserScale + 4 * size_t(scale * HostSettings::kNotesPerScale + note)));
    SetTranspose(GetInt(base + L::kTranspose));  // refuses -24..24 misses without sounding off

    // The gain is reset to 2.0 before the volume is applied, whatever the chunk held.
    ResetOutputGain();
    SetMasterVolume(GetFloat(base + L::kMasterVolume));  // applied and reported only within 0..1
}

void CVxHost::RestoreStateBody(const uint8_t* base, bool withMidiChannel) {
    RestoreSettingsBlock(base);

    // Read as signed, so a byte of 0xFF becomes -1 and fails the range tests below.
    const int bank = int8_t(base[L::kCurrentBank]);
    const int perf = int8_t(base[L::kCurrentPerformance]);
    const int part = int8_t(base[L::kCurrentPart]);
    const int osc = int8_t(base[L::kCurrentOsc]);
    {
        HostEngineLock lock(*this);
        // Selection bytes outside their ranges keep the current selection; they index the banks and parts.
        if (bank >= 0 && bank < kBankCount) settings_.currentBank = bank;
        if (perf >= 0 && perf < kPerformancesPerBank) settings_.currentPerformance = perf;
        if (part >= 0 && part < kPartCount) {
            settings_.currentPart = part;
            toneGenerator_.currentPart = part;
        }
        if (osc >= 0 && osc < kOscCount) {
            settings_.currentOsc = osc;
            toneGenerator_.currentOsc = osc;
        }
        // The mute mask keeps the full byte, the solo mask the low byte of its word, and the
        // oscillator mask the low four bits.
        settings_.muteMask = base[L::kMuteMask];
        settings_.soloMask = int32_t(ReadLE32(base + L::kSoloMask) & 0xFF);
        settings_.oscMask = base[L::kOscMask] & 0x0F;
        spareSettingsByte_ = base[L::kSpareByte];
    }

    if (withMidiChannel) {
        // Only the edit-state chunk carries these. The channel keeps its low four bits, and omni
        // is on only for a stored 1.
        SetGlobalMidiChannel(int(ReadLE32(base + L::kMidiChannel) & 0x0F));
        SetOmniMode(GetInt(base + L::kOmni) == 1 ? 1 : 0);
    }

    const int jx = base[L::kJoystickXPosition];
    const int jy = base[L::kJoystickYPosition];
    // Bytes above 127 keep the current position. The X byte goes to axis 1, which SetJoystickValue
    // treats as X.
    if (jx <= 127) SetJoystickValue(1, jx);
    if (jy <= 127) SetJoystickValue(0, jy);
    // This is the first byte of the little-endian word written on save, that is, its low byte. A
    // stored 5 is the bytes 05 00 00 00 and reads as 5.
    const int dx = base[L::kJoystickXDestination];
    const int dy = base[L::kJoystickYDestination];
    if (dx <= kJoystickDestinationMax) SetJoystickXDestination(dx);
    if (dy <= kJoystickDestinationMax) SetJoystickYDestination(dy);

    {
        HostEngineLock lock(*this);
        // Copied as stored; nothing indexes with it, and the refresh below derives every entry again from
        // the restored selection and edit performance.
        editSources_.ReadFrom(base + L::kEditSources);
        toneGenerator_.tempoSource = base[L::kTempoSource] != 0 ? 1 : 0;
        auxOutputsFlag_ = base[L::kAuxOutputs] != 0 ? 1 : 0;

        // The edit performance is copied as stored. RefreshEditBuffer below works from it.
        std::memcpy(editPerformance_.data(), base + L::kEditPerformance, kPerfSize);
        int32_t words[L::kEffectWordCount];
        // Starts from the current words, so a rejected value leaves its field as it was.
        std::memcpy(words, &effectSetup_, sizeof(words));
        for (int i = 0; i < L::kEffectWordCount; ++i) {
            const int32_t v = int32_t(ReadBE32(base + L::kEffectSetup + 4 * i));
            if (i < 9) {
                if (v >= kEffectFieldMin[i] && v <= kEffectFieldMax[i]) words[i] = v;
            } else if (i == 9 || (v >= -32768 && v <= 32767)) {
                words[i] = v;
            }
        }
        std::memcpy(&effectSetup_, words, sizeof(words));
    }
    // The engine's own voice count is applied again; the polyphony code in the chunk is not read
    // back.
    toneGenerator_.SetVoiceCount(voiceCount_);
    RefreshEditBuffer();
}

bool CVxHost::SetProgramChunk(const void* data, int length) {
    // Size, magic and announced length are all checked before anything is changed.
    if (data == nullptr || length != int(kStateChunkSize)) return false;
    const uint8_t* chunk = static_cast<const uint8_t*>(data);
    if (!HasMagic(chunk, size_t(length)) || !AnnouncesLength(chunk, size_t(length))) return false;
    RestoreStateBody(chunk, true);
    Notify(PerformanceDidChange, settings_.currentBank, settings_.currentPerformance);
    return true;
}

bool CVxHost::SetBankChunk(const void* data, int length) {
    if (!RestoreBankChunk(data, length)) return false;
    // The flag is set only when a restore succeeds.
    bankChunkRestoredFlag_ = 1;
    return true;
}

bool CVxHost::RestoreBankChunk(const void* data, int length) {
    // The layout is chosen by the exact length. Any length not matched below is refused at the end
    // without changes.
    if (data == nullptr || length <= 0) return false;
    const uint8_t* chunk = static_cast<const uint8_t*>(data);
    if (!HasMagic(chunk, size_t(length))) return false;
    if (size_t(length) == L::kBankChunkSize) {
        if (!AnnouncesLength(chunk, size_t(length))) return false;
        BankStore(*this).RestoreUserBankAreas(chunk);
        RestoreStateBody(chunk + L::kBankBodyShift, false);
        Notify(PerformanceDidChange, settings_.currentBank, settings_.currentPerformance);
        return true;
    }
    // The older layouts are accepted on length and magic alone.
    if (size_t(length) == L::kOldSettingsOnlySize || size_t(length) == L::kOldCompactProgramsSize) {
        const bool withPrograms = size_t(length) == L::kOldCompactProgramsSize;
        if (withPrograms) {
            for (int b = 0; b < kUserBankCount; ++b) {
                for (int i = 0; i < kProgramsPerBank; ++i) {
                    ProgramData target = BankProgram(kChunkFirstUserBank + b, i);
                    // Programs whose record is missing are skipped.
                    if (target.data() == nullptr) continue;
                    const uint8_t* compact = chunk + L::kOldCompactPrograms +
                                             CompactProgram::kSize * size_t(b * kProgramsPerBank + i);
                    // The common block and each oscillator block are copied raw, each in its own
                    // place in the target record.
                    std::memcpy(target.data(), compact, L::kCompactCommonSize);
                    for (int n = 0; n < kOscCount; ++n)
                        std::memcpy(target.osc(n).data(),
                                    compact + L::kCompactCommonSize + OscData::kBlockSize * size_t(n),
                                    OscData::kBlockSize);
                }
            }
        }
        // The settings block sits at a different offset in each of the two older layouts.
        const size_t block = withPrograms ? L::kOldCompactProgramsSettings : L::kOldSettingsOnlySettings;
        // The block holds chunk bytes 16..655; shift so the body offsets apply.
        RestoreSettingsBlock(chunk + block - L::kMasterVolume);
        {
            HostEngineLock lock(*this);
            // The selection returns to the first performance and the edit sources are cleared
            // before SelectPerformance loads it.
            settings_.currentBank = 0;
            settings_.currentPerformance = 0;
            editSources_.Reset();
        }
        SelectPerformance(0, 0);
        return true;
    }
    if (size_t(length) == L::kOldCompactBanksSize) {
        // The compact layout leaves the current selection alone and only announces the performance
        // again.
        RestoreCompactUserBanks(chunk);
        Notify(PerformanceDidChange, settings_.currentBank, settings_.currentPerformance);
        return true;
    }
    return false;
}

void CVxHost::RestoreCompactUserBanks(const uint8_t* chunk) {
    // Wave sequences of all three banks first: a program of one user bank may name a sequence of another,
    // and its oscillators copy the sequence they name.
    for (int b = 0; b < kUserBankCount; ++b) {
        std::vector<uint8_t>& seqs = waveSeqBanks[size_t(kChunkFirstUserBank + b)];
        // Each user bank's sequences are replaced, not added to.
        seqs.clear();
        AppendWaveSeqBank(chunk + L::kOldWaveSeqBanks + ConvertedWaveSeqBank::kSize * size_t(b), seqs);
    }
    // Programs: the stored wave banks 0..2 stand for the user banks.
    for (int b = 0; b < kUserBankCount; ++b) {
        const int bank = kChunkFirstUserBank + b;
        // The bank is zero-filled first, so each program expands into a clean record.
        programBanks[size_t(bank)].assign(size_t(kProgramsPerBank) * kProgSize, 0);
        for (int i = 0; i < kProgramsPerBank; ++i) {
            ProgramData program = BankProgram(bank, i);
            ExpandCompactProgram(
                ConstCompactProgram(chunk + L::kOldCompactPrograms +
                                    CompactProgram::kSize * size_t(b * kProgramsPerBank + i)),
                program);
            for (int n = 0; n < kOscCount; ++n) {
                const int waveBank = GetOscWaveBank(program, n);
                // Stored wave banks 0..2 become 18..20. Any other value goes to hoge.
                if (waveBank >= 0 && waveBank < kUserBankCount)
                    SetOscWaveBank(program, n, kChunkFirstUserBank + waveBank);  // copies the sequence too
                else
                    hoge(program, n);
            }
        }
    }
    // Performances, with each used part's program embedded from its bank (0..2: the user banks).
    std::vector<uint8_t> record(kPerfSize);
    // Runs after the programs so that each used part copies the program just expanded.
    for (int b = 0; b < kUserBankCount; ++b) {
        const int bank = kChunkFirstUserBank + b;
        std::vector<std::string>& names = performanceNames[size_t(bank)];
        names.assign(kPerformancesPerBank, std::string());
        for (int i = 0; i < kPerformancesPerBank; ++i) {
            PerformanceData perf(record.data());
            ExpandCompactPerformance(
                ConstCompactPerformance(chunk + L::kOldCompactPerformances +
                                        CompactPerformance::kSize * size_t(b * kPerformancesPerBank + i)),
                perf);
            for (int k = 0; k < kPartCount; ++k) {
                PartData part = perf.part(k);
                if (!part.isUsed()) continue;
                int partBank = GetPartBank(part);
                // Part banks 0..2 become the user banks, and other banks are used as stored. If
                // the program is not valid, the part keeps the bytes it was expanded with.
                if (partBank >= 0 && partBank < kUserBankCount) partBank += kChunkFirstUserBank;
                const ProgramData program = BankProgram(partBank, part.u8(PartData::kProgram));
                if (program.valid()) std::memcpy(perf.program(k).data(), program.data(), kProgSize);
            }
            // One record buffer is reused for every performance. StorePerformance receives it
            // after each expansion.
            StorePerformance(bank, i, record.data());
            names[size_t(i)] = perf.name();
        }
    }
    // The joystick back at its centre with its first two destinations.
    SetJoystickValue(1, 64);
    SetJoystickValue(0, 64);
    SetJoystickXDestination(1);
    SetJoystickYDestination(2);
}
