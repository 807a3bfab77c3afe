/*
 * Maps item positions across a batch update. The constructor sorts and dedupes both index lists,
 * checks each index against its range, and then builds two lookup tables in one pass over the old
 * items. The queries only read those tables. When any index is out of range, the tables stay
 * empty, so every lookup answers -1 and isValid is false.
 */
#include "platform/uikit/ItemUpdateMap.h"

#include <algorithm>

ItemUpdateMap::ItemUpdateMap(int oldCount, std::vector<int> deleted, std::vector<int> inserted)
    : oldCount_(std::max(0, oldCount)), deleted_(std::move(deleted)), inserted_(std::move(inserted)) {
    for (auto* list : {&deleted_, &inserted_}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    // This is counted after deduplication, so an index listed twice removes or adds one item only.
    const int newCount = oldCount_ - static_cast<int>(deleted_.size()) + static_cast<int>(inserted_.size());
    inRange_ =
        std::all_of(deleted_.begin(), deleted_.end(), [&](int i) { return i >= 0 && i < oldCount_; }) &&
        std::all_of(inserted_.begin(), inserted_.end(), [&](int i) { return i >= 0 && i < newCount; });
    if (!inRange_ || newCount < 0) return;
    oldToNew_.assign(static_cast<size_t>(oldCount_), -1);
    newToOld_.assign(static_cast<size_t>(newCount), -1);
    size_t d = 0, ins = 0;
    int next = 0;  // the next new place to fill
    // Example: old count 3, deleted {1}, inserted {0}. Old 0 steps over new place 0 and lands at
    // 1. Old 1 is dropped. Old 2 lands at 2. New 0 keeps -1 and so reads as inserted.
    for (int o = 0; o < oldCount_; ++o) {
        if (d < deleted_.size() && deleted_[d] == o) {
            ++d;
            continue;
        }
        while (ins < inserted_.size() && inserted_[ins] == next) {
            ++ins;
            ++next;
        }
        oldToNew_[static_cast<size_t>(o)] = next;
        newToOld_[static_cast<size_t>(next)] = o;
        ++next;
    }
}

bool ItemUpdateMap::isValid(int newCount) const {
    return inRange_ &&
           oldCount_ - static_cast<int>(deleted_.size()) + static_cast<int>(inserted_.size()) == newCount;
}

int ItemUpdateMap::newIndex(int oldIndex) const {
    if (oldIndex < 0 || oldIndex >= static_cast<int>(oldToNew_.size())) return -1;
    return oldToNew_[static_cast<size_t>(oldIndex)];
}

int ItemUpdateMap::oldIndex(int newIndex) const {
    if (newIndex < 0 || newIndex >= static_cast<int>(newToOld_.size())) return -1;
    return newToOld_[static_cast<size_t>(newIndex)];
}

bool ItemUpdateMap::isInserted(int newIndex) const {
    return std::binary_search(inserted_.begin(), inserted_.end(), newIndex);
}
