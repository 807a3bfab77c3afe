#pragma once
// Entries shared by the libFuzzer targets and the seeded mutation test: each takes one fuzz input, turns
// it into a chunk or library file over a valid base image, restores it into the host and then uses what
// was restored (writes it back, selects and plays a restored performance, exports a user bank), so the
// sanitizers see every read that the restored bytes steer.
//
// Input: byte 0 chooses the mode (layout and length); the rest is a list of 4-byte patches, each a
// 24-bit big-endian offset (taken modulo the image size) and the byte written there.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CVxHost;

namespace vx::chunkfuzz {

// The host every entry works on, built once (building one takes a while).
CVxHost& FuzzHost();

// Writes the patches of data[1..size) into image.
void ApplyPatches(std::vector<uint8_t>& image, const uint8_t* data, size_t size);

// Mode bits 0-2: 0..5 exact length, 6 one byte short, 7 one byte long.
void RunProgramChunk(CVxHost& host, const uint8_t* data, size_t size);
// Mode bits 0-1: layout (current, 98,888, 468,056, 475,984); bit 2: one byte short.
void RunBankChunk(CVxHost& host, const uint8_t* data, size_t size);
// Mode bits 0-1: 0..1 exact length, 2 one byte short, 3 4,096 bytes longer; the image goes through a
// file at path.
void RunLibraryFile(CVxHost& host, const std::string& path, const uint8_t* data, size_t size);

}  // namespace vx::chunkfuzz
