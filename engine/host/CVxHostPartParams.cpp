// The part list: one getter and one setter per index, in list order, and the dispatcher that compares,
// writes, reloads the part's program for a bank or program write, and reports the change.

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"
#include "engine/host/ParamIds.h"

using namespace vx;

namespace {

using PartGetter = int (*)(ConstPartData);
using PartSetter = void (*)(PartData, int);

int Bank(ConstPartData p) { return GetPartBank(p); }
int Program(ConstPartData p) { return p.program(); }
int Level(ConstPartData p) { return p.level(); }
int Bus(ConstPartData p) { return p.bus(); }
int Mode(ConstPartData p) { return p.mode(); }
int KeyLow(ConstPartData p) { return p.keyLow(); }
int KeyHigh(ConstPartData p) { return p.keyHigh(); }
int VelocityLow(ConstPartData p) { return p.velocityLow(); }
int VelocityHigh(ConstPartData p) { return p.velocityHigh(); }
int Transpose(ConstPartData p) { return p.transpose(); }
int Detune(ConstPartData p) { return p.detune(); }
int Scale(ConstPartData p) { return p.scale(); }
int RootKey(ConstPartData p) { return p.rootKey(); }
int Byte13(ConstPartData p) { return p.reserved13(); }
int Byte14(ConstPartData p) { return p.reserved14(); }
int Sustain(ConstPartData p) { return p.sustainSwitch(); }
int Delay(ConstPartData p) { return p.delay(); }
int Active(ConstPartData p) { return p.active(); }

constexpr PartGetter kGetters[PartParamId::Count] = {
    Bank,      Program, Level, Bus,     Mode,   KeyLow, KeyHigh, VelocityLow, VelocityHigh,
    Transpose, Detune,  Scale, RootKey, Byte13, Byte14, Sustain, Delay,       Active,
};

// Every byte setter stores the low 8 bits; Delay the low 16 bits; Active is 0 or 1.
constexpr PartSetter kSetters[PartParamId::Count] = {
    [](PartData p, int v) { CVxHost::SetPartBank(p, v); },
    [](PartData p, int v) { p.setProgram(v & 0xFF); },
    [](PartData p, int v) { p.setLevel(v & 0xFF); },
    [](PartData p, int v) { p.setBus(v & 0xFF); },
    [](PartData p, int v) { p.setMode(v & 0xFF); },
    [](PartData p, int v) { p.setKeyLow(v & 0xFF); },
    [](PartData p, int v) { p.setKeyHigh(v & 0xFF); },
    [](PartData p, int v) { p.setVelocityLow(v & 0xFF); },
    [](PartData p, int v) { p.setVelocityHigh(v & 0xFF); },
    [](PartData p, int v) { p.setTranspose(v & 0xFF); },
    [](PartData p, int v) { p.setDetune(v & 0xFF); },
    [](PartData p, int v) { p.setScale(v & 0xFF); },
    [](PartData p, int v) { p.setRootKey(v & 0xFF); },
    [](PartData p, int v) { p.setReserved13(v & 0xFF); },
    [](PartData p, int v) { p.setReserved14(v & 0xFF); },
    [](PartData p, int v) { p.setSustainSwitch(v & 0xFF); },
    [](PartData p, int v) { p.setDelay(uint32_t(v) & 0xFFFF); },
    [](PartData p, int v) { p.setActive(v != 0 ? 1 : 0); },
};

bool IsPartAddress(int part, int index) {
    return unsigned(part) < unsigned(CVxHost::kPartCount) && unsigned(index) < unsigned(PartParamId::Count);
}

}  // namespace

void CVxHost::SetPartBank(PartData part, int bank) {
    // A bank outside 0..20 leaves the record as it is.
    SetPartBankCode(part, bank);
}

int CVxHost::GetPartRecordParam(const uint8_t* partRecord, int index) {
    if (partRecord == nullptr || unsigned(index) >= unsigned(PartParamId::Count)) return kNoParamValue;
    return kGetters[index](ConstPartData(partRecord));
}

int CVxHost::GetPartParam(int part, int index) {
    if (!IsPartAddress(part, index)) return kNoParamValue;
    return kGetters[index](editPerformance().part(part));
}

bool CVxHost::SetPartParam(int part, int index, int value) {
    if (!IsPartAddress(part, index)) return false;
    HostEngineLock lock(*this);
    PartData record = editPerformance().part(part);
    const int old = kGetters[index](record);
    if (old == value) return false;
    kSetters[index](record, value);
    if (index != PartParamId::Bank && index != PartParamId::Program) {
        Notify(PartParameterDidChange, part, index);
        return true;
    }
    // A new bank or program: silence the part's notes and reload its program (refused, changing nothing
    // more, when the part now names no valid program).
    const int bank = GetPartBank(record);
    const int program = GetPartProgramNumber(record);
    PostAllSoundOff();
    LoadProgramIntoPart(part, bank, program);
    // A part that named no program before becomes active with its first one.
    if (old < 0 && record.active() != 1) {
        record.setActive(1);
        Notify(PartParameterDidChange, part, PartParamId::Active);
    }
    return true;
}
