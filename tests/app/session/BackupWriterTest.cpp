// The session's writer thread: snapshots handed over while one is being written are merged (the newest
// bytes of each file win, a file only an older one held is still written), a backup already on disk as it
// is is not written again, a failed write is reported until its file is written, and whatever was handed
// over is written before the writer goes.

#include <condition_variable>
#include <mutex>

#include "SessionFixture.h"
#include "app/BackupWriter.h"

namespace session_test {
namespace {

using File = BackupWriter::File;
using Outcome = BackupWriter::Outcome;
using vx::test::InodeOf;

// A step the writer's thread is held at until the test lets it go.
class Gate {
  public:
    std::function<bool()> holdHere() {
        return [this] {
            std::unique_lock<std::mutex> lock(mutex_);
            reached_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return true;
        };
    }
    void waitUntilReached() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return reached_; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false, open_ = false;
};

class Writer : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(VX_TEST_OUT_DIR) / "backup_writer" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    File At(const char* name, std::vector<uint8_t> bytes) const { return File{dir / name, std::move(bytes)}; }
    BackupWriter::Snapshot Backup(std::vector<uint8_t> bytes) const {
        BackupWriter::Snapshot s;
        s.backup = At("backup", std::move(bytes));
        return s;
    }
    fs::path dir;
};

TEST_F(Writer, SnapshotsHandedOverDuringAWriteAreMergedTheNewestBytesWinning) {
    BackupWriter writer;
    Gate gate;
    std::vector<std::string> heard;
    auto hear = [&heard](const char* name) {
        return [&heard, name](const Outcome& o) {
            heard.push_back(std::string(name) + (o.ok() ? " ok" : " failed"));
        };
    };
    BackupWriter::Snapshot first = Backup({1});
    first.editorState = gate.holdHere();
    writer.submit(std::move(first), hear("first"));
    gate.waitUntilReached();  // the first is being written

    BackupWriter::Snapshot second = Backup({2});
    second.library = At("library", {20});
    writer.submit(std::move(second), hear("second"));
    writer.submit(Backup({3}), hear("third"));  // the newest backup; no library of its own
    EXPECT_TRUE(writer.busy());
    writer.deliverFinished();
    EXPECT_TRUE(heard.empty()) << "nothing written yet";

    gate.open();
    writer.waitUntilIdle();
    EXPECT_EQ(heard, (std::vector<std::string>{"first ok", "second ok", "third ok"}));
    EXPECT_EQ(ReadAll(dir / "backup"), std::vector<uint8_t>{3});
    EXPECT_EQ(ReadAll(dir / "library"), std::vector<uint8_t>{20});
    EXPECT_FALSE(writer.busy());
}

TEST_F(Writer, ABackupAlreadyOnDiskIsNotWrittenAgain) {
    BackupWriter writer;
    writer.submit(Backup({7, 7}), nullptr);
    writer.waitUntilIdle();
    const ino_t written = InodeOf(dir / "backup");
    ASSERT_NE(written, 0u);
    writer.submit(Backup({7, 7}), nullptr);
    writer.waitUntilIdle();
    EXPECT_EQ(InodeOf(dir / "backup"), written);

    // Gone from the disk, or other bytes: written.
    fs::remove(dir / "backup");
    writer.submit(Backup({7, 7}), nullptr);
    writer.waitUntilIdle();
    EXPECT_EQ(ReadAll(dir / "backup"), (std::vector<uint8_t>{7, 7}));
    const ino_t again = InodeOf(dir / "backup");
    writer.submit(Backup({8}), nullptr);
    writer.waitUntilIdle();
    EXPECT_NE(InodeOf(dir / "backup"), again);
}

TEST_F(Writer, AFailedWriteIsReportedUntilItsFileIsWritten) {
    BackupWriter writer;
    std::vector<Outcome> heard;
    auto hear = [&heard](const Outcome& o) { heard.push_back(o); };
    fs::create_directories(dir / "library");  // a folder where the library belongs: it cannot be replaced
    BackupWriter::Snapshot s = Backup({1});
    s.library = At("library", {9});
    writer.submit(std::move(s), hear);
    writer.submit(Backup({2}), hear);
    writer.waitUntilIdle();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].libraryFailed);
    EXPECT_FALSE(heard[0].backupFailed);
    EXPECT_TRUE(heard[1].libraryFailed) << "the user banks are still not on disk";
    EXPECT_TRUE(fs::is_directory(dir / "library"));

    // A library that could not be had at all is a failure too; one written clears it.
    BackupWriter::Snapshot missing;
    missing.libraryMissing = true;
    writer.submit(std::move(missing), hear);
    fs::remove(dir / "library");
    BackupWriter::Snapshot fixed;
    fixed.library = At("library", {9});
    writer.waitUntilIdle();
    writer.submit(std::move(fixed), hear);
    writer.waitUntilIdle();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_TRUE(heard[2].libraryFailed);
    EXPECT_TRUE(heard[3].ok());
    EXPECT_EQ(ReadAll(dir / "library"), std::vector<uint8_t>{9});
}

TEST_F(Writer, WhatWasHandedOverIsWrittenBeforeTheWriterGoes) {
    Gate gate;
    bool heard = false;
    {
        BackupWriter writer;
        BackupWriter::Snapshot first = Backup({1});
        first.editorState = gate.holdHere();
        writer.submit(std::move(first), nullptr);
        gate.waitUntilReached();
        BackupWriter::Snapshot waiting;
        waiting.library = At("library", {5, 5, 5});
        writer.submit(std::move(waiting), [&heard](const Outcome&) { heard = true; });
        gate.open();
    }
    EXPECT_EQ(ReadAll(dir / "library"), (std::vector<uint8_t>{5, 5, 5}));
    EXPECT_FALSE(heard) << "no callback once the owner is gone";
}

}  // namespace
}  // namespace session_test
