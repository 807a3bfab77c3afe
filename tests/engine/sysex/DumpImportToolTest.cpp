// vx_render --import: one line per message with its destination and outcome, the cut sequences, a
// summary that tells a partial import, and a refusal for a file with nothing to import.

#include <gtest/gtest.h>

#include <fstream>

#include "SysExDumpBuilder.h"
#include "SysExTestHost.h"
#include "tools/vx_render/DumpImport.h"

using dump::Bytes;

namespace {

// Writes the bytes unchanged to VX_TEST_OUT_DIR/name and returns the path. The file stays after
// the test, and write errors are not checked, so a failed write shows up only as a failed import.
std::string WriteDump(const std::string& name, const Bytes& data) {
    const std::string path = std::string(VX_TEST_OUT_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), long(data.size()));
    return path;
}

// ok is ImportDumpFile's result, out is what it printed, and error is its message.
struct ToolRun {
    bool ok;
    std::string out, error;
};

// Stdout is captured around the import into the shared TestCore, so the report lines can be
// searched.
ToolRun Import(const std::string& path) {
    ToolRun r;
    testing::internal::CaptureStdout();
    r.ok = ImportDumpFile(TestCore(), path, r.error);
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

// This is a substring test, so the checks do not depend on line order or on the surrounding text.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(DumpImportTool, ListsEveryMessageAndTheCutSequences) {
    // Left in the test's build folder: `vx_render --import demo.syx --bank 18 --performance 0` plays it.
    const Bytes data = dump::Join({
        dump::PerformanceBank(0, dump::FactoryPerformanceBank(3)),
        dump::ProgramBank(0, dump::FactoryProgramBank(3)),
        dump::WaveSeqBank(1, dump::LongSequenceBank(7, 140, "Long 140")),
        dump::Program(3, 0, dump::FactoryProgram(3, 0)),  // no such bank
        dump::Global(dump::NeutralGlobal()),
        dump::Message(0x61, {}, Bytes(9, 0)),
    });
    const ToolRun r = Import(WriteDump("demo.syx", data));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(Has(r.out, "6 recognised messages")) << r.out;
    // Offsets add up in file order: 0 + 18108 (performance bank) = 18108, + 29828 (program bank) =
    // 47936 (wave-sequence bank), + 17576 = 65512 (program), + 861 = 66373 (global), + 75 = 66448
    // (the 0x61 message).
    EXPECT_TRUE(Has(r.out, "wave-sequence bank at 47936 (17576 bytes) -> bank 19 wave sequences: imported"))
        << r.out;
    EXPECT_TRUE(Has(r.out, "program at 65512 (861 bytes) -> -: refused - bank out of range")) << r.out;
    EXPECT_TRUE(Has(r.out, "program bank at 18108 (29828 bytes) -> bank 18 programs: imported")) << r.out;
    EXPECT_TRUE(Has(r.out, "performance bank at 0 (18108 bytes) -> bank 18 performances: imported")) << r.out;
    EXPECT_TRUE(Has(r.out, "global at 66373 (75 bytes) -> global settings: imported")) << r.out;
    EXPECT_TRUE(Has(r.out, "unused 0x61 at 66448 (25 bytes) -> not converted: imported")) << r.out;
    // The 140-step sequence is listed as cut to 127 steps.
    EXPECT_TRUE(Has(r.out, "wave sequences cut to 127 steps: \"Long 140\"")) << r.out;
    // Because one message was refused, the summary gives the partial count and there is no success
    // line.
    EXPECT_TRUE(Has(r.out, "Imported 5 of 6 messages, 1 refused.")) << r.out;
    EXPECT_FALSE(Has(r.out, "successfully")) << r.out;
    EXPECT_EQ(TestCore().GetTooLongWaveSeqCount(), 0);  // listed once, then cleared
    // The performance bank sent as bank 0 now holds the same names as factory bank 3 in bank 18.
    EXPECT_EQ(TestHost().PerformanceName(18, 0), TestHost().PerformanceName(3, 0));
}

// A file of 500 bytes of 0x42 has no recognised message. A file whose only message is refused also
// fails, with an error about nothing having been imported, and a missing file fails too. A single
// valid performance passes and prints the success line.
TEST(DumpImportTool, NothingToImportFails) {
    const ToolRun junk = Import(WriteDump("junk.syx", Bytes(500, 0x42)));
    EXPECT_FALSE(junk.ok);
    EXPECT_TRUE(Has(junk.error, "no recognised message")) << junk.error;
    const ToolRun refused = Import(WriteDump("refused.syx", dump::Program(5, 0, dump::FactoryProgram(3, 0))));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(Has(refused.out, "refused - bank out of range")) << refused.out;
    EXPECT_TRUE(Has(refused.error, "was imported")) << refused.error;
    const ToolRun missing = Import(std::string(VX_TEST_OUT_DIR) + "/no-such.syx");
    EXPECT_FALSE(missing.ok);
    const ToolRun good =
        Import(WriteDump("good.syx", dump::Performance(4, 49, dump::FactoryPerformance(5, 1))));
    EXPECT_TRUE(good.ok) << good.error;
    EXPECT_TRUE(Has(good.out, "performance at 0 (371 bytes) -> bank 20 performance 49: imported"))
        << good.out;
    EXPECT_TRUE(Has(good.out, "The file was successfully loaded.")) << good.out;
}
