// Whole files as bytes, for the tests of the file formats.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace vx::test {

// The file's bytes; empty when it cannot be read. Read in large pieces: a byte at a time through a stream
// iterator, the multi-megabyte files of the session tests cost seconds each in a sanitized build.
inline std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    std::vector<char> piece(size_t(1) << 16);
    while (in.read(piece.data(), std::streamsize(piece.size())) || in.gcount() > 0)
        bytes.insert(bytes.end(), piece.data(), piece.data() + in.gcount());
    return bytes;
}

// Replaces the file with the bytes, making its folder first (not atomically: tests write their fixtures
// with it).
inline void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file's identity on disk (0 when there is none): an atomic write puts a new file in its place, so a
// file left alone keeps its number.
inline ino_t InodeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace vx::test
