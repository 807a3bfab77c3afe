#pragma once
// The wave catalogue: every single wave of the wave groups 10..16 (780 waves) with its number, name,
// kind of layout, category and synthesis recipe. It feeds the wave names, the wave-data generator and
// the factory programs. Wave numbers 0..31 of every group are wave sequences, so waves start at 32.

#include <cstdint>
#include <vector>

namespace vxcontent {

// How a wave lies in the wave memory.
enum class WaveLayout : uint8_t {
    Multisample = 0,      // key zones of sampled tones or one-shots
    NineZoneFamily = 1,   // single cycle in nine band-limited zones (loops 512..32)
    EightZoneFamily = 2,  // single cycle in eight band-limited zones (loops 512..4)
};

// What a wave is, for choosing waves in factory programs.
enum class WaveCategory : uint8_t {
    Analog,
    Digital,
    Organ,
    Vocal,
    Series,
    Piano,
    ElectricPiano,
    Bell,
    Mallet,
    Pluck,
    Guitar,
    Bass,
    Strings,
    Brass,
    Reed,
    Flute,
    Choir,
    Pad,
    Texture,
    Noise,
    Drum,
    Percussion,
    Hit,
    Syllable,
};

// The synthesis method of a wave; the meaning of the parameters is given per method in WaveSynth.h.
enum class Synth : uint8_t {
    // single cycles (families)
    Saw,
    Square,
    Triangle,
    Sine,
    Pulse,
    SawSquare,
    Organ,
    FM,
    Sync,
    Formant,
    Digital,
    FilteredSaw,
    Additive,
    Reed,
    Brass,
    Bass,
    SineStack,
    TimbreSweep,
    PulseSeries,
    PartialSeries,
    // multisampled tones
    Piano,
    ElectricPiano,
    Bell,
    Mallet,
    Pluck,
    Guitar,
    SynthBass,
    Strings,
    BrassSection,
    Wind,
    Flute,
    Choir,
    OrganTone,
    Pad,
    Texture,
    NoiseColour,
    // one-shots
    Kick,
    Snare,
    Tom,
    HiHat,
    Cymbal,
    Clap,
    Click,
    Knock,
    Metal,
    Wood,
    NoiseBurst,
    Syllable,
    Shaker,
    Cowbell,
};

struct WaveRecipe {
    Synth synth = Synth::Sine;
    float p[4] = {0, 0, 0, 0};
    uint32_t seed = 1;
    uint32_t code = 0;  // digit code: organ registration (nine drawbars) or sine-stack partial levels
};

struct WaveInfo {
    int group = 10;         // wave group (bank) 10..16
    int number = 32;        // wave number within the group, from 32
    const char* name = "";  // at most 10 characters
    WaveLayout layout = WaveLayout::Multisample;
    WaveCategory category = WaveCategory::Analog;
    bool pitched = true;  // a pitch can be measured at the root keys
    bool looped = true;   // sustains on a loop (false: one-shot)
    WaveRecipe recipe;
};

constexpr int kFirstWaveGroup = 10;
constexpr int kLastWaveGroup = 16;
constexpr int kCatalogueSize = 780;

// Wave count of a group (waves 32..count - 1 exist): 516, 33, 80, 98, 48, 131, 98; 0 for other groups.
int WaveGroupCount(int group);

// All 780 waves, group by group, each group in wave-number order.
const std::vector<WaveInfo>& WaveCatalogue();

// The wave of a group, or nullptr.
const WaveInfo* FindWave(int group, int number);

// Position of a wave in the catalogue (0..779), or -1.
int CatalogueIndex(int group, int number);

}  // namespace vxcontent
