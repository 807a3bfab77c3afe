// Performances 35..49 of each bank: layers, splits, detuned stacks and velocity switches. Performances
// 0..34 play the bank's programs one by one (FactoryRecipes).

#include "content/factory/FactoryProgramTables.h"

namespace vx::factory {
namespace {

// Short alias for OtherBank, used in the tables to point a slot at a program of another bank: B(5,
// 0) in bank 4's list is program 0 of bank 5. A plain number is a program of the bank itself.
constexpr int B(int bank, int program) { return OtherBank(bank, program); }

using F = Form;

// Fixed lists for banks 0..10, fifteen entries each, one per performance 35..49. Each entry gives
// a name, a form, three program slots (-1 for an unused slot) and an effect. Layer, Split and
// VelSwitch fill two slots, Layer3 fills three, and Stack and Unison fill one. In slash-named
// entries, slot 0 holds the part named first, e.g. the soft keys, 26, in "Soft/Hard Keys".
std::vector<PerformanceRecipe> Combos(int bank) {
    switch (bank) {
        // Bank 0 refers only to its own programs, so no entry uses B.
        case 0:
            return {{"Pad & Bells", F::Layer, {0, 6, -1}, Fx::LargeHall},
                    {"Bass/Lead Split", F::Split, {4, 5, -1}, Fx::DelayHall},
                    {"Piano & Strings", F::Layer, {1, 3, -1}, Fx::Hall},
                    {"EP & Glass Pad", F::Layer, {2, 16, -1}, Fx::ChorusHall},
                    {"Fat Saw Stack", F::Stack, {20, -1, -1}, Fx::ChorusDelay},
                    {"Choir & Strings", F::Layer, {7, 3, -1}, Fx::LargeHall},
                    {"Groove Split", F::Split, {17, 10, -1}, Fx::PingPongPlate},
                    {"Brass & Strings", F::Layer, {9, 3, -1}, Fx::Hall},
                    {"Soft/Hard Keys", F::VelSwitch, {26, 2, -1}, Fx::ChorusRoom},
                    {"Orchestra Tutti", F::Layer3, {22, 3, 9}, Fx::LargeHall},
                    {"Bass/Organ", F::Split, {17, 8, -1}, Fx::RotaryRoom},
                    {"Harp & Flute", F::Layer, {18, 14, -1}, Fx::Hall},
                    {"Drums & Arp", F::Layer, {23, 24, -1}, Fx::PingPongPlate},
                    {"Mallet Layers", F::Layer, {11, 21, -1}, Fx::Hall},
                    {"Cinematic", F::Layer3, {25, 13, 6}, Fx::LargeHall}};
        case 1:
            return {{"Space & Bells", F::Layer, {0, 6, -1}, Fx::LargeHall},
                    {"Sub/Mono Split", F::Split, {4, 20, -1}, Fx::DelayHall},
                    {"Stage Layers", F::Layer, {1, 16, -1}, Fx::ChorusHall},
                    {"Suitcase Stack", F::Stack, {2, -1, -1}, Fx::ChorusRoom},
                    {"Brass Stack", F::Stack, {9, -1, -1}, Fx::Plate},
                    {"Voices & Str", F::Layer, {7, 22, -1}, Fx::LargeHall},
                    {"Acid Split", F::Split, {31, 10, -1}, Fx::PingPongPlate},
                    {"Trumpet & Str", F::Layer, {15, 3, -1}, Fx::Hall},
                    {"EP/Clav Switch", F::VelSwitch, {26, 27, -1}, Fx::ChorusRoom},
                    {"Mallet & Koto", F::Layer, {11, 18, -1}, Fx::Hall},
                    {"Bass/Gospel", F::Split, {17, 28, -1}, Fx::RotaryRoom},
                    {"Break & Talk", F::Layer, {23, 19, -1}, Fx::DelayRoom},
                    {"Bell Arp Pad", F::Layer, {24, 16, -1}, Fx::PingPongPlate},
                    {"Deep Cinema", F::Layer3, {25, 13, 21}, Fx::LargeHall},
                    {"Flute & Str", F::Layer, {14, 3, -1}, Fx::Hall}};
        case 2:
            return {{"Aurora & Glock", F::Layer, {0, 6, -1}, Fx::LargeHall},
                    {"Rubber/Scream", F::Split, {4, 5, -1}, Fx::DriveDelay},
                    {"Piano & Pad", F::Layer, {1, 16, -1}, Fx::Hall},
                    {"Mellow EP Stack", F::Stack, {2, -1, -1}, Fx::ChorusRoom},
                    {"Choir & Horns", F::Layer, {7, 9, -1}, Fx::LargeHall},
                    {"Tech Split", F::Split, {17, 10, -1}, Fx::PingPongPlate},
                    {"Epic Tutti", F::Layer3, {22, 3, 7}, Fx::LargeHall},
                    {"Harpsi & Str", F::Layer, {12, 3, -1}, Fx::Hall},
                    {"Soft/Hard Lead", F::VelSwitch, {20, 5, -1}, Fx::DelayHall},
                    {"Box & Gamelan", F::Layer, {21, 32, -1}, Fx::Hall},
                    {"Church & Choir", F::Layer, {28, 7, -1}, Fx::LargeHall},
                    {"Shuffle & Arp", F::Layer, {23, 24, -1}, Fx::DelayRoom},
                    {"Night Sand", F::Layer, {25, 13, -1}, Fx::LargeHall},
                    {"Glass EP & Pad", F::Layer, {26, 16, -1}, Fx::ChorusHall},
                    {"Str/Violin", F::Split, {3, 30, -1}, Fx::Hall}};
        // Bank 3 also stays inside the bank, as do banks 0..2 and 8..10. Its three Layer3 entries
        // each name three of its own programs, and "Analog Stack" stacks program 0 alone.
        case 3:
            return {{"Warm & Glass", F::Layer, {0, 1, -1}, Fx::LargeHall},
                    {"Pad & Shimmer", F::Layer, {0, 6, -1}, Fx::LargeHall},
                    {"Choir & Strings", F::Layer, {2, 9, -1}, Fx::LargeHall},
                    {"Analog Stack", F::Stack, {0, -1, -1}, Fx::ChorusHall},
                    {"Drone & Ocean", F::Layer, {5, 14, -1}, Fx::LargeHall},
                    {"Swell & Bells", F::Layer, {21, 13, -1}, Fx::LargeHall},
                    {"Deep/Glass", F::Split, {32, 1, -1}, Fx::LargeHall},
                    {"Motion Layers", F::Layer, {4, 11, -1}, Fx::Hall},
                    {"Polar Haze", F::Layer, {15, 30, -1}, Fx::LargeHall},
                    {"Fifths & Choir", F::Layer, {22, 20, -1}, Fx::LargeHall},
                    {"Dark Trinity", F::Layer3, {5, 33, 28}, Fx::LargeHall},
                    {"Rhythm & Air", F::Layer, {29, 10, -1}, Fx::DelayHall},
                    {"Soft/Bright Pad", F::VelSwitch, {16, 19, -1}, Fx::ChorusHall},
                    {"Sunrise Chimes", F::Layer, {31, 27, -1}, Fx::LargeHall},
                    {"Infinite Space", F::Layer3, {34, 23, 12}, Fx::LargeHall}};
        // From bank 4 on, B pulls in partners from other banks. Bank 4's splits put one of its own
        // basses in slot 0 and a program of bank 5, 6 or 3 in slot 1; for example, "Bass/Piano"
        // pairs program 2 with bank 6's program 0.
        case 4:
            return {{"Fat Bass Stack", F::Stack, {0, -1, -1}, Fx::Room},
                    {"Sub & Finger", F::Layer, {1, 2, -1}, Fx::Room},
                    {"Acid Stack", F::Stack, {5, -1, -1}, Fx::DriveDelay},
                    {"Bass/Sync Lead", F::Split, {0, B(5, 0), -1}, Fx::DelayHall},
                    {"Bass/Piano", F::Split, {2, B(6, 0), -1}, Fx::Hall},
                    {"Bass/Pad", F::Split, {9, B(3, 0), -1}, Fx::ChorusHall},
                    {"Seq & Sub", F::Layer, {10, 1, -1}, Fx::PingPongPlate},
                    {"Walk/EPiano", F::Split, {24, B(6, 2), -1}, Fx::ChorusRoom},
                    {"Soft/Hard Bass", F::VelSwitch, {28, 13, -1}, Fx::Room},
                    {"Dub & Drone", F::Layer, {19, 33, -1}, Fx::DelayHall},
                    {"Funk Split", F::Split, {18, B(6, 21), -1}, Fx::ChorusRoom},
                    {"Organ Split", F::Split, {15, B(6, 4), -1}, Fx::RotaryRoom},
                    {"Slap & Click", F::Layer, {30, 22, -1}, Fx::Room},
                    {"Brass Bass Stk", F::Stack, {20, -1, -1}, Fx::Plate},
                    {"Bass Trinity", F::Layer3, {0, 1, 13}, Fx::OverdriveRoom}};
        // Bank 5 splits take bank 4's basses into slot 0 and its own leads into slot 1. As a
        // result, the pairing of bank 4's program 0 with bank 5's program 0 appears in both banks:
        // here as "Bass/Sync Split" and in bank 4 as "Bass/Sync Lead".
        case 5:
            return {{"Saw Lead Stack", F::Stack, {1, -1, -1}, Fx::DelayHall},
                    {"Sync & Square", F::Layer, {0, 2, -1}, Fx::DelayHall},
                    {"Bass/Sync Split", F::Split, {B(4, 0), 0, -1}, Fx::DelayHall},
                    {"Bass/Saw Split", F::Split, {B(4, 5), 1, -1}, Fx::DriveDelay},
                    {"Brass Stack", F::Stack, {10, -1, -1}, Fx::Plate},
                    {"Brass & Horns", F::Layer, {12, 13, -1}, Fx::Hall},
                    {"Soft/Hard Lead", F::VelSwitch, {8, 7, -1}, Fx::DelayHall},
                    {"Flute & Whistle", F::Layer, {4, 21, -1}, Fx::Hall},
                    {"Brass & Pad", F::Layer, {14, B(3, 0), -1}, Fx::Hall},
                    {"Pad/Lead Split", F::Split, {B(3, 1), 1, -1}, Fx::DelayHall},
                    {"Arp & Pad", F::Layer, {19, B(3, 0), -1}, Fx::PingPongPlate},
                    {"Vox & Bell", F::Layer, {9, 22, -1}, Fx::DelayHall},
                    {"Stab Stack", F::Stack, {25, -1, -1}, Fx::Plate},
                    {"Dist Unison", F::Layer, {33, 31, -1}, Fx::DriveDelay},
                    {"Synth Brass Sec", F::Layer3, {10, 11, 14}, Fx::Hall}};
        // Bank 6 borrows from bank 8 (programs 0, 1 and 5), bank 3 (0), bank 7 (0), bank 4 (2 and
        // 15) and bank 9 (0).
        case 6:
            return {{"Piano & Strings", F::Layer, {0, B(8, 0), -1}, Fx::Hall},
                    {"EP & Pad", F::Layer, {2, B(3, 0), -1}, Fx::ChorusHall},
                    {"Soft/Hard Piano", F::VelSwitch, {31, 1, -1}, Fx::Hall},
                    {"EP Stack", F::Stack, {9, -1, -1}, Fx::ChorusRoom},
                    {"Bass/Piano", F::Split, {B(4, 2), 0, -1}, Fx::Hall},
                    {"Bass/Organ", F::Split, {B(4, 15), 4, -1}, Fx::RotaryRoom},
                    {"Organ & Choir", F::Layer, {14, B(8, 5), -1}, Fx::LargeHall},
                    {"Clav & EP", F::Layer, {7, 3, -1}, Fx::ChorusRoom},
                    {"Piano & Bells", F::Layer, {0, B(7, 0), -1}, Fx::Hall},
                    {"Wurly Stack", F::Stack, {20, -1, -1}, Fx::ChorusRoom},
                    {"Harpsi & Str", F::Layer, {8, B(8, 1), -1}, Fx::Hall},
                    {"Celesta & Box", F::Layer, {18, 19, -1}, Fx::Hall},
                    {"Stage Split", F::Split, {B(4, 2), 28, -1}, Fx::ChorusRoom},
                    {"Organ Layers", F::Layer3, {4, 5, 13}, Fx::RotaryRoom, 16},
                    {"Key Groove", F::Layer, {26, B(9, 0), -1}, Fx::DelayRoom}};
        // Bank 7 borrows programs from banks 3, 8 and 4. Temple Night takes its third layer, B(3,
        // 5), from bank 3.
        case 7:
            return {{"Bells & Pad", F::Layer, {0, B(3, 0), -1}, Fx::LargeHall},
                    {"Marimba & Vibes", F::Layer, {3, 4, -1}, Fx::Hall},
                    {"Guitar Stack", F::Stack, {8, -1, -1}, Fx::ChorusRoom},
                    {"Harp & Strings", F::Layer, {10, B(8, 1), -1}, Fx::Hall},
                    {"Gamelan Layers", F::Layer, {14, 22, -1}, Fx::LargeHall},
                    {"Kalimba & Box", F::Layer, {6, 31, -1}, Fx::Hall},
                    {"Pluck Arp Pad", F::Layer, {18, B(3, 1), -1}, Fx::PingPongPlate},
                    {"Mallet/Bell", F::VelSwitch, {3, 0, -1}, Fx::Hall},
                    {"Bass/Marimba", F::Split, {B(4, 14), 3, -1}, Fx::Room},
                    {"Koto & Sitar", F::Layer, {13, 25, -1}, Fx::DelayRoom},
                    {"Steel & Glass", F::Layer, {15, 7, -1}, Fx::Hall},
                    {"Bell Choir Pad", F::Layer, {17, B(8, 5), -1}, Fx::LargeHall},
                    {"Temple Night", F::Layer3, {22, 16, B(3, 5)}, Fx::LargeHall},
                    {"Pluck Stack", F::Stack, {11, -1, -1}, Fx::DelayHall},
                    {"Clock & Bells", F::Layer, {33, 19, -1}, Fx::PingPongPlate}};
        // Bank 8 uses only its own programs; "Tutti Stack" and "Choir Stack" each stack a single
        // program.
        case 8:
            return {{"Strings & Choir", F::Layer, {0, 5, -1}, Fx::LargeHall},
                    {"Cello/Violin", F::Split, {3, 2, -1}, Fx::Hall},
                    {"Horns & Strings", F::Layer, {8, 1, -1}, Fx::LargeHall},
                    {"Tutti Stack", F::Stack, {10, -1, -1}, Fx::LargeHall},
                    {"Str/Brass Vel", F::VelSwitch, {1, 15, -1}, Fx::Hall},
                    {"Flute & Harp", F::Layer, {11, 18, -1}, Fx::Hall},
                    {"Choir Stack", F::Stack, {5, -1, -1}, Fx::LargeHall},
                    {"Epic Layers", F::Layer3, {22, 26, 19}, Fx::LargeHall},
                    {"Ostinato & Pad", F::Layer, {17, 1, -1}, Fx::Hall},
                    {"Winds & Strings", F::Layer, {29, 25, -1}, Fx::Hall},
                    {"Cello & Choir", F::Layer, {24, 6, -1}, Fx::LargeHall},
                    {"Heavenly Glock", F::Layer, {27, 31, -1}, Fx::LargeHall},
                    {"Pizz & Celesta", F::Layer, {4, 30, -1}, Fx::Hall},
                    {"Brass Fanfare", F::Layer3, {9, 8, 28}, Fx::Hall},
                    {"Tremolo Drama", F::Layer, {16, 26, -1}, Fx::LargeHall}};
        // Bank 9 opens by pairing early programs with later ones (0 with 8, 1 with 9, 2 with 10),
        // and every slot is one of its own programs.
        case 9:
            return {{"House & Acid", F::Layer, {0, 8, -1}, Fx::PingPongPlate},
                    {"Break & Bass", F::Layer, {1, 9, -1}, Fx::DelayRoom},
                    {"Shuffle & Arp", F::Layer, {2, 10, -1}, Fx::PingPongPlate},
                    {"Electro Pulse", F::Layer, {3, 13, -1}, Fx::DelayRoom},
                    {"Half Time Pad", F::Layer, {4, 15, -1}, Fx::DelayHall},
                    {"Latin & Bells", F::Layer, {5, 11, -1}, Fx::DelayRoom},
                    {"Hats & Vowels", F::Layer, {6, 14, -1}, Fx::DelayRoom},
                    {"Groove Split", F::Split, {9, 10, -1}, Fx::PingPongPlate},
                    {"Stab Groove", F::Layer, {16, 0, -1}, Fx::Plate},
                    {"Organ Groove", F::Layer, {17, 33, -1}, Fx::RotaryRoom},
                    {"Clav Funk", F::Layer, {18, 33, -1}, Fx::ChorusRoom},
                    {"Gated Layers", F::Layer3, {20, 21, 15}, Fx::DelayHall},
                    {"Triplet Drums", F::Layer, {23, 7, -1}, Fx::PingPongPlate},
                    {"Talking Groove", F::Layer, {24, 0, -1}, Fx::DelayRoom},
                    {"Dub Space", F::Layer, {34, 25, -1}, Fx::DelayHall}};
        // "Bell Cloud Stk" is the only Unison entry in any table, and like a Stack it fills a
        // single slot.
        case 10:
            return {{"Storm at Sea", F::Layer, {0, 1, -1}, Fx::LargeHall},
                    {"Rise & Fall", F::Split, {3, 2, -1}, Fx::LargeHall},
                    {"Haunted", F::Layer, {5, 31, -1}, Fx::LargeHall},
                    {"Digital Storm", F::Layer, {6, 7, -1}, Fx::PingPongPlate},
                    {"Deep Space", F::Layer3, {9, 13, 29}, Fx::LargeHall},
                    {"Crystal Lake", F::Layer, {14, 25, -1}, Fx::LargeHall},
                    {"Factory Floor", F::Layer, {11, 30, -1}, Fx::DelayRoom},
                    {"Heart & Clock", F::Layer, {15, 16, -1}, Fx::DelayRoom},
                    {"Whisper Ghosts", F::Layer, {17, 5, -1}, Fx::LargeHall},
                    {"Thunder/Laser", F::VelSwitch, {18, 19, -1}, Fx::LargeHall},
                    {"Signals", F::Layer, {20, 10, -1}, Fx::DelayHall},
                    {"Timbre Journey", F::Layer, {21, 23, -1}, Fx::LargeHall},
                    {"Swarm Tension", F::Layer, {27, 26, -1}, Fx::LargeHall},
                    {"Bell Cloud Stk", F::Unison, {12, -1, -1}, Fx::LargeHall},
                    {"Evolution Stk", F::Stack, {33, -1, -1}, Fx::LargeHall}};
        // Banks above 10 get an empty list here, because BankCombinations builds theirs by formula
        // and never calls Combos for them.
        default:
            return {};
    }
}

}  // namespace

// Banks up to 10 use the fixed lists. Card banks 11..16 and the ZAR bank 17 instead get fifteen
// entries made by formula from their own program numbers, left unnamed here.
std::vector<PerformanceRecipe> BankCombinations(int bank) {
    if (bank <= 10) return Combos(bank);
    // Card and ZAR banks: their own programs layered with each other and split over a bass of their own,
    // named by FactoryRecipes from the programs they hold.
    std::vector<PerformanceRecipe> out;
    // Forms and effects repeat every five entries and run in step. So i = 0, 5, 10 is a Layer in
    // LargeHall; 1, 6, 11 a Stack in ChorusHall; 2, 7, 12 a Split in DelayHall; 3, 8, 13 a Layer
    // in PingPongPlate; and 4, 9, 14 a VelSwitch in Hall.
    const Form forms[] = {F::Layer, F::Stack, F::Split, F::Layer, F::VelSwitch};
    const Fx effects[] = {Fx::LargeHall, Fx::ChorusHall, Fx::DelayHall, Fx::PingPongPlate, Fx::Hall};
    for (int i = 0; i < 15; ++i) {
        PerformanceRecipe p;
        p.form = forms[i % 5];
        // Slot 0 steps by 7 modulo 24, staying among the first 24 programs, which hold the
        // own-wave programs of banks 12, 13, 15 and 16. Slot 1 is offset by 11 modulo 33 and can
        // reach the sequence programs at the back. For example, i = 2 gives 14 and 25, i = 4 gives
        // 4 and 6, and i = 14 gives 2 and 10.
        p.programs = {(i * 7) % 24, (i * 7 + 11) % 33, -1};
        // A Stack plays one program, so its second slot is emptied; the Stacks at i = 1, 6 and 11
        // keep programs 7, 18 and 5.
        if (p.form == F::Stack) p.programs[1] = -1;
        // The ZAR bank instead pairs neighbouring programs 2i and 2i + 1. i = 0 gives 0 and 1, and
        // i = 14 gives 28 and 29, so the modulo 32 never wraps and only its 32 single-sequence
        // programs are used.
        if (bank == 17) p.programs = {i * 2 % 32, (i * 2 + 1) % 32, -1};
        p.fx = effects[i % 5];
        // Both Layer positions in the cycle (i % 5 of 0 and 3) get a trim of 3; the other forms
        // keep the default.
        if (p.form == F::Layer) p.levelTrim = 3;  // two of a card's own full waves add up
        // Hits are stacked for punch, without the chorus that would smear them.
        if (p.form == F::Stack && (bank == 12 || bank == 16)) p.fx = Fx::Hall;
        out.push_back(p);  // named later, from the programs it plays
    }
    return out;
}

}  // namespace vx::factory
