// NSIndexPath: the address of a row (tables) or an item (collections) inside a section, a small value type.
// Row and item are the same number under two names. A missing index path ("or nil") is
// std::optional<NSIndexPath>. Index paths order by section, then row.
//
//   NSIndexPath p = NSIndexPath::indexPathForRow(40, 0);
//   table->selectRowAtIndexPath(p, true, UITableViewScrollPositionMiddle);
#pragma once

#include <compare>
#include <cstddef>
#include <functional>

class NSIndexPath {
  public:
    constexpr NSIndexPath() = default;
    static constexpr NSIndexPath indexPathForRow(int row, int section) { return NSIndexPath(section, row); }
    static constexpr NSIndexPath indexPathForItem(int item, int section) {
        return NSIndexPath(section, item);
    }

    constexpr int section() const { return section_; }
    constexpr int row() const { return index_; }
    constexpr int item() const { return index_; }

    constexpr auto operator<=>(const NSIndexPath&) const = default;

  private:
    constexpr NSIndexPath(int section, int index) : section_(section), index_(index) {}
    int section_ = 0;
    int index_ = 0;
};

template <>
struct std::hash<NSIndexPath> {
    size_t operator()(const NSIndexPath& p) const noexcept {
        return std::hash<long long>()((static_cast<long long>(p.section()) << 32) ^
                                      static_cast<unsigned>(p.row()));
    }
};
