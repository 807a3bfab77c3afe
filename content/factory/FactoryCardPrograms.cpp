// Programs of the card banks and of the ZAR bank. A card bank plays its own card's waves first (written
// "own:n": the card's group, stored the way the instrument's card programs name their own card), with
// internal waves as support; each program is named after the wave it is built on.

#include <algorithm>
#include <cctype>

#include "content/factory/FactoryProgramTables.h"

namespace vx::factory {
namespace {

// An inclusive span of wave numbers on a card, first..last, and the voicing a wave in it gets when
// its name matches none of VoiceForName's words.
struct CardRange {
    int first;
    int last;
    Voice fallback;
};

// The own waves of card banks 11..16 by the part of the card that holds them.
std::vector<CardRange> CardRanges(int bank) {
    // Every span starts at wave 32, and the counts follow from the bounds: bank 11 has one wave,
    // 12 has 48, 13 has 66 (32 + 34), 14 has 16, 15 has 99 and any other bank 66. Spans are listed
    // in wave order, and CardPrograms lays them end to end in that order.
    switch (bank) {
        case 11:
            return {{32, 32, Voice::Atmos}};
        case 12:
            return {{32, 79, Voice::Drum}};
        case 13:
            return {{32, 63, Voice::Synth}, {64, 97, Voice::Lead}};
        case 14:
            return {{32, 47, Voice::Pad}};
        case 15:
            return {{32, 97, Voice::Pluck}, {98, 130, Voice::Synth}};
        default:
            return {{32, 97, Voice::Drum}};
    }
}

// True when any word occurs anywhere in the lowered name, as a substring rather than a whole word;
// an empty list gives false.
bool Has(const std::string& lower, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

// The voicing that suits a wave, judged by its name.
Voice VoiceForName(const std::string& name, Voice fallback) {
    std::string s = name;
    // The cast through unsigned char keeps a byte above 127 from reaching std::tolower as a
    // negative value, which the standard leaves undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The lists are tried in this order and the first hit wins, so overlapping words are settled
    // by position: "Bass Drum Hit" becomes a Drum through "hit" before "bass" is ever tried.
    if (Has(s, {"kick", "snare",  "hat",  "tom",  "clap", "perc",  "conga", "bongo", "rim",   "cym",  "crash",
                "ride", "shaker", "tamb", "cowb", "hit",  "click", "knock", "snap",  "block", "clave"}))
        return Voice::Drum;
    if (Has(s, {"choir", "vox", "voice", "aah", "ooh"})) return Voice::Choir;
    if (Has(s, {"pad", "str", "bow", "ens", "drone", "texture", "cloud", "air"})) return Voice::Pad;
    if (Has(s, {"bell", "glock", "chime", "gong", "celes"})) return Voice::Bell;
    if (Has(s, {"marim", "vib", "xylo", "kalim", "mallet", "steel", "bar"})) return Voice::Mallet;
    if (Has(s, {"gtr", "guit", "harp", "pluck", "koto", "pizz", "sitar", "banjo", "mando", "lute", "dulc"}))
        return Voice::Pluck;
    if (Has(s, {"flute", "pan", "whist", "recor", "ocar", "breath"})) return Voice::Flute;
    if (Has(s, {"horn", "brass", "trump", "trp", "tromb", "tuba"})) return Voice::Brass;
    // "Bassoon" lands here as Lead because this test comes before the plain "bass" test.
    if (Has(s, {"sax", "reed", "oboe", "clar", "bassoon", "harmon"})) return Voice::Lead;
    if (Has(s, {"bass"})) return Voice::Bass;
    if (Has(s, {"piano", "ep", "rhodes", "clav"})) return Voice::EPiano;
    if (Has(s, {"organ"})) return Voice::Organ;
    // A name that matches none of the lists keeps the voicing of the card span that holds the
    // wave.
    return fallback;
}

// Each suffix begins with a space and has at most five characters, so ProgramName keeps at least
// ten characters of the wave name. A value outside the listed cases yields an empty suffix.
const char* Suffix(Voice v) {
    switch (v) {
        case Voice::Pad:
            return " Pad";
        case Voice::Strings:
            return " Str";
        case Voice::Brass:
            return " Brs";
        case Voice::Lead:
            return " Lead";
        case Voice::Bass:
            return " Bass";
        case Voice::Pluck:
            return " Plk";
        case Voice::EPiano:
            return " Keys";
        case Voice::Piano:
            return " Pno";
        case Voice::Organ:
            return " Org";
        case Voice::Bell:
            return " Bell";
        case Voice::Mallet:
            return " Mlt";
        case Voice::Choir:
            return " Vox";
        case Voice::Drum:
            return " Hit";
        case Voice::Seq:
            return " Seq";
        case Voice::Atmos:
            return " Atm";
        case Voice::Sfx:
            return " FX";
        case Voice::Clav:
            return " Clv";
        case Voice::Synth:
            return " Syn";
        case Voice::Flute:
            return " Wind";
        case Voice::Swell:
            return " Swl";
    }
    return "";
}

// Strips only the space character, trailing spaces first and then leading ones; an empty or
// all-space string comes back empty.
std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

// Builds the operand for own wave n of the bank's card, e.g. Own(40) gives "own:40".
std::string Own(int wave) { return "own:" + std::to_string(wave); }

// A program name of at most 15 characters: the wave's name, shortened where needed, then the suffix.
std::string ProgramName(const std::string& wave, const std::string& suffix) {
    // The suffix " Lead" has 5 characters, so at most 10 of the wave name are kept. "Warm Texture
    // 2" with " Pad" keeps "Warm Textur", giving exactly 15. A name shorter than the limit is
    // taken whole by substr, and Trim removes any space the cut leaves at the end.
    return Trim(wave.substr(0, 15 - suffix.size())) + suffix;
}

// Internal support waves that suit each voicing.
const char* Support(Voice v) {
    // Internal waves are named here as strings. Voicings without a case, among them Lead, EPiano,
    // Organ, Seq, Sfx and Synth, fall back to "Triangle".
    switch (v) {
        case Voice::Pad:
        case Voice::Atmos:
        case Voice::Swell:
            return "SoftSaw";
        case Voice::Choir:
            return "Choir";
        case Voice::Strings:
            return "Strings";
        case Voice::Bell:
        case Voice::Mallet:
            return "Glass";
        case Voice::Pluck:
            return "Pluck";
        case Voice::Brass:
            return "Brass";
        case Voice::Bass:
            return "Sine";
        case Voice::Drum:
            return "Click";
        case Voice::Flute:
            return "Breath";
        default:
            return "Triangle";
    }
}

// Card 1 holds one long texture: every program is a different view of it.
std::vector<ProgramRecipe> TextureCardPrograms(const std::string& wave) {
    // One way of playing the texture: the own wave's transposition in semitones, an optional
    // internal wave with its own transposition, and a brightness offset.
    struct View {
        const char* suffix;
        Voice voice;
        int semitone;
        const char* support;
        int supportSemi;
        int brightness;
    };
    // There are 22 views, so card 1 holds 22 wave programs. That leaves 11 places for sequence
    // programs before CardPrograms adds its two layer programs.
    const View views[] = {
        {" Pad", Voice::Pad, 0, nullptr, 0, 0},
        {" Deep", Voice::Atmos, -12, nullptr, 0, -2},
        {" High", Voice::Pad, 12, nullptr, 0, 1},
        {" Swell", Voice::Swell, 0, nullptr, 0, 0},
        {" Choir", Voice::Choir, 0, "Choir", 0, 0},
        {" Str", Voice::Strings, 0, "Strings", 0, 0},
        {" Bells", Voice::Bell, 12, "Bell", 12, 1},
        {" Glass", Voice::Pad, 0, "Glass", 12, 1},
        {" Dark", Voice::Atmos, 0, "Wind", 0, -3},
        {" Fifth", Voice::Pad, 7, "SoftSaw", 0, 0},
        {" Keys", Voice::EPiano, 0, "EPiano", 0, 0},
        {" Pluck", Voice::Pluck, 0, "Pluck", 0, 1},
        {" Bass", Voice::Bass, -12, "Sine", -12, -1},
        {" Lead", Voice::Lead, 0, "Saw", 0, 1},
        {" Brass", Voice::Brass, 0, "Brass", 0, 0},
        {" Organ", Voice::Organ, 0, "Organ2", 0, 0},
        {" Mallet", Voice::Mallet, 0, "Marimba", 0, 0},
        {" Vox", Voice::Choir, 0, "VoxAh", 0, -1},
        {" Drone", Voice::Atmos, -24, "SoftSaw", -12, -2},
        {" Air", Voice::Atmos, 0, "Breath", 0, 0},
        {" Wind", Voice::Sfx, 0, "Wind", 0, -1},
        {" Noise", Voice::Sfx, 0, "Noise", 0, 1},
    };
    std::vector<ProgramRecipe> programs;
    for (const View& view : views) {
        ProgramRecipe p;
        p.name = ProgramName(wave, view.suffix);
        p.voice = view.voice;
        // Every view plays wave 32, the only own wave that CardRanges gives bank 11.
        p.oscs.push_back({Own(32), view.semitone});
        if (view.support != nullptr) p.oscs.push_back({view.support, view.supportSemi});
        p.brightness = view.brightness;
        // Spread is set only when a support wave adds a second oscillator: 5 for " Choir", 0 for "
        // Pad".
        p.spread = p.oscs.size() > 1 ? 5 : 0;
        // Only the " Pluck" view uses the Pluck voicing, so it is the only view with unison.
        p.unison = view.voice == Voice::Pluck;
        programs.push_back(p);
    }
    return programs;
}

}  // namespace

// Builds the card bank's list in three runs: own-wave programs, then single-sequence programs
// until 33 are held, then two multi-sequence layers. Finally it fits the list to kProgramsPerBank.
// names(bank, wave) supplies the wave names from which program names and voicings are drawn.
std::vector<ProgramRecipe> CardPrograms(int bank, const WaveNameLookup& names) {
    std::vector<ProgramRecipe> programs;
    const std::vector<CardRange> ranges = CardRanges(bank);
    if (bank == 11) {
        // Bank 11 is card 1, whose single wave is shown in many views instead of being spread over
        // the card.
        programs = TextureCardPrograms(Trim(names(11, 32)));
    } else {
        // Own waves spread evenly over the card, up to 24 programs.
        std::vector<int> waves;
        for (const CardRange& r : ranges)
            for (int w = r.first; w <= r.last; ++w) waves.push_back(w);
        // Bank 14's 16 waves give 16 programs; every other card bank here has more than 24 waves
        // and gets 24.
        const int want = std::min<int>(24, int(waves.size()));
        for (int i = 0; i < want; ++i) {
            // Picks waves by integer scaling of the index. For bank 12, n is 48, so i maps to
            // index 2i and to waves 32, 34, ... 78. For bank 15, n is 99, and i = 23 gives index
            // 94, which is wave 126. Because i < want, the index always stays below n.
            int w = waves[size_t(i) * waves.size() / size_t(want)];
            // The spans do not overlap, so at most one of them replaces this default, and the wave
            // takes the voicing of the span that holds it.
            Voice fallback = ranges.front().fallback;
            for (const CardRange& r : ranges)
                if (w >= r.first && w <= r.last) fallback = r.fallback;
            std::string wname = Trim(names(bank, w));
            ProgramRecipe p;
            p.voice = VoiceForName(wname, fallback);
            // The suffix comes from the voicing just chosen, so a wave named "Kick 1" becomes
            // "Kick 1 Hit".
            p.name = ProgramName(wname, Suffix(p.voice));
            p.oscs.push_back({Own(w)});
            // A lone plucked wave is short and quiet by nature.
            p.unison = p.voice == Voice::Pluck;
            // Every third program adds an internal support wave for body.
            if (i % 3 == 2 && p.voice != Voice::Drum) {
                // Support picks the internal wave for the voicing. A Bell gets it twelve semitones
                // up; every other voicing gets it at pitch.
                p.oscs.push_back({Support(p.voice), p.voice == Voice::Bell ? 12 : 0});
                p.spread = 4;
            }
            programs.push_back(p);
        }
    }
    // The card's sequences, each named after its sequence.
    const std::vector<SequenceRecipe> sequences = BankSequences(bank);
    // Bank 11 gives "Card1 " and bank 16 gives "Card6 "; the trailing space separates the card
    // from the layer names below.
    std::string card = "Card" + std::to_string(bank - 10) + " ";
    // Adds one program per sequence, starting from sequence 0, until 33 programs are held. That is
    // 11 after bank 11's 22 views, 9 after 24 own waves, and 17 after bank 14's 16. BankSequences
    // must return at least that many entries, because the index is not bounds-checked.
    for (int s = 0; programs.size() < 33; ++s) {
        ProgramRecipe p;
        p.voice = bank == 16 || bank == 12 ? Voice::Drum : Voice::Seq;
        // Eight characters of the sequence name plus a five- or four-character tag keep the name
        // within 13 characters.
        p.name = sequences[size_t(s)].name.substr(0, 8) + (bank == 16 ? " Loop" : " Seq");
        p.oscs.push_back({"seq:" + std::to_string(s)});
        programs.push_back(p);
    }
    // Two layers of the card with its sequences.
    {
        ProgramRecipe p;
        p.name = card + "Layers";
        p.voice = bank == 16 ? Voice::Drum : Voice::Seq;
        // Layers uses sequences 0 and 1, and Quad uses 2 to 5, so the bank needs at least six
        // sequences. With these two, the list holds 35 programs.
        p.oscs = {{"seq:0"}, {"seq:1"}};
        programs.push_back(p);
        ProgramRecipe q;
        q.name = card + "Quad";
        q.voice = bank == 16 ? Voice::Drum : Voice::Seq;
        q.oscs = {{"seq:2"}, {"seq:3"}, {"seq:4"}, {"seq:5"}};
        q.unison = bank != 16;  // four sequences at a quarter each: quiet by nature (drum loops excepted)
        programs.push_back(q);
    }
    // Cuts or pads the list to kProgramsPerBank; any padding adds default-constructed recipes.
    programs.resize(kProgramsPerBank);
    return programs;
}

// The ZAR bank has no own waves. Each of 32 programs plays one sequence, s, under the matching
// kNames entry, and three more programs layer sequences, for 35 in all.
std::vector<ProgramRecipe> ZarPrograms() {
    static const char* const kNames[32] = {
        "ZAR Pulse Arp",  "ZAR Drum Loop", "ZAR Timbre",     "ZAR Vowels",     "ZAR Bell Arp",
        "ZAR Bassline",   "ZAR Card Hits", "ZAR Digital",    "ZAR Break",      "ZAR Choir Walk",
        "ZAR Organ Chop", "ZAR Glass Run", "ZAR Pluck Run",  "ZAR Evolve",     "ZAR Triplets",
        "ZAR Perc Loop",  "ZAR Minor Arp", "ZAR Sweep Up",   "ZAR Sweep Down", "ZAR Harmonics",
        "ZAR Talk Box",   "ZAR Syncopate", "ZAR Gate Pad",   "ZAR Texture",    "ZAR Octaves",
        "ZAR Shuffle",    "ZAR Metal",     "ZAR Long Xfade", "ZAR Brass Stab", "ZAR Drum Kit",
        "ZAR Scale Run",  "ZAR Finale",
    };
    std::vector<ProgramRecipe> programs;
    for (int s = 0; s < 32; ++s) {
        ProgramRecipe p;
        p.name = kNames[s];
        // Indices follow kNames. Programs 1, 8, 15, 25 and 29 are Drum Loop, Break, Perc Loop,
        // Shuffle and Drum Kit. The Atmos set is Timbre, Evolve, Sweep Up, Sweep Down, Harmonics,
        // Texture and Long Xfade, and every other program is Seq.
        p.voice = (s == 1 || s == 8 || s == 15 || s == 25 || s == 29)                          ? Voice::Drum
                  : (s == 2 || s == 13 || s == 17 || s == 18 || s == 19 || s == 23 || s == 27) ? Voice::Atmos
                                                                                               : Voice::Seq;
        p.oscs.push_back({"seq:" + std::to_string(s)});
        p.unison = s == 13;  // the slow evolving sequence is quiet by nature
        programs.push_back(p);
    }
    // Layers the Drum Loop (seq 1) and Bassline (seq 5) sequences under a Seq voicing.
    programs.push_back({"ZAR Groove Kit", Voice::Seq, {{"seq:1"}, {"seq:5"}}});
    // Layers the Atmos sequences Timbre, Evolve, Harmonics and Long Xfade. The trailing 2, 5 and
    // true fill the members that follow oscs, in ProgramRecipe's declared order.
    programs.push_back(
        {"ZAR Motion Pad", Voice::Atmos, {{"seq:2"}, {"seq:13"}, {"seq:19"}, {"seq:27"}}, 2, 5, true});
    // Pulse Arp (seq 0) layered with Bell Arp (seq 4).
    programs.push_back({"ZAR Arp Layers", Voice::Seq, {{"seq:0"}, {"seq:4"}}});
    return programs;
}

}  // namespace vx::factory
