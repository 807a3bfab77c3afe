/*
 * Turns the factory bank recipes into byte tables held in a FactoryTables. For each bank, programs
 * and performances are written into zero-filled buffers. Wave sequences are built one at a time in
 * a scratch WaveSeqData with the engine's list routines. They are then copied either into a
 * hardware table, where all of a bank's steps share one pool, or, for the Zar bank, into a
 * converted table with a step area per sequence. Every check goes through Fail, so any bad recipe
 * throws std::runtime_error and no FactoryTables is returned.
 */
#include "content/factory/FactoryBuilder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "content/factory/FactoryEffects.h"
#include "content/factory/FactoryVoicing.h"
#include "content/factory/FactoryWaveRoles.h"
#include "effects/EffectSetup.h"
#include "engine/records/Records.h"

namespace vx::factory {
namespace {

// Each validation failure ends here with the message as a std::runtime_error; nothing catches it
// in this file, so one bad recipe aborts BuildFactoryTables.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// A parsed oscillator or step source.
struct Source {
    // The kind is set by ParseSource from the prefix of the source text.
    enum Kind { kWave, kOwnCardWave, kSequence, kZarSequence } kind = kWave;
    int group = 10;   // kWave: wave group
    int number = 32;  // wave number or sequence index
};

// Prefixes are tried in order: "seq:", "zar:", "own:", then "g<group>:<number>". Any other text is
// resolved as a wave role. For example, "g12:40" finds the colon at 3 and gives group 12, wave 40.
// std::stoi throws on text that is not a number, which also aborts the build. "seq:" takes the
// current bank as its group.
Source ParseSource(const std::string& text, int bank) {
    auto number = [&](size_t from) { return std::stoi(text.substr(from)); };
    if (text.rfind("seq:", 0) == 0) return {Source::kSequence, bank, number(4)};
    if (text.rfind("zar:", 0) == 0) return {Source::kZarSequence, kZarBank, number(4)};
    if (text.rfind("own:", 0) == 0) {
        // Own-card waves are only allowed in banks 11..16; elsewhere the recipe fails.
        if (bank < 11 || bank > 16) Fail("own card wave outside a card bank: " + text);
        return {Source::kOwnCardWave, bank, number(4)};
    }
    // Any text longer than one character that starts with 'g' and holds a colon is read as an
    // explicit group and number, before any role lookup.
    if (text.size() > 1 && text[0] == 'g' && text.find(':') != std::string::npos) {
        size_t colon = text.find(':');
        return {Source::kWave, std::stoi(text.substr(1, colon - 1)), number(colon + 1)};
    }
    ResolvedWave w = ResolveWaveRole(text);
    return {Source::kWave, w.group, w.wave};
}

// Accepts wave numbers from kFirstSingleWave up to the group's waveCount - 1; an unknown group
// fails as well. `where` prefixes the message.
void CheckWave(int group, int wave, const std::string& where) {
    const WaveGroup* g = FindWaveGroup(group);
    if (g == nullptr || wave < kFirstSingleWave || wave >= g->waveCount)
        Fail(where + ": wave " + std::to_string(wave) + " of group " + std::to_string(group) +
             " does not exist");
}

// Keeps derived byte values within 0..99.
int Clamp99(int v) { return std::clamp(v, 0, 99); }

// ---------------------------------------------------------------------------------------------------------
// Programs

void WriteOscillator(ProgramData head, OscData osc, int n, const Source& src, const ProgramRecipe& recipe,
                     const OscRecipe& o, int oscCount, int bank) {
    // The voicing of the recipe's voice supplies the LFO, envelope, modulation, filter and level
    // values written below.
    const Voicing& v = VoicingOf(recipe.voice);
    osc.setSemitone(std::clamp(o.semitone, -24, 24));
    // Spread the oscillators symmetrically around the pitch.
    int spread = 0;
    if (oscCount > 1 && recipe.spread != 0) {
        // Slots map to orders 0→0, 2→1, 1→2 and 3→3. Even orders detune down and odd orders up, by
        // spread / (order / 2 + 1). With spread 8, slots 0 and 2 get -8 and +8 and slots 1 and 3
        // get -4 and +4. A dual program (slots 0 and 2) is therefore symmetric.
        const int order = n == 0 ? 0 : n == 2 ? 1 : n == 1 ? 2 : 3;
        spread = ((order % 2 == 0) ? -1 : 1) * recipe.spread / ((order / 2) + 1);
    }
    // The spread is added before clamping, so a large fine offset plus spread saturates at ±99.
    osc.setFine(std::clamp(o.fine + spread, -99, 99));
    // The compact form keeps the oscillator blocks apart from the program head, so the bank code is
    // written in two halves: the bank byte into the block, the kind bits into head byte 88.
    BankCode code{3, 0};  // the instrument's card programs name their own card as bank byte 3, kind 0
    // Wave sources take their group's code, Zar sequences the Zar bank's code, and sequences
    // outside card banks their own bank's code. Own-card waves and card-bank sequences keep {3,
    // 0}.
    if (src.kind == Source::kWave) code = *EncodeBankCode(src.group);
    if (src.kind == Source::kZarSequence) code = *EncodeBankCode(kZarBank);
    if (src.kind == Source::kSequence && (bank < 11 || bank > 16)) code = *EncodeBankCode(bank);
    osc.setWaveBankByte(code.bankByte);
    head.setOscBankKind(n, code.kind);
    // For sequences this is the sequence index, not a wave number.
    osc.setWaveIndex(src.number);
    osc.setPitchSlope(50);
    // LFO 1: vibrato, deepened by aftertouch and the mod wheel; LFO 2 free for the pages.
    const size_t l1 = OscData::kLfo1, l2 = OscData::kLfo2;
    // When the voicing has no vibrato, the rate byte falls back to 91, the same rate LFO 2 uses.
    // The fourth byte is 30 only when there is vibrato depth.
    const int lfo1[9] = {v.vibratoDepth > 0 ? v.vibratoRate : 91,
                         v.vibratoDepth,
                         v.vibratoDelay,
                         v.vibratoDepth > 0 ? 30 : 0,
                         0,
                         5,
                         0,
                         8,
                         15};
    const int lfo2[9] = {91, 0, 0, 0, 0, 0, 0, 2, 0};
    // Both LFO blocks are written byte by byte from their base offsets, nine bytes each.
    for (int i = 0; i < 9; ++i) {
        osc.setU8(l1 + size_t(i), lfo1[i]);
        osc.setU8(l2 + size_t(i), lfo2[i]);
    }
    // Four times and four amp levels per envelope; envelope 1 has a fifth level, written just
    // after.
    for (int i = 0; i < 4; ++i) {
        osc.setU8(OscData::kEnv1Times + size_t(i), v.env1Times[i]);
        osc.setU8(OscData::kAmpEnvTimes + size_t(i), v.ampTimes[i]);
        osc.setU8(OscData::kAmpEnvLevels + size_t(i), v.ampLevels[i]);
    }
    for (int i = 0; i < 5; ++i) osc.setU8(OscData::kEnv1Levels + size_t(i), v.env1Levels[i]);
    osc.setU8(OscData::kEnv1Velocity, 110);
    osc.setBendRange(-1);  // the global bend range
    const int pitchMod[4] = {4, 10, 5, 0};
    // Only the second filter-modulation byte varies, taken from the voicing's filterEnv; the other
    // modulation bytes are the same for every program.
    const int filterMod[4] = {6, v.filterEnv, 5, 0};
    const int ampMod[4] = {5, 0, 7, 0};
    for (int i = 0; i < 4; ++i) {
        osc.setU8(OscData::kPitchMod + size_t(i), pitchMod[i]);
        osc.setU8(OscData::kFilterMod + size_t(i), filterMod[i]);
        osc.setU8(OscData::kAmpMod + size_t(i), ampMod[i]);
    }
    osc.setU8(OscData::kFilterKeyTrack, v.keyTrack);
    osc.setU8(OscData::kAmpVelocity, v.ampVelocity);
    // Brightness moves the cutoff in steps of 6. A voicing cutoff of 60 with brightness 3 gives
    // 78; brightness 8 would give 108, clamped to 99.
    osc.setFilterCutoff(Clamp99(v.cutoff + recipe.brightness * 6));
    // A positive resonance is stored with bit 7 set above the clamped value, so resonance 20 gives
    // 0x94; zero or negative resonance stores 0.
    osc.setFilterResonanceByte(v.resonance > 0 ? (0x80 | Clamp99(v.resonance)) : 0);
    // The vector mix shares one level among the oscillators, so every oscillator plays at its voicing's
    // level.
    osc.setLevel(v.level);
    osc.setBusMask(3);  // buses A and B, for parts routed by their oscillators' masks
}

// Oscillator slots a structure uses, in the order of the recipe's oscillators.
std::vector<int> OscSlots(size_t count) {
    // Used only with the counts WriteProgram accepts, so three oscillators never reach here.
    if (count == 1) return {0};
    if (count == 2) return {0, 2};
    return {0, 1, 2, 3};
}

// Validates the name and oscillator count, zeroes the whole program, writes the head and mix
// envelope, and then writes the oscillators. Unused slots are copied from oscillator 0 only after
// it has been written.
void WriteProgram(CompactProgram out, const ProgramRecipe& recipe, int bank) {
    if (recipe.name.empty() || recipe.name.size() > 15)
        Fail("program name must be 1..15 characters: " + recipe.name);
    if (recipe.oscs.size() != 1 && recipe.oscs.size() != 2 && recipe.oscs.size() != 4)
        Fail("program " + recipe.name + " needs 1, 2 or 4 oscillators");
    // Every byte not set below stays zero.
    std::memset(out.data(), 0, CompactProgram::kSize);
    ProgramData head = out.head();
    head.setName(recipe.name);
    const int structure = recipe.oscs.size() == 1   ? kStructureSingle
                          : recipe.oscs.size() == 2 ? kStructureDual
                                                    : kStructureQuad;
    head.setStructure(structure);
    // Mix envelope: still at the centre, except that pads and atmospheres of several oscillators move
    // slowly around it, back and forth, for as long as the note sounds.
    const bool moving =
        structure != kStructureSingle &&
        (recipe.voice == Voice::Pad || recipe.voice == Voice::Atmos || recipe.voice == Voice::Swell);
    // A moving mix runs from the centre (127,127) to (80,170), across to (170,80), then back to
    // the centre. It uses slow times (60), repeats 127 and loop setting 4. A still mix keeps all
    // five points at the centre.
    const int xs[5] = {127, 80, 170, 127, 127};
    const int ys[5] = {127, 170, 80, 127, 127};
    for (int t = 0; t < 4; ++t) head.setMixTime(t, moving ? 60 : 10);
    for (int p = 0; p < 5; ++p) {
        head.setMixX(p, moving ? xs[p] : 127);
        head.setMixY(p, moving ? ys[p] : 127);
    }
    head.setMixRepeats(127);
    head.setMixLoop(moving ? 4 : 0);
    const int mixMod[8] = {4, 0, 7, 0, 5, 0, 9, 0};
    for (int i = 0; i < 8; ++i) head.setMixMod(i, mixMod[i]);
    // Called once every mix field has been set, so it works on the final points, times and loop.
    UpdateMixEnvelope(head);

    const std::vector<int> slots = OscSlots(recipe.oscs.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        // Waves are checked against their group; sequence indexes must lie in 0..kSequencesPerBank
        // - 1.
        const Source src = ParseSource(recipe.oscs[i].source, bank);
        if (src.kind == Source::kWave || src.kind == Source::kOwnCardWave)
            CheckWave(src.group, src.number, "program " + recipe.name);
        else if (src.number < 0 || src.number >= kSequencesPerBank)
            Fail("program " + recipe.name + " names sequence " + std::to_string(src.number));
        // The slot number, not the recipe index, is passed as n, so the spread order above follows
        // the slot.
        WriteOscillator(head, out.oscBlock(slots[i]), slots[i], src, recipe, recipe.oscs[i],
                        int(slots.size()), bank);
    }
    // Oscillators the structure leaves out carry oscillator A's settings, ready to be switched on.
    for (int n = 0; n < 4; ++n) {
        if (std::find(slots.begin(), slots.end(), n) != slots.end()) continue;
        // The bank-kind bits live in the head rather than the oscillator block, so they are copied
        // separately from the block.
        std::memcpy(out.oscBlock(n).data(), out.oscBlock(0).data(), CompactProgram::kOscSize);
        head.setOscBankKind(n, head.oscBankKind(0));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Performances

// A part routed by its oscillators' bus masks, which send the factory's oscillators to both main buses at
// full level: centred, without the 3 dB that the centre pan position takes off each side.
constexpr int kBothMainBuses = 105;

void WritePart(PartData part, int ref, int ownBank, int level, int bus, int keyLow, int keyHigh, int velLow,
               int velHigh, int detune, bool mono) {
    // A reference to another bank uses that bank; otherwise the performance's own bank is used.
    const int bank = IsOtherBank(ref) ? RefBank(ref) : ownBank;
    if (bank >= 11 && bank <= 16 && bank == ownBank) {
        // A card bank's performances name their own card's programs as bank byte 3, kind 0.
        part.setBankByte(3);
        part.setBankKind(0);
    } else {
        SetPartBankCode(part, bank);
    }
    part.setProgram(RefProgram(ref));
    part.setLevel(level);
    part.setBus(bus);
    part.setKeyPriority(2);            // last note
    part.setVoiceMode(mono ? 3 : 1);   // legato line or polyphonic
    part.setMode(part.mode() | 0x30);  // the stored forms carry bits 4-5 set
    part.setKeyLow(keyLow);
    part.setKeyHigh(keyHigh);
    part.setVelocityLow(velLow);
    part.setVelocityHigh(velHigh);
    part.setDetune(detune);
}

// All eight parts get this inactive form first; the performance's form then overwrites the parts
// it uses.
void WriteUnusedPart(PartData part) {
    part.setBankByte(0);
    part.setProgram(-1);  // 0xFF: bit 7 set, the part is inactive
    part.setLevel(99);
    part.setBus(50);
    part.setMode(0x36);
    part.setKeyLow(0);
    part.setKeyHigh(127);
    part.setVelocityLow(1);
    part.setVelocityHigh(127);
}

// The name is copied raw into the zeroed area, and the effect setup is packed at its fixed offset.
// All parts are cleared, the form writes its parts, and then the level trim is applied.
void WritePerformance(CompactPerformance out, const PerformanceRecipe& recipe, int bank,
                      const std::vector<BankRecipe>& banks) {
    if (recipe.name.empty() || recipe.name.size() > 15)
        Fail("performance name must be 1..15 characters: " + recipe.name);
    std::memset(out.data(), 0, CompactPerformance::kSize);
    std::memcpy(out.data(), recipe.name.data(), recipe.name.size());
    EffectSetup setup = EffectSetupFor(recipe.fx);
    PackEffectSetup(reinterpret_cast<PackedEffectSetup*>(out.data() + PerformanceData::kEffectSetup), &setup);

    // Resolves a reference to its recipe in `banks`, failing when the bank or program is out of
    // range. Several calls below are made only for this check, because WritePart does not look the
    // program up.
    auto programOf = [&](int ref) -> const ProgramRecipe& {
        const int b = IsOtherBank(ref) ? RefBank(ref) : bank;
        const int p = RefProgram(ref);
        if (b < 0 || b >= kFactoryBankCount || p < 0 || p >= kProgramsPerBank)
            Fail("performance " + recipe.name + " names a program that does not exist");
        return banks[size_t(b)].programs[size_t(p)];
    };
    auto isMono = [&](int ref) {
        // A program counts as monophonic when its name contains "Mono" or "Glide".
        const std::string& n = programOf(ref).name;
        return n.find("Mono") != std::string::npos || n.find("Glide") != std::string::npos;
    };
    for (int k = 0; k < 8; ++k) WriteUnusedPart(out.part(k));
    const int a = recipe.programs[0], b = recipe.programs[1], c = recipe.programs[2];
    // A monophonic line plays as a unison of two parts detuned against each other, centred at full level:
    // one note of it is as full and as loud as a chord of the others.
    int spare = 2;
    auto writeLine = [&](int k, int ref, int level, int keyLow, int keyHigh) {
        if (!isMono(ref)) {
            WritePart(out.part(k), ref, bank, level, kBothMainBuses, keyLow, keyHigh, 1, 127, 0, false);
            return;
        }
        WritePart(out.part(k), ref, bank, level, kBothMainBuses, keyLow, keyHigh, 1, 127, -6, true);
        WritePart(out.part(spare++), ref, bank, level, kBothMainBuses, keyLow, keyHigh, 1, 127, 6, true);
    };
    switch (recipe.form) {
        case Form::Single:
            writeLine(0, a, 99, 0, 127);
            break;
        case Form::Stack:
            // Stack and Unison both play program A twice, detuned by -6 and +6. Stack uses bus
            // values 25 and 75; Unison sends both parts to kBothMainBuses.
            WritePart(out.part(0), a, bank, 99, 25, 0, 127, 1, 127, -6, isMono(a));
            WritePart(out.part(1), a, bank, 99, 75, 0, 127, 1, 127, 6, isMono(a));
            break;
        case Form::Unison:
            WritePart(out.part(0), a, bank, 99, kBothMainBuses, 0, 127, 1, 127, -6, isMono(a));
            WritePart(out.part(1), a, bank, 99, kBothMainBuses, 0, 127, 1, 127, 6, isMono(a));
            break;
        case Form::Layer:
            // Checks that program B exists before its part is written.
            programOf(b);
            WritePart(out.part(0), a, bank, 99, 40, 0, 127, 1, 127, 0, false);
            WritePart(out.part(1), b, bank, 96, 60, 0, 127, 1, 127, 0, false);
            break;
        case Form::Split:  // A below C3, B from C3 up
            programOf(b);
            writeLine(0, a, 99, 0, 47);
            writeLine(1, b, 96, 48, 127);
            break;
        case Form::VelSwitch:
            programOf(b);
            // Velocities 1..89 play A and 90..127 play B.
            WritePart(out.part(0), a, bank, 99, kBothMainBuses, 0, 127, 1, 89, 0, false);
            WritePart(out.part(1), b, bank, 96, kBothMainBuses, 0, 127, 90, 127, 0, false);
            break;
        case Form::Layer3:
            programOf(b);
            programOf(c);
            // A three-way layer lowers its levels to 88, 84 and 84.
            WritePart(out.part(0), a, bank, 88, kBothMainBuses, 0, 127, 1, 127, 0, false);
            WritePart(out.part(1), b, bank, 84, 30, 0, 127, 1, 127, 0, false);
            WritePart(out.part(2), c, bank, 84, 70, 0, 127, 1, 127, 0, false);
            break;
    }
    // Program A is checked for every form, including Layer and VelSwitch, which do not look it up
    // above.
    programOf(a);
    // Each used part loses levelTrim, with a floor of 0; a level of 96 with trim 10 becomes 86. A
    // trim of zero or less changes nothing.
    for (int k = 0; k < 8 && recipe.levelTrim > 0; ++k)
        if (out.part(k).isUsed()) out.part(k).setLevel(std::max(0, out.part(k).level() - recipe.levelTrim));
}

// ---------------------------------------------------------------------------------------------------------
// Wave sequences

// Builds one sequence into a WaveSeqData with the engine's list routines. Steps naming the bank's own card
// are marked (card banks' hardware tables set bits 14-15 of their wave words).
void BuildSequence(WaveSeqData seq, const SequenceRecipe& recipe, int bank, std::vector<bool>* ownCard) {
    // The scratch buffer is cleared for each sequence, and the name is cut to 8 characters.
    seq.clearEmpty();
    seq.setName(recipe.name.substr(0, 8));
    WaveSeqHeader h = seq.header();
    h.setLoopRepeats(recipe.repeats);
    h.setLoopDirection(recipe.backAndForth ? 1 : 0);
    // Sequences must have between 1 and kMaxSteps steps.
    if (recipe.steps.empty() || recipe.steps.size() > size_t(WaveSeqData::kMaxSteps))
        Fail("sequence " + recipe.name + " needs 1..127 steps");
    // One flag is recorded per step in step order; WriteHardwareTable reads it by step index.
    ownCard->clear();
    // Each step is inserted at the next position from 1, so slot p ends up holding step p. Both
    // table writers rely on this.
    int position = 1;
    for (const StepRecipe& step : recipe.steps) {
        Source src = ParseSource(step.wave, bank);
        if (src.kind != Source::kWave && src.kind != Source::kOwnCardWave)
            Fail("sequence " + recipe.name + " steps must name single waves");
        CheckWave(src.group, src.number, "sequence " + recipe.name);
        if (!InsertWaveSeqStep(h, seq.slots(), position, src.group, src.number, step.duration, step.crossfade,
                               step.level, step.coarse, step.fine))
            Fail("sequence " + recipe.name + ": step " + std::to_string(position) + " refused");
        ownCard->push_back(src.kind == Source::kOwnCardWave);
        ++position;
    }
    const int last = int(recipe.steps.size()) - 1;
    // Loop bounds are clamped into the steps, and a negative loopEnd means the last step. With 5
    // steps, loopEnd -1 gives 4 and loopStart 9 gives 4.
    h.setLoopStart(std::clamp(recipe.loopStart, 0, last));
    h.setLoopEnd(recipe.loopEnd < 0 ? last : std::clamp(recipe.loopEnd, 0, last));
    h.setStartStep(0);
    StepList list = StepListOf(seq);
    // Run only after all steps and loop bounds are set: loop marks first, then timing, then step
    // weights.
    RebuildWaveSeqLoopMarks(list);
    UpdateWaveSeqTiming(list);
    UpdateWaveSeqStepWeights(list);
}

// Truncates to 8 characters, then replaces the tail with 2, 3 and so on until the name is free. A
// second "Sequence" becomes "Sequenc2", and the tenth becomes "Sequen10". The chosen name is
// recorded in `used`.
std::string UniqueName(const std::string& name, std::vector<std::string>* used) {
    std::string base = name.substr(0, 8);
    std::string out = base;
    for (int n = 2; std::find(used->begin(), used->end(), out) != used->end(); ++n) {
        std::string suffix = std::to_string(n);
        out = base.substr(0, 8 - suffix.size()) + suffix;
    }
    used->push_back(out);
    return out;
}

void WriteHardwareTable(HardwareWaveSeqBank out, const std::vector<SequenceRecipe>& recipes, int bank) {
    std::memset(out.data(), 0, HardwareWaveSeqBank::kSize);
    // All pool entries start free. Entry 0 is never filled, because link value 0 means "no link".
    for (int n = 0; n < HardwareWaveSeqBank::kPoolSlotCount; ++n) out.poolEntry(n).clearFree();
    std::vector<uint8_t> scratch(WaveSeqData::kSize);
    std::vector<bool> ownCard;
    std::vector<std::string> names;
    // Sequences are packed one after another from entry 1. A first sequence of 3 steps takes
    // entries 1..3, and the next one starts at 4.
    int nextEntry = 1;
    for (int i = 0; i < kSequencesPerBank; ++i) {
        SequenceRecipe recipe = recipes[size_t(i)];
        recipe.name = UniqueName(recipe.name, &names);
        WaveSeqData seq(scratch.data());
        BuildSequence(seq, recipe, bank, &ownCard);
        // Lay the steps into the shared pool in order: step p of the sequence takes entry first + p.
        const int first = nextEntry;
        const int count = int(recipe.steps.size());
        // The pool must hold every step of the bank's sequences; otherwise the build fails.
        if (first + count > HardwareWaveSeqBank::kPoolSlotCount)
            Fail("the sequences of bank " + std::to_string(bank) + " need more than 500 steps");
        // For example, with first 4, slot link 2 becomes entry 5, while link 0 stays 0.
        auto entryOfSlot = [&](int link) -> int {
            // Slots were filled in order 1..count, so slot s holds step s - 1.
            return link == 0 ? 0 : first + link - 1;
        };
        for (int p = 0; p < count; ++p) {
            WaveSeqStep from = seq.slot(p + 1);
            WaveSeqStep to = out.poolEntry(first + p);
            std::memcpy(to.data(), from.data(), WaveSeqStep::kSize);
            to.setNext(entryOfSlot(from.next()));
            to.setPrev(entryOfSlot(from.prev()));
            const int mark = from.loopMark();
            // "None" and "start" marks are copied unchanged; any other mark is a slot link and is
            // remapped like next and prev.
            if (mark != kLoopMarkNone && mark != kLoopMarkStart) to.setLoopMark(entryOfSlot(mark));
            // Own-card steps keep the low 10 bits of their wave word, with bits 14-15 set.
            if (ownCard[size_t(p)]) to.setWaveWord(0xC000 | (from.waveWord() & 0x3FF));
        }
        WaveSeqHeader h = out.header(i);
        std::memcpy(h.data(), seq.header().data(), WaveSeqHeader::kSize);
        // The header is copied whole, and then its two slot links are remapped to pool entries.
        h.setFirst(entryOfSlot(seq.header().first()));
        h.setStartLink(entryOfSlot(seq.header().startLink()));
        // At most 8 name bytes are copied; shorter names keep zero padding from the memset.
        std::memcpy(out.nameBytes(i), recipe.name.data(), std::min<size_t>(recipe.name.size(), 8));
        nextEntry += count;
    }
}

// Each sequence keeps its own step area laid out exactly as built, so only the header's first and
// start links need setting. Own-card flags are not used here.
void WriteConvertedTable(ConvertedWaveSeqBank out, const std::vector<SequenceRecipe>& recipes) {
    std::memset(out.data(), 0, ConvertedWaveSeqBank::kSize);
    std::vector<uint8_t> scratch(WaveSeqData::kSize);
    std::vector<bool> ownCard;
    std::vector<std::string> names;
    for (int i = 0; i < kSequencesPerBank; ++i) {
        SequenceRecipe recipe = recipes[size_t(i)];
        recipe.name = UniqueName(recipe.name, &names);
        WaveSeqData seq(scratch.data());
        BuildSequence(seq, recipe, kZarBank, &ownCard);
        // Inserted in order, step p (from 1) already sits in slot p: the converted layout.
        std::memcpy(out.header(i).data(), seq.header().data(), WaveSeqHeader::kSize);
        out.header(i).setFirst(1);
        out.header(i).setStartLink(seq.header().startStep() + 1);
        // All kSlotCount slots are copied, including unused ones left from clearEmpty.
        std::memcpy(out.stepArea(i), seq.slots(), size_t(WaveSeqData::kSlotCount) * WaveSeqStep::kSize);
        std::memcpy(out.nameBytes(i), recipe.name.data(), std::min<size_t>(recipe.name.size(), 8));
    }
}

}  // namespace

// Requires exactly kFactoryBankCount banks. Every performance gets all banks so that references
// into other banks resolve. The Zar bank's sequences go to the converted table; every other bank
// except bank 1 goes to the hardware table chosen by HardwareTableOfBank.
FactoryTables BuildFactoryTables(const std::vector<BankRecipe>& banks) {
    if (banks.size() != size_t(kFactoryBankCount)) Fail("the factory needs 18 banks");
    FactoryTables t;
    for (int b = 0; b < kFactoryBankCount; ++b) {
        const BankRecipe& bank = banks[size_t(b)];
        t.programs[size_t(b)].assign(size_t(kProgramsPerBank) * CompactProgram::kSize, 0);
        for (int p = 0; p < kProgramsPerBank; ++p)
            WriteProgram(CompactProgram(t.programs[size_t(b)].data() + size_t(p) * CompactProgram::kSize),
                         bank.programs[size_t(p)], b);
        t.performances[size_t(b)].assign(size_t(kPerformancesPerBank) * CompactPerformance::kSize, 0);
        for (int p = 0; p < kPerformancesPerBank; ++p)
            WritePerformance(
                CompactPerformance(t.performances[size_t(b)].data() + size_t(p) * CompactPerformance::kSize),
                bank.performances[size_t(p)], b, banks);
        if (b == 1) continue;  // bank 1 plays bank 0's table
        // Only banks that get a sequence table must supply exactly kSequencesPerBank sequences.
        if (bank.sequences.size() != size_t(kSequencesPerBank))
            Fail("bank " + std::to_string(b) + " needs 32 wave sequences");
        if (b == kZarBank) {
            t.zarWaveSeqs.assign(ConvertedWaveSeqBank::kSize, 0);
            WriteConvertedTable(ConvertedWaveSeqBank(t.zarWaveSeqs.data()), bank.sequences);
        } else {
            std::vector<uint8_t>& table = t.hardwareWaveSeqs[size_t(HardwareTableOfBank(b))];
            table.assign(HardwareWaveSeqBank::kSize, 0);
            WriteHardwareTable(HardwareWaveSeqBank(table.data()), bank.sequences, b);
        }
    }
    return t;
}

}  // namespace vx::factory
