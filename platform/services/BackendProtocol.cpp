/*
 * Encodes backend requests as JSON text and decodes the answers into BackendRecords. Encoders
 * build a picojson object and serialize it. Decoders parse the body, check its shape field by
 * field, and return nullopt on any mismatch. decodeRecord is shared by the query and create
 * answers.
 */
#include "platform/services/BackendProtocol.h"

#include <picojson.h>

#include <cmath>
#include <exception>

namespace vx::backend_protocol {

namespace {

// JSON has no NaN or infinity, so a non-finite number is sent as 0.
picojson::value toJson(const BackendValue& v) {
    if (std::holds_alternative<double>(v)) {
        double d = std::get<double>(v);
        return picojson::value(std::isfinite(d) ? d : 0.0);
    }
    return picojson::value(std::get<std::string>(v));
}

picojson::object valuesToJson(const BackendValues& values) {
    picojson::object o;
    for (const auto& [key, value] : values) o[key] = toJson(value);
    return o;
}

std::optional<picojson::value> parse(const std::string& body) {
    picojson::value v;
    try {
        // picojson returns an error message; any non-empty message means the body was not valid
        // JSON.
        if (!picojson::parse(v, body).empty()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;  // a number beyond a double's range ("1e999")
    }
    return v;
}

std::optional<BackendRecord> decodeRecord(const picojson::value& v, const std::string& className) {
    if (!v.is<picojson::object>()) return std::nullopt;
    const auto& o = v.get<picojson::object>();
    BackendRecord r;
    r.className = className;
    auto id = o.find("objectId");
    // A record needs a non-empty string objectId; anything else rejects it.
    if (id == o.end() || !id->second.is<std::string>() || id->second.get<std::string>().empty())
        return std::nullopt;
    r.objectId = id->second.get<std::string>();
    if (auto c = o.find("createdAt"); c != o.end() && c->second.is<double>()) {
        double ms = c->second.get<double>();
        // createdAt is kept only when it is finite and below 9e15 ms in magnitude, which fits an
        // int64_t. The fraction is dropped: 1700000000000.9 becomes 1700000000000. A number
        // outside that range gives 0, and a missing or non-numeric createdAt leaves the default.
        r.createdAt = std::isfinite(ms) && std::fabs(ms) < 9.0e15 ? static_cast<int64_t>(ms) : 0;
    }
    if (auto values = o.find("values"); values != o.end() && values->second.is<picojson::object>()) {
        for (const auto& [key, value] : values->second.get<picojson::object>()) {
            // Only numbers and strings are kept; booleans, nulls, arrays and objects are dropped
            // without failing the record.
            if (value.is<double>())
                r.values[key] = value.get<double>();
            else if (value.is<std::string>())
                r.values[key] = value.get<std::string>();
        }
    }
    if (auto files = o.find("files"); files != o.end() && files->second.is<picojson::object>()) {
        for (const auto& [key, value] : files->second.get<picojson::object>())
            if (value.is<std::string>()) r.files[key] = value.get<std::string>();
    }
    return r;
}

}  // namespace

std::string encodeQuery(const BackendQuery& q) {
    picojson::object o;
    o["class"] = picojson::value(q.className);
    if (q.equalTo) {
        picojson::object where;
        where[q.equalTo->first] = toJson(q.equalTo->second);
        o["where"] = picojson::value(where);
    }
    if (!q.selectKeys.empty()) {
        picojson::array keys;
        for (const auto& k : q.selectKeys) keys.emplace_back(k);
        o["keys"] = picojson::value(keys);
    }
    // A descending order is sent as the key prefixed with "-"; an empty key sends no order.
    if (!q.orderDescendingBy.empty()) o["order"] = picojson::value("-" + q.orderDescendingBy);
    // The limit is always sent, as a JSON number, so it passes through a double.
    o["limit"] = picojson::value(static_cast<double>(q.limit));
    return picojson::value(o).serialize();
}

std::string encodeCreate(const std::string& className, const BackendValues& values) {
    picojson::object o;
    o["class"] = picojson::value(className);
    o["values"] = picojson::value(valuesToJson(values));
    return picojson::value(o).serialize();
}

std::string encodeIncrement(const std::string& className, const std::string& objectId, const std::string& key,
                            double amount) {
    picojson::object o;
    o["class"] = picojson::value(className);
    o["objectId"] = picojson::value(objectId);
    o["key"] = picojson::value(key);
    o["amount"] = picojson::value(amount);
    return picojson::value(o).serialize();
}

std::string encodeDelete(const std::string& className, const std::string& objectId) {
    picojson::object o;
    o["class"] = picojson::value(className);
    o["objectId"] = picojson::value(objectId);
    return picojson::value(o).serialize();
}

std::optional<std::vector<BackendRecord>> decodeQueryAnswer(const std::string& body,
                                                            const std::string& className, size_t maxRecords) {
    auto v = parse(body);
    if (!v || !v->is<picojson::object>()) return std::nullopt;
    const auto& o = v->get<picojson::object>();
    auto results = o.find("results");
    if (results == o.end() || !results->second.is<picojson::array>()) return std::nullopt;
    const auto& array = results->second.get<picojson::array>();
    // An answer with more than maxRecords results is rejected as a whole rather than truncated.
    // One malformed record also rejects the whole answer.
    if (array.size() > maxRecords) return std::nullopt;
    std::vector<BackendRecord> records;
    for (const auto& item : array) {
        auto record = decodeRecord(item, className);
        if (!record) return std::nullopt;
        records.push_back(std::move(*record));
    }
    return records;
}

std::optional<BackendRecord> decodeCreateAnswer(const std::string& body, const std::string& className,
                                                const BackendValues& values) {
    auto v = parse(body);
    if (!v) return std::nullopt;
    auto record = decodeRecord(*v, className);
    // When the answer carries no values, the record takes the values that were sent in the create
    // request.
    if (record && record->values.empty()) record->values = values;
    return record;
}

bool isObjectAnswer(const std::string& body) {
    // Any parseable JSON object is accepted, whatever its keys.
    auto v = parse(body);
    return v && v->is<picojson::object>();
}

}  // namespace vx::backend_protocol
