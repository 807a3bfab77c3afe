#pragma once
// The program, performance and sequence tables of each factory bank theme.

#include <functional>
#include <string>
#include <vector>

#include "content/factory/FactoryRecipe.h"

namespace vx::factory {

// The name of wave `wave` of wave group `group` (10..16), as the wave catalogue gives it.
using WaveNameLookup = std::function<std::string(int group, int wave)>;

std::vector<ProgramRecipe> ShowcasePrograms1();
std::vector<ProgramRecipe> ShowcasePrograms2();
std::vector<ProgramRecipe> ShowcasePrograms3();
std::vector<ProgramRecipe> PadPrograms();
std::vector<ProgramRecipe> BassPrograms();
std::vector<ProgramRecipe> LeadPrograms();
std::vector<ProgramRecipe> KeysPrograms();
std::vector<ProgramRecipe> BellPrograms();
std::vector<ProgramRecipe> OrchestraPrograms();
std::vector<ProgramRecipe> GroovePrograms();
std::vector<ProgramRecipe> TexturePrograms();
// Card banks 11..16 play their own card's waves ("own:n") first; the ZAR bank plays its sequences.
std::vector<ProgramRecipe> CardPrograms(int bank, const WaveNameLookup& names);
std::vector<ProgramRecipe> ZarPrograms();

// Performances 35..49 of a bank: layers, splits, stacks and velocity switches over its programs.
std::vector<PerformanceRecipe> BankCombinations(int bank);

std::vector<SequenceRecipe> BankSequences(int bank);

}  // namespace vx::factory
