// The edit performance: selection and loading from the bank store, the derived playback data, the effect
// push, writes back into the user banks and the part masks.

#include <cstring>
#include <utility>

#include "engine/base/Compression.h"
#include "engine/host/CVxHost.h"
#include "engine/host/RecordSizes.h"
#include "engine/host/ToneGeneratorCalls.h"

using namespace vx;

namespace {

// Banks 0..20 and performance indices 0..49. SelectPerformance and LoadPerformance check their
// arguments with it, and WritePerformance checks the current selection with it.
bool IsSelectable(int bank, int index) { return bank >= 0 && bank <= 20 && index >= 0 && index <= 49; }

// Views the record's effect-setup bytes as the packed form, which PackEffectSetup and
// UnpackEffectSetup read and write in place.
PackedEffectSetup* PackedOf(PerformanceData perf) {
    return reinterpret_cast<PackedEffectSetup*>(perf.effectSetup());
}

}  // namespace

// Queues a Control Change on the first channel (status 0xB0) with controller 120, All Sound Off,
// at delta 0. It goes through the same queue as incoming MIDI rather than acting on the tone
// generator directly.
void CVxHost::PostAllSoundOff() { tg::PostMidiEvent(toneGenerator_, 0xB0, 120, 0, 0, false); }

// The range test comes first so that editPerformance().part is never asked for an index outside
// the parts.
bool CVxHost::IsPartUsed(int part) const {
    return part >= 0 && part < kPartCount && editPerformance().part(part).isUsed();
}

ProgramData CVxHost::PartProgram(int part) { return editPerformance().program(part); }

bool CVxHost::IsOscActive(int part, int osc) const { return vx::IsOscActive(editPerformance(), part, osc); }

// ---------------------------------------------------------------------------------------------------------
// Derived data

void CVxHost::DerivePartSources(ConstPerformanceData perf, int k, EditSourceCache& sources) {
    // Reads from a read-only view, so any performance record can be cached. It records the part's
    // bank and program, then each oscillator's wave bank and wave number.
    ConstPartData part = perf.part(k);
    ConstProgramData program = perf.program(k);
    sources.partBank(k) = GetPartBank(part);
    sources.partProgram(k) = GetPartProgramNumber(part);
    for (int n = 0; n < kOscCount; ++n) {
        sources.oscWaveBank(k, n) = GetOscWaveBank(program, n);
        sources.oscWaveIndex(k, n) = GetOscWaveNumber(program.osc(n));
    }
}

void CVxHost::DerivePart(int k) {
    // std::as_const selects the const editPerformance overload for the cache read. A mutable view
    // is taken only for the envelope update, which used parts alone receive.
    DerivePartSources(std::as_const(*this).editPerformance(), k, editSources_);
    PerformanceData perf = editPerformance();
    if (perf.part(k).isUsed()) UpdateMixEnvelope(perf.program(k));
}

void CVxHost::DeriveAllParts() {
    for (int k = 0; k < kPartCount; ++k) DerivePart(k);
}

// Each row covers a closed range of effect types that share a knob layout. For example, type 10
// falls in row 10..12, where knob 3 maps to 20 and knob 7 gives -1. A type outside every row also
// gives -1.
int CVxHost::MapEffectKnob(int effectType, int knob) {
    // Knob k of an effect type -> the effect's parameter number; -1 where the type has no such knob.
    struct Row {
        int first, last;
        int map[14];
    };
    static const Row kRows[] = {
        {1, 9, {3, 4, 5, 20, 22, 21, 23, -1, -1, -1, -1, 24, 25, -1}},
        {10, 12, {3, 4, 5, 20, 21, 22, 23, -1, -1, -1, -1, -1, -1, -1}},
        {13, 14, {3, 22, 8, 23, 20, 21, -1, -1, -1, -1, -1, -1, -1, -1}},
        {15, 16, {20, 8, 9, -1, 16, 17, 23, 25, -1, -1, 12, 13, -1, 26}},
        {17, 17, {21, 23, 26, 22, 24, 27, -1, -1, -1, -1, -1, -1, -1, -1}},
        {18, 20, {20, 8, 9, -1, 12, 13, 21, 22, 23, 24, 25, -1, -1, -1}},
        {21, 23, {-1, 21, -1, 22, 24, 25, 8, 9, 26, 27, 29, 30, -1, -1}},
        {24, 24, {-1, 20, 21, 22, 23, 8, 9, 24, 12, 13, 25, -1, -1, -1}},
        {25, 27, {24, 21, -1, 20, 22, 23, 8, 9, 25, 26, 27, -1, -1, -1}},
        {28, 28, {20, 21, 22, 23, 24, 25, 26, -1, -1, -1, -1, -1, -1, -1}},
        {29, 30, {20, 21, 22, 23, 8, 9, 24, 26, 27, 25, 12, 13, -1, -1}},
        {31, 32, {20, 21, 22, 23, 8, 9, 24, 12, 13, 25, -1, -1, -1, -1}},
        {33, 33, {20, 21, 22, -1, 23, 8, 24, 25, -1, -1, -1, -1, -1, -1}},
        {34, 35, {20, 8, 9, 21, 22, 12, 13, 23, 24, -1, -1, -1, -1, -1}},
        {36, 36, {25, 26, 22, 8, 9, 23, 24, 20, 21, -1, -1, -1, -1, -1}},
        {37, 38, {20, 21, 22, 23, 24, 25, -1, 26, 27, 28, 29, -1, -1, -1}},
        {39, 40, {20, 21, 22, 23, 24, 25, 26, -1, -1, -1, -1, -1, -1, -1}},
        {41, 42, {20, 22, 23, 24, 25, 26, 28, -1, -1, -1, -1, -1, -1, -1}},
        {43, 45, {20, 21, 22, 23, 24, 25, 26, -1, -1, -1, -1, -1, -1, -1}},
        {46, 46, {20, 21, 22, -1, 23, 8, 24, 25, -1, -1, -1, -1, -1, -1}},
        {47, 47, {3, 4, 5, 22, 20, 21, -1, -1, -1, -1, -1, -1, -1, -1}},
        {48, 48, {20, 8, 9, 24, 25, 12, 13, 22, 21, 23, -1, -1, -1, -1}},
        {49, 49, {20, 21, 22, 23, 24, 25, -1, -1, -1, -1, -1, -1, -1, -1}},
        {50, 53, {20, 21, 22, 23, 24, 8, 9, -1, -1, -1, -1, -1, -1, -1}},
        {54, 55, {20, 21, 22, 23, 24, 8, 9, 25, 26, 27, 28, -1, -1, -1}},
    };
    // The unsigned cast also rejects negative knobs, since -1 becomes a value far above 13.
    if (static_cast<unsigned>(knob) > 13u) return -1;
    for (const Row& row : kRows)
        if (effectType >= row.first && effectType <= row.last) return row.map[knob];
    return -1;
}

// Global parameters go to effect index 2, then each effect's knobs go through MapEffectKnob. The
// stored type is reduced by 2 before both uses, so Fx1Type 12 looks up type 10.
void CVxHost::ApplyEffectSetup() {
    const EffectSetup& s = effectSetup_;
    const int global[9][2] = {{2, s.Routing}, {0, s.Fx1Type - 2}, {1, s.Fx2Type - 2},
                              {4, s.MixC},    {5, s.ModSource3},  {6, s.ModAmount3},
                              {8, s.MixD},    {9, s.ModSource4},  {10, s.ModAmount4}};
    for (const auto& g : global) effects_.SetParameterInt(2, g[0], g[1], 0);
    for (int fx = 0; fx < 2; ++fx) {
        const int type = (fx == 0 ? s.Fx1Type : s.Fx2Type) - 2;
        const int32_t* knobs = fx == 0 ? s.Fx1Knobs : s.Fx2Knobs;
        for (int i = 0; i < kEffectKnobCount; ++i) {
            const int m = MapEffectKnob(type, i);
            // A knob with no parameter for this type is skipped, leaving whatever the processor
            // held before.
            if (m != -1) effects_.SetParameterInt(fx, m, knobs[i], 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Selection and loading

bool CVxHost::SelectPerformance(int bank, int index) {
    // Bank and index become current before loading because LoadPerformance accepts only the
    // current selection. The mute, solo and oscillator masks are cleared, the joystick is reset
    // and an all-sound-off is queued before the new record arrives.
    if (!IsSelectable(bank, index)) return false;
    settings_.currentBank = bank;
    settings_.currentPerformance = index;
    settings_.muteMask = 0;
    settings_.soloMask &= 0xFF;
    toneGenerator_.partMuteMask = 0;
    Notify(PartMuteStatusDidChange);
    settings_.muteMask = 0;
    settings_.soloMask = 0;
    toneGenerator_.partMuteMask = 0;
    Notify(PartMuteStatusDidChange);
    settings_.oscMask = 0;
    settings_.selectionReserved = -1;
    toneGenerator_.oscMuteMask = 0;
    tg::ResetJoystick(toneGenerator_);
    PostAllSoundOff();
    // The load cannot be refused here: the same pair has just passed IsSelectable and been made
    // current.
    LoadPerformance(bank, index, true);
    return true;
}

bool CVxHost::LoadPerformance(int bank, int index, bool applyEffects) {
    // Only the currently selected entry can be reloaded; moving to another goes through
    // SelectPerformance.
    if (!IsSelectable(bank, index) || bank != settings_.currentBank || index != settings_.currentPerformance)
        return false;
    // A damaged entry decodes over a record whose parts are all active and whose other bytes are zero.
    std::vector<uint8_t> scratch(kPerfSize, 0);
    PerformanceData record(scratch.data());
    for (int k = 0; k < PerformanceData::kPartCount; ++k) record.part(k).setActive(1);
    // Decoding into scratch and copying whole keeps a partly decoded entry out of
    // editPerformance_.
    ExpandStoredPerformance(bank, index, scratch.data());
    std::memcpy(editPerformance_.data(), scratch.data(), kPerfSize);
    auditioning_ = false;  // a loaded performance is not given back by a later EndAudition
    editSources_.performanceBank() = bank;
    editSources_.performanceIndex() = index;
    // Derivation runs after the copy because it reads the new parts and programs.
    DeriveAllParts();
    // The setup is always unpacked, so effectSetup_ matches the record even when the caller defers
    // pushing it to the processor.
    UnpackEffectSetup(PackedOf(editPerformance()), &effectSetup_);
    if (applyEffects) ApplyEffectSetup();
    Notify(PerformanceDidChange, bank, index);
    return true;
}

// Re-derives the cache from the edit performance as it stands, without reloading from the store,
// and always pushes the effect setup.
void CVxHost::RefreshEditBuffer() {
    editSources_.performanceBank() = settings_.currentBank;
    editSources_.performanceIndex() = settings_.currentPerformance;
    DeriveAllParts();
    ApplyEffectSetup();
}

// Replaces the edit performance with the template, updates every part's mix envelope (not only
// used parts) and pushes the template's effect setup.
void CVxHost::ResetEditPerformance() {
    std::memcpy(editPerformance_.data(), initPerformance_.data(), kPerfSize);
    auditioning_ = false;
    editSources_.performanceBank() = settings_.currentBank;
    editSources_.performanceIndex() = settings_.currentPerformance;
    for (int k = 0; k < kPartCount; ++k) UpdateMixEnvelope(editPerformance().program(k));
    UnpackEffectSetup(PackedOf(editPerformance()), &effectSetup_);
    ApplyEffectSetup();
    Notify(PerformanceDidChange, settings_.currentBank, settings_.currentPerformance);
}

bool CVxHost::LoadProgramIntoPart(int part, int bank, int program) {
    // Part 0..7, bank 0..20 and program 0..34.
    if (bank < 0 || bank > 20 || part < 0 || part > 7 || program < 0 || program > 34) return false;
    ProgramData into = PartProgram(part);
    std::memcpy(into.data(), BankProgram(bank, program).data(), kProgSize);
    UpdateMixEnvelope(into);
    // The editor is told which part now holds which bank and program.
    Notify(PatchDidChange, part, bank, program);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Writes into the user banks

bool CVxHost::WritePerformance(int bank, int index, const std::string& name) {
    // Refused unless the target is a user bank with index 0..49 and the current selection is
    // itself selectable.
    if (!IsUserBank(bank) || index < 0 || index > 49 ||
        !IsSelectable(settings_.currentBank, settings_.currentPerformance))
        return false;
    PerformanceData perf = editPerformance();
    perf.setName(name);
    // Packing before storing makes the stored bytes carry effect edits held in effectSetup_ since
    // the last load.
    PackEffectSetup(PackedOf(perf), &effectSetup_);
    StorePerformance(bank, index, editPerformance_.data());
    performanceNames[size_t(bank)][size_t(index)] = perf.name();
    // Selecting the written slot reloads the record just stored, clears the masks and queues an
    // all-sound-off.
    SelectPerformance(bank, index);
    return true;
}

// hadProgram is read before the bank and program are overwritten. A part that lacked either and is
// not already active becomes active, and the editor gets parameter 17 for it.
void CVxHost::PointPartAt(int part, int bank, int program) {
    PartData p = editPerformance().part(part);
    const bool hadProgram = GetPartBank(p) >= 0 && GetPartProgramNumber(p) >= 0;
    SetPartBankCode(p, bank);
    p.setProgram(program);
    PostAllSoundOff();
    LoadProgramIntoPart(part, bank, program);
    if (!hadProgram && p.active() != 1) {
        p.setActive(1);
        Notify(PartParameterDidChange, part, 17);
    }
}

bool CVxHost::WriteProgram(int bank, int index, const std::string& name) {
    const int c = settings_.currentPart;
    // Index 0..34, a user bank and a current part of 0..7.
    if (index < 0 || index > 34 || !IsUserBank(bank) || c < 0 || c > 7) return false;
    ConstPartData part = editPerformance().part(c);
    // The current part must have a bank and be in use.
    if (GetPartBank(part) < 0 || !part.isUsed()) return false;
    ProgramData program = PartProgram(c);
    program.setName(name);
    // The bank copy is written first because PointPartAt then loads the part back from that bank
    // slot through LoadProgramIntoPart.
    std::memcpy(BankProgram(bank, index).data(), program.data(), kProgSize);
    UpdateMixEnvelope(program);
    // Point the part at the program just written (the part dispatcher's bank and program writes); both
    // are within range here, so neither can be refused.
    PointPartAt(c, bank, index);
    return true;
}

// The bank is set before the number because SetOscWaveNumber reads the oscillator's bank. That
// bank decides whether to switch to the internal waves or to refuse an index above the bank's
// limit. Each step gets its own all-sound-off and WaveDidChange notice.
void CVxHost::PointOscAt(int part, int osc, int bank, int index) {
    ProgramData program = PartProgram(part);
    PostAllSoundOff();
    SetOscWaveBank(program, osc, bank);
    Notify(WaveDidChange, part, osc, 0, 0);
    PostAllSoundOff();
    SetOscWaveNumber(program, osc, index);
    Notify(WaveDidChange, part, osc, 0, 0);
}

bool CVxHost::WriteWaveSeq(int bank, int index, const std::string& name) {
    const int c = settings_.currentPart, n = settings_.currentOsc;
    // Sequence slots 0..31 of a user bank.
    if (!IsUserBank(bank) || index < 0 || index > 31) return false;
    // Writing a sequence from a part without a program would store an empty record: refused.
    if (!IsPartUsed(c) || n < 0 || n > 3) return false;
    ConstWaveSeqData from = PartProgram(c).osc(n).waveSeq();
    WaveSeqData to = BankWaveSeq(bank, index);
    // Bytes before the name offset are copied; the target's name comes from the argument instead.
    std::memcpy(to.data(), from.data(), WaveSeqData::kName);  // header and 128 slots
    to.setName(name);
    // Pointing the current oscillator at the new slot copies the written sequence back into it
    // through hoge.
    PointOscAt(c, n, bank, index);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Masks

bool CVxHost::SetMuteMask(int mask) {
    // Muting a part removes it from the solo mask. For example, solo 0b0110 with mute 0b0010
    // leaves solo 0b0100.
    settings_.muteMask = mask & 0xFF;
    settings_.soloMask = settings_.soloMask & ~mask & 0xFF;
    toneGenerator_.partMuteMask = settings_.muteMask;
    Notify(PartMuteStatusDidChange);
    return true;
}

bool CVxHost::SetSoloMask(int mask) {
    settings_.soloMask = mask & 0xFF;
    // A non-zero solo mutes every other part, so solo 0x05 gives mute 0xFA; solo 0 clears all
    // mutes.
    settings_.muteMask = settings_.soloMask == 0 ? 0 : (~settings_.soloMask & 0xFF);
    toneGenerator_.partMuteMask = settings_.muteMask;
    Notify(PartMuteStatusDidChange);
    return true;
}

bool CVxHost::SetCurrentPartOscMask(int mask) {
    // Only the low four bits are kept, one per oscillator.
    settings_.oscMask = mask & 0xF;
    toneGenerator_.oscMuteMask = settings_.oscMask;
    return true;
}
