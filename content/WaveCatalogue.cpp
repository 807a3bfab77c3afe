/*
 * Builds the fixed table of wave descriptions, one WaveInfo per wave, and answers lookups into it
 * by group and wave number. A builder object hands out consecutive numbers from 32 in each group,
 * sets each entry's layout and its pitched and looped flags by which adding method is called, and
 * folds group and number into every recipe seed. BuildGroup10 and BuildCards call it in ascending
 * group order, and the vector position of every entry depends on that order and on the exact count
 * of calls. The table is built once on first use. CatalogueIndex turns a group and number into a
 * position using the per-group counts, and FindWave checks that the entry found there really
 * carries that group and number.
 */
#include "content/WaveCatalogue.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

namespace vxcontent {
namespace {

using C = WaveCategory;
using S = Synth;

// Builds the catalogue group by group; every wave number is placed explicitly or follows the last.
class CatalogueBuilder {
  public:
    // Appends to the caller's vector. Until group() or at() is called, numbering starts at group
    // 10, wave 32.
    explicit CatalogueBuilder(std::vector<WaveInfo>& out) : out_(out) {}

    // Numbering restarts at 32 in every group, which is what CatalogueIndex assumes when it treats
    // 32 as each group's first wave and rejects lower numbers.
    void group(int g) {
        group_ = g;
        next_ = 32;
    }
    // Only moves the counter. Numbers skipped this way get no entry, and the next adding call
    // continues from `number`.
    void at(int number) { next_ = number; }

    // A single-cycle family (layout chosen by the group's memory region).
    void fam(const char* name, C cat, S synth, float a = 0, float b = 0, float c = 0, float d = 0,
             uint32_t seed = 1) {
        // familyLayout() runs before add() advances next_, so it sees the number this wave is
        // about to receive: in group 10, wave 396 gets EightZoneFamily and wave 397
        // NineZoneFamily.
        add(name, familyLayout(), cat, true, true, synth, a, b, c, d, seed);
    }
    // A multisampled, looped tone.
    void tone(const char* name, C cat, S synth, float a = 0, float b = 0, float c = 0, float d = 0,
              uint32_t seed = 1) {
        // Pitched and looped. In RenderToneZone the looped flag places each partial on a
        // whole-number bin of the loop and sets loopStart and end there.
        add(name, WaveLayout::Multisample, cat, true, true, synth, a, b, c, d, seed);
    }
    // A pitched tone that plays once (no loop).
    void pitchedShot(const char* name, C cat, S synth, float a = 0, float b = 0, float c = 0, float d = 0,
                     uint32_t seed = 1) {
        // Same layout as tone() but with looped false, so RenderToneZone keeps exact partial
        // frequencies and fades out the last fifth of the zone instead of searching for a loop
        // start.
        add(name, WaveLayout::Multisample, cat, true, false, synth, a, b, c, d, seed);
    }
    // An unpitched one-shot (drums, hits, noises).
    void shot(const char* name, C cat, S synth, float a = 0, float b = 0, float c = 0, float d = 0,
              uint32_t seed = 1) {
        // Neither pitched nor looped. For synths that IsOneShotSynth accepts, RenderMultisample
        // then renders a single zone through RenderOneShot instead of planning key zones.
        add(name, WaveLayout::Multisample, cat, false, false, synth, a, b, c, d, seed);
    }
    // An unpitched looped sound (noise colours).
    void loopedNoise(const char* name, S synth, float a = 0, float b = 0, float c = 0, float d = 0,
                     uint32_t seed = 1) {
        // The category is always Noise. With Synth::NoiseColour, RenderMultisample renders a
        // single zone through RenderNoiseColour.
        add(name, WaveLayout::Multisample, C::Noise, false, true, synth, a, b, c, d, seed);
    }
    // Copies a formatted name into the deque and returns a pointer into the copy. The snprintf
    // buffers at the call sites are reused on every pass, so they cannot be stored directly.
    // deque::emplace_back never moves strings that are already stored, so pointers handed out
    // earlier stay valid as more names are added, which a growing vector would not guarantee.
    const char* name(const std::string& s) { return names_.emplace_back(s).c_str(); }

  private:
    // Group 10 switches layout at wave 397, the same number its second source is pinned to with
    // at(397). Every family in group 13 gets EightZoneFamily, and every family in any other group
    // gets NineZoneFamily.
    WaveLayout familyLayout() const {
        if (group_ == 10) return next_ < 397 ? WaveLayout::EightZoneFamily : WaveLayout::NineZoneFamily;
        if (group_ == 13) return WaveLayout::EightZoneFamily;
        return WaveLayout::NineZoneFamily;
    }
    // Fills one entry at the current number and then advances the counter, so the order of calls
    // is the order of wave numbers and of vector positions.
    void add(const char* name, WaveLayout layout, C cat, bool pitched, bool looped, S synth, float a, float b,
             float c, float d, uint32_t seed) {
        WaveInfo w;
        w.group = group_;
        w.number = next_++;
        w.name = name;
        w.layout = layout;
        w.category = cat;
        w.pitched = pitched;
        w.looped = looped;
        w.recipe.synth = synth;
        w.recipe.p[0] = a;
        w.recipe.p[1] = b;
        w.recipe.p[2] = c;
        w.recipe.p[3] = d;
        // For Organ and SineStack, the last argument is stored unchanged as recipe.code and the
        // seed falls back to 1. The seed still comes out distinct per wave through the
        // group-and-number term below.
        if (synth == S::Organ || synth == S::SineStack) {
            w.recipe.code = seed;
            seed = 1;
        }
        // Folding in group and number lets waves built with equal arguments get different seeds.
        // For example, Kick 1 is group 10 wave 46 with the default seed 1, which gives 1 + 10000 +
        // 46 = 10047.
        w.recipe.seed = seed + uint32_t(group_) * 1000u + uint32_t(w.number);
        out_.push_back(w);
    }

    // Refers to Build's local vector. add() is its only user, and add() is only called while Build
    // is running.
    std::vector<WaveInfo>& out_;
    std::deque<std::string> names_;
    // These defaults match group(10), so any call made before the first group() lands at group 10,
    // wave 32.
    int group_ = 10;
    int next_ = 32;
};

// The number ranges in the comments below hold only while every call between them stays in place.
// Inserting or removing a call shifts every later wave in the group, up to the at(397) anchor.
void BuildGroup10(CatalogueBuilder& b) {
    b.group(10);
    // Analog single cycles.
    b.fam("Saw", C::Analog, S::Saw);
    b.fam("Square", C::Analog, S::Square);
    b.fam("Triangle", C::Analog, S::Triangle);
    b.fam("Sine", C::Analog, S::Sine);
    b.fam("Pulse 25", C::Analog, S::Pulse, 0.25f);
    b.fam("Pulse 10", C::Analog, S::Pulse, 0.10f);
    b.fam("SoftSaw", C::Analog, S::FilteredSaw, 900, 0);
    b.fam("SoftSquare", C::Analog, S::Square, 1.0f);
    b.fam("SawSquare", C::Analog, S::SawSquare, 0.5f);
    b.fam("SawOct", C::Analog, S::SawSquare, 0.5f, 1);
    b.fam("SyncSaw", C::Analog, S::Sync, 2.5f);
    b.fam("Sync 2", C::Analog, S::Sync, 3.7f);
    b.fam("ResoSaw", C::Analog, S::FilteredSaw, 1600, 0.85f);
    b.fam("HollowSq", C::Analog, S::Pulse, 0.33f);
    // 46-48: list 1 hits.
    b.shot("Kick 1", C::Drum, S::Kick, 52, 0.30f, 0.5f);
    b.shot("Snare 1", C::Drum, S::Snare, 190, 0.55f, 0.18f);
    b.shot("ClHat 1", C::Drum, S::HiHat, 0.05f, 0);
    // Organ 1 is wave 49. Its large number goes to recipe.code (see add), and its seed becomes 1 +
    // 10000 + 49 = 10050.
    b.fam("Organ 1", C::Organ, S::Organ, 0, 0, 0, 0, 888000000);
    b.fam("Organ 2", C::Organ, S::Organ, 0, 0, 0, 0, 808000008);
    b.fam("Organ 3", C::Organ, S::Organ, 0, 0, 0, 0, 688600000);
    b.fam("Organ 4", C::Organ, S::Organ, 0, 0, 0, 0, 800000888);
    // 53-55: list 1 hits.
    b.shot("Clap 1", C::Drum, S::Clap, 0.2f);
    b.shot("Rim 1", C::Drum, S::Click, 1700, 0.04f);
    b.shot("Tom Lo", C::Drum, S::Tom, 98, 0.45f);
    // 56-61: keys.
    b.tone("Piano", C::Piano, S::Piano, 0.5f);
    b.tone("E.Piano", C::ElectricPiano, S::ElectricPiano, 1.0f, 1.2f);
    b.tone("FM Piano", C::ElectricPiano, S::ElectricPiano, 1.0f, 3.0f);
    b.tone("Clavi", C::Pluck, S::Pluck, 0.12f, 0.9f);
    // Arguments are positional: the trailing 1 here is recipe parameter c, not the seed, so this
    // wave keeps the default seed argument 1.
    b.tone("Harpsi", C::Pluck, S::Pluck, 0.08f, 1.0f, 1);
    b.tone("Vibes", C::Mallet, S::Mallet, 0);
    b.fam("VoxAh", C::Vocal, S::Formant, 0);  // 62, list 1
    b.fam("Sync 3", C::Analog, S::Sync, 1.6f);
    b.fam("Sync 4", C::Analog, S::Sync, 5.3f);
    b.fam("VoxOo", C::Vocal, S::Formant, 4);  // 65, list 1
    b.fam("VoxEe", C::Vocal, S::Formant, 2);  // 66, list 1
    b.fam("FM 1", C::Digital, S::FM, 2, 1.2f);
    b.tone("Pluck 1", C::Pluck, S::Pluck, 0.2f, 0.6f);  // 68, list 1
    b.fam("FM 2", C::Digital, S::FM, 3, 2.0f);
    b.fam("FM 3", C::Digital, S::FM, 1, 3.5f);
    b.fam("Digi 1", C::Digital, S::Digital, 0.6f, 0);
    b.tone("Marimba", C::Mallet, S::Mallet, 1);  // 72, list 1
    b.tone("Kalimba", C::Mallet, S::Mallet, 2);  // 73, list 1
    b.fam("Digi 2", C::Digital, S::Digital, 0.9f, 4);
    b.fam("Digi 3", C::Digital, S::Digital, 0.4f, 0);
    b.fam("Digi 4", C::Digital, S::Digital, 1.2f, 3);
    b.tone("Pizz", C::Strings, S::Pluck, 0.3f, 0.35f, 2);  // 77, list 1
    b.tone("Strings", C::Strings, S::Strings, 0);
    b.tone("Brass", C::Brass, S::BrassSection, 0);
    b.tone("Flute", C::Flute, S::Flute, 0);
    b.tone("Choir", C::Choir, S::Choir, 0);
    b.tone("FingerBass", C::Bass, S::Guitar, 0.5f, 2);
    b.tone("SynBass", C::Bass, S::SynthBass, 0);
    b.tone("Bell", C::Bell, S::Bell, 0);
    b.tone("Nylon Gtr", C::Guitar, S::Guitar, 0.5f, 0);
    b.tone("Clarinet", C::Reed, S::Wind, 0);
    b.tone("Harp", C::Pluck, S::Pluck, 0.45f, 0.3f, 3);  // 87, list 1
    // 88-109: single-cycle palette.
    b.fam("Organ 5", C::Organ, S::Organ, 0, 0, 0, 0, 800800800);
    b.fam("Organ 6", C::Organ, S::Organ, 0, 0, 0, 0, 876540000);
    b.fam("Organ 7", C::Organ, S::Organ, 0, 0, 0, 0, 408008888);
    b.fam("Organ 8", C::Organ, S::Organ, 0, 0, 0, 0, 860000068);
    b.fam("Reed 1", C::Reed, S::Reed, 0);
    b.fam("Reed 2", C::Reed, S::Reed, 1);
    b.fam("Brass 1", C::Brass, S::Brass, 0);
    b.fam("Brass 2", C::Brass, S::Brass, 1);
    b.fam("Bass 1", C::Bass, S::Bass, 0);
    b.fam("Bass 2", C::Bass, S::Bass, 1);
    b.fam("Bass 3", C::Bass, S::Bass, 2);
    b.fam("SineOct", C::Analog, S::SineStack, 0, 0, 0, 0, 1100000);
    b.fam("Sine 5th", C::Analog, S::SineStack, 0, 0, 0, 0, 1010000);
    b.fam("Glass", C::Digital, S::SineStack, 0, 0, 0, 0, 100010101);
    b.fam("Hollow", C::Analog, S::Pulse, 0.5f, 1);
    b.fam("Nasal", C::Vocal, S::Formant, 5);
    b.fam("Buzz", C::Analog, S::Pulse, 0.05f);
    b.fam("Mellow", C::Analog, S::FilteredSaw, 500, 0.2f);
    b.fam("Bright", C::Analog, S::Saw, -0.3f);
    b.fam("TriSaw", C::Analog, S::SawSquare, 0.5f, 2);
    b.fam("SawPW", C::Analog, S::SawSquare, 0.5f, 3);
    b.fam("Chime", C::Digital, S::SineStack, 0, 0, 0, 0, 100100101);
    // 110-117: list 1 hits.
    b.shot("Kick 2", C::Drum, S::Kick, 60, 0.22f, 1.0f);
    b.shot("Snare 2", C::Drum, S::Snare, 230, 0.7f, 0.12f);
    b.shot("OpHat", C::Drum, S::HiHat, 0.35f, 0);
    b.shot("Tom Mid", C::Drum, S::Tom, 140, 0.38f);
    b.shot("Tom Hi", C::Drum, S::Tom, 196, 0.32f);
    b.shot("Cowbell", C::Percussion, S::Cowbell, 560);
    b.shot("Clave", C::Percussion, S::Wood, 2500, 0.05f);
    b.shot("Shaker", C::Percussion, S::Shaker, 0.12f);
    // 118-122: plucked strings.
    b.tone("Steel Gtr", C::Guitar, S::Guitar, 0.8f, 1);
    b.tone("Mute Gtr", C::Guitar, S::Guitar, 0.5f, 3);
    b.tone("Koto", C::Pluck, S::Pluck, 0.15f, 0.7f, 4);
    b.tone("Sitar", C::Pluck, S::Pluck, 0.1f, 0.9f, 5);
    b.tone("Banjo", C::Pluck, S::Pluck, 0.06f, 0.8f, 6);
    // 123-143: list 1 percussion, hits and syllables.
    b.shot("Crash", C::Drum, S::Cymbal, 1.6f, 0);
    b.shot("Ride", C::Drum, S::Cymbal, 1.2f, 1);
    b.shot("Tamb", C::Percussion, S::Shaker, 0.25f, 1);
    b.shot("Conga", C::Percussion, S::Tom, 330, 0.22f, 1);
    b.shot("Bongo", C::Percussion, S::Tom, 470, 0.14f, 1);
    b.shot("Timbale", C::Percussion, S::Tom, 400, 0.3f, 2);
    b.shot("Block", C::Percussion, S::Wood, 1200, 0.08f);
    b.shot("TriPerc", C::Percussion, S::Metal, 2900, 0.9f, 1);
    b.shot("Agogo", C::Percussion, S::Metal, 800, 0.35f, 2);
    b.shot("Click", C::Hit, S::Click, 3000, 0.01f);
    b.shot("Knock", C::Hit, S::Knock, 180);
    b.shot("Metal 1", C::Hit, S::Metal, 430, 0.5f, 0);
    b.shot("Wood 1", C::Hit, S::Wood, 700, 0.12f);
    b.shot("NoiseHit", C::Hit, S::NoiseBurst, 0.15f, 2000);
    b.shot("Snap", C::Hit, S::Clap, 0.05f, 1);
    b.fam("VoxOh", C::Vocal, S::Formant, 3);
    b.fam("VoxUh", C::Vocal, S::Formant, 6);
    b.pitchedShot("Ta", C::Syllable, S::Syllable, 0, 0);
    b.pitchedShot("Ka", C::Syllable, S::Syllable, 1, 1);
    b.pitchedShot("Pa", C::Syllable, S::Syllable, 2, 0);
    b.pitchedShot("Doo", C::Syllable, S::Syllable, 3, 4);
    // 144-162: noise colours and more single cycles.
    b.loopedNoise("White", S::NoiseColour, 0);
    b.loopedNoise("Pink", S::NoiseColour, 1);
    b.loopedNoise("Brown", S::NoiseColour, 2);
    b.loopedNoise("BandNoise", S::NoiseColour, 3);
    b.loopedNoise("Breath", S::NoiseColour, 4);
    b.fam("Vowel A", C::Vocal, S::Formant, 0, 1);
    b.fam("Vowel E", C::Vocal, S::Formant, 1, 1);
    b.fam("Vowel I", C::Vocal, S::Formant, 2, 1);
    b.fam("Vowel O", C::Vocal, S::Formant, 3, 1);
    b.fam("Vowel U", C::Vocal, S::Formant, 4, 1);
    b.fam("FM 4", C::Digital, S::FM, 4, 1.5f);
    b.fam("FM 5", C::Digital, S::FM, 5, 2.5f, 2, 0.5f);
    b.fam("FM 6", C::Digital, S::FM, 7, 1.0f, 1, 1.5f);
    b.fam("Digi 5", C::Digital, S::Digital, 0.3f, 2);
    b.fam("Digi 6", C::Digital, S::Digital, 0.7f, 5);
    b.fam("Digi 7", C::Digital, S::Digital, 1.0f, 0);
    b.fam("Digi 8", C::Digital, S::Digital, 0.5f, 3);
    b.fam("Sync 5", C::Analog, S::Sync, 2.3f, 1);
    b.fam("Sync 6", C::Analog, S::Sync, 4.4f, 1);
    // 163-253: the first part of the timbre series (dark to bright).
    for (int i = 0; i < 91; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Sweep %03d", i + 1);
        // The parameter i/120 runs from 0 at Sweep 001 to 0.75 at Sweep 091. The second run at
        // 486-515 carries i on from 91, so the two parts form one ramp that ends at exactly 1.0
        // with Sweep 121.
        b.fam(b.name(n), C::Series, S::TimbreSweep, float(i) / 120.0f);
    }
    // 254-262: bells, mallets and winds.
    b.tone("Tub Bell", C::Bell, S::Bell, 1);
    b.tone("Glocken", C::Mallet, S::Mallet, 3);
    b.tone("Celesta", C::Mallet, S::Mallet, 4);
    b.tone("Xylo", C::Mallet, S::Mallet, 5);
    b.tone("Sax", C::Reed, S::Wind, 1);
    b.tone("Oboe", C::Reed, S::Wind, 2);
    b.tone("Trumpet", C::Brass, S::BrassSection, 1);
    b.tone("Horn", C::Brass, S::BrassSection, 2);
    b.tone("Bassoon", C::Reed, S::Wind, 3);
    // 263-277: single cycles.
    b.fam("Organ 9", C::Organ, S::Organ, 0, 0, 0, 0, 880000000);
    b.fam("Organ 10", C::Organ, S::Organ, 0, 0, 0, 0, 888888888);
    b.fam("Organ 11", C::Organ, S::Organ, 0, 0, 0, 0, 846000000);
    b.fam("Organ 12", C::Organ, S::Organ, 0, 0, 0, 0, 480004000);
    b.fam("Reed 3", C::Reed, S::Reed, 2);
    b.fam("Brass 3", C::Brass, S::Brass, 2);
    b.fam("Bass 4", C::Bass, S::Bass, 3);
    b.fam("Bass 5", C::Bass, S::Bass, 4);
    b.fam("FM 7", C::Digital, S::FM, 2, 4.0f);
    b.fam("FM 8", C::Digital, S::FM, 9, 0.8f);
    b.fam("Digi 9", C::Digital, S::Digital, 0.8f, 6);
    b.fam("Digi 10", C::Digital, S::Digital, 1.4f, 2);
    b.fam("Sync 7", C::Analog, S::Sync, 6.1f);
    b.fam("Vowel Oh", C::Vocal, S::Formant, 3, 2);
    b.fam("SawSine", C::Analog, S::SawSquare, 0.5f, 4);
    // 278-309: pulse-width series; 310-341: additive series, one partial more per wave.
    for (int i = 0; i < 32; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "PW %02d", i + 1);
        b.fam(b.name(n), C::Series, S::PulseSeries, float(i) / 31.0f);
    }
    for (int i = 0; i < 32; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Add %02d", i + 1);
        b.fam(b.name(n), C::Series, S::PartialSeries, float(i + 1));
    }
    // 342-361: more multisamples.
    b.tone("EP Bell", C::ElectricPiano, S::ElectricPiano, 2.0f, 2.2f);
    b.tone("Wurli", C::ElectricPiano, S::ElectricPiano, 0.5f, 1.6f, 1);
    b.tone("Rock Organ", C::Organ, S::OrganTone, 0);
    b.tone("Accordion", C::Reed, S::Wind, 4);
    b.tone("Harmonica", C::Reed, S::Wind, 5);
    b.tone("Pan Flute", C::Flute, S::Flute, 1);
    b.tone("Shaku", C::Flute, S::Flute, 2);
    b.tone("Cello", C::Strings, S::Strings, 1);
    b.tone("Violin", C::Strings, S::Strings, 2);
    b.tone("Viola", C::Strings, S::Strings, 3);
    b.tone("Slow Str", C::Strings, S::Strings, 4);
    b.tone("Synth Str", C::Pad, S::Pad, 0);
    b.tone("Warm Pad", C::Pad, S::Pad, 1);
    b.tone("Glass Pad", C::Pad, S::Pad, 2);
    b.tone("Slap Bass", C::Bass, S::Guitar, 0.9f, 4);
    b.tone("Fretless", C::Bass, S::Guitar, 0.3f, 5);
    b.tone("Upright", C::Bass, S::Guitar, 0.4f, 6);
    b.tone("Acid Bass", C::Bass, S::SynthBass, 1);
    b.tone("Ooh Choir", C::Choir, S::Choir, 1);
    b.tone("Aah Choir", C::Choir, S::Choir, 0, 1);
    // 362-396: single cycles.
    for (int i = 0; i < 4; ++i) {
        // Organ 13 to 16 take their codes from reg in order. As with the named organs, each value
        // goes to recipe.code and the seed falls back to 1.
        static const uint32_t reg[4] = {800000800, 408080808, 888808000, 600600600};
        char n[16];
        std::snprintf(n, sizeof n, "Organ %d", 13 + i);
        b.fam(b.name(n), C::Organ, S::Organ, 0, 0, 0, 0, reg[i]);
    }
    b.fam("Saw 2", C::Analog, S::Saw, 0.3f);
    b.fam("Square 3", C::Analog, S::Square, 0.5f);
    b.fam("Pulse 40", C::Analog, S::Pulse, 0.40f);
    b.fam("Pulse 5", C::Analog, S::Pulse, 0.05f, 1);
    b.fam("Tri 2", C::Analog, S::Triangle, 1);
    b.fam("SoftTri", C::Analog, S::Triangle, 2);
    b.fam("Reed 4", C::Reed, S::Reed, 3);
    b.fam("Brass 4", C::Brass, S::Brass, 3);
    b.fam("Bass 6", C::Bass, S::Bass, 5);
    b.fam("Bass 7", C::Bass, S::Bass, 6);
    for (int i = 0; i < 6; ++i) {
        // Wave i takes ratio[i] and index[i] as its first two parameters, and i % 3 and 0.3 × i as
        // the last two. For example, FM 14 (i = 5) gets 6, 2.2, 2 and 1.5.
        static const float ratio[6] = {3, 2, 5, 1, 4, 6}, index[6] = {0.7f, 5.0f, 1.8f, 6.0f, 3.0f, 2.2f};
        char n[16];
        std::snprintf(n, sizeof n, "FM %d", 9 + i);
        b.fam(b.name(n), C::Digital, S::FM, ratio[i], index[i], float(i % 3), float(i) * 0.3f);
    }
    for (int i = 0; i < 6; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Digi %d", 11 + i);
        // Digi 11 (i = 0) gets 0.3 and 0, and Digi 16 (i = 5) gets 0.3 + 1.0 = 1.3 and 5.
        b.fam(b.name(n), C::Digital, S::Digital, 0.3f + 0.2f * float(i), float(i % 7));
    }
    b.fam("Sync 8", C::Analog, S::Sync, 3.4f, 1);
    b.fam("Sync 9", C::Analog, S::Sync, 7.5f);
    b.fam("Vox Eh", C::Vocal, S::Formant, 1, 2);
    b.fam("Vox Ih", C::Vocal, S::Formant, 7);
    b.fam("Vox Aw", C::Vocal, S::Formant, 8);
    b.fam("Vox Er", C::Vocal, S::Formant, 9);
    b.fam("Vox Mm", C::Vocal, S::Formant, 10);
    b.fam("SoftPulse", C::Analog, S::Pulse, 0.3f, 2);
    b.fam("Bell Wave", C::Digital, S::SineStack, 0, 0, 0, 0, 402030102);

    // 397-443: second internal source, multisamples.
    b.at(397);
    b.tone("Grand", C::Piano, S::Piano, 0.7f);
    b.tone("Bright Pno", C::Piano, S::Piano, 1.0f);
    b.tone("Honkytonk", C::Piano, S::Piano, 0.8f, 1);
    b.tone("EP Soft", C::ElectricPiano, S::ElectricPiano, 0.6f, 0.8f);
    b.tone("EP Hard", C::ElectricPiano, S::ElectricPiano, 1.6f, 1.5f);
    b.tone("EP Tine", C::ElectricPiano, S::ElectricPiano, 2.5f, 1.0f);
    b.tone("Clav 3", C::Pluck, S::Pluck, 0.1f, 1.0f, 7);
    b.tone("Vibes 3", C::Mallet, S::Mallet, 0, 1);
    b.tone("Marimba 3", C::Mallet, S::Mallet, 1, 1);
    b.tone("Glass Bell", C::Bell, S::Bell, 2);
    b.tone("Chimes", C::Bell, S::Bell, 3);
    b.tone("Gong", C::Bell, S::Bell, 4);
    b.tone("Bell Pad", C::Bell, S::Bell, 5);
    b.tone("Crystal", C::Bell, S::Bell, 6);
    b.tone("Nylon 3", C::Guitar, S::Guitar, 0.5f, 0, 1);
    b.tone("Steel 3", C::Guitar, S::Guitar, 0.8f, 1, 1);
    b.tone("Jazz Gtr", C::Guitar, S::Guitar, 0.3f, 7);
    b.tone("Clean Gtr", C::Guitar, S::Guitar, 0.7f, 8);
    b.tone("Dist Gtr", C::Guitar, S::Guitar, 0.9f, 9);
    b.tone("Harp 3", C::Pluck, S::Pluck, 0.45f, 0.3f, 3);
    b.tone("Pizz 3", C::Strings, S::Pluck, 0.3f, 0.35f, 2);
    b.tone("Bass Fing", C::Bass, S::Guitar, 0.5f, 2, 1);
    b.tone("Bass Pick", C::Bass, S::Guitar, 0.8f, 10);
    b.tone("Bass Slap", C::Bass, S::Guitar, 1.0f, 4, 1);
    b.tone("Fretless 2", C::Bass, S::Guitar, 0.3f, 5, 1);
    b.tone("SynBass 2", C::Bass, S::SynthBass, 2);
    b.tone("SubBass", C::Bass, S::SynthBass, 3);
    b.tone("Violin 2", C::Strings, S::Strings, 2, 1);
    b.tone("Cello 2", C::Strings, S::Strings, 1, 1);
    b.tone("Str Ens 3", C::Strings, S::Strings, 0, 1);
    b.tone("Str Slow", C::Strings, S::Strings, 4, 1);
    b.tone("Tremolo", C::Strings, S::Strings, 5);
    b.tone("Trumpet 3", C::Brass, S::BrassSection, 1, 1);
    b.tone("Trombone 2", C::Brass, S::BrassSection, 3);
    b.tone("Horns", C::Brass, S::BrassSection, 2, 1);
    b.tone("Brass Ens", C::Brass, S::BrassSection, 0, 1);
    b.tone("Sax 2", C::Reed, S::Wind, 1, 1);
    b.tone("Clarinet 3", C::Reed, S::Wind, 0, 1);
    b.tone("Flute 3", C::Flute, S::Flute, 0, 1);
    b.tone("PanFlute 2", C::Flute, S::Flute, 1, 1);
    b.tone("Choir Aah2", C::Choir, S::Choir, 0, 1);
    b.tone("Choir Ooh2", C::Choir, S::Choir, 1, 1);
    b.tone("Vox Solo", C::Choir, S::Choir, 2);
    b.tone("Synth Vox", C::Choir, S::Choir, 3);
    b.tone("Pad Warm", C::Pad, S::Pad, 1, 1);
    b.tone("Pad Bright", C::Pad, S::Pad, 3);
    b.tone("Pad Sweep", C::Pad, S::Pad, 4);
    // 444-485: list 1 numbers of the second source: plucks, hits and syllables.
    b.tone("Pluck 2", C::Pluck, S::Pluck, 0.25f, 0.5f, 8);    // 444
    // Pitched but not looped, so RenderMultisample plans key zones for this wave and renders each
    // one without a loop.
    b.pitchedShot("Orch Hit", C::Hit, S::BrassSection, 4);    // 445
    b.tone("Pluck 3", C::Pluck, S::Pluck, 0.12f, 0.75f, 9);   // 446
    b.tone("Pluck 4", C::Pluck, S::Pluck, 0.35f, 0.4f, 10);   // 447
    b.tone("Mbira", C::Mallet, S::Mallet, 2, 1);              // 448
    b.tone("Pizz 4", C::Strings, S::Pluck, 0.25f, 0.45f, 2);  // 449
    b.tone("Steel Dr", C::Mallet, S::Mallet, 6);              // 450
    b.pitchedShot("Ping", C::Hit, S::Mallet, 7);              // 451
    b.tone("Sitar 3", C::Pluck, S::Pluck, 0.1f, 0.9f, 5);     // 452
    b.tone("Banjo 2", C::Pluck, S::Pluck, 0.06f, 0.8f, 6);    // 453
    b.tone("Harpsi 3", C::Pluck, S::Pluck, 0.08f, 1.0f, 1);   // 454
    static const char* syl[10] = {"Ta 2", "Ka 2", "Pa 2", "Da", "Ga", "Ba", "Chi", "Tsu", "Hm", "Ooh Hit"};
    // The first parameter is i % 3, plus 4 from the fourth name on, and the second is i % 5. Ta 2
    // (i = 0) gets 0 and 0, Da (i = 3) gets 4 and 3, and Ooh Hit (i = 9) gets 4 and 4.
    for (int i = 0; i < 10; ++i)
        b.pitchedShot(syl[i], C::Syllable, S::Syllable, float(i % 3 + 4 * (i >= 3)), float(i % 5));
    b.shot("Hit Kick", C::Hit, S::Kick, 48, 0.18f, 1.5f);
    b.shot("Hit Snare", C::Hit, S::Snare, 210, 0.8f, 0.1f);
    b.shot("Hit Hat", C::Hit, S::HiHat, 0.03f, 1);
    b.shot("Hit Tom", C::Hit, S::Tom, 160, 0.2f, 2);
    b.shot("Hit Clap", C::Hit, S::Clap, 0.1f, 2);
    b.shot("Hit Rim", C::Hit, S::Click, 2200, 0.03f);
    b.shot("Hit Metal", C::Hit, S::Metal, 620, 0.25f, 3);
    b.shot("Hit Wood", C::Hit, S::Wood, 900, 0.06f);
    b.shot("Hit Noise", C::Hit, S::NoiseBurst, 0.08f, 5000);
    b.shot("Hit Click", C::Hit, S::Click, 5000, 0.005f);
    b.shot("Hit Knock", C::Hit, S::Knock, 120);
    b.pitchedShot("Hit Bell", C::Hit, S::Bell, 7);
    b.pitchedShot("Hit Glass", C::Hit, S::Mallet, 8);
    b.shot("Hit Zap", C::Hit, S::Kick, 400, 0.06f, 3.0f);
    b.shot("Hit Pop", C::Hit, S::Click, 600, 0.02f);
    b.shot("Hit Tick", C::Hit, S::Click, 8000, 0.003f);
    b.shot("Hit Thump", C::Hit, S::Kick, 70, 0.12f, 0.2f);
    b.shot("Hit Snap", C::Hit, S::Clap, 0.03f, 1);
    b.shot("Hit Crack", C::Hit, S::NoiseBurst, 0.04f, 9000);
    b.shot("Hit Shake", C::Hit, S::Shaker, 0.08f);
    b.tone("Bowed Bell", C::Bell, S::Bell, 8);  // 485
    // 486-515: the second part of the timbre series.
    for (int i = 91; i < 121; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Sweep %03d", i + 1);
        // This continues the sweep ramp from i = 91. Because these numbers are 397 or above, the
        // families get NineZoneFamily instead of the EightZoneFamily of the first part.
        b.fam(b.name(n), C::Series, S::TimbreSweep, float(i) / 120.0f);
    }
}

// Each group() call restarts numbering at 32, so every card block is numbered from 32 in call
// order.
void BuildCards(CatalogueBuilder& b) {
    // Card 1: one long evolving texture.
    b.group(11);
    // This is the only wave in group 11, number 32, which is why WaveGroupCount(11) returns 33.
    b.tone("Nebula", C::Texture, S::Texture, 0);

    // Card 2: 48 short transients for wave sequences.
    b.group(12);
    // Each pass adds twelve waves in the order written, so the kinds interleave: pass v covers
    // numbers 32 + 12v to 43 + 12v. For example, Tick 2 is wave 44 and Ping 5 is wave 79, the last
    // of the group's 48.
    for (int v = 0; v < 4; ++v) {
        char n[16];
        float f = float(v);
        std::snprintf(n, sizeof n, "Tick %d", v + 1);
        // The first parameter rises 2500 per pass and the second 0.003: Tick 4 (v = 3) gets 11500
        // and 0.049.
        b.shot(b.name(n), C::Hit, S::Click, 4000 + 2500 * f, 0.04f + 0.003f * f);
        std::snprintf(n, sizeof n, "Blip %d", v + 1);
        b.pitchedShot(b.name(n), C::Hit, S::Mallet, 9 + f);
        std::snprintf(n, sizeof n, "Zap %d", v + 1);
        b.shot(b.name(n), C::Hit, S::Kick, 300 + 250 * f, 0.05f + 0.02f * f, 3.0f + f);
        std::snprintf(n, sizeof n, "Thump %d", v + 1);
        b.shot(b.name(n), C::Hit, S::Kick, 45 + 12 * f, 0.15f + 0.05f * f, 0.3f);
        std::snprintf(n, sizeof n, "Snap %d", v + 2);
        // The last argument v is the seed. Snap 2 is wave 36 with v = 0, so its seed is 0 + 12000
        // + 36 = 12036.
        b.shot(b.name(n), C::Hit, S::Clap, 0.06f + 0.02f * f, 1, 0, 0, v);
        std::snprintf(n, sizeof n, "Chirp %d", v + 1);
        b.shot(b.name(n), C::Hit, S::Kick, 1500 + 900 * f, 0.04f, -2.0f);
        std::snprintf(n, sizeof n, "Pop %d", v + 1);
        b.shot(b.name(n), C::Hit, S::Click, 500 + 300 * f, 0.03f + 0.006f * f);
        std::snprintf(n, sizeof n, "Clank %d", v + 1);
        b.shot(b.name(n), C::Hit, S::Metal, 350 + 220 * f, 0.2f + 0.05f * f, float(v));
        std::snprintf(n, sizeof n, "Tok %d", v + 1);
        b.shot(b.name(n), C::Hit, S::Wood, 500 + 350 * f, 0.05f + 0.02f * f);
        std::snprintf(n, sizeof n, "Hiss %d", v + 1);
        b.shot(b.name(n), C::Hit, S::NoiseBurst, 0.08f + 0.05f * f, 3000 + 2500 * f);
        std::snprintf(n, sizeof n, "Crack %d", v + 1);
        b.shot(b.name(n), C::Hit, S::Snare, 260 + 60 * f, 0.9f, 0.08f + 0.02f * f);
        std::snprintf(n, sizeof n, "Ping %d", v + 2);
        b.pitchedShot(b.name(n), C::Hit, S::Bell, 9 + f);
    }

    // Card 3: 32 multisampled digital tones, then 34 single-cycle families.
    b.group(13);
    static const char* digi[8] = {"D-Bell", "D-Tine",  "D-Pad",   "D-Bass",
                                  "D-Lead", "D-Organ", "D-Choir", "D-Brass"};
    // The outer loop runs over kinds and the inner over variants, so D-Bell 1-4 take waves 32-35,
    // D-Tine 1-4 take 36-39, and so on to D-Brass 4 at 63. The families below start at 64.
    for (int k = 0; k < 8; ++k)
        for (int v = 0; v < 4; ++v) {
            char n[16];
            std::snprintf(n, sizeof n, "%s %d", digi[k], v + 1);
            float f = float(v);
            switch (k) {
                case 0:
                    b.tone(b.name(n), C::Bell, S::Bell, 9 + f, 1);
                    break;
                case 1:
                    // The trailing 2 is the recipe's third parameter, not a seed, so all four
                    // D-Tine variants keep the default seed argument 1.
                    b.tone(b.name(n), C::ElectricPiano, S::ElectricPiano, 2.0f + f, 3.0f + f, 2);
                    break;
                case 2:
                    b.tone(b.name(n), C::Pad, S::Pad, 5 + f);
                    break;
                case 3:
                    b.tone(b.name(n), C::Bass, S::SynthBass, 4 + f);
                    break;
                case 4:
                    b.tone(b.name(n), C::Digital, S::SynthBass, 8 + f);
                    break;
                case 5:
                    b.tone(b.name(n), C::Organ, S::OrganTone, 1 + f);
                    break;
                case 6:
                    b.tone(b.name(n), C::Choir, S::Choir, 4 + f);
                    break;
                default:
                    b.tone(b.name(n), C::Brass, S::BrassSection, 5 + f);
                    break;
            }
        }
    // Harsh, Bits, FMW, SyncW and PWM add 8 + 6 + 8 + 6 + 6 = 34 families at waves 64-97, which
    // matches WaveGroupCount(13) = 98.
    for (int i = 0; i < 8; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Harsh %d", i + 1);
        b.fam(b.name(n), C::Digital, S::Digital, 1.0f + 0.15f * float(i), float(i % 7), 1);
    }
    for (int i = 0; i < 6; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Bits %d", i + 1);
        b.fam(b.name(n), C::Digital, S::Digital, 0.5f + 0.1f * float(i), float(i % 7), 2);
    }
    for (int i = 0; i < 8; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "FMW %d", i + 1);
        b.fam(b.name(n), C::Digital, S::FM, float(1 + i), 1.0f + 0.6f * float(i), float(i % 2),
              0.2f * float(i % 4));
    }
    for (int i = 0; i < 6; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "SyncW %d", i + 1);
        b.fam(b.name(n), C::Digital, S::Sync, 1.5f + 1.1f * float(i), float(i % 2));
    }
    for (int i = 0; i < 6; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "PWM %d", i + 1);
        // The width parameter falls 0.07 per wave, from 0.45 at PWM 1 to 0.10 at PWM 6.
        b.fam(b.name(n), C::Digital, S::Pulse, 0.45f - 0.07f * float(i));
    }

    // Card 4: 16 long sustained multisamples.
    b.group(14);
    // These are sixteen tones at waves 32-47, each passing 2 as its second parameter.
    // WaveGroupCount(14) is 48 to match.
    b.tone("Choir Aah", C::Choir, S::Choir, 0, 2);
    b.tone("Choir Ooh", C::Choir, S::Choir, 1, 2);
    b.tone("Choir Mm", C::Choir, S::Choir, 8, 2);
    b.tone("Boys Choir", C::Choir, S::Choir, 9, 2);
    b.tone("Str Ens 1", C::Strings, S::Strings, 0, 2);
    b.tone("Str Ens 2", C::Strings, S::Strings, 6, 2);
    b.tone("Slow Str 2", C::Strings, S::Strings, 4, 2);
    b.tone("Bowed Pad", C::Pad, S::Pad, 9, 2);
    b.tone("Warm Pad 2", C::Pad, S::Pad, 1, 2);
    b.tone("Glass Pad2", C::Pad, S::Pad, 2, 2);
    b.tone("Air Pad", C::Pad, S::Pad, 10, 2);
    b.tone("Organ Pad", C::Pad, S::OrganTone, 5, 2);
    b.tone("Brass Pad", C::Pad, S::BrassSection, 9, 2);
    b.tone("Vox Pad", C::Pad, S::Choir, 3, 2);
    b.tone("Dark Pad", C::Pad, S::Pad, 11, 2);
    b.tone("Shimmer", C::Pad, S::Pad, 12, 2);

    // Card 5: 66 plucked, blown and struck instruments, then 33 single-cycle families.
    b.group(15);
    static const char* plucked[22] = {
        "Nylon 2", "Steel 2", "Mandolin",  "Ukulele",   "Lute",       "Harp 2",    "Dulcimer", "Zither",
        "Pizz 2",  "Koto 2",  "Shamisen",  "Oud",       "Bouzouki",   "Clav 2",    "Harpsi 2", "Banjo 3",
        "Sitar 2", "Guzheng", "Balalaika", "12 String", "Mute Gtr 2", "Bass Pluck"};
    // Indices 0, 1, 19, 20 and 21 become Guitar recipes with seed argument 2 and second parameter
    // i, except 3 for Mute Gtr 2 and 2 for Bass Pluck; Bass Pluck also gets the Bass category. The
    // rest become Pluck with 0.05 + 0.017 × (i % 20), 0.3 + 0.03i and i % 11, so Mandolin (i = 2)
    // gets 0.084, 0.36 and 2.
    for (int i = 0; i < 22; ++i) {
        float f = float(i);
        if (i < 2 || i == 19 || i == 20 || i == 21)
            b.tone(plucked[i], i == 21 ? C::Bass : C::Guitar, S::Guitar, 0.4f + 0.02f * f,
                   float(i == 20   ? 3
                         : i == 21 ? 2
                                   : i),
                   2);
        else
            b.tone(plucked[i], C::Pluck, S::Pluck, 0.05f + 0.017f * float(i % 20),
                   0.3f + 0.03f * float(i % 22), float(i % 11));
    }
    static const char* blown[22] = {"Flute 2",    "Piccolo",  "Alto Flute", "Pan Pipe", "Recorder",
                                    "Ocarina",    "Shaku 2",  "Clarinet 2", "Oboe 2",   "Engl Horn",
                                    "Bassoon 2",  "Alto Sax", "Tenor Sax",  "Bari Sax", "Trumpet 2",
                                    "Flugel",     "Trombone", "Tuba",       "Fr Horn",  "Harmonica2",
                                    "Accordion2", "Bottle"};
    // Flutes are indices 0-6 plus Bottle, with variant i % 3. Indices 14-18 are brass with 1 + (i
    // - 14) % 3, so Trumpet 2 gets 1 and Fr Horn gets 2. The rest are Wind with (i - 7) % 6, so
    // Clarinet 2 gets 0 and Accordion2 gets 1. Every call passes 2 as the second parameter.
    for (int i = 0; i < 22; ++i) {
        if (i < 7 || i == 21)
            b.tone(blown[i], C::Flute, S::Flute, float(i % 3), 2);
        else if (i >= 14 && i <= 18)
            b.tone(blown[i], C::Brass, S::BrassSection, float(1 + (i - 14) % 3), 2);
        else
            b.tone(blown[i], C::Reed, S::Wind, float((i - 7) % 6), 2);
    }
    static const char* struck[22] = {"Marimba 2",  "Vibes 2",    "Xylo 2",    "Glock 2",    "Celesta 2",
                                     "TubBell 2",  "Steel Drum", "Gamelan",   "Bell Tree",  "Crotale",
                                     "Kalimba 2",  "Music Box",  "Hand Bell", "Temple Bl",  "Log Drum",
                                     "Piano 2",    "EPiano 2",   "Toy Piano", "Hammer Dul", "Cimbalom",
                                     "Vibra Bell", "Bowl"};
    // Piano 2 and EPiano 2 are fixed by index. Seven others are Bell and the rest Mallet, both
    // using variant i % 9: Bowl (i = 21) is Bell variant 3 and Log Drum (i = 14) is Mallet variant
    // 5.
    for (int i = 0; i < 22; ++i) {
        if (i == 15)
            b.tone(struck[i], C::Piano, S::Piano, 0.6f, 2);
        else if (i == 16)
            b.tone(struck[i], C::ElectricPiano, S::ElectricPiano, 1.2f, 1.4f, 3);
        else if (i == 5 || i == 7 || i == 8 || i == 9 || i == 12 || i == 20 || i == 21)
            b.tone(struck[i], C::Bell, S::Bell, float(i % 9), 2);
        else
            b.tone(struck[i], C::Mallet, S::Mallet, float(i % 9), 2);
    }
    // These 33 families start at wave 98, after the 66 tones at 32-97. WaveGroupCount(15) = 131 is
    // one past the last of them.
    b.fam("Saw 3", C::Analog, S::Saw, 0.15f);
    b.fam("Square 4", C::Analog, S::Square, 0.3f);
    b.fam("Tri 3", C::Analog, S::Triangle, 3);
    b.fam("Sine 2", C::Analog, S::SineStack, 0, 0, 0, 0, 1000100);
    b.fam("Pulse 20", C::Analog, S::Pulse, 0.20f);
    b.fam("Pulse 33", C::Analog, S::Pulse, 0.33f, 1);
    b.fam("SoftSaw 2", C::Analog, S::FilteredSaw, 700, 0.4f);
    b.fam("Organ 17", C::Organ, S::Organ, 0, 0, 0, 0, 868000000);
    b.fam("Organ 18", C::Organ, S::Organ, 0, 0, 0, 0, 888000888);
    b.fam("Organ 19", C::Organ, S::Organ, 0, 0, 0, 0, 508006000);
    b.fam("Organ 20", C::Organ, S::Organ, 0, 0, 0, 0, 845000004);
    b.fam("Reed 5", C::Reed, S::Reed, 4);
    b.fam("Reed 6", C::Reed, S::Reed, 5);
    b.fam("Brass 5", C::Brass, S::Brass, 4);
    b.fam("Brass 6", C::Brass, S::Brass, 5);
    b.fam("Bass 8", C::Bass, S::Bass, 7);
    b.fam("Bass 9", C::Bass, S::Bass, 8);
    for (int i = 0; i < 4; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "FM %d", 15 + i);
        b.fam(b.name(n), C::Digital, S::FM, float(2 + i), 1.5f + float(i), float(i % 2), 0.4f);
    }
    for (int i = 0; i < 4; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Digi %d", 17 + i);
        b.fam(b.name(n), C::Digital, S::Digital, 0.45f + 0.25f * float(i), float((i + 3) % 7));
    }
    b.fam("Sync 10", C::Analog, S::Sync, 2.2f, 1);
    b.fam("Sync 11", C::Analog, S::Sync, 4.8f);
    b.fam("Vox Ah 2", C::Vocal, S::Formant, 0, 2);
    b.fam("Vox Oh 2", C::Vocal, S::Formant, 3, 1);
    b.fam("Vox Ee 2", C::Vocal, S::Formant, 2, 2);
    b.fam("Hollow 2", C::Analog, S::Pulse, 0.5f, 2);
    b.fam("Nasal 2", C::Vocal, S::Formant, 5, 2);
    b.fam("Glass 2", C::Digital, S::SineStack, 0, 0, 0, 0, 100101001);

    // Card 6: 66 drum and percussion one-shots.
    b.group(16);
    for (int i = 0; i < 10; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Kick %d", 3 + i);
        float f = float(i);
        // The pitch is 42 + 2.5i, running from 42 to 64.5. The other three parameters cycle with
        // periods 5, 4 and 3, so neighbouring kicks differ in each of them.
        b.shot(b.name(n), C::Drum, S::Kick, 42 + 2.5f * f, 0.18f + 0.04f * float(i % 5),
               0.3f + 0.25f * float(i % 4), float(i % 3));
    }
    for (int i = 0; i < 10; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Snare %d", 3 + i);
        float f = float(i);
        b.shot(b.name(n), C::Drum, S::Snare, 170 + 9 * f, 0.4f + 0.05f * float(i % 6),
               0.1f + 0.03f * float(i % 4), float(i % 3));
    }
    for (int i = 0; i < 4; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "ClHat %d", 2 + i);
        b.shot(b.name(n), C::Drum, S::HiHat, 0.04f + 0.015f * float(i), float(i % 2));
    }
    for (int i = 0; i < 3; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "OpHat %d", 2 + i);
        b.shot(b.name(n), C::Drum, S::HiHat, 0.3f + 0.1f * float(i), float(i % 2));
    }
    b.shot("PdHat", C::Drum, S::HiHat, 0.08f, 2);
    for (int i = 0; i < 6; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Tom %d", 1 + i);
        // Tom pitches rise by a factor of 1.22 per step: Tom 1 sits at 82 and Tom 6 at 82 × 1.22^5
        // ≈ 221.6. The second parameter falls 0.04 per tom, from 0.45 to 0.25.
        b.shot(b.name(n), C::Drum, S::Tom, 82 * std::pow(1.22f, float(i)), 0.45f - 0.04f * float(i));
    }
    b.shot("Crash 2", C::Drum, S::Cymbal, 1.8f, 0);
    b.shot("Crash 3", C::Drum, S::Cymbal, 1.4f, 2);
    b.shot("Ride 2", C::Drum, S::Cymbal, 1.3f, 1);
    b.shot("Ride Bell", C::Drum, S::Metal, 760, 0.9f, 4);
    b.shot("China", C::Drum, S::Cymbal, 1.2f, 3);
    b.shot("Splash", C::Drum, S::Cymbal, 0.6f, 2);
    for (int i = 0; i < 3; ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "Clap %d", 2 + i);
        // Clap 2-4 pass i as the seed argument, so their seeds are i + 16000 plus their own
        // numbers.
        b.shot(b.name(n), C::Drum, S::Clap, 0.15f + 0.05f * float(i), 0, 0, 0, i);
    }
    b.shot("Rim 2", C::Drum, S::Click, 1900, 0.035f);
    b.shot("Rim 3", C::Drum, S::Wood, 1600, 0.05f);
    b.shot("Conga Hi", C::Percussion, S::Tom, 360, 0.2f, 1);
    b.shot("Conga Lo", C::Percussion, S::Tom, 250, 0.25f, 1);
    b.shot("Bongo Hi", C::Percussion, S::Tom, 520, 0.12f, 1);
    b.shot("Bongo Lo", C::Percussion, S::Tom, 390, 0.14f, 1);
    b.shot("Timbale 2", C::Percussion, S::Tom, 430, 0.35f, 2);
    b.shot("Cowbell 2", C::Percussion, S::Cowbell, 540);
    b.shot("Clave 2", C::Percussion, S::Wood, 2300, 0.06f);
    b.shot("Shaker 2", C::Percussion, S::Shaker, 0.15f);
    b.shot("Tamb 2", C::Percussion, S::Shaker, 0.3f, 1);
    b.shot("Agogo Hi", C::Percussion, S::Metal, 920, 0.4f, 2);
    b.shot("Agogo Lo", C::Percussion, S::Metal, 690, 0.45f, 2);
    b.shot("Cabasa", C::Percussion, S::Shaker, 0.1f, 2);
    b.shot("Woodblk", C::Percussion, S::Wood, 1000, 0.09f);
    b.shot("Tri Open", C::Percussion, S::Metal, 3100, 1.5f, 1);
    b.shot("Tri Mute", C::Percussion, S::Metal, 3100, 0.15f, 1);
    b.shot("Snap 6", C::Percussion, S::Clap, 0.07f, 1, 0, 0, 5);
    b.shot("Click 2", C::Hit, S::Click, 3500, 0.006f);
    b.shot("Knock 2", C::Hit, S::Knock, 150);
    b.shot("Metal 2", C::Hit, S::Metal, 510, 0.6f, 3);
    b.shot("Noise 2", C::Hit, S::NoiseBurst, 0.25f, 1500);
    // Zap is group 16's sixty-sixth wave, number 97, so WaveGroupCount(16) is 98.
    b.shot("Zap", C::Hit, S::Kick, 800, 0.08f, 4.0f);
}

// Builds group 10 first and then cards 11 to 16. This ascending order is the same order in which
// CatalogueIndex adds up group counts.
std::vector<WaveInfo> Build() {
    std::vector<WaveInfo> out;
    // reserve only avoids regrowth. Entries are still appended one at a time by add().
    out.reserve(kCatalogueSize);
    static CatalogueBuilder* keep = nullptr;  // names live as long as the process
    // Every name produced by b.name() points into this builder's deque, so the builder is never
    // deleted and outlives the table it filled.
    keep = new CatalogueBuilder(out);
    BuildGroup10(*keep);
    BuildCards(*keep);
    return out;
}

}  // namespace

int WaveGroupCount(int group) {
    // Each count is one past the highest wave number in its group, because numbering starts at 32.
    // For example, group 12 has 80 - 32 = 48 waves, the four passes of twelve in BuildCards.
    switch (group) {
        case 10:
            return 516;
        case 11:
            return 33;
        case 12:
            return 80;
        case 13:
            return 98;
        case 14:
            return 48;
        case 15:
            return 131;
        case 16:
            return 98;
        default:
            return 0;
    }
}

const std::vector<WaveInfo>& WaveCatalogue() {
    // Built on the first call and shared afterwards. C++ runs a function-local static initialiser
    // once, even when several threads make that first call together.
    static const std::vector<WaveInfo> catalogue = Build();
    return catalogue;
}

// Sums the wave counts of every group walked before `group`, then adds number - 32. Numbers below
// 32 or past the group's count, and groups the walk never reaches, give -1. If the walk starts at
// group 10, group 12 wave 40 lands at 484 + 1 + 8 = 493.
int CatalogueIndex(int group, int number) {
    int index = 0;
    for (int g = kFirstWaveGroup; g <= kLastWaveGroup; ++g) {
        int waves = WaveGroupCount(g) - 32;
        if (g == group) return (number >= 32 && number - 32 < waves) ? index + number - 32 : -1;
        index += waves;
    }
    return -1;
}

// The index comes from the counts alone, so the entry found there is checked for the same group
// and number. Any drift between WaveGroupCount and the builder calls then yields nullptr instead
// of a different wave.
const WaveInfo* FindWave(int group, int number) {
    int i = CatalogueIndex(group, number);
    const auto& c = WaveCatalogue();
    if (i < 0 || i >= int(c.size())) return nullptr;
    const WaveInfo& w = c[size_t(i)];
    return (w.group == group && w.number == number) ? &w : nullptr;
}

}  // namespace vxcontent
