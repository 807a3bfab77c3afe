// BackupWriter: writes the session's files on a thread of its own, so that a save never holds a frame. The
// main thread takes a snapshot (the bytes of the backup, of the library when the user banks changed, the
// editor state to store) and hands it over; the thread writes each file atomically (a temporary file in
// the same folder, flushed, renamed over the old one: a kill at any moment leaves the old file or the new
// one whole) and keeps the outcome until the owner collects it. One snapshot is written at a time; one
// handed over while another waits is merged into the waiting one file by file, the newest bytes winning
// (a file that only the older one held is still written). A backup whose bytes are those last written to
// its file, and still there, is not written again. An outcome tells whether the files are on disk as the
// snapshot has them: a failed write is reported by every later outcome until that file is written.
//
//   BackupWriter writer;
//   BackupWriter::Snapshot s;
//   s.backup = BackupWriter::File{path, std::move(bytes)};
//   writer.submit(std::move(s), [](const BackupWriter::Outcome& o) { if (!o.ok()) ... });
//   writer.deliverFinished();   // the owner's thread: the callbacks of what has been written so far
//   writer.waitUntilIdle();     // blocks until all that was handed over is on disk, then delivers
//
// The thread touches neither the engine nor any view and calls nothing of the owner's: the callbacks run
// on the thread that calls deliverFinished() or waitUntilIdle(). The destructor writes what is still
// waiting, then stops the thread; callbacks not yet delivered are dropped.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class BackupWriter {
  public:
    struct File {
        std::filesystem::path path;
        std::vector<uint8_t> bytes;
    };
    struct Snapshot {
        std::optional<File> library;
        // The library had to be written but could not be had (no place for it, no memory): a failure.
        bool libraryMissing = false;
        std::optional<File> backup;
        // Stores the editor state; run on the writer's thread, true when stored.
        std::function<bool()> editorState;
    };
    struct Outcome {
        bool libraryFailed = false;
        bool backupFailed = false;
        bool editorStateFailed = false;
        bool ok() const { return !libraryFailed && !backupFailed && !editorStateFailed; }
    };
    using Done = std::function<void(const Outcome&)>;

    BackupWriter() = default;
    ~BackupWriter();
    BackupWriter(const BackupWriter&) = delete;
    BackupWriter& operator=(const BackupWriter&) = delete;

    // Hands a snapshot over (any thread but the writer's); `done` (may be empty) hears how its files went.
    void submit(Snapshot snapshot, Done done);
    // Whether something handed over has not been delivered yet.
    bool busy() const;
    // Runs the callbacks of every snapshot written since the last delivery, in the order written.
    void deliverFinished();
    void waitUntilIdle();

  private:
    struct Job {
        Snapshot snapshot;
        std::vector<Done> done;
    };
    struct Finished {
        Outcome outcome;
        std::vector<Done> done;
    };
    void loop();
    Outcome write(Snapshot& snapshot);  // the writer's thread only

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool quit_ = false;
    std::vector<Finished> finished_;
    // The writer's thread only: what is on disk.
    File writtenBackup_;
    Outcome unsaved_;
    std::thread thread_;  // started by the first snapshot
};
