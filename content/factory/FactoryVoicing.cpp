/*
 * Supplies one fixed Voicing for each Voice through twenty constant tables, built once as function
 * statics, and a switch that returns a reference to the matching table. Each brace list fills the
 * Voicing fields in declaration order, from the amplifier times through the vibrato rate. The
 * oscillator level keeps its default of 99 unless a thirteenth value is given. Callers may hold
 * the returned reference, because function statics live until the program ends.
 */
#include "content/factory/FactoryVoicing.h"

namespace vx::factory {

// These statics are built on the first call only, and that initialisation is thread-safe since
// C++11. Pad starts from silence (amp start 0) and its attack is 45, which on the header's scale
// lies between about 0.4 s (30) and 1.4 s (60). Every table here has resonance 0, so every voice
// uses exciter mode without excitation.
const Voicing& VoicingOf(Voice voice) {
    //                        amp times          amp levels          env1 times          env1 levels
    //                        cut res fenv ktrk vel vib del rate
    static const Voicing kPad{{45, 60, 60, 60},
                              {0, 99, 90, 85},
                              {50, 60, 60, 60},
                              {0, 99, 80, 70, 0},
                              70,
                              0,
                              25,
                              20,
                              100,
                              6,
                              40,
                              45};
    // Strings keep the pad shape with a quicker attack (35) and slightly more vibrato (8). Their
    // ENV 1 starts and ends at 20 rather than 0.
    static const Voicing kStrings{{35, 55, 55, 52},
                                  {0, 99, 92, 88},
                                  {40, 60, 60, 55},
                                  {20, 99, 85, 80, 20},
                                  78,
                                  0,
                                  15,
                                  20,
                                  105,
                                  8,
                                  45,
                                  55};
    // Brass pairs a large ENV 1 to cutoff amount (60) with a short ENV 1 attack of 18, starting
    // from level 30.
    static const Voicing kBrass{{14, 40, 50, 28},
                                {0, 99, 88, 82},
                                {18, 45, 52, 30},
                                {30, 99, 70, 60, 30},
                                48,
                                0,
                                60,
                                25,
                                120,
                                6,
                                50,
                                55};
    // Lead attacks almost at once (2). It has the deepest vibrato of all the tables (14), applied
    // after an LFO 1 delay of 40.
    static const Voicing kLead{{2, 40, 40, 24},
                               {0, 99, 94, 90},
                               {2, 45, 50, 25},
                               {60, 99, 80, 75, 40},
                               74,
                               0,
                               30,
                               20,
                               110,
                               14,
                               40,
                               60};
    // Bass starts the amplifier at 99 with attack 0, so the note begins at full level. Its vibrato
    // depth, delay and rate are all 0.
    static const Voicing kBass{
        {0, 46, 56, 12}, {99, 99, 78, 68}, {0, 40, 50, 14}, {99, 99, 45, 25, 0}, 42, 0, 70, 15, 115, 0, 0, 0};
    // Pluck sustains at 0, so a held note still dies away after its second decay of 70. EPiano,
    // Piano, Bell, Mallet and Clav share this shape.
    static const Voicing kPluck{
        {0, 55, 70, 34}, {99, 99, 50, 0}, {0, 45, 60, 30}, {99, 99, 50, 20, 0}, 86, 0, 30, 25, 120, 0, 0, 0};
    static const Voicing kEPiano{
        {0, 60, 78, 30}, {99, 99, 62, 0}, {0, 55, 70, 30}, {99, 99, 60, 30, 0}, 86, 0, 20, 20, 127, 0, 0, 0};
    // Piano shares the largest velocity amount here, 127, with EPiano, Drum and Clav.
    static const Voicing kPiano{
        {0, 62, 80, 30}, {99, 99, 56, 0}, {0, 55, 72, 30}, {99, 99, 55, 25, 0}, 92, 0, 15, 20, 127, 0, 0, 0};
    // Organ is the only table with a thirteenth value, which sets level to 50 in place of the
    // default 99. All of its amp and ENV 1 levels are 99 with attack 0, so the level stays flat
    // while the key is held. Its velocity amount, 60, is the lowest of all the tables.
    static const Voicing kOrgan{{0, 10, 10, 10},
                                {99, 99, 99, 99},
                                {0, 10, 10, 10},
                                {99, 99, 99, 99, 0},
                                99,
                                0,
                                0,
                                20,
                                60,
                                0,
                                0,
                                0,
                                50};
    // Bell's second decay of 84 is the longest among the tables that sustain at 0, past the 80
    // that the header puts near 5.6 s.
    static const Voicing kBell{
        {0, 70, 84, 60}, {99, 99, 46, 0}, {0, 60, 80, 55}, {99, 99, 60, 20, 0}, 95, 0, 10, 20, 120, 0, 0, 0};
    static const Voicing kMallet{
        {0, 50, 66, 36}, {99, 99, 36, 0}, {0, 45, 60, 30}, {99, 99, 40, 10, 0}, 90, 0, 15, 20, 125, 0, 0, 0};
    static const Voicing kChoir{{40, 55, 55, 56},
                                {0, 99, 93, 88},
                                {40, 60, 60, 55},
                                {20, 99, 85, 80, 20},
                                80,
                                0,
                                10,
                                20,
                                95,
                                7,
                                50,
                                50};
    // Drum keeps every level at 99 and has filter envelope and key tracking both at 0, so its
    // cutoff follows neither ENV 1 nor the key.
    static const Voicing kDrum{
        {0, 70, 70, 40}, {99, 99, 99, 99}, {0, 60, 60, 30}, {99, 99, 99, 99, 0}, 99, 0, 0, 0, 127, 0, 0, 0};
    static const Voicing kSeq{
        {0, 30, 30, 34}, {99, 99, 99, 99}, {0, 40, 50, 30}, {99, 99, 90, 90, 0}, 92, 0, 10, 20, 110, 0, 0, 0};
    // Atmos has the second slowest amp attack (55), after Swell's 58, and the lightest nonzero
    // vibrato (4).
    static const Voicing kAtmos{{55, 70, 70, 70},
                                {0, 99, 90, 86},
                                {60, 70, 70, 70},
                                {0, 99, 80, 60, 0},
                                70,
                                0,
                                30,
                                15,
                                90,
                                4,
                                60,
                                35};
    static const Voicing kSfx{
        {20, 70, 80, 60}, {0, 99, 80, 70}, {30, 70, 80, 60}, {0, 99, 60, 40, 0}, 80, 0, 40, 15, 100, 0, 0, 0};
    static const Voicing kClav{
        {0, 50, 70, 18}, {99, 99, 62, 0}, {0, 40, 55, 18}, {99, 99, 50, 20, 0}, 78, 0, 40, 25, 127, 0, 0, 0};
    static const Voicing kSynth{
        {3, 45, 55, 36}, {0, 99, 86, 76}, {3, 45, 55, 36}, {60, 99, 70, 55, 30}, 68, 0, 40, 20, 115, 0, 0, 0};
    static const Voicing kFlute{{16, 40, 40, 30},
                                {0, 99, 92, 88},
                                {16, 40, 40, 30},
                                {30, 99, 85, 80, 30},
                                88,
                                0,
                                10,
                                20,
                                105,
                                12,
                                50,
                                58};
    static const Voicing kSwell{{58, 70, 70, 66},
                                {0, 99, 96, 92},
                                {58, 70, 70, 66},
                                {0, 99, 90, 85, 0},
                                72,
                                0,
                                25,
                                20,
                                90,
                                6,
                                60,
                                45};
    switch (voice) {
        case Voice::Pad:
            return kPad;
        case Voice::Strings:
            return kStrings;
        case Voice::Brass:
            return kBrass;
        case Voice::Lead:
            return kLead;
        case Voice::Bass:
            return kBass;
        case Voice::Pluck:
            return kPluck;
        case Voice::EPiano:
            return kEPiano;
        case Voice::Piano:
            return kPiano;
        case Voice::Organ:
            return kOrgan;
        case Voice::Bell:
            return kBell;
        case Voice::Mallet:
            return kMallet;
        case Voice::Choir:
            return kChoir;
        case Voice::Drum:
            return kDrum;
        case Voice::Seq:
            return kSeq;
        case Voice::Atmos:
            return kAtmos;
        case Voice::Sfx:
            return kSfx;
        case Voice::Clav:
            return kClav;
        case Voice::Synth:
            return kSynth;
        case Voice::Flute:
            return kFlute;
        case Voice::Swell:
            return kSwell;
    }
    // Reached when voice matches no case above; the caller then gets the Pad shaping.
    return kPad;
}

}  // namespace vx::factory
