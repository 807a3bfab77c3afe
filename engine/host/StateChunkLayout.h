#pragma once
// Byte positions of the engine's state chunks. Body offsets are those of the edit-state chunk; the bank
// chunk carries the same body shifted by kBankBodyShift.

#include <cstddef>
#include <cstdint>

namespace vx::statechunk {

inline constexpr char kMagic[4] = {'V', 'X', 'A', 'L'};
inline constexpr uint32_t kVersion = 0x01060000;
inline constexpr uint32_t kNewestReadableVersion = 0x0106FFFE;
inline constexpr size_t kHeaderSize = 16;

// The 16-byte header of both chunks: magic, big-endian length, big-endian version word, four zero bytes.
struct ChunkHeader {
    static constexpr size_t kMagic = 0;
    static constexpr size_t kLength = 4;
    static constexpr size_t kVersion = 8;
    static constexpr size_t kSize = 16;
};
// The edit state: settings and the edit performance.
struct ProgramChunk {
    static constexpr size_t kSize = 71208;
};
// The three user banks followed by the edit-state body (without MIDI channel and omni).
struct BankChunk {
    static constexpr size_t kSize = 11688588;
};
inline constexpr size_t kProgramChunkSize = ProgramChunk::kSize;
inline constexpr size_t kBankChunkSize = BankChunk::kSize;
inline constexpr size_t kOldSettingsOnlySize = 98888;      // compact banks with hardware wave sequences
inline constexpr size_t kOldCompactProgramsSize = 468056;  // compact banks with converted wave sequences
inline constexpr size_t kOldCompactBanksSize = 475984;     // as the previous, with 8,568 unread bytes

// Body fields (little-endian 32-bit words unless noted).
inline constexpr size_t kMasterVolume = 16;      // float
inline constexpr size_t kMasterTune = 20;        // float, Hz
inline constexpr size_t kControllerAssign = 24;  // 4 words
inline constexpr size_t kBipolar = 40;           // 2 words
inline constexpr size_t kMidiFilters = 48;       // 3 words
inline constexpr size_t kTranspose = 60;
inline constexpr size_t kBendRange = 64;
inline constexpr size_t kClockSync = 68;
inline constexpr size_t kUserScale = 72;  // 144 words
inline constexpr size_t kSpareFlag = 648;
inline constexpr size_t kOutputGain = 652;        // float
inline constexpr size_t kSettingsBlockEnd = 656;  // the older layouts' 640-byte block ends here
inline constexpr size_t kCurrentBank = 656;       // signed bytes 656..659
inline constexpr size_t kCurrentPerformance = 657;
inline constexpr size_t kCurrentPart = 658;
inline constexpr size_t kCurrentOsc = 659;
inline constexpr size_t kMuteMask = 660;
inline constexpr size_t kOscMask = 661;
inline constexpr size_t kSpareByte = 662;
inline constexpr size_t kReserved663 = 663;
inline constexpr size_t kEditSources = 664;      // 328 bytes
inline constexpr size_t kTempoSource = 992;      // byte
inline constexpr size_t kAuxOutputs = 993;       // byte
inline constexpr size_t kEditPerformance = 994;  // PerformanceData
inline constexpr size_t kEffectSetup = 71007;    // 38 big-endian words
inline constexpr int kEffectWordCount = 38;
inline constexpr size_t kReserved71159 = 71159;
inline constexpr size_t kPolyphonyCode = 71160;
inline constexpr size_t kJoystickXDestination = 71164;
inline constexpr size_t kJoystickYDestination = 71168;
inline constexpr size_t kJoystickXPosition = 71172;  // byte
inline constexpr size_t kJoystickYPosition = 71173;  // byte
inline constexpr size_t kSoloMask = 71176;
inline constexpr size_t kMidiChannel = 71180;
inline constexpr size_t kOmni = 71184;

// Bank chunk.
inline constexpr size_t kBankPerformances = 16;    // 150 PerformanceData
inline constexpr size_t kBankPrograms = 10501966;  // 105 ProgramData
inline constexpr size_t kBankWaveSeqs = 11418196;  // 96 WaveSeqData
inline constexpr size_t kBankBodyShift = 11617380;

// Older bank layouts.
inline constexpr size_t kOldCompactPerformances = 16;
inline constexpr size_t kOldCompactPrograms = 27166;
inline constexpr size_t kOldWaveSeqBanks = 71896;
inline constexpr size_t kOldSettingsOnlySettings = 98248;
inline constexpr size_t kOldCompactProgramsSettings = 467416;
inline constexpr size_t kCompactCommonSize = 90;  // ProgramData bytes 0..89 in a compact program

inline constexpr size_t kPartActiveByte = 18;

// The user-bank library file: the bank chunk's three user-bank areas at the same offsets, then 32 zero
// bytes; no settings.
struct UserBankFile {
    static constexpr size_t kSize = 11617428;
    static constexpr size_t kReserved = 11617396;  // 32 zero bytes to the end
};
inline constexpr char kLibraryMagic[4] = {'V', 'M', 'U', 'A'};
inline constexpr size_t kLibrarySize = UserBankFile::kSize;
inline constexpr size_t kLibraryReserved = UserBankFile::kReserved;

// One user bank in compact form.
struct UserBankExport {
    static constexpr size_t kSize = 155820;
    static constexpr size_t kPerformances = 16;    // 50 CompactPerformance
    static constexpr size_t kPrograms = 9066;      // 35 CompactProgram
    static constexpr size_t kWaveSeqBank = 23976;  // one ConvertedWaveSeqBank
    static constexpr size_t kUserBank = 155816;    // the exported user bank 0..2, then 3 zero bytes
};
inline constexpr char kExportMagic[4] = {'V', 'X', 'r', 'a'};
inline constexpr size_t kExportSize = UserBankExport::kSize;
inline constexpr size_t kExportPerformances = UserBankExport::kPerformances;
inline constexpr size_t kExportPrograms = UserBankExport::kPrograms;
inline constexpr size_t kExportWaveSeqBank = UserBankExport::kWaveSeqBank;
inline constexpr size_t kExportUserBank = UserBankExport::kUserBank;

// Writes a chunk header: magic, big-endian length, the version bytes 1, 6, 0, 0 and four zero bytes.
inline void WriteChunkHeader(uint8_t* chunk, const char (&magic)[4], uint32_t length) {
    for (int i = 0; i < 4; ++i) chunk[i] = uint8_t(magic[i]);
    for (int i = 0; i < 4; ++i) chunk[4 + i] = uint8_t(length >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) chunk[8 + i] = uint8_t(kVersion >> (24 - 8 * i));
    for (int i = 12; i < 16; ++i) chunk[i] = 0;
}

}  // namespace vx::statechunk
