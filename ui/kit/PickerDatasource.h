// The datasource of the list and grid pickers: a list is an array of sections, each a dictionary with
// "title" (the header text) and "data" (an array of items); an item is a dictionary with "title" (its
// text) and "value" (a number, read as an integer). The grid takes a flat array of items.
//
//   auto list = std::make_shared<vx::VMXTableViewController>(
//       vx::pickerList("MOD SRC", {{"OFF", 0}, {"LFO 1", 1}, {"LFO 2", 2}}), tag);   // one section
//   vx::Array banks;                                                                  // several
//   banks.push_back(vx::pickerSection("PRESET", vx::pickerItems({{"A", 0}, {"B", 1}})));
//   banks.push_back(vx::pickerSection("USER", vx::pickerItems({{"U1", 2}})));
//
// The readers take any array: a section or item of the wrong kind reads as empty (no rows, no title,
// value 0) and an index outside the array reads the same, so a malformed datasource shows less, never
// more.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace vx {

struct PickerRow {
    std::string title;
    int value;
};

Dictionary pickerItem(const std::string& title, int value);
Dictionary pickerSection(const std::string& title, Array items);
// The items of the rows: a grid's datasource, or a section's "data".
Array pickerItems(const std::vector<PickerRow>& rows);
// One section of the rows: the usual datasource of a list.
Array pickerList(const std::string& sectionTitle, const std::vector<PickerRow>& rows);

int pickerCount(const Array& entries);  // sections of a list, items of a section or of a grid
std::string pickerTitle(const Array& entries, int index);
int pickerValue(const Array& items, int index);
const Array& pickerSectionItems(const Array& sections, int section);

}  // namespace vx
