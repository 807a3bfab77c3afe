/*
 * Resolves a role name such as "Saw" or "C6Kick" to a group and wave number in the wave catalogue,
 * using a fixed table of rules. Each rule gives the group to search, the wanted categories in
 * order, lower-case name fragments best first, and a fallback index. A rule may also give a fixed
 * wave number, which skips the search entirely. ResolveWaveRole tries, in order: exact names, then
 * fragments within the wanted categories, then long fragments in any category, then the pick-th
 * wave of the first wanted category present. WaveRoleNames lists the table's keys, and
 * CatalogueWaveName gives a printable name for a group and wave pair.
 */
#include "content/factory/FactoryWaveRoles.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <vector>

#include "content/WaveCatalogue.h"

namespace vx::factory {
namespace {

using vxcontent::WaveCategory;

struct RoleRule {
    // The group is 10 for every rule except the C6 entries, which use 16.
    int group;
    std::vector<WaveCategory> categories;  // searched in order
    std::vector<const char*> hints;        // lower-case name fragments, best first
    int pick;                              // which match when no hint fits (wraps around)
    int fixedWave;                         // > 0: this wave number, whatever the catalogue says
};

// The map is built on the first call and shared afterwards. Lookups match the role name exactly,
// including case.
const std::map<std::string, RoleRule>& Rules() {
    using C = WaveCategory;
    static const std::map<std::string, RoleRule> rules = {
        // Analog and digital single cycles.
        {"Saw", {10, {C::Analog}, {"saw"}, 0, 0}},
        {"SoftSaw", {10, {C::Analog}, {"softsaw", "soft", "warm"}, 1, 0}},
        {"Square", {10, {C::Analog}, {"square", "squ"}, 2, 0}},
        {"Pulse", {10, {C::Analog}, {"pulse", "pw"}, 3, 0}},
        {"Triangle", {10, {C::Analog}, {"tri"}, 4, 0}},
        {"Sine", {10, {C::Analog}, {"sine"}, 5, 0}},
        {"SyncLead", {10, {C::Digital, C::Analog}, {"sync"}, 0, 0}},
        {"Digital", {10, {C::Digital}, {"digi", "harsh"}, 1, 0}},
        {"FMBrass", {10, {C::Brass, C::Digital}, {"fm", "synbr"}, 1, 0}},
        // The step-slider series.
        {"Sweep", {10, {}, {}, 0, 163}},
        {"PulseSer", {10, {}, {}, 0, 290}},
        {"AddSer", {10, {}, {}, 0, 320}},
        {"Hit", {10, {C::Hit}, {"hit metal", "hit zap", "hit"}, 0, 0}},
        // Keys.
        {"Organ1", {10, {C::Organ}, {"drawbar", "organ 1", "organ1"}, 0, 0}},
        {"Organ2", {10, {C::Organ}, {"jazz", "organ 2", "organ2"}, 1, 0}},
        {"Organ3", {10, {C::Organ}, {"rock organ", "rock", "organ 3"}, 2, 0}},
        {"PercOrg", {10, {C::Organ}, {"organ 4"}, 3, 0}},
        {"EPiano", {10, {C::ElectricPiano}, {"ep tine", "e.piano", "tine", "epiano"}, 0, 0}},
        {"EPiano2", {10, {C::ElectricPiano}, {"fm", "dx", "ep 2", "ep2"}, 1, 0}},
        {"Piano", {10, {C::Piano}, {"grand", "piano"}, 0, 0}},
        {"Clav", {10, {C::ElectricPiano, C::Pluck, C::Piano}, {"clav"}, 2, 0}},
        {"Harpsi", {10, {C::Pluck, C::Piano}, {"harpsi", "hpsi", "cemb"}, 1, 0}},
        // Mallets and bells.
        {"Marimba", {10, {C::Mallet}, {"marim"}, 0, 0}},
        {"Vibes", {10, {C::Mallet}, {"vib"}, 1, 0}},
        {"Kalimba", {10, {C::Mallet, C::Bell}, {"kalim", "thumb"}, 2, 0}},
        {"Bell", {10, {C::Bell}, {"tubul", "bell"}, 0, 0}},
        {"FMBell", {10, {C::Bell}, {"fm", "dx"}, 1, 0}},
        {"Glass", {10, {C::Bell, C::Mallet}, {"glass", "glock", "celes", "crystal"}, 2, 0}},
        // Plucked strings.
        {"Pluck", {10, {C::Pluck}, {"pluck", "synpl"}, 0, 0}},
        {"Guitar", {10, {C::Guitar}, {"steel", "gtr", "guit"}, 0, 0}},
        {"Nylon", {10, {C::Guitar}, {"nylon", "classic"}, 1, 0}},
        {"Harp", {10, {C::Pluck, C::Guitar}, {"harp"}, 2, 0}},
        {"Pizz", {10, {C::Strings, C::Pluck}, {"pizz"}, 3, 0}},
        // Basses.
        {"SynBass", {10, {C::Bass}, {"synb", "syn", "analog", "moog"}, 0, 0}},
        {"FretBass", {10, {C::Bass}, {"finger", "fing", "fret", "pick", "elec"}, 1, 0}},
        // Bowed, blown, sung.
        {"Strings", {10, {C::Strings}, {"string", "str", "ens"}, 0, 0}},
        {"Cello", {10, {C::Strings}, {"cello", "low"}, 1, 0}},
        {"Brass", {10, {C::Brass}, {"brass", "sect", "trump", "trp"}, 0, 0}},
        {"Horn", {10, {C::Brass}, {"horn"}, 1, 0}},
        {"Sax", {10, {C::Reed}, {"sax"}, 0, 0}},
        {"Reed", {10, {C::Reed}, {"clar", "oboe", "reed"}, 1, 0}},
        {"Flute", {10, {C::Flute}, {"flute"}, 0, 0}},
        {"Breath", {10, {C::Flute, C::Noise}, {"breath", "air"}, 1, 0}},
        {"Choir", {10, {C::Choir}, {"choir"}, 0, 0}},
        {"VoxAh", {10, {C::Vocal, C::Choir, C::Syllable}, {"ah", "aa"}, 0, 0}},
        {"VoxOo", {10, {C::Vocal, C::Choir, C::Syllable}, {"oo", "uu"}, 1, 0}},
        {"VoxEe", {10, {C::Vocal, C::Choir, C::Syllable}, {"ee", "ii"}, 2, 0}},
        // Noises and textures.
        {"Noise", {10, {C::Noise}, {"white", "noise"}, 0, 0}},
        {"Wind", {10, {C::Noise, C::Texture}, {"wind", "pink", "air"}, 1, 0}},
        // The internal drum kit.
        {"Kick", {10, {C::Drum}, {"kick", "bd"}, 0, 0}},
        {"Snare", {10, {C::Drum}, {"snare", "sd"}, 1, 0}},
        {"HiHat", {10, {C::Drum, C::Percussion}, {"closed", "hihat", "hat", "hh"}, 2, 0}},
        {"OpenHat", {10, {C::Drum, C::Percussion}, {"ophat", "open", "ohh"}, 3, 0}},
        {"Clap", {10, {C::Drum, C::Percussion}, {"clap"}, 4, 0}},
        {"Tom", {10, {C::Drum}, {"tom"}, 5, 0}},
        {"Rim", {10, {C::Percussion, C::Drum}, {"rim", "stick"}, 0, 0}},
        {"Shaker", {10, {C::Percussion}, {"shak", "tamb", "cabas"}, 1, 0}},
        {"Click", {10, {C::Percussion, C::Hit}, {"click", "tick", "block"}, 2, 0}},
        {"Wood", {10, {C::Hit, C::Percussion}, {"wood"}, 0, 0}},
        {"BassHit", {10, {C::Hit, C::Drum}, {"thump", "hit"}, 0, 0}},
        // The drum card (group 16).
        {"C6Kick", {16, {C::Drum}, {"kick", "bd"}, 0, 0}},
        {"C6Snare", {16, {C::Drum}, {"snare", "sd"}, 1, 0}},
        {"C6Hat", {16, {C::Drum, C::Percussion}, {"closed", "hat", "hh"}, 2, 0}},
        {"C6OpenHat", {16, {C::Drum, C::Percussion}, {"ophat 2", "ophat", "open"}, 3, 0}},
        {"C6Clap", {16, {C::Drum, C::Percussion}, {"clap"}, 4, 0}},
        {"C6Tom", {16, {C::Drum}, {"tom"}, 5, 0}},
        {"C6Rim", {16, {C::Percussion, C::Drum}, {"rim", "stick"}, 0, 0}},
        {"C6Shaker", {16, {C::Percussion}, {"shak", "tamb", "maraca"}, 1, 0}},
        {"C6Click", {16, {C::Percussion, C::Hit}, {"click", "block", "clave"}, 2, 0}},
        {"C6Perc", {16, {C::Percussion, C::Drum}, {"conga", "bongo", "perc", "cow"}, 3, 0}},
    };
    return rules;
}

// Each character passes through unsigned char before std::tolower, because a negative char there
// is undefined. A null pointer yields an empty string, which contains none of the non-empty hints.
std::string Lower(const char* s) {
    std::string out = s ? s : "";
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

ResolvedWave ResolveWaveRole(const std::string& role) {
    auto it = Rules().find(role);
    // An unknown role throws rather than falling back, for example "no wave role named Sawtooth".
    if (it == Rules().end()) throw std::runtime_error("no wave role named " + role);
    const RoleRule& rule = it->second;
    // Sweep, PulseSer and AddSer return their fixed numbers without reading the catalogue, so they
    // resolve even when the catalogue lacks those numbers.
    if (rule.fixedWave > 0) return {rule.group, rule.fixedWave};
    // Only waves of the rule's group take part in the later steps. Keeping catalogue order makes
    // the earlier wave win when two waves match equally well.
    std::vector<const vxcontent::WaveInfo*> group;
    for (const vxcontent::WaveInfo& info : vxcontent::WaveCatalogue())
        if (info.group == rule.group) group.push_back(&info);
    auto inCategories = [&](const vxcontent::WaveInfo* info) {
        return std::find(rule.categories.begin(), rule.categories.end(), info->category) !=
               rule.categories.end();
    };
    // 1. A wave named exactly as one of the hints (best first) or as the role, of a wanted kind.
    std::vector<std::string> exact(rule.hints.begin(), rule.hints.end());
    // The lower-cased role name is tried after every hint: "Saw" yields the list "saw", "saw", and
    // "Sine" accepts an Analog wave named "sine". Because the names form the outer loop, hint
    // order outranks catalogue order.
    exact.push_back(Lower(role.c_str()));
    for (const std::string& want : exact)
        for (const vxcontent::WaveInfo* info : group)
            if (inCategories(info) && Lower(info->name) == want) return {info->group, info->number};
    // 2. The best hint found in a name of a wanted kind; 3. of any kind (hints of four letters and more).
    for (int pass = 0; pass < 2; ++pass)
        for (const char* hint : rule.hints) {
            // The any-category pass skips hints shorter than four characters. For "Rim" it tries
            // only "stick", so "rim", like "fm" or "bd" elsewhere, can only match a wave of a
            // wanted category.
            if (pass == 1 && std::string(hint).size() < 4) continue;
            // Hints form the outer loop, so for "Kick" a wave containing "kick" wins over an
            // earlier wave containing only "bd".
            for (const vxcontent::WaveInfo* info : group)
                if ((pass == 1 || inCategories(info)) && Lower(info->name).find(hint) != std::string::npos)
                    return {info->group, info->number};
        }
    // 4. Else the pick-th wave of the first wanted kind the group has.
    for (WaveCategory category : rule.categories) {
        std::vector<const vxcontent::WaveInfo*> matches;
        for (const vxcontent::WaveInfo* info : group)
            if (info->category == category) matches.push_back(info);
        if (!matches.empty()) {
            // pick wraps by modulo. "Sine" has pick 5, so with four Analog waves in group 10 it
            // takes index 5 % 4 = 1, the second one. pick is never negative in the table, so the
            // size_t cast keeps its value.
            const vxcontent::WaveInfo* chosen = matches[size_t(rule.pick) % matches.size()];
            return {chosen->group, chosen->number};
        }
    }
    // No wave of the wanted kind: the first wave of the group keeps the program playable.
    return {rule.group, 32};
}

// Names come out in std::map's byte-wise order, so "C6Clap" precedes "Choir" because '6' sorts
// before 'h'.
std::vector<std::string> WaveRoleNames() {
    std::vector<std::string> names;
    for (const auto& rule : Rules()) names.push_back(rule.first);
    return names;
}

// Returns the catalogue name as stored. A missing entry, a null name or an empty name gives "Wave
// " plus the number, for example "Wave 163".
std::string CatalogueWaveName(int group, int wave) {
    const vxcontent::WaveInfo* info = vxcontent::FindWave(group, wave);
    if (info == nullptr || info->name == nullptr || info->name[0] == 0) return "Wave " + std::to_string(wave);
    return info->name;
}

}  // namespace vx::factory
