/*
 * Tests persistent user defaults kept in a single JSON file, along with the atomic file helpers
 * they write through. Each test gets its own folder, named after the test, which is cleared before
 * and after it runs. Values are written by one UserDefaults and read back by a second one on the
 * same file, which shows both what reached disk and that each value's kind survived. Further cases
 * cover registered defaults, which answer reads but are not saved, damaged files, which are
 * renamed aside with one line on stderr, and failed writes, which return false but keep the value
 * in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UserDefaults.h"

namespace fs = std::filesystem;

namespace {

struct Defaults : ::testing::Test {
    // Putting the test name in the folder keeps each test's files apart from the others'.
    fs::path dir =
        fs::path(VX_TEST_OUT_DIR) /
        ("defaults-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::path file = dir / "defaults.json";
    void SetUp() override {
        // Removing the folder first clears anything left over from an earlier run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Defaults, ValuesSurviveARestartWithTheirKinds) {
    {
        // Closing this scope destroys the writer, so the second instance sees only what reached
        // the file.
        vx::UserDefaults d(file);
        EXPECT_TRUE(d.setBool(false, "flag"));
        d.setInteger(0, "zero");
        // 1234567890123 is beyond 32-bit range, so this checks that 64-bit integers survive.
        d.setInteger(1234567890123, "big");
        d.setDouble(120.0, "tempo");
        // A quote and a newline exercise escaping in the stored JSON.
        d.setString("x\"y\n", "name");
        // A nested dictionary with spaces in its keys, whose members also keep their kinds.
        d.setObject(vx::Dictionary{{"Tempo", 104.5}, {"Scale Chord", true}}, "R5 Settings");
    }
    vx::UserDefaults d(file);
    ASSERT_TRUE(d.objectForKey("flag"));
    EXPECT_TRUE(d.objectForKey("flag")->isBool());
    EXPECT_FALSE(d.boolForKey("flag"));
    EXPECT_TRUE(d.objectForKey("zero")->isInt());
    EXPECT_EQ(d.integerForKey("big"), 1234567890123);
    EXPECT_TRUE(d.objectForKey("tempo")->isDouble());
    EXPECT_EQ(d.doubleForKey("tempo"), 120.0);
    EXPECT_EQ(d.stringForKey("name"), "x\"y\n");
    vx::Dictionary s = d.dictionaryForKey("R5 Settings");
    EXPECT_EQ(s.getDouble("Tempo"), 104.5);
    EXPECT_TRUE(s.get("Scale Chord")->isBool());
}

TEST_F(Defaults, AbsentIsToldApartFromStoredNoAndZero) {
    vx::UserDefaults d(file);
    d.setBool(false, "no");
    d.setInteger(0, "zero");
    EXPECT_TRUE(d.objectExists("no"));
    EXPECT_TRUE(d.objectExists("zero"));
    EXPECT_FALSE(d.objectExists("never"));
    // An absent key reads as false, just as a stored false does, so objectExists is the only way
    // to tell the two apart.
    EXPECT_FALSE(d.boolForKey("never"));
    d.removeObjectForKey("no");
    // A fresh instance confirms that the removal reached the file.
    EXPECT_FALSE(vx::UserDefaults(file).objectExists("no"));
}

TEST_F(Defaults, RegisteredDefaultsAnswerButAreNeverWritten) {
    {
        vx::UserDefaults d(file);
        d.registerDefaults({{"knob_gesture", 1}});
        EXPECT_EQ(d.integerForKey("knob_gesture"), 1);
        d.setInteger(0, "knob_gesture");
        EXPECT_EQ(d.integerForKey("knob_gesture"), 0);  // stored wins
        d.registerDefaults({{"other", true}});
        // Writes the file; reopening it shows the stored 0 winning over the default and the
        // registered "other" never saved.
        d.synchronize();
    }
    vx::UserDefaults d(file);
    EXPECT_EQ(d.integerForKey("knob_gesture"), 0);
    EXPECT_FALSE(d.objectExists("other"));
}

TEST_F(Defaults, DamagedFileIsKeptAsideAndDefaultsStartFresh) {
    // A truncated literal, a top-level array instead of an object, and trailing text after a valid
    // object.
    const std::string damaged[] = {"{\"a\": tru", "[1,2]", "{\"a\":1} x"};
    for (const auto& text : damaged) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        { std::ofstream(file) << text; }
        testing::internal::CaptureStderr();
        vx::UserDefaults d(file);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("damaged"), std::string::npos) << text;
        // Each damaged file produces exactly one line on stderr.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(d.objectExists("a"));
        EXPECT_TRUE(fs::exists(dir / "defaults.json.damaged")) << text;
        // The damaged file is moved rather than left in place, so the next set writes a fresh one.
        EXPECT_FALSE(fs::exists(file));
        d.setBool(true, "a");
        EXPECT_TRUE(vx::UserDefaults(file).boolForKey("a"));
    }
}

TEST_F(Defaults, SecondDamagedFileDoesNotOverwriteTheFirst) {
    { std::ofstream(file) << "garbage 1"; }
    testing::internal::CaptureStderr();
    { vx::UserDefaults d(file); }
    { std::ofstream(file) << "garbage 2"; }
    { vx::UserDefaults d(file); }
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(dir / "defaults.json.damaged"));
    // A second damaged file gets a numeric suffix instead of replacing the first copy.
    EXPECT_TRUE(fs::exists(dir / "defaults.json.damaged.1"));
}

TEST_F(Defaults, FailedWriteReportsFailureAndLeavesNoTemporaryFile) {
    // A folder in the file's place: the rename fails whoever runs the test (also root).
    fs::path blocked = dir / "blocked";
    fs::create_directories(blocked / "keep");
    testing::internal::CaptureStderr();
    vx::UserDefaults d(blocked);
    bool ok = d.setInteger(2, "a");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(err.empty());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(d.synchronize());  // still not on disk
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(d.integerForKey("a"), 2);  // the value stays in memory for this run
    EXPECT_TRUE(fs::is_directory(blocked / "keep"));
    // Only the blocking folder remains, so the failed writes left no temporary file behind.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "blocked");
}

TEST(AtomicFile, ReplacesWholeOrNotAtAll) {
    fs::path dir = fs::path(VX_TEST_OUT_DIR) / "atomic";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path f = dir / "f.txt";
    ASSERT_TRUE(vx::writeFileAtomically(f, "first"));
    // The second write replaces the first one's content entirely.
    ASSERT_TRUE(vx::writeFileAtomically(f, "second"));
    EXPECT_EQ(vx::readFileLimited(f, 100).value_or(""), "second");
    EXPECT_FALSE(vx::readFileLimited(f, 3).has_value());  // larger than the bound
    std::string error;
    // A missing parent folder fails the write and fills in the error text.
    EXPECT_FALSE(vx::writeFileAtomically(dir / "missing" / "f.txt", "x", &error));
    EXPECT_FALSE(error.empty());
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    // Only f.txt remains, so the failed write left no temporary file.
    EXPECT_EQ(files, 1u);
    fs::remove_all(dir);
}

}  // namespace
