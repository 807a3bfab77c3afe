#pragma once

#include <cstdint>
#include <string>

namespace vx {

// A single wave: bank (a BankId) and wave number within the bank (single waves are numbered from 32).
struct wavedata_t {
    int bank;
    int index;
};

inline bool operator==(const wavedata_t& a, const wavedata_t& b) {
    return a.bank == b.bank && a.index == b.index;
}

// A wave as the wave pickers carry it: bank in the upper 16 bits, wave number in the lower 16 bits.
using WaveCode = int32_t;

inline WaveCode WaveCodeOf(const wavedata_t& wave) { return wave.bank * 65536 + wave.index; }
inline wavedata_t WaveOfCode(WaveCode code) { return {code / 65536, code % 65536}; }

// The wave list that a step slider runs over: 0 every single wave of banks 10 to 16; 1 to 4 four fixed
// families of waves of bank 10.
using WaveListType = int64_t;

// Numbers the single waves that a wave-sequence step can play, so that a slider can run over them position
// by position. Class operations only. Lists 1 to 4 are constant tables; list 0 is arithmetic over the banks.
class VMXWaveGroups {
  public:
    VMXWaveGroups() = delete;

    // Size of the text buffer that the engine fills with a wave name.
    static constexpr int kWaveNameBufferSize = 11;

    // 1, 2, 3 or 4 when the wave is an entry of that family (tested in that order), else 0.
    static WaveListType typeForBank(int bank, int index);

    // Position of the wave in the list. Lists 1 to 4: the entry's position, 0 when the wave is not in the
    // list. Any other type: by bank alone (bank 10 or lower: wave number - 32; banks 11 to 16: their offsets;
    // above 16: 0).
    static int64_t groupIndexFor(WaveListType type, int bank, int index);

    // The wave at a position. Outside the list: (10, 32).
    static wavedata_t waveIndexForGroupIndex(WaveListType type, int groupIndex);

    // The engine's name of the wave at a position; "ERROR" for a position outside lists 1 to 4 or without a
    // host. `host` answers GetWaveName(int bank, int wave, char out[11]) -> bool.
    template <class Host>
    static std::string waveName(WaveListType type, int groupIndex, Host* host) {
        wavedata_t wave{};
        if (host == nullptr || !waveForName(type, groupIndex, wave)) return "ERROR";
        char buffer[kWaveNameBufferSize] = {};
        host->GetWaveName(wave.bank, wave.index, buffer);
        return textOfNameBuffer(buffer);
    }

    // Number of positions of the list: 79, 121, 32, 32 for types 1 to 4; 780 for every other type. The host
    // is not used.
    template <class Host>
    static int64_t numberOfSamples(WaveListType type, Host* /*host*/) {
        return numberOfSamples(type);
    }
    static int64_t numberOfSamples(WaveListType type);

  private:
    // The wave that waveName names; false for a position outside lists 1 to 4.
    static bool waveForName(WaveListType type, int groupIndex, wavedata_t& wave);
    // The buffer's text up to its first zero, never past its end.
    static std::string textOfNameBuffer(const char* buffer);
};

}  // namespace vx
