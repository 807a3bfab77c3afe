/*
 * Reads typed values out of a backend record and names backend error codes. Each accessor looks up
 * the key and returns a fallback when the key is missing or holds the other alternative. Integers
 * pass through clampToInt, so out-of-range and NaN numbers still give a defined int.
 */
#include "platform/services/BackendRecord.h"

#include <cmath>
#include <limits>

namespace vx {

const BackendValue* BackendRecord::value(const std::string& key) const {
    auto it = values.find(key);
    // The pointer refers into `values` and stays valid only while that map is unchanged.
    return it == values.end() ? nullptr : &it->second;
}

double BackendRecord::number(const std::string& key, double fallback) const {
    const BackendValue* v = value(key);
    // A string stored under the key gives the fallback; strings are not parsed as numbers.
    if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
    return fallback;
}

std::string BackendRecord::string(const std::string& key) const {
    const BackendValue* v = value(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
    // Both a missing key and a number give an empty string.
    return {};
}

int BackendRecord::integer(const std::string& key, int fallback) const {
    const BackendValue* v = value(key);
    if (v && std::holds_alternative<double>(*v)) return clampToInt(std::get<double>(*v));
    return fallback;
}

std::string BackendRecord::fileURL(const std::string& key) const {
    auto it = files.find(key);
    return it == files.end() ? std::string() : it->second;
}

const char* backendErrorName(BackendErrorCode code) {
    switch (code) {
        case BackendErrorCode::Disabled:
            return "disabled";
        case BackendErrorCode::Refused:
            return "refused";
        case BackendErrorCode::Network:
            return "network";
        case BackendErrorCode::Server:
            return "server";
        case BackendErrorCode::BadAnswer:
            return "bad answer";
        case BackendErrorCode::NotFound:
            return "not found";
        case BackendErrorCode::Io:
            return "io";
    }
    // A code outside the listed enumerators gives "unknown".
    return "unknown";
}

int clampToInt(double value) {
    // NaN gives 0. Numbers at or beyond the int range clamp to its ends, so 3e9 gives INT_MAX.
    // Other values are truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(value));
}

}  // namespace vx
