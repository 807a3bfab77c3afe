#pragma once
// Wave roles: the names the factory recipes use for waves ("EPiano", "Kick", "C6Snare"), resolved against
// the wave catalogue by category and name, so that the recipes keep working as the catalogue grows.

#include <string>
#include <vector>

namespace vx::factory {

struct ResolvedWave {
    int group = 10;  // wave group 10..16
    int wave = 32;   // wave number 32.. in the group
};

// Resolves a role; throws std::runtime_error for a role that no rule names.
ResolvedWave ResolveWaveRole(const std::string& role);

// Every role the rules know, for listing what each resolves to.
std::vector<std::string> WaveRoleNames();

// The catalogue's name of a wave (at most 10 characters), or "Wave <n>" when the catalogue lacks it.
std::string CatalogueWaveName(int group, int wave);

}  // namespace vx::factory
