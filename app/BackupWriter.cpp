/*
 * Runs file writes on one worker thread that the first submit starts. Submissions meet under
 * mutex_ in a single waiting Job, merged file by file. The loop takes that Job, drops the lock
 * while writing, then queues the outcome with the Job's callbacks in finished_ and signals idle_.
 * Callbacks run only inside deliverFinished, outside the lock.
 */
#include "app/BackupWriter.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/foundation/AtomicFile.h"

namespace {

// Views the bytes as chars without copying them; on failure logs the file name and the error text
// to stderr.
bool WriteWhole(const BackupWriter::File& file) {
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (vx::writeFileAtomically(file.path, bytes, &error)) return true;
    std::fprintf(stderr, "session: %s not saved: %s\n", file.path.filename().c_str(), error.c_str());
    return false;
}

}  // namespace

// Setting quit_ under the lock keeps the loop from missing it between its check and its wait; the
// loop still writes a waiting job before it returns.
BackupWriter::~BackupWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackupWriter::submit(Snapshot snapshot, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Example: a waiting job holding library L and backup A, then a submit of backup B only,
        // leaves one job that writes L and B.
        if (!waiting_) waiting_ = Job{};
        Snapshot& merged = waiting_->snapshot;
        if (snapshot.library) {
            merged.library = std::move(snapshot.library);
            merged.libraryMissing = false;
        } else if (snapshot.libraryMissing) {
            merged.libraryMissing = true;  // the newest user banks cannot be had, whatever an older one held
        }
        if (snapshot.backup) merged.backup = std::move(snapshot.backup);
        if (snapshot.editorState) merged.editorState = std::move(snapshot.editorState);
        // Every callback gathered into a merged job hears that job's one outcome.
        if (done) waiting_->done.push_back(std::move(done));
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
}

bool BackupWriter::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.has_value() || writing_ || !finished_.empty();
}

void BackupWriter::deliverFinished() {
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The callbacks run after the lock is released, so one of them may call submit without
        // deadlocking on mutex_.
        finished.swap(finished_);
    }
    for (Finished& f : finished)
        for (Done& done : f.done) done(f.outcome);
}

void BackupWriter::waitUntilIdle() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    }
    deliverFinished();
}

// unsaved_ persists across jobs, and a flag changes only when its file is tried again. A library
// failure in one job is still reported by a later job that holds only a backup.
BackupWriter::Outcome BackupWriter::write(Snapshot& snapshot) {
    // The library first: it holds what an import or a write brought, the larger loss.
    if (snapshot.library) unsaved_.libraryFailed = !WriteWhole(*snapshot.library);
    if (snapshot.libraryMissing) unsaved_.libraryFailed = true;
    if (snapshot.backup) {
        File& backup = *snapshot.backup;
        std::error_code ec;
        const bool unchanged = backup.path == writtenBackup_.path && backup.bytes == writtenBackup_.bytes &&
                               std::filesystem::is_regular_file(backup.path, ec);
        if (!unchanged) {
            unsaved_.backupFailed = !WriteWhole(backup);
            // Clearing it after a failure keeps the next identical backup from being skipped.
            writtenBackup_ = unsaved_.backupFailed ? File{} : std::move(backup);
        }
    }
    if (snapshot.editorState) unsaved_.editorStateFailed = !snapshot.editorState();
    return unsaved_;
}

void BackupWriter::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || waiting_.has_value(); });
        if (!waiting_) return;  // quit, and nothing left to write
        Job job = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        // Unlocked during the write so that submit and busy do not wait for the disk.
        lock.unlock();
        const Outcome outcome = write(job.snapshot);
        job.snapshot = Snapshot{};  // the bytes go before the lock is taken again
        lock.lock();
        writing_ = false;
        finished_.push_back(Finished{outcome, std::move(job.done)});
        idle_.notify_all();
    }
}
