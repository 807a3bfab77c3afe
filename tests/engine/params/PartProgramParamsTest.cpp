// The part and program-common lists: every index read back after a write, same-value writes refused
// without a trace, the bank and program reload, and the mix-envelope segments a write recomputes.

#include "ParamsTestSupport.h"

using namespace vx;

namespace {

// One write of a list: the index, the value written and the value read back.
struct ListCase {
    int index;
    int value;
    int readBack;
};

// Byte fields keep the low 8 bits (signed ones read back sign-extended), Delay the low 16, Active 0/1.
const ListCase kPartCases[] = {
    {PartParamId::Level, 77, 77},         {PartParamId::Bus, 105, 105},
    {PartParamId::Bus, -1, -1},           {PartParamId::Mode, 3, 3},
    {PartParamId::KeyZoneLow, 12, 12},    {PartParamId::KeyZoneHigh, 300, 44},
    {PartParamId::VelocityZoneLow, 9, 9}, {PartParamId::VelocityZoneHigh, 100, 100},
    {PartParamId::Transpose, -24, -24},   {PartParamId::Detune, -49, -49},
    {PartParamId::Scale, 15, 15},         {PartParamId::RootKey, 11, 11},
    {PartParamId::PartByte13, 200, 200},  {PartParamId::PartByte14, 200, -56},
    {PartParamId::SustainSwitch, 1, 1},   {PartParamId::Delay, 70000, 4464},
    {PartParamId::Delay, 9999, 9999},     {PartParamId::Active, 5, 1},
};

}  // namespace

// Part 2 starts inactive so that the Active case is a change. Cases run without a reset between
// them, so a repeated index must differ from its previous case: Bus goes from 105 to -1, and Delay
// from 4464 to 9999. Delay 70000 keeps the low 16 bits: 70000 - 65536 = 4464. PartByte14 is
// signed, so 200 reads back as -56.
TEST_F(ParamsTest, PartListWritesReadBackNotifyOnceAndRefuseTheSameValue) {
    host.SetPartParam(2, PartParamId::Active, 0);
    for (const ListCase& c : kPartCases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " value " << c.value);
        rig.editor.clear();
        const int before = queued();
        ASSERT_TRUE(host.SetPartParam(2, c.index, c.value));
        EXPECT_EQ(host.GetPartParam(2, c.index), c.readBack);
        // The record getter reads the same field straight from the part's bytes and must agree
        // with GetPartParam.
        EXPECT_EQ(host.GetPartRecordParam(host.editPerformance().part(2).data(), c.index), c.readBack);
        EXPECT_EQ(log, (std::vector<Notification>{{PartParameterDidChange, {2, c.index}}}));
        EXPECT_EQ(queued(), before);  // only bank and program writes silence the engine
        rig.editor.clear();
        const auto bytes = performanceBytes();
        EXPECT_FALSE(host.SetPartParam(2, c.index, c.readBack));
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(performanceBytes(), bytes);
    }
}

// part is read after host writes, so it reflects the live bytes. Writing Mode 3 over 0xC5 replaces
// the whole byte, which clears the bank kind. The getter also returns the whole byte, 0xFF,
// without masking.
TEST_F(ParamsTest, ModeWriteStoresTheWholeByteIncludingTheBankKind) {
    PartData part = host.editPerformance().part(1);
    part.setMode(0xC0 | 0x05);
    ASSERT_TRUE(host.SetPartParam(1, PartParamId::Mode, 3));
    EXPECT_EQ(part.mode(), 3);
    EXPECT_EQ(part.bankKind(), 0);
    part.setMode(0xFF);
    EXPECT_EQ(host.GetPartParam(1, PartParamId::Mode), 0xFF);
}

// Loading a program into a part that had none queues one event, copies bank 3 entry 5 and sets
// Active to 1. This sends PatchDidChange {part, bank, program} and then a notification for index
// 17. The second load, with the part already active, sends only PatchDidChange.
TEST_F(ParamsTest, ProgramOfAPartWithoutOneLoadsItAndActivatesThePart) {
    host.SetPartParam(0, PartParamId::Program, -1);
    host.SetPartParam(0, PartParamId::Active, 0);
    rig.editor.clear();
    int before = queued();
    ASSERT_TRUE(host.SetPartParam(0, PartParamId::Program, 5));
    EXPECT_EQ(queued(), before + 1);  // All Sound Off
    EXPECT_EQ(host.GetPartParam(0, PartParamId::Program), 5);
    EXPECT_EQ(host.GetPartParam(0, PartParamId::Active), 1);
    EXPECT_EQ(log,
              (std::vector<Notification>{{PatchDidChange, {0, 3, 5}}, {PartParameterDidChange, {0, 17}}}));
    EXPECT_EQ(host.editPerformance().program(0).name(), host.BankProgram(3, 5).name());

    rig.editor.clear();
    ASSERT_TRUE(host.SetPartParam(0, PartParamId::Program, 6));
    EXPECT_EQ(log, (std::vector<Notification>{{PatchDidChange, {0, 3, 6}}}));
}

// Program -1 stores 0xFF and queues one event, but sends no notification and leaves the program's
// bytes as they were.
TEST_F(ParamsTest, ProgramMinusOneStoresFFAndSilencesWithoutLoading) {
    const auto program = host.editPerformance().program(0);
    const std::vector<uint8_t> before(program.data(), program.data() + ProgramData::kSize);
    const int queuedBefore = queued();
    ASSERT_TRUE(host.SetPartParam(0, PartParamId::Program, -1));
    EXPECT_EQ(host.editPerformance().part(0).u8(PartData::kProgram), 0xFF);
    EXPECT_EQ(queued(), queuedBefore + 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(std::vector<uint8_t>(program.data(), program.data() + ProgramData::kSize), before);
}

// Bank 25 is not stored and the bank stays 3, yet the call returns true, queues one event and
// reloads program 4 from bank 3.
TEST_F(ParamsTest, BankAboveTwentyKeepsTheBankButStillReloadsTheProgram) {
    host.SetPartParam(0, PartParamId::Program, 4);
    rig.editor.clear();
    const int before = queued();
    EXPECT_TRUE(host.SetPartParam(0, PartParamId::Bank, 25));
    EXPECT_EQ(host.GetPartParam(0, PartParamId::Bank), 3);
    EXPECT_EQ(queued(), before + 1);
    EXPECT_EQ(log, (std::vector<Notification>{{PatchDidChange, {0, 3, 4}}}));
}

TEST_F(ParamsTest, SameBankOrProgramDoesNothingAtAll) {
    const int before = queued();
    EXPECT_FALSE(host.SetPartParam(0, PartParamId::Bank, 3));
    EXPECT_FALSE(host.SetPartParam(0, PartParamId::Program, 0));
    EXPECT_EQ(queued(), before);
    EXPECT_TRUE(log.empty());
}

namespace {

// Byte fields keep their low 8 bits: MixModXAmount2 200 reads -56, Structure 0xFF reads -1 and
// MixRate2 300 reads 44.
const ListCase kProgramCases[] = {
    {ProgramParamId::MixRate1, 9, 9},         {ProgramParamId::MixRate4, 99, 99},
    {ProgramParamId::MixPoint2X, 255, 255},   {ProgramParamId::MixPoint4Y, 7, 7},
    {ProgramParamId::MixRepeats, 127, 127},   {ProgramParamId::MixLoop, 6, 6},
    {ProgramParamId::MixModXSource1, 12, 12}, {ProgramParamId::MixModXAmount1, -127, -127},
    {ProgramParamId::MixModXSource2, 3, 3},   {ProgramParamId::MixModXAmount2, 200, -56},
    {ProgramParamId::MixModYSource1, 4, 4},   {ProgramParamId::MixModYAmount1, 127, 127},
    {ProgramParamId::MixModYSource2, 5, 5},   {ProgramParamId::MixModYAmount2, -1, -1},
    {ProgramParamId::Structure, 2, 2},        {ProgramParamId::Structure, 0xFF, -1},
    {ProgramParamId::HardSync, 1, 1},         {ProgramParamId::MixRate2, 300, 44},
};

}  // namespace

TEST_F(ParamsTest, ProgramListWritesReadBackNotifyOnceAndRefuseTheSameValue) {
    for (const ListCase& c : kProgramCases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " value " << c.value);
        host.SetProgramParam(3, c.index, 0);
        rig.editor.clear();
        ASSERT_TRUE(host.SetProgramParam(3, c.index, c.value));
        EXPECT_EQ(host.GetProgramParam(3, c.index), c.readBack);
        EXPECT_EQ(log, (std::vector<Notification>{{PartPatchParameterDidChange, {3, c.index}}}));
        rig.editor.clear();
        EXPECT_FALSE(host.SetProgramParam(3, c.index, c.readBack));
        EXPECT_TRUE(log.empty());
    }
}

// The slope is the point difference shifted left 24 and divided by the segment time: (100 << 24) /
// 10 = 167772160, negated when the points are swapped. Rate byte 9 gives time 10 and 99 gives 700,
// and both derivedTime slots 0 and 5 follow MixRate1.
TEST_F(ParamsTest, MixPointWritesSetTheSegmentSlopesBothWays) {
    ProgramData p = host.editPerformance().program(0);
    host.SetProgramParam(0, ProgramParamId::MixRate1, 9);  // time 10
    host.SetProgramParam(0, ProgramParamId::MixPoint0X, 100);
    host.SetProgramParam(0, ProgramParamId::MixPoint1X, 200);
    EXPECT_EQ(p.slopeX(0), 167772160);
    host.SetProgramParam(0, ProgramParamId::MixPoint0X, 200);
    host.SetProgramParam(0, ProgramParamId::MixPoint1X, 100);
    EXPECT_EQ(p.slopeX(0), -167772160);
    EXPECT_EQ(p.derivedTime(0), 10);
    EXPECT_EQ(p.derivedTime(5), 10);
    host.SetProgramParam(0, ProgramParamId::MixRate1, 99);
    EXPECT_EQ(p.derivedTime(0), 700);
    EXPECT_EQ(p.derivedTime(5), 700);
}

// Point 4Y ends only segment 3, so its slope becomes (10 << 24) / 10. The other three keep the
// 12345 planted beforehand, and derivedTime slot 6 follows MixRate4.
TEST_F(ParamsTest, PointWritesTouchOnlyTheSegmentsThatMeetThere) {
    ProgramData p = host.editPerformance().program(0);
    host.SetProgramParam(0, ProgramParamId::MixRate4, 9);  // time 10
    host.SetProgramParam(0, ProgramParamId::MixPoint3Y, 100);
    for (int k = 0; k < 4; ++k) p.setSlopeY(k, 12345);
    host.SetProgramParam(0, ProgramParamId::MixPoint4Y, 110);
    EXPECT_EQ(p.slopeY(3), (10 << 24) / 10);
    EXPECT_EQ(p.slopeY(0), 12345);
    EXPECT_EQ(p.slopeY(1), 12345);
    EXPECT_EQ(p.slopeY(2), 12345);
    EXPECT_EQ(p.derivedTime(6), 10);
}

// Rate byte 200 lies past the table and is held to its longest time, 700, in both slots 2 and 3.
TEST_F(ParamsTest, DamagedRateBytesAreHeldToTheTable) {
    ProgramData p = host.editPerformance().program(0);
    ASSERT_TRUE(host.SetProgramParam(0, ProgramParamId::MixRate3, 200));
    EXPECT_EQ(p.derivedTime(2), 700);
    EXPECT_EQ(p.derivedTime(3), 700);
}
