// One file of the Documents folder as the lists show it: its names and date, and no record for a folder
// or for a file that has gone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/FileInDocuments.h"

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;
using vx::FileInDocuments;

TEST(FileInDocuments, RecordsOfVanishedFilesAndFolders) {
    const fs::path documents = fs::path(VX_TEST_OUT_DIR) / ("documents-" + std::to_string(::getpid()));
    fs::remove_all(documents);
    fs::create_directories(documents);
    const fs::path f = documents / "Song.vmx";
    std::ofstream(f) << "x";
    auto record = FileInDocuments::fileWithURL(f);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name(), "Song");
    EXPECT_EQ(record->fileName(), "Song.vmx");
    ASSERT_TRUE(record->modifiedDate().has_value());
    EXPECT_LT(std::chrono::abs(*record->modifiedDate() - Clock::now()), std::chrono::minutes(5));
    EXPECT_EQ(FileInDocuments::fileWithURL(documents), nullptr);
    fs::remove(f);
    EXPECT_EQ(record->copy(), nullptr);
    EXPECT_EQ(FileInDocuments::fileWithURL(f), nullptr);
    fs::remove_all(documents);
}
