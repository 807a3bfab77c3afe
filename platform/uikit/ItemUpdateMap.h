// How the items of one section move through a batch of deletions (numbered before the update) and
// insertions (numbered after it): the survivors keep their order and fill the places no insertion
// took. Tables and collection views use it to carry cells, selections and animations across an update.
#pragma once

#include <vector>

class ItemUpdateMap {
  public:
    ItemUpdateMap() = default;
    ItemUpdateMap(int oldCount, std::vector<int> deleted, std::vector<int> inserted);
    // The counts add up (old - deleted + inserted = newCount) and every index lies in its range.
    bool isValid(int newCount) const;
    int newIndex(int oldIndex) const;  // -1: deleted (or out of range)
    int oldIndex(int newIndex) const;  // -1: inserted (or out of range)
    bool isDeleted(int oldIndex) const { return newIndex(oldIndex) < 0; }
    bool isInserted(int newIndex) const;

  private:
    int oldCount_ = 0;
    std::vector<int> deleted_, inserted_;
    std::vector<int> oldToNew_, newToOld_;
    bool inRange_ = true;
};
