/*
 * Converts a list of card/index pairs to and from the byte layout of the popular-list cache file,
 * writing and reading each 32-bit value low byte first.
 */
#include "app/backend/PopularListFile.h"

#include <cstdint>

namespace vx {

namespace {

// Appends v as four bytes, least significant first.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getU32(const std::string& in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)])) << (8 * i);
    return v;
}

}  // namespace

std::string encodePopularList(const CardIndexList& list) {
    std::string out;
    out.reserve(4 + 8 * list.size());
    putU32(out, static_cast<uint32_t>(list.size()));
    for (const auto& [card, index] : list) {
        putU32(out, static_cast<uint32_t>(card));
        putU32(out, static_cast<uint32_t>(index));
    }
    return out;
}

std::optional<CardIndexList> decodePopularList(const std::string& bytes) {
    if (bytes.size() < 4) return std::nullopt;
    uint32_t n = getU32(bytes, 0);
    // Example: n = 2 passes only for exactly 4 + 16 = 20 bytes; the exact-size check also keeps
    // every getU32 below inside the string.
    if (n > kMaxPopularEntries || bytes.size() != 4 + 8 * static_cast<size_t>(n)) return std::nullopt;
    CardIndexList list;
    list.reserve(n);
    // Entry i's card starts at byte 4 + 8i and its index four bytes later; the cast back to
    // int32_t restores negative values.
    for (size_t i = 0; i < n; ++i)
        list.emplace_back(static_cast<int32_t>(getU32(bytes, 4 + 8 * i)),
                          static_cast<int32_t>(getU32(bytes, 8 + 8 * i)));
    return list;
}

}  // namespace vx
