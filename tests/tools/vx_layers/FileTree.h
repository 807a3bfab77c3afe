// A tree of small text files under the test's output folder, made afresh for each test and removed after
// it: the source trees and CMakeLists.txt files the layer checks read.
//
//   const FileTree tree({{"engine/base/CMakeLists.txt", "vx_library(engine_base)\n"}});
//   check.CheckTree(tree.root, CheckedTopFolders());
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

namespace vx::layers::test {

class FileTree {
  public:
    explicit FileTree(std::initializer_list<std::pair<const char*, const char*>> files) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(VX_TEST_OUT_DIR) /
               (std::string("tree-") + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
    }
    ~FileTree() { std::filesystem::remove_all(root); }
    FileTree(const FileTree&) = delete;
    FileTree& operator=(const FileTree&) = delete;

    std::filesystem::path root;
};

}  // namespace vx::layers::test
