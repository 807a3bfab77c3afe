// The session's writer under ThreadSanitizer: snapshots handed over from the main thread while the writer's
// thread writes (and merges what waits), outcomes fetched while it works, the editor state stored through a
// call run on the writer's thread, and a writer destroyed with work still waiting. Exits non-zero on a
// wrong result; ThreadSanitizer fails it on a race.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/BackupWriter.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PlainCheck.h"

namespace fs = std::filesystem;
using vx::test::ReadAll;

int main() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const fs::path dir = (data ? fs::path(data) : fs::temp_directory_path()) / "backup-writer-tsan";
    fs::remove_all(dir);
    fs::create_directories(dir);
    constexpr int kSaves = 200;
    int heard = 0, stored = 0;
    {
        BackupWriter writer;
        for (int i = 0; i < kSaves; ++i) {
            BackupWriter::Snapshot s;
            s.backup = BackupWriter::File{dir / "backup", std::vector<uint8_t>(71208, uint8_t(i))};
            if (i % 10 == 0)
                s.library = BackupWriter::File{dir / "library", std::vector<uint8_t>(4096, uint8_t(i))};
            s.editorState = [&stored] { return ++stored > 0; };  // only the writer's thread touches it
            writer.submit(std::move(s),
                          [&heard](const BackupWriter::Outcome& o) { heard += o.ok() ? 1 : 0; });
            writer.deliverFinished();  // while it writes
        }
        writer.waitUntilIdle();
        check(heard == kSaves, "every save is heard, once, as written");
        check(ReadAll(dir / "backup") == std::vector<uint8_t>(71208, uint8_t(kSaves - 1)),
              "the newest backup wins");
        check(ReadAll(dir / "library") == std::vector<uint8_t>(4096, uint8_t(190)),
              "the newest library wins");
        check(stored >= 1 && stored <= kSaves, "the editor state is stored at most once a save");

        BackupWriter::Snapshot last;
        last.library = BackupWriter::File{dir / "library", {1, 2, 3}};
        writer.submit(std::move(last), nullptr);
    }  // destroyed at once: what waits is written first
    check(ReadAll(dir / "library") == std::vector<uint8_t>{1, 2, 3},
          "what waited is written before the writer goes");
    fs::remove_all(dir);
    return checkFailures() ? 1 : 0;
}
