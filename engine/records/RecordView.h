#pragma once
// The base of every record view: a non-owning pointer to a record's bytes with typed field access at
// named offsets. A view over `uint8_t` reads and writes; a view over `const uint8_t` only reads. Views are
// cheap to copy (one pointer) and setters are const like a pointer's: they change the bytes, not the view.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/records/ByteOrder.h"

namespace vx {

template <typename Byte>
class RecordView {
    static_assert(std::is_same_v<std::remove_const_t<Byte>, uint8_t>, "records are byte arrays");

  public:
    static constexpr bool kWritable = !std::is_const_v<Byte>;

    RecordView() = default;
    explicit RecordView(Byte* bytes) : p_(bytes) {}

    Byte* data() const { return p_; }
    bool valid() const { return p_ != nullptr; }
    explicit operator bool() const { return p_ != nullptr; }

    // Typed reads at a byte offset.
    uint8_t u8(size_t offset) const { return p_[offset]; }
    int8_t s8(size_t offset) const { return static_cast<int8_t>(p_[offset]); }
    uint16_t be16(size_t offset) const { return ReadBE16(p_ + offset); }
    int16_t sbe16(size_t offset) const { return static_cast<int16_t>(ReadBE16(p_ + offset)); }
    uint32_t be32(size_t offset) const { return ReadBE32(p_ + offset); }
    int32_t sbe32(size_t offset) const { return static_cast<int32_t>(ReadBE32(p_ + offset)); }

    // Typed writes at a byte offset; values are cut to the field's width.
    void setU8(size_t offset, int value) const requires kWritable {
        p_[offset] = static_cast<uint8_t>(value);
    }
    void setBe16(size_t offset, uint32_t value) const requires kWritable { WriteBE16(p_ + offset, value); }
    void setBe32(size_t offset, uint32_t value) const requires kWritable { WriteBE32(p_ + offset, value); }

    // A fixed-width text field: the characters up to the first zero byte or the field's end.
    std::string text(size_t offset, size_t width) const {
        const char* s = reinterpret_cast<const char*>(p_ + offset);
        return std::string(s, strnlen(s, width));
    }
    // Zero-fills the field and copies at most maxChars characters into it.
    void setText(size_t offset, size_t width, std::string_view value,
                 size_t maxChars) const requires kWritable {
        std::memset(p_ + offset, 0, width);
        std::memcpy(p_ + offset, value.data(), std::min({value.size(), maxChars, width}));
    }

  protected:
    Byte* p_ = nullptr;
};

// Getter and setter pairs for the common field shapes of the views below.
#define VX_FIELD_U8(getter, setter, offset)             \
    uint8_t getter() const { return this->u8(offset); } \
    void setter(int value) const requires RecordView<Byte>::kWritable { this->setU8(offset, value); }
#define VX_FIELD_S8(getter, setter, offset)            \
    int8_t getter() const { return this->s8(offset); } \
    void setter(int value) const requires RecordView<Byte>::kWritable { this->setU8(offset, value); }
#define VX_FIELD_BE16(getter, setter, offset)              \
    uint16_t getter() const { return this->be16(offset); } \
    void setter(uint32_t value) const requires RecordView<Byte>::kWritable { this->setBe16(offset, value); }
#define VX_FIELD_SBE16(getter, setter, offset)                          \
    int16_t getter() const { return this->sbe16(offset); }              \
    void setter(int value) const requires RecordView<Byte>::kWritable { \
        this->setBe16(offset, static_cast<uint32_t>(value));            \
    }

}  // namespace vx
