#pragma once
// The factory sounds as recipes: what each program, performance and wave sequence of banks 0..17 is made
// of, in musical terms. FactoryBuilder turns them into the instrument's compact byte tables.

#include <array>
#include <string>
#include <vector>

namespace vx::factory {

constexpr int kFactoryBankCount = 18;  // banks 0..17
constexpr int kProgramsPerBank = 35;
constexpr int kPerformancesPerBank = 50;
constexpr int kSequencesPerBank = 32;
constexpr int kHardwareSeqTableCount = 16;  // banks 0 and 1 share table 0; bank b >= 2 uses table b - 1
constexpr int kZarBank = 17;

// How a program is shaped: envelopes, filter, modulation and level.
enum class Voice {
    Pad,
    Strings,
    Brass,
    Lead,
    Bass,
    Pluck,
    EPiano,
    Piano,
    Organ,
    Bell,
    Mallet,
    Choir,
    Drum,
    Seq,
    Atmos,
    Sfx,
    Clav,
    Synth,
    Flute,
    Swell,
};

// An oscillator's source, written as text:
//   "Role"        a named internal or card wave (FactoryWaveRoles), e.g. "EPiano", "Kick"
//   "g13:40"      wave 40 of wave group 13 (card 3)
//   "seq:7"       wave sequence 7 of the program's own bank
//   "zar:7"       wave sequence 7 of the ZAR bank (17)
struct OscRecipe {
    std::string source;
    int semitone = 0;
    int fine = 0;
};

struct ProgramRecipe {
    std::string name;
    Voice voice = Voice::Pad;
    std::vector<OscRecipe> oscs;  // 1, 2 or 4 oscillators (A; A and C; A..D)
    int brightness = 0;           // -3..3: darker or brighter than the voicing's default
    int spread = 0;               // cents of detune between the oscillators
    bool unison = false;          // played on its own as a unison of two parts (a sound quiet by nature)
};

// Effect setups chosen for the sound.
enum class Fx {
    None,
    Hall,
    LargeHall,
    Room,
    Plate,
    ChorusHall,
    ChorusRoom,
    ChorusDelay,
    DelayHall,
    PingPongPlate,
    RotaryRoom,
    DriveDelay,
    OverdriveRoom,
    DelayRoom,
};

enum class Form {
    Single,     // one part
    Stack,      // the same program twice, detuned against itself and panned apart
    Layer,      // two programs over the whole keyboard
    Split,      // program A below C3, program B from C3 up
    VelSwitch,  // program A below velocity 90, program B from 90
    Layer3,     // three programs
    Unison,     // the same program twice, detuned against itself, both centred at full level
};

// A part's program: a program number of the performance's own bank, or OtherBank(bank, program).
constexpr int OtherBank(int bank, int program) { return 1000 + bank * 100 + program; }
constexpr bool IsOtherBank(int ref) { return ref >= 1000; }
constexpr int RefBank(int ref) { return (ref - 1000) / 100; }
constexpr int RefProgram(int ref) { return ref >= 1000 ? (ref - 1000) % 100 : ref; }

struct PerformanceRecipe {
    std::string name;
    Form form = Form::Single;
    std::array<int, 3> programs{0, -1, -1};  // program references; -1 none
    Fx fx = Fx::Hall;
    int levelTrim = 0;  // taken off every part's level, for a combination that is loud by nature
};

// A wave sequence. Durations and crossfades are in clock ticks (24 a beat).
struct StepRecipe {
    std::string wave;  // as OscRecipe::source, but naming a single wave only
    int duration = 24;
    int crossfade = 0;
    int level = 99;
    int coarse = 0;
    int fine = 0;
};

struct SequenceRecipe {
    std::string name;  // at most 8 characters shown
    std::vector<StepRecipe> steps;
    int loopStart = 0;
    int loopEnd = -1;   // -1: the last step
    int repeats = 127;  // 127 endless; 0 plays once
    bool backAndForth = false;
};

struct BankRecipe {
    std::string theme;
    std::vector<ProgramRecipe> programs;          // 35
    std::vector<PerformanceRecipe> performances;  // 50
    std::vector<SequenceRecipe> sequences;        // 32
};

// The recipes of banks 0..17 (bank 1 carries no sequences of its own: it shares bank 0's table).
std::vector<BankRecipe> FactoryRecipes();

}  // namespace vx::factory
