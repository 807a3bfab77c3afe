/*
 * Stores and restores the entries as consecutive little-endian 32-bit words, entry i at byte 4i,
 * so -2 round-trips exactly.
 */
#include "engine/records/EditSourceCache.h"

#include "engine/records/ByteOrder.h"

namespace vx {

void EditSourceCache::WriteTo(uint8_t* out) const {
    for (int i = 0; i < kEntryCount; ++i) WriteLE32(out + 4 * i, static_cast<uint32_t>(entries[size_t(i)]));
}

void EditSourceCache::ReadFrom(const uint8_t* in) {
    for (int i = 0; i < kEntryCount; ++i) entries[size_t(i)] = static_cast<int32_t>(ReadLE32(in + 4 * i));
}

}  // namespace vx
