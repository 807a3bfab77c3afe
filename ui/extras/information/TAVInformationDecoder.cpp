/*
 * Turns the bundled information resource into table rows and then into sorted sections. retrieve
 * calls retrieveTable, which picks the language and the path, then readTable, which reads the
 * file, then decodeTable, which parses it into records. group then gathers those records into
 * sections for the device kind. The only shared state is the function-local path that
 * ResourceOverride guards set and restore. Each step can also be called alone with its inputs
 * given.
 */
#include "ui/extras/information/TAVInformationDecoder.h"

#include <algorithm>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Json.h"
#include "platform/services/BackendRecord.h"
#include "platform/uikit/DeviceProfile.h"

using tavo::vmxapp::InformationCellContent;
using tavo::vmxapp::InformationTableContent;

namespace {

// Cap of 1,048,576 bytes passed to readFileLimited; when the read yields nothing, readTable
// returns an empty table.
constexpr size_t kMaxResourceBytes = 1u << 20;

// A string entry; anything else reads as "".
std::string stringOf(const vx::Dictionary& o, const char* key) {
    const vx::Value* v = o.get(key);
    return v != nullptr && v->isString() ? v->stringValue() : std::string();
}

// A number entry, saturated to the int range; anything else reads as 0.
int intOf(const vx::Dictionary& o, const char* key) {
    const vx::Value* v = o.get(key);
    return v != nullptr && (v->isInt() || v->isDouble()) ? v->intValue() : 0;
}

bool defaultDeviceIsPad() {
    return UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}

}  // namespace

// Replaceable function pointer; retrieve treats nullptr as the phone layout.
bool (*TAVInformationDecoder::deviceIsPad)() = defaultDeviceIsPad;

bool TAVInformationDecoder::prefersJapanese() {
    auto languages = vx::DeviceInfo::preferredLanguages();
    // rfind at position 0 is a prefix test, so "ja" and "ja-JP" match and "en-JP" does not. An
    // empty language list means English.
    return !languages.empty() && languages.front().rfind("ja", 0) == 0;
}

std::vector<InformationCellContent> TAVInformationDecoder::decodeTable(const std::string& json,
                                                                       bool japanese) {
    const std::optional<vx::Value> root = vx::parseJson(json);
    if (!root || !root->isArray()) return {};
    const vx::Array& array = root->arrayValue();
    // A single non-object element rejects the whole array instead of being skipped, so decoding
    // yields all rows or none.
    if (!std::all_of(array.begin(), array.end(), [](const vx::Value& v) { return v.isDictionary(); }))
        return {};
    // Only these four fields switch language (for example "jptext" or "entext"); every other key
    // is shared.
    const char* text = japanese ? "jptext" : "entext";
    const char* detail = japanese ? "jpdetail" : "endetail";
    const char* browse = japanese ? "jpbrowse" : "enbrowse";
    const char* link = japanese ? "jplink" : "enlink";
    std::vector<InformationCellContent> records;
    records.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        const vx::Dictionary& o = array[i].dictionaryValue();
        InformationCellContent r;
        // Keeps the record's position in the JSON array, which the later sorts by order do not
        // change.
        r.index = static_cast<int>(i);
        r.name = stringOf(o, "name");
        r.section = stringOf(o, "section");
        r.order = intOf(o, "order");
        r.type = stringOf(o, "type");
        r.text = stringOf(o, text);
        r.detail = stringOf(o, detail);
        r.browse = stringOf(o, browse);
        r.scheme = stringOf(o, "scheme");
        r.appid = intOf(o, "appid");
        r.link = stringOf(o, link);
        r.icon = stringOf(o, "icon");
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<InformationCellContent> TAVInformationDecoder::readTable(
    const std::optional<std::filesystem::path>& resource, bool japanese) {
    if (!resource) return {};
    auto bytes = vx::readFileLimited(*resource, kMaxResourceBytes);
    return bytes ? decodeTable(*bytes, japanese) : std::vector<InformationCellContent>{};
}

std::optional<std::filesystem::path>& TAVInformationDecoder::resourceOverride() {
    static std::optional<std::filesystem::path> resource;
    return resource;
}

TAVInformationDecoder::ResourceOverride::ResourceOverride(std::filesystem::path resource)
    : previous_(resourceOverride()) {
    resourceOverride() = std::move(resource);
}

TAVInformationDecoder::ResourceOverride::~ResourceOverride() { resourceOverride() = previous_; }

std::vector<InformationCellContent> TAVInformationDecoder::retrieveTable() {
    bool japanese = prefersJapanese();
    // A set override wins even when its file cannot be read; there is no fallback to the bundle.
    if (const auto& resource = resourceOverride()) return readTable(resource, japanese);
    return readTable(vx::Bundle::mainBundle().pathForResource("TavoAppInfo", "json"), japanese);
}

InformationTableContent TAVInformationDecoder::group(const std::vector<InformationCellContent>& records,
                                                     bool pad) {
    auto byOrder = [](const InformationCellContent& a, const InformationCellContent& b) {
        return a.order < b.order;
    };
    InformationTableContent table;
    // Headers are the records of type "section"; a row joins a header when the row's section field
    // equals the header's name.
    for (const auto& r : records)
        if (r.type == "section") table.Sections.push_back(r);
    // std::sort is not stable, so records with equal order may come out in either order.
    std::sort(table.Sections.begin(), table.Sections.end(), byOrder);
    for (const auto& s : table.Sections) {
        std::vector<InformationCellContent> rows;
        for (const auto& r : records) {
            // Rows naming a section with no header record are dropped. If two headers share a
            // name, each gets the same rows.
            if (r.type == "section" || r.section != s.name) continue;
            // Only the "app" section filters by device. For example, with pad true it keeps "all"
            // and "ipad" rows and drops "iphone" and untyped rows.
            if (s.name == "app" && !(r.type == "all" || (pad ? r.type == "ipad" : r.type == "iphone")))
                continue;
            rows.push_back(r);
        }
        std::sort(rows.begin(), rows.end(), byOrder);
        // Contents[i] holds the rows of Sections[i], including empty lists, so both vectors always
        // have the same length.
        table.Contents.push_back(std::move(rows));
    }
    return table;
}

InformationTableContent TAVInformationDecoder::retrieve() {
    return group(retrieveTable(), deviceIsPad ? deviceIsPad() : false);
}
