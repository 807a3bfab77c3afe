/*
 * Builds picker datasources from plain rows and reads them back by index. The builders nest rows
 * into items and items into a single section. Every reader goes through entryAt, which returns one
 * shared empty dictionary for an index outside the array, so a bad index reads like an entry with
 * no title, value or "data".
 */
#include "ui/kit/PickerDatasource.h"

#include <climits>

namespace vx {

namespace {
const Dictionary& entryAt(const Array& entries, int index) {
    static const Dictionary none;
    // The sign is checked before the size_t cast, so -1 is rejected here instead of wrapping to a
    // huge index.
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return none;
    return entries[static_cast<size_t>(index)].dictionaryValue();
}
}  // namespace

Dictionary pickerItem(const std::string& title, int value) { return {{"title", title}, {"value", value}}; }

Dictionary pickerSection(const std::string& title, Array items) {
    return {{"title", title}, {"data", std::move(items)}};
}

Array pickerItems(const std::vector<PickerRow>& rows) {
    Array items;
    items.reserve(rows.size());
    for (const PickerRow& row : rows) items.push_back(pickerItem(row.title, row.value));
    return items;
}

Array pickerList(const std::string& sectionTitle, const std::vector<PickerRow>& rows) {
    Array sections;
    sections.push_back(pickerSection(sectionTitle, pickerItems(rows)));
    return sections;
}

int pickerCount(const Array& entries) {
    // An array larger than INT_MAX reports INT_MAX rather than overflowing the int into a negative
    // count.
    return entries.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(entries.size());
}

std::string pickerTitle(const Array& entries, int index) {
    return entryAt(entries, index).getString("title");
}

int pickerValue(const Array& items, int index) { return entryAt(items, index).getInt("value"); }

const Array& pickerSectionItems(const Array& sections, int section) {
    static const Array none;
    const Value* data = entryAt(sections, section).get("data");
    // A section without "data" gets the static empty array, which is returned by reference and
    // lives for the whole program.
    return data ? data->arrayValue() : none;
}

}  // namespace vx
