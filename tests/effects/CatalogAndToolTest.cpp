/*
 * Checks the effect catalogue's names, categories and type counts, and that CreateFxDsp builds the
 * class that matches each type number. When VX_FX_TOOL names the command-line tool, it is run as a
 * child process. RunTool reads standard output through popen, collects standard error from a
 * temporary file and returns the exit status. The tool tests check the listing, that each bad
 * argument fails with one prefixed error line and no output file, and that a No Effect render
 * reproduces its input at 31,250 Hz.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/FxCatalog.h"
#include "effects/FxTypeRegistry.h"
#include "effects/harness/FxWav.h"

TEST(EffectCatalog, NamesAndCategories) {
    EXPECT_STREQ(FxTypeName(0), "No Effect");
    EXPECT_STREQ(FxTypeName(36), "Stereo Parametric EQ");
    EXPECT_STREQ(FxTypeName(55), "Stereo Vocoder - Delay 2");
    EXPECT_EQ(FxTypeName(56), nullptr);
    EXPECT_EQ(FxTypeName(-1), nullptr);
    int fx1 = 0, fx2 = 0;
    for (int c = 0; c < kFxCategoryCount; ++c) {
        fx1 += FxCategoryTypeCount(c, false);
        fx2 += FxCategoryTypeCount(c, true);
        // Each category's first type must map back to that same category.
        EXPECT_EQ(FxTypeCategory(FxCategoryFirstType(c)), c);
    }
    // Counting with false covers all 56 types and counting with true covers 54; the Vocoder
    // category alone accounts for the gap of two, 6 against 4.
    EXPECT_EQ(fx1, 56);
    EXPECT_EQ(fx2, 54);
    EXPECT_EQ(FxCategoryTypeCount(EffectCategory::Vocoder, true), 4);
    EXPECT_EQ(FxCategoryTypeCount(EffectCategory::Vocoder, false), 6);
    EXPECT_EQ(FxCategoryFirstType(EffectCategory::Vocoder), 50);
    EXPECT_STREQ(FxCategoryName(EffectCategory::EffectCombination), "Effect Combination");
    EXPECT_EQ(FxTypeCategory(47), EffectCategory::PitchShifter);
    EXPECT_EQ(FxTypeCategory(28), EffectCategory::Enhancer);
}

// The class an effect object was made as; CVxfx<NNN>Dsp for type NNN.
std::string ClassOf(const CVxfxDsp& effect) { return typeid(effect).name(); }

std::string TypeClassName(int type) {
    char name[16];
    // Formats a type as three digits, for example 7 as CVxfx007Dsp; 16 bytes hold its 11
    // characters plus the terminator.
    std::snprintf(name, sizeof name, "CVxfx%03dDsp", type);
    return name;
}

// Every number of the list makes its own type's class, none of them "No Effect" in another's place (a
// row of the list pointing at the wrong maker); a number outside 0..55 gets "No Effect".
TEST(EffectTypeList, EveryNumberMakesItsOwnTypeAndOnlyOutsideNumbersGetNoEffect) {
    for (int t = 0; t < kFxTypeCount; ++t) {
        const std::unique_ptr<CVxfxDsp> fx = CreateFxDsp(t, nullptr, 4);
        ASSERT_NE(fx, nullptr) << t;
        // typeid names are implementation-defined and may be mangled, so the expected class name
        // is only searched for inside them.
        EXPECT_NE(ClassOf(*fx).find(TypeClassName(t)), std::string::npos) << t << ": " << ClassOf(*fx);
    }
    // Negative and too-large numbers must still yield an object, namely the type 0 class.
    for (int t : {-5, -1, 56, 1000}) {
        const std::unique_ptr<CVxfxDsp> fx = CreateFxDsp(t, nullptr, 4);
        ASSERT_NE(fx, nullptr) << t;
        EXPECT_NE(ClassOf(*fx).find(TypeClassName(0)), std::string::npos) << t << ": " << ClassOf(*fx);
    }
}

#ifdef VX_FX_TOOL
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::string& args) {
    // One file per process and call: ctest runs the tool tests in parallel.
    static int calls = 0;
    // The process id plus a per-process counter keep concurrent test processes and repeated calls
    // in one process from sharing a file.
    std::string errFile = std::string(VX_TEST_OUT_DIR) + "/vx_fx_stderr_" + std::to_string(getpid()) + "_" +
                          std::to_string(++calls) + ".txt";
    std::string cmd = std::string(VX_FX_TOOL) + " " + args + " 2>" + errFile;
    ToolRun r{};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    // A tool that did not exit normally, for example one killed by a signal, is reported as −1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (FILE* e = fopen(errFile.c_str(), "r")) {
        while ((n = fread(buf, 1, sizeof buf, e)) > 0) r.err.append(buf, n);
        fclose(e);
    }
    std::remove(errFile.c_str());
    return r;
}

// Counts newline characters, so a last line without a trailing newline is not counted.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

}  // namespace

TEST(VxFxTool, ListsTheTypesOneALine) {
    ToolRun r = RunTool("--list");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Lines(r.out), 56);
    // rfind starting at position 0 can only match at the start, so this checks that the output
    // begins with that line.
    EXPECT_EQ(r.out.rfind("0 No Effect\n", 0), 0u);
    for (int t = 0; t < 56; ++t) {
        std::string line = std::to_string(t) + " " + FxTypeName(t) + "\n";
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
    EXPECT_NE(r.out.find("55 Stereo Vocoder - Delay 2"), std::string::npos);
}

TEST(VxFxTool, BadArgumentsGiveOneLineAndFail) {
    const std::string out = std::string(VX_TEST_OUT_DIR) + "/bad.wav";
    // Each case is a full command with one argument changed; the output path is appended.
    const char* cases[] = {
        "--type 56 --input impulse --out ",
        "--type x --input impulse --out ",
        "--type 0 --param 3=101 --input impulse --out ",
        "--type 0 --param 40=1 --input impulse --out ",
        "--type 0 --param 3 --input impulse --out ",
        "--type 0 --input sine:0 --out ",
        "--type 0 --input sine:20000 --out ",
        "--type 0 --input /nonexistent/file.wav --out ",
        "--type 0 --input impulse --seconds -1 --out ",
        "--type 0 --input impulse --bogus 1 --out ",
    };
    for (const char* c : cases) {
        // Removing the file first lets the check below show that the failed run created none.
        std::remove(out.c_str());
        ToolRun r = RunTool(std::string(c) + out);
        EXPECT_NE(r.status, 0) << c;
        EXPECT_EQ(Lines(r.err), 1) << c << ": " << r.err;
        EXPECT_EQ(r.err.rfind("vx_fx: ", 0), 0u) << r.err;
        FILE* f = fopen(out.c_str(), "rb");
        EXPECT_EQ(f, nullptr) << c;
        if (f) fclose(f);
    }
}

// "No Effect" renders its input unchanged: a rendered WAV read back equals the input signal.
TEST(VxFxTool, RendersAStereoWavAtTheEngineRate) {
    const std::string in = std::string(VX_TEST_OUT_DIR) + "/in.wav";
    const std::string out = std::string(VX_TEST_OUT_DIR) + "/out.wav";
    FxStereo src;
    // 3125 samples is 0.1 s at 31,250 Hz; the tool is asked for 0.2 s, so 6250 samples come back
    // and the second half must be silent.
    src.resize(3125);
    for (size_t i = 0; i < src.size(); ++i) {
        // A repeating ramp from 0 to 0.499, negated on the right channel, so a swapped or mixed
        // channel would be detected.
        src.left[i] = 0.001f * static_cast<float>(i % 500);
        src.right[i] = -src.left[i];
    }
    std::string error;
    ASSERT_TRUE(FxWriteWav(in, src, 31250, &error)) << error;
    ToolRun r = RunTool("--type 0 --param 3=40 --input " + in + " --seconds 0.2 --out " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    FxStereo back;
    ASSERT_TRUE(FxReadWav(out, 31250.0, &back, &error)) << error;
    ASSERT_EQ(back.size(), 6250u);
    for (size_t i = 0; i < src.size(); ++i) {
        // Exact equality: No Effect must carry each sample unchanged through writing, rendering
        // and reading back.
        ASSERT_EQ(back.left[i], src.left[i]) << i;
        ASSERT_EQ(back.right[i], src.right[i]) << i;
    }
    for (size_t i = src.size(); i < back.size(); ++i) ASSERT_EQ(back.left[i], 0.0f);
    r = RunTool("--type 0 --input sine:1000 --seconds 0.5 --out " + out);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(FxReadWav(out, 31250.0, &back, &error));
    // A generated 1000 Hz sine for 0.5 s gives 0.5 × 31,250 = 15,625 samples.
    EXPECT_EQ(back.size(), 15625u);
}
#endif
