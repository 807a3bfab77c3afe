// The 32 wave sequences of each factory bank, picked by name from one palette of rhythmic loops, arpeggios,
// gated rhythms, timbre sweeps and textures. Banks 0 and 1 share one table; the card banks sequence their
// own card's waves; the ZAR bank holds the longest and most elaborate ones.

#include <map>
#include <stdexcept>

#include "content/factory/FactoryProgramTables.h"
#include "content/factory/FactorySequenceShapes.h"
#include "content/factory/FactoryWaveRoles.h"

namespace vx::factory {
namespace {

using Builder = SequenceRecipe (*)();

// Takes the recipe by value, so one palette shape can appear under several names.
SequenceRecipe Named(SequenceRecipe s, const char* name) {
    s.name = name;
    return s;
}

// Built once, on the first call, as a function-local static. Each builder is a captureless lambda
// stored as a plain function pointer, and each call returns a new recipe.
const std::map<std::string, Builder>& Palette() {
    static const std::map<std::string, Builder> palette = {
        // Drum and percussion loops of one bar (96 ticks) in sixteenths.
        {"house", [] { return DrumLoop("House", InternalKit(), "K.h.c.h.K.h.c.ho."); }},
        {"break", [] { return DrumLoop("Break", InternalKit(), "K.h.S.hKK.hhS.hS"); }},
        {"shuffle", [] { return DrumLoop("Shuffle", InternalKit(), "K..hS..hK.KhS..h", 4); }},
        {"electro", [] { return DrumLoop("Electro", InternalKit(), "K..K..S.K.K...S."); }},
        {"halftime", [] { return DrumLoop("HalfTime", InternalKit(), "K.h.h.h.S.h.h.hK"); }},
        {"latin", [] { return DrumLoop("Latin", InternalKit(), "t.rkt.rkt.rkrtk."); }},
        {"hats", [] { return DrumLoop("Hats", InternalKit(), "hhohhhohhhohhhoh"); }},
        {"toms", [] { return DrumLoop("Toms", InternalKit(), "t..t..t.t.r.t..r"); }},
        {"funk", [] { return DrumLoop("Funk", InternalKit(), "K.hSh.KhK.hSh.Sh"); }},
        {"dub", [] { return DrumLoop("Dub", InternalKit(), "K.......S.....r."); }},
        {"perc", [] { return DrumLoop("Perc", InternalKit(), "xkrkxkrkxkrktkrk"); }},
        {"hits", [] { return DrumLoop("Hits", InternalKit(), "b..xb.x.b..xbxx."); }},
        {"heartbeat", [] { return DrumLoop("HeartBt", InternalKit(), "K.K.............", 6); }},
        {"clock", [] { return DrumLoop("Clocks", InternalKit(), "xrxrxrxr", 12); }},
        {"morse",
         [] {
             // Sixteen steps of 6 ticks fill one 96-tick bar, and a level of 0 silences a step.
             return Gate("Morse", "Sine", {99, 0, 99, 99, 99, 0, 99, 0, 0, 99, 99, 99, 0, 0, 99, 0}, 6);
         }},
        // Arpeggios: coarse tuning per step, sixteenths and eighths.
        {"arpPluck",
         [] {
             // Eight sixteenths make a half-bar arpeggio of 48 ticks.
             return Arpeggio("PlukArp", "Pluck", {0, 7, 12, 16, 19, 16, 12, 7}, kSixteenth);
         }},
        {"arpBell",
         [] {
             // Eight eighths of 12 ticks fill one bar.
             return Arpeggio("BellArp", "Bell", {0, 12, 7, 19, 4, 16, 12, 24}, kEighth);
         }},
        {"arpAcid",
         [] {
             return Arpeggio("AcidArp", "Saw", {0, 0, 12, 0, 10, 0, 7, 12}, kSixteenth);
         }},
        {"arpMinor",
         [] {
             return Arpeggio("MinorArp", "Square", {0, 3, 7, 12, 15, 12, 7, 3}, kSixteenth);
         }},
        {"arpOctave",
         [] {
             return Arpeggio("OctArp", "Pulse", {0, 12, 0, 12, -12, 12, 0, 24}, kSixteenth);
         }},
        {"arpTriplet",
         [] {
             // At 8 ticks a step there are three steps to the 24-tick beat, so the six steps make
             // two triplet beats.
             return Arpeggio("TripArp", "Glass", {0, 4, 7, 12, 7, 4}, 8);
         }},
        {"arpEP",
         [] {
             return Arpeggio("EP Arp", "EPiano", {0, 4, 7, 11, 14, 11, 7, 4}, kEighth);
         }},
        {"arpGlass",
         [] {
             return Arpeggio("GlassRun", "Glass", {0, 2, 4, 7, 9, 12, 14, 16}, kSixteenth);
         }},
        {"arpOrgan",
         [] {
             // Stored under an arpeggio key, but built as a gate: Organ3 at one pitch with the
             // chopped levels.
             return Gate("OrgChop", "Organ3", {99, 0, 70, 99, 0, 70, 99, 60}, kSixteenth);
         }},
        {"arpClav",
         [] {
             return Arpeggio("ClavFunk", "Clav", {0, 0, 12, 0, 3, 5, 0, 10}, kSixteenth);
         }},
        {"arpBass1",
         [] {
             return Arpeggio("BassSeq1", "SynBass", {0, 0, 12, 0, 0, 10, 0, 7}, kSixteenth);
         }},
        {"arpBass2",
         [] {
             return Arpeggio("BassSeq2", "Saw", {0, 12, 0, 0, 3, 0, 5, 7}, kSixteenth);
         }},
        {"arpWalking",
         [] {
             return Arpeggio("WalkBass", "FretBass", {0, 4, 7, 9, 12, 9, 7, 4}, kEighth);
         }},
        {"arpString",
         [] {
             return Arpeggio("StrArp", "Strings", {0, 7, 12, 7, 3, 7, 12, 15}, kEighth);
         }},
        {"arpScale",
         [] {
             // The run climbs to the octave and comes down to the second, so looping back to the
             // root repeats neither the top nor the bottom note.
             return Arpeggio("ScaleRun", "Marimba", {0, 2, 4, 5, 7, 9, 11, 12, 11, 9, 7, 5, 4, 2},
                             kSixteenth);
         }},
        {"arpHarp",
         [] {
             // Steps of 3 ticks are thirty-second notes; the eleven steps sweep two octaves in 33
             // ticks.
             return Arpeggio("HarpGlis", "Harp", {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24}, 3);
         }},
        {"arpMallet",
         [] {
             return Arpeggio("MaltSeq", "Marimba", {0, 7, 12, 7, 5, 12, 3, 7}, kSixteenth);
         }},
        {"trill",
         [] {
             // Two steps of 3 ticks alternate the root and a whole tone above it.
             return Arpeggio("Trill", "Flute", {0, 2}, 3);
         }},
        {"tremolo",
         [] {
             // The level alternates every 3 ticks between full and 60, a tremolo on one wave.
             return Gate("Tremolo", "Strings", {99, 60}, 3);
         }},
        // Gated rhythms of one wave.
        {"gatePad",
         [] {
             return Gate("GatePad", "SoftSaw", {99, 0, 80, 0, 99, 80, 0, 60}, kSixteenth);
         }},
        {"gateStrings",
         [] {
             return Gate("GateStr", "Strings", {99, 40, 99, 40, 99, 99, 40, 70}, kSixteenth);
         }},
        {"gateChoir",
         [] {
             return Gate("GateVox", "Choir", {99, 0, 99, 0, 70, 0, 99, 50}, kSixteenth);
         }},
        {"gateSaw",
         [] {
             return Gate("16thSaw", "Saw", {99, 70, 85, 70, 99, 70, 85, 70}, kSixteenth);
         }},
        {"stabs",
         [] {
             return Gate("Stabs", "Brass", {99, 0, 0, 99, 0, 0, 99, 0}, kSixteenth);
         }},
        {"pulseRhythm",
         [] {
             return Gate("PulseRyt", "Pulse", {99, 0, 99, 99, 0, 99, 0, 99}, kSixteenth);
         }},
        // Vowels and voices.
        {"vowels",
         [] {
             // Each vowel lasts two beats and fades for two beats, so the wave is always blending.
             // Going back and forth avoids a jump from Choir back to VoxAh.
             return Chain("Vowels", {"VoxAh", "VoxEe", "VoxOo", "Choir"}, kBeat * 2, kBeat * 2, true);
         }},
        {"talk",
         [] {
             // Eighth-note vowels with a 4-tick crossfade give a spoken, stepped sound.
             return Chain("TalkBox", {"VoxAh", "VoxOo", "VoxEe", "VoxOo"}, kEighth, 4);
         }},
        {"vowelRhythm",
         [] {
             return Chain("VoxRhythm", {"VoxAh", "VoxEe", "VoxAh", "VoxOo"}, kSixteenth, 2);
         }},
        // Timbre sweeps with long crossfades over the internal series.
        {"sweep2a", [] { return Sweep("DarkBrit", 10, 163, 12, 8, kBeat * 2, kBeat * 2); }},
        {"sweep2b", [] { return Sweep("Formants", 10, 486, 10, 3, kBeat * 2, kBeat * 2); }},
        {"sweep2c", [] { return Sweep("Spectra", 10, 200, 12, 4, kBeat, kBeat); }},
        {"sweep3", [] { return Sweep("PWM Walk", 10, 278, 11, 3, kBeat, kBeat); }},
        {"sweep4", [] { return Sweep("Partials", 10, 310, 11, 3, kBeat * 2, kBeat * 2); }},
        {"sweepFast", [] { return Sweep("FastSwp", 10, 163, 16, 6, kSixteenth, kSixteenth); }},
        {"sweepPulseFast", [] { return Sweep("PWM Fast", 10, 278, 8, 4, kSixteenth, 4); }},
        // Textures and effects.
        {"dark",
         [] {
             // Each step is a whole bar with a whole-bar crossfade, so the texture changes slowly
             // and without a break.
             return Chain("DarkTex", {"Wind", "Noise", "SoftSaw", "Wind"}, kBar, kBar, true);
         }},
        {"texture",
         [] {
             return Chain("Texture", {"Glass", "Breath", "Choir", "Wind"}, kBar, kBar, true);
         }},
        {"rising",
         [] {
             // Noise climbs in 6-semitone steps from -24 to +24, an eighth apiece with an 8-tick
             // glide, nine steps in all. "falling" below is the same list reversed.
             return Arpeggio("Rising", "Noise", {-24, -18, -12, -6, 0, 6, 12, 18, 24}, kEighth, 8);
         }},
        {"falling",
         [] {
             return Arpeggio("Falling", "Noise", {24, 18, 12, 6, 0, -6, -12, -18, -24}, kEighth, 8);
         }},
        {"rain",
         [] {
             // Steps of 4 ticks, six to a beat, at high, unordered offsets give scattered
             // droplets.
             return Arpeggio("DigiRain", "Glass", {24, 19, 31, 12, 28, 17, 36, 22}, 4);
         }},
        {"glitch",
         [] {
             // Steps of 3 ticks with no crossfade cut hard between the waves.
             return Chain("Glitch", {"Click", "Digital", "Noise", "Click", "Digital", "Hit"}, 3, 0);
         }},
        {"alien",
         [] {
             return Arpeggio("Alien", "VoxEe", {12, 5, 17, 0, 22, 9}, kSixteenth, 4);
         }},
        {"machine", [] { return DrumLoop("Machine", InternalKit(), "xbrbxbrbtbxbrbxb"); }},
        {"bubbles",
         [] {
             // Sine at high offsets in 4-tick steps; the 2-tick crossfade rounds each step.
             return Arpeggio("Bubbles", "Sine", {24, 31, 19, 36, 28, 24, 33, 26}, 4, 2);
         }},
        {"scratch",
         [] {
             // Wide up-and-down leaps every 3 ticks.
             return Arpeggio("Scratch", "Noise", {12, -12, 7, -7, 12, 0}, 3);
         }},
        {"digital",
         [] {
             // Beat-long steps with an eighth crossfade, half of each step spent blending.
             return Chain("DigiWave", {"Digital", "PulseSer", "AddSer", "Digital"}, kBeat, kEighth);
         }},
    };
    // Returns a reference to the static map, valid for the rest of the program.
    return palette;
}

// A card's own waves sequenced: arpeggios, gates and chains over its range.
std::vector<SequenceRecipe> CardSequences(int bank) {
    // The wave group equals the bank number, and "own:n" names wave n of the bank's own card.
    std::vector<SequenceRecipe> out;
    const int group = bank;
    auto own = [&](int w) { return "own:" + std::to_string(w); };
    // Bank 16 starts with 16 drum loops of its card kit, so the loop below adds only 16 more
    // sequences.
    if (bank == 16) {
        const char* patterns[] = {"K.h.S.h.K.h.S.ho", "K.hSh.KhK.hSh.Sh", "K..K..S.K.K...S.",
                                  "K.h.h.h.S.h.h.hK", "t.rkt.rkt.rkrtk.", "hhohhhohhhohhhoh",
                                  "K.......S.....r.", "xkrkxkrkxkrktkrk"};
        const char* names[] = {"C6House", "C6Funk", "C6Electr", "C6Half",
                               "C6Latin", "C6Hats", "C6Dub",    "C6Perc"};
        for (int i = 0; i < 8; ++i) out.push_back(DrumLoop(names[i], CardKit(), patterns[i]));
        // The second set plays the pattern list in reverse order at 4 ticks a slot, so each loop
        // is 64 ticks long.
        for (int i = 0; i < 8; ++i)
            out.push_back(DrumLoop(std::string(names[i]) + "2", CardKit(), patterns[7 - i], 4));
    }
    const int first = 32;
    // The last usable wave per card; bank 11 has only wave 32, a span of 1.
    const int last = bank == 11   ? 32
                     : bank == 12 ? 79
                     : bank == 13 ? 97
                     : bank == 14 ? 47
                     : bank == 15 ? 130
                                  : 97;
    const int span = last - first + 1;
    // The loop runs until the list holds 32 sequences, however many drum loops came first.
    for (int i = 0; out.size() < kSequencesPerBank; ++i) {
        // Stepping by 7 modulo the span spreads the start waves over the card. With bank 12's span
        // of 48, i = 7 gives 32 + 49 % 48 = 33, and w2 always starts 3 waves further on, e.g. 36.
        const int w = first + (i * 7) % span;
        const int w2 = first + (i * 7 + 3) % span;
        // Named after the wave it starts on and its shape: "TickArp", "NebulGte".
        std::string tag;
        // The tag is the first five non-space characters of the start wave's catalogue name.
        for (char c : CatalogueWaveName(group, w))
            if (c != ' ' && tag.size() < 5) tag += c;
        // Patterns rotate with the sequence number, so that even a card of one wave has 32 different ones.
        static const std::initializer_list<int> kArps[] = {
            {0, 7, 12, 7, 3, 7, 12, 15}, {0, 12, 0, 12, 7, 12, 5, 12}, {0, 3, 5, 7, 10, 12, 10, 7},
            {0, 4, 7, 11, 12, 11, 7, 4}, {12, 7, 3, 0, -5, 0, 3, 7},   {0, 0, 12, 0, 10, 0, 7, 5}};
        static const std::initializer_list<int> kGates[] = {{99, 0, 80, 99, 0, 80, 99, 60},
                                                            {99, 60, 99, 60, 99, 60, 99, 60},
                                                            {99, 0, 0, 99, 0, 0, 99, 0},
                                                            {99, 80, 60, 40, 99, 80, 60, 40}};
        // i % 4 picks the shape and i / 4 picks its variant. For i = 9, variant 2 gives a Gate
        // with kGates[2] in sixteenths; for i = 8, variant 2 gives an Arpeggio of kArps[2] in
        // eighths, since 2 % 3 == 2.
        const int variant = i / 4;
        SequenceRecipe s;
        switch (i % 4) {
            case 0:
                s = Arpeggio(tag + "Arp", own(w), kArps[variant % 6],
                             variant % 3 == 2 ? kEighth : kSixteenth);
                break;
            case 1:
                s = Gate(tag + "Gte", own(w), kGates[variant % 4], variant % 2 ? kEighth : kSixteenth);
                break;
            case 2: {
                s.name = tag + "Wlk";
                // Six waves, 3 apart and wrapped inside the span, each a beat long with a
                // beat-long crossfade. When the span is 1, every step is the same wave, and coarse
                // offsets of -5, -3, -1, 1, 3, 5 make it move instead.
                for (int k = 0; k < 6; ++k)
                    s.steps.push_back({own(first + (w - first + k * 3) % span), kBeat, kBeat, 99,
                                       span == 1 ? k * 2 - 5 : 0, 0});
                s.backAndForth = true;
                break;
            }
            default: {
                s.name = tag + "Duo";
                // With the precedence, the interval is 5 + (variant % 4) * 2, so variant 0 gives 5
                // and variant 3 gives 11. It is used only when the card has a single wave.
                const int up = 5 + variant % 4 * 2;
                // Four eighths alternate the two waves; the second pair is raised an octave and a
                // fifth, with w2 a little quieter.
                s.steps = {{own(w), kEighth, 0, 99, 0, 0},
                           {own(w2), kEighth, 0, 90, span == 1 ? up : 0, 0},
                           {own(w), kEighth, 0, 99, 12, 0},
                           {own(w2), kEighth, 0, 90, 7, 0}};
                break;
            }
        }
        // Every iteration adds exactly one sequence, so the loop ends at 32.
        out.push_back(s);
    }
    return out;
}

// The ZAR bank: long sequences over internal and card waves, converted form (up to 127 steps).
std::vector<SequenceRecipe> ZarSequences() {
    // map::at throws std::out_of_range for a key the palette lacks.
    const std::map<std::string, Builder>& p = Palette();
    auto get = [&](const char* k, const char* name) { return Named(p.at(k)(), name); };
    std::vector<SequenceRecipe> out;
    out.push_back(get("arpOctave", "PulseArp"));
    // A two-bar drum loop of card 6 hits and internal hats.
    {
        // Two one-bar patterns are joined into a two-bar loop; the second recipe's empty name is
        // dropped with it.
        SequenceRecipe a = DrumLoop("ZarLoop", CardKit(), "K.h.S.h.K.hKS.ho");
        SequenceRecipe b = DrumLoop("", CardKit(), "K.h.S.hKK.h.S.Sh");
        a.steps.insert(a.steps.end(), b.steps.begin(), b.steps.end());
        out.push_back(a);
    }
    // Forty-six steps at stride 2 walk g10:163 to g10:253, one beat each.
    out.push_back(Sweep("Timbre", 10, 163, 46, 2, kBeat, kBeat));  // the whole dark-to-bright series
    out.push_back(get("vowels", "Vowels"));
    out.push_back(get("arpBell", "BellArp"));
    out.push_back(get("arpBass1", "Bassline"));
    {
        SequenceRecipe s;
        s.name = "CardHits";
        // Sixteen sixteenth steps over group 12 waves 32, 35, ... 77, with every fourth step
        // accented at 99.
        for (int i = 0; i < 16; ++i)
            s.steps.push_back(
                {"g12:" + std::to_string(32 + i * 3), kSixteenth, 0, i % 4 == 0 ? 99 : 80, 0, 0});
        out.push_back(s);
    }
    out.push_back(get("digital", "Digital"));
    out.push_back(get("break", "Break"));
    out.push_back(Chain("ChoirWlk", {"Choir", "VoxAh", "g14:32", "VoxOo", "g14:36", "VoxEe"}, kBeat * 2,
                        kBeat * 2, true));
    out.push_back(get("arpOrgan", "OrgChop"));
    out.push_back(get("arpGlass", "GlassRun"));
    out.push_back(get("arpPluck", "PlukRun"));
    {
        // Thirty adjacent waves, g10:486 to g10:515, each crossfaded over a beat.
        SequenceRecipe s = Sweep("Evolve", 10, 486, 30, 1, kBeat, kBeat);
        out.push_back(s);
    }
    out.push_back(get("arpTriplet", "Triplets"));
    out.push_back(get("perc", "PercLoop"));
    out.push_back(get("arpMinor", "MinorArp"));
    {
        SequenceRecipe s = Sweep("SweepUp", 10, 278, 32, 1, kEighth, kEighth);
        // Turned to forward play, so after g10:309 the sweep starts again at g10:278.
        s.backAndForth = false;
        out.push_back(s);
    }
    {
        SequenceRecipe s;
        s.name = "SweepDn";
        // Walks g10:341 down to g10:310 in 32 crossfaded eighths, playing forward only.
        for (int w = 341; w >= 310; --w)
            s.steps.push_back({"g10:" + std::to_string(w), kEighth, kEighth, 99, 0, 0});
        out.push_back(s);
    }
    // The same 32 waves upward at a beat each, back and forth.
    out.push_back(Sweep("Harmonic", 10, 310, 32, 1, kBeat, kBeat));
    out.push_back(get("talk", "TalkBox"));
    out.push_back(DrumLoop("Syncopat", InternalKit(), "K..S..K..S.K.S.."));
    out.push_back(get("gatePad", "GatePad"));
    out.push_back(Chain("Texture", {"g11:32", "Glass", "g14:40", "Breath", "g11:32"}, kBar, kBar, true));
    out.push_back(get("arpOctave", "Octaves"));
    out.push_back(get("shuffle", "Shuffle"));
    out.push_back(Chain("Metal", {"FMBell", "Bell", "g13:64", "Glass", "g13:70"}, kEighth, 4));
    // Eight waves 12 apart, g10:163 to g10:247, a full bar each.
    out.push_back(Sweep("LongXfad", 10, 163, 8, 12, kBar, kBar));
    out.push_back(get("stabs", "BrasStab"));
    {
        SequenceRecipe a = DrumLoop("DrumKit", CardKit(), "K.hSh.KhK.hSh.Sh");
        SequenceRecipe b = DrumLoop("", CardKit(), "t.rkt.rkt.rkrtk.");
        SequenceRecipe c = DrumLoop("", CardKit(), "K..K..S.K.K...S.");
        SequenceRecipe d = DrumLoop("", CardKit(), "K.hSh.KhK.hSh.Sh");
        // Appended in the order b, c, d, so the four bars play in the order they are built.
        for (auto* x : {&b, &c, &d}) a.steps.insert(a.steps.end(), x->steps.begin(), x->steps.end());
        out.push_back(a);
    }
    out.push_back(get("arpScale", "ScaleRun"));
    {
        // A four-bar progression: arpeggios of I, vi, IV, V.
        SequenceRecipe s;
        s.name = "Finale";
        // Roots above 5 drop an octave, so vi and V sit below I: root 9 with interval 16 gives a
        // coarse offset of 13, and root 5 stays at 5 to 21. There are 32 eighth steps, four bars.
        for (int root : {0, 9, 5, 7})
            for (int iv : {0, 4, 7, 12, 16, 12, 7, 4})
                s.steps.push_back({"EPiano", kEighth, 0, 99, root + iv - (root > 5 ? 12 : 0), 0});
        out.push_back(s);
    }
    // Thirty-two sequences, in the order pushed above.
    return out;
}

// The palette keys of a bank, in sequence order. A key may repeat: bank 0 uses "break" and
// "sweep4" twice each.
std::vector<std::string> BankPicks(int bank) {
    switch (bank) {
        case 0:
            return {"house",   "sweep2a",        "sweep4",      "vowels",  "break",    "arpPluck", "dark",
                    "sweep3",  "sweep2b",        "arpAcid",     "sweep2c", "sweep4",   "talk",     "break",
                    "arpBell", "sweepPulseFast", "rising",      "funk",    "arpMinor", "gatePad",  "arpGlass",
                    "texture", "arpOctave",      "electro",     "shuffle", "stabs",    "arpEP",    "digital",
                    "perc",    "arpTriplet",     "gateStrings", "falling"};
        case 2:
            return {"sweep2b",  "gateSaw",   "texture",  "vowelRhythm", "shuffle",   "arpOctave", "dark",
                    "sweep4",   "rain",      "arpMinor", "house",       "arpBell",   "break",     "arpGlass",
                    "sweep3",   "gatePad",   "funk",     "arpTriplet",  "talk",      "electro",   "sweep2a",
                    "arpPluck", "perc",      "stabs",    "arpScale",    "gateChoir", "halftime",  "digital",
                    "arpHarp",  "sweepFast", "latin",    "falling"};
        case 3:
            return {"sweep2a",  "vowels",     "sweep3",         "sweep2b", "sweep4",    "dark",
                    "sweep4",   "digital",    "sweep2a",        "sweep2c", "sweep3",    "texture",
                    "gatePad",  "texture",    "sweep2b",        "sweep2c", "gateChoir", "gateStrings",
                    "arpBell",  "arpTriplet", "rising",         "falling", "talk",      "vowelRhythm",
                    "arpGlass", "sweepFast",  "sweepPulseFast", "rain",    "arpHarp",   "arpEP",
                    "house",    "break"};
        case 4:
            return {"arpBass1",       "arpBass2", "arpWalking", "arpAcid",  "pulseRhythm", "digital",
                    "sweepPulseFast", "house",    "break",      "funk",     "electro",     "dub",
                    "halftime",       "shuffle",  "arpOctave",  "arpMinor", "gateSaw",     "stabs",
                    "arpClav",        "perc",     "hits",       "latin",    "hats",        "toms",
                    "sweep3",         "sweep2c",  "rising",     "falling",  "machine",     "arpPluck",
                    "arpScale",       "heartbeat"};
        case 5:
            return {"digital",  "arpMinor", "trill",       "sweepFast",      "vowelRhythm", "arpOctave",
                    "arpAcid",  "gateSaw",  "stabs",       "arpTriplet",     "arpPluck",    "arpGlass",
                    "sweep3",   "sweep2c",  "house",       "break",          "funk",        "electro",
                    "perc",     "hats",     "alien",       "rising",         "falling",     "talk",
                    "arpScale", "arpBell",  "pulseRhythm", "sweepPulseFast", "glitch",      "arpHarp",
                    "bubbles",  "scratch"};
        case 6:
            return {"arpEP",     "arpEP",    "digital", "arpClav", "arpOrgan",    "arpPluck",   "arpBell",
                    "gatePad",   "house",    "break",   "shuffle", "funk",        "arpTriplet", "arpScale",
                    "arpGlass",  "stabs",    "vowels",  "sweep2b", "sweep4",      "talk",       "arpMinor",
                    "arpOctave", "halftime", "perc",    "latin",   "gateStrings", "gateChoir",  "arpMallet",
                    "arpHarp",   "electro",  "hats",    "dub"};
        case 7:
            return {"arpPluck", "arpBell",  "arpMallet", "arpHarp",  "clock",     "arpGlass", "arpTriplet",
                    "arpScale", "rain",     "bubbles",   "arpMinor", "arpOctave", "latin",    "perc",
                    "toms",     "hats",     "house",     "shuffle",  "break",     "funk",     "sweep4",
                    "sweep2b",  "texture",  "vowels",    "gatePad",  "stabs",     "arpEP",    "arpClav",
                    "electro",  "halftime", "dub",       "hits"};
        case 8:
            return {"tremolo",   "arpString", "vowels",     "arpHarp",  "vowelRhythm", "gateStrings",
                    "gateChoir", "stabs",     "sweep2b",    "sweep4",   "texture",     "talk",
                    "arpBell",   "arpScale",  "arpTriplet", "toms",     "halftime",    "sweep2a",
                    "sweep2c",   "dark",      "arpGlass",   "arpPluck", "arpMinor",    "arpOctave",
                    "trill",     "rising",    "falling",    "house",    "break",       "shuffle",
                    "latin",     "perc"};
        case 9:
            return {"house",    "break",     "shuffle",     "electro",        "halftime", "latin",
                    "hats",     "toms",      "arpAcid",     "arpBass1",       "arpPluck", "arpBell",
                    "arpMinor", "arpOctave", "vowelRhythm", "gatePad",        "stabs",    "arpOrgan",
                    "arpClav",  "hits",      "gateStrings", "gateChoir",      "gateSaw",  "arpTriplet",
                    "talk",     "arpGlass",  "pulseRhythm", "sweepPulseFast", "glitch",   "funk",
                    "dub",      "perc"};
        case 10:
            return {"rising",         "falling",  "rain",      "glitch",  "alien",   "dark",    "texture",
                    "machine",        "arpGlass", "heartbeat", "clock",   "morse",   "sweep2a", "sweep3",
                    "sweep4",         "vowels",   "bubbles",   "scratch", "sweep2b", "sweep2c", "sweepFast",
                    "sweepPulseFast", "talk",     "digital",   "perc",    "hits",    "toms",    "gatePad",
                    "arpTriplet",     "arpBell",  "arpMinor",  "house"};
        default:
            // Bank 1, and any bank not listed, gets no keys, so BankSequences returns an empty
            // list for it.
            return {};
    }
}

}  // namespace

// Bank 17 takes the ZAR list, and other banks from 11 up take card sequences. The rest rebuild
// each picked shape from the palette.
std::vector<SequenceRecipe> BankSequences(int bank) {
    if (bank == kZarBank) return ZarSequences();
    if (bank >= 11) return CardSequences(bank);
    std::vector<SequenceRecipe> out;
    for (const std::string& pick : BankPicks(bank)) {
        auto it = Palette().find(pick);
        // A misspelt key in BankPicks stops the whole build instead of leaving a gap in the table.
        if (it == Palette().end()) throw std::runtime_error("unknown sequence shape " + pick);
        out.push_back(it->second());
    }
    return out;
}

}  // namespace vx::factory
