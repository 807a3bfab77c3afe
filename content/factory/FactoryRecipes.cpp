/*
 * Builds the recipes of all 18 factory banks in bank order. For each bank, ProgramsOf picks the
 * program table by bank number, and program i becomes performance i, whose form comes from FormFor
 * and effect from EffectFor. The bank's combinations from BankCombinations follow, and any left
 * unnamed are named by CombinationName. A bank that does not come to exactly 35 programs and 50
 * performances stops the build with a runtime_error.
 */
#include <stdexcept>

#include "content/factory/FactoryProgramTables.h"
#include "content/factory/FactoryWaveRoles.h"

namespace vx::factory {
namespace {

// The effect setup that suits a program played on its own.
Fx EffectFor(const ProgramRecipe& p) {
    // Only the Bass and Lead cases read the name, and they match case-sensitive substrings.
    const std::string& n = p.name;
    switch (p.voice) {
        case Voice::Pad:
        case Voice::Atmos:
        case Voice::Swell:
        case Voice::Choir:
            return Fx::LargeHall;
        case Voice::Strings:
        case Voice::Flute:
        case Voice::Piano:
        case Voice::Bell:
        case Voice::Mallet:
            return Fx::Hall;
        case Voice::EPiano:
        case Voice::Synth:
            return Fx::ChorusRoom;
        case Voice::Organ:
            return Fx::RotaryRoom;
        case Voice::Clav:
            return Fx::ChorusDelay;
        case Voice::Brass:
            return Fx::Plate;
        case Voice::Bass:
            // A Bass named "Acid Line" or "Growl Bass" gets the overdrive; "Deep Bass" gets the
            // plain room.
            return n.find("Growl") != std::string::npos || n.find("Acid") != std::string::npos
                       ? Fx::OverdriveRoom
                       : Fx::Room;
        case Voice::Lead:
            return n.find("Scream") != std::string::npos || n.find("Dist") != std::string::npos
                       ? Fx::DriveDelay
                       : Fx::DelayHall;
        case Voice::Pluck:
            return Fx::DelayRoom;
        case Voice::Drum:
        case Voice::Seq:
            return Fx::PingPongPlate;
        case Voice::Sfx:
            return Fx::LargeHall;
    }
    // Each Voice enumerator has its own case above, so this return is reached only by a value
    // outside the enum.
    return Fx::Hall;
}

// Wide, sustained sounds are played as detuned stacks, sounds quiet by nature as a unison; the rest as
// single parts.
Form FormFor(const ProgramRecipe& p) {
    // The unison flag wins over the stack rule, even for a pad.
    if (p.unison) return Form::Unison;
    // A Pad with 2 oscillators becomes a Stack, but the same Pad with 4 oscillators stays Single.
    return (p.voice == Voice::Pad || p.voice == Voice::Strings || p.voice == Voice::Swell) &&
                   p.oscs.size() < 4
               ? Form::Stack
               : Form::Single;
}

// With no space, find returns npos and substr keeps the whole string; in LastWord, rfind's npos
// plus one wraps to 0, so "Pad" is its own first and last word.
std::string FirstWord(const std::string& s) { return s.substr(0, s.find(' ')); }
std::string LastWord(const std::string& s) { return s.substr(s.rfind(' ') + 1); }

// Names a combination after the programs it plays: their first words, or their last words where the
// first words agree (programs built on one wave).
std::string CombinationName(const PerformanceRecipe& p, const std::vector<ProgramRecipe>& programs) {
    // RefProgram strips the OtherBank encoding and indexes the list passed in. With no second
    // part, the first name stands in, so a Stack compares a name with itself.
    const std::string& na = programs[size_t(RefProgram(p.programs[0]))].name;
    const std::string& nb = p.programs[1] >= 0 ? programs[size_t(RefProgram(p.programs[1]))].name : na;
    std::string a = FirstWord(na), b = FirstWord(nb);
    // A Stack keeps its first word, because both parts are one program. A layer of "Glass Pad" and
    // "Glass Bell" becomes "Pad & Bell".
    if (a == b && p.form != Form::Stack) {
        a = LastWord(na);
        b = LastWord(nb);
    }
    // Splits and velocity switches join two 7-character words with one sign, and other forms join
    // two 6-character words with " & ". Either way the name is at most 15 characters, e.g.
    // "Strings" and "Brass" give "String & Brass".
    a = a.substr(0, 7);
    b = b.substr(0, 7);
    switch (p.form) {
        case Form::Stack:
            return a + " Stack";
        case Form::Split:
            return a + "/" + b;
        case Form::VelSwitch:
            return a + ">" + b;
        default:
            return a.substr(0, 6) + " & " + b.substr(0, 6);
    }
}

std::vector<ProgramRecipe> ProgramsOf(int bank) {
    // The lookup is built for every bank, but only the card banks reached through the default case
    // use it.
    const WaveNameLookup names = [](int group, int wave) { return CatalogueWaveName(group, wave); };
    switch (bank) {
        case 0:
            return ShowcasePrograms1();
        case 1:
            return ShowcasePrograms2();
        case 2:
            return ShowcasePrograms3();
        case 3:
            return PadPrograms();
        case 4:
            return BassPrograms();
        case 5:
            return LeadPrograms();
        case 6:
            return KeysPrograms();
        case 7:
            return BellPrograms();
        case 8:
            return OrchestraPrograms();
        case 9:
            return GroovePrograms();
        case 10:
            return TexturePrograms();
        case 17:
            return ZarPrograms();
        default:
            // Banks 11..16, and any other number not listed above, go to CardPrograms.
            return CardPrograms(bank, names);
    }
}

// Indexed by bank number, so its order must match the cases of ProgramsOf.
const char* const kThemes[kFactoryBankCount] = {
    "showcase",
    "showcase",
    "showcase",
    "pads and atmospheres",
    "basses",
    "leads and synth brass",
    "keys and pianos",
    "bells, mallets and plucks",
    "strings, choirs and orchestra",
    "rhythmic sequences",
    "textures and effects",
    "card 1",
    "card 2",
    "card 3",
    "card 4",
    "card 5",
    "card 6",
    "wave sequences",
};

}  // namespace

std::vector<BankRecipe> FactoryRecipes() {
    std::vector<BankRecipe> banks;
    for (int b = 0; b < kFactoryBankCount; ++b) {
        BankRecipe bank;
        bank.theme = kThemes[b];
        bank.programs = ProgramsOf(b);
        if (bank.programs.size() != size_t(kProgramsPerBank))
            throw std::runtime_error("bank " + std::to_string(b) + " does not hold 35 programs");
        for (int i = 0; i < kProgramsPerBank; ++i) {
            const ProgramRecipe& p = bank.programs[size_t(i)];
            // The first 35 performances play their own program number as single parts, named as
            // the program, with no level trim.
            bank.performances.push_back({p.name, FormFor(p), {i, -1, -1}, EffectFor(p)});
        }
        // Each combo is taken by copy, so the name can be filled in before it is stored.
        for (PerformanceRecipe combo : BankCombinations(b)) {
            if (combo.name.empty()) combo.name = CombinationName(combo, bank.programs);
            bank.performances.push_back(combo);
        }
        if (bank.performances.size() != size_t(kPerformancesPerBank))
            throw std::runtime_error("bank " + std::to_string(b) + " does not hold 50 performances");
        // Bank 1 keeps an empty sequence list.
        if (b != 1) bank.sequences = BankSequences(b);
        banks.push_back(std::move(bank));
    }
    return banks;
}

}  // namespace vx::factory
