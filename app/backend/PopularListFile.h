#pragma once
// The popular-list cache file: a little-endian unsigned 32-bit count n, then n pairs of signed 32-bit
// card and index values; exactly 4 + 8 * n bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx {

using CardIndexList = std::vector<std::pair<int, int>>;

inline constexpr size_t kMaxPopularEntries = 10000;

std::string encodePopularList(const CardIndexList& list);
// nullopt unless the size is exactly 4 + 8 * n with n at most kMaxPopularEntries.
std::optional<CardIndexList> decodePopularList(const std::string& bytes);

}  // namespace vx
