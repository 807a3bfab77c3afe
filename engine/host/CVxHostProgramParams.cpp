// The program-common list: mix envelope rates, points, repeats, loop and modulation, structure and hard
// sync. Rate and point writes rewrite the derived times and slopes of the segments they touch.

#include "engine/host/CVxHost.h"
#include "engine/host/HostEngineLock.h"
#include "engine/host/ParamIds.h"
#include "engine/records/RateTimeTable.h"

using namespace vx;

namespace {

// Where each index lives in the program record and whether its getter sign-extends.
struct ProgramField {
    uint8_t offset;
    bool isSigned;
};

constexpr ProgramField kProgramParamsFields[ProgramParamId::Count] = {
    {16, false}, {17, false}, {18, false}, {19, false},               // mix rates 1..4
    {66, false}, {67, false}, {68, false}, {69, false}, {70, false},  // X of points 0..4
    {71, false}, {72, false}, {73, false}, {74, false}, {75, false},  // Y of points 0..4
    {76, false}, {77, false},                                         // repeats, loop
    {78, false}, {79, true},  {80, false}, {81, true},                // X modulation
    {82, false}, {83, true},  {84, false}, {85, true},                // Y modulation
    {86, true},  {87, false},                                         // structure, hard sync
};

int ReadField(ConstProgramData p, int index) {
    const ProgramField f = kProgramParamsFields[index];
    return f.isSigned ? int(p.s8(f.offset)) : int(p.u8(f.offset));
}

// Segment k (0..3) runs from mix point k to point k + 1; its time is copied into two derived slots
// (one for segment 4), and it has an X and a Y slope.
void RecomputeSegment(ProgramData p, int k) {
    static constexpr int kTimeSlots[4][2] = {{0, 5}, {1, 4}, {2, 3}, {6, 6}};
    const int time = RateTime(p.mixTime(k));
    for (int slot : kTimeSlots[k]) p.setDerivedTime(slot, uint32_t(time));
    p.setSlopeX(k, MixSegmentSlope(p.mixX(k), p.mixX(k + 1), time));
    p.setSlopeY(k, MixSegmentSlope(p.mixY(k), p.mixY(k + 1), time));
}

// The segments a rate or point write touches.
void RecomputeAfterWrite(ProgramData p, int index) {
    if (index <= ProgramParamId::MixRate4) {
        RecomputeSegment(p, index - ProgramParamId::MixRate1);
        return;
    }
    int point = -1;
    if (index >= ProgramParamId::MixPoint0X && index <= ProgramParamId::MixPoint4X)
        point = index - ProgramParamId::MixPoint0X;
    else if (index >= ProgramParamId::MixPoint0Y && index <= ProgramParamId::MixPoint4Y)
        point = index - ProgramParamId::MixPoint0Y;
    if (point < 0) return;
    if (point > 0) RecomputeSegment(p, point - 1);
    if (point < ProgramData::kMixSegmentCount) RecomputeSegment(p, point);
}

bool IsProgramAddress(int part, int index) {
    return unsigned(part) < unsigned(CVxHost::kPartCount) &&
           unsigned(index) < unsigned(ProgramParamId::Count);
}

}  // namespace

int CVxHost::GetProgramParam(int part, int index) {
    if (!IsProgramAddress(part, index)) return kNoParamValue;
    return ReadField(editPerformance().program(part), index);
}

bool CVxHost::SetProgramParam(int part, int index, int value) {
    if (!IsProgramAddress(part, index)) return false;
    HostEngineLock lock(*this);
    ProgramData program = PartProgram(part);
    if (ReadField(program, index) == value) return false;
    program.setU8(kProgramParamsFields[index].offset, value & 0xFF);
    RecomputeAfterWrite(program, index);
    Notify(PartPatchParameterDidChange, part, index);
    return true;
}
