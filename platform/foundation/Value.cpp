/*
 * Dictionary is a thin wrapper over a sorted std::map, and Value's conversions let any kind be
 * read as bool, integer, double or string. Dictionary's typed getters first keep only number and
 * string entries, then hand them to those conversions, so null, array and dictionary entries yield
 * the caller's fallback. Numeric conversions clamp instead of overflowing, and strings are read by
 * their leading number.
 */
#include "platform/foundation/Value.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vx {

Dictionary::Dictionary(std::initializer_list<std::pair<const std::string, Value>> entries)
    : entries_(entries) {}

const Value* Dictionary::get(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

Value* Dictionary::get(const std::string& key) {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool Dictionary::contains(const std::string& key) const { return entries_.count(key) != 0; }
// Replaces any existing entry under the key.
void Dictionary::set(const std::string& key, Value value) { entries_[key] = std::move(value); }
bool Dictionary::remove(const std::string& key) { return entries_.erase(key) != 0; }
void Dictionary::clear() { entries_.clear(); }
size_t Dictionary::size() const { return entries_.size(); }
bool Dictionary::empty() const { return entries_.empty(); }

namespace {

// An entry that converts (a number or a string), else nullptr.
const Value* convertible(const Dictionary& d, const std::string& key) {
    const Value* v = d.get(key);
    // Bools count as numbers here, so getInt on a stored true gives 1.
    return v && (v->isNumber() || v->isString()) ? v : nullptr;
}

}  // namespace

bool Dictionary::getBool(const std::string& key, bool fallback) const {
    const Value* v = convertible(*this, key);
    return v ? v->boolValue() : fallback;
}

int Dictionary::getInt(const std::string& key, int fallback) const {
    const Value* v = convertible(*this, key);
    return v ? v->intValue() : fallback;
}

int64_t Dictionary::getInt64(const std::string& key, int64_t fallback) const {
    const Value* v = convertible(*this, key);
    return v ? v->int64Value() : fallback;
}

double Dictionary::getDouble(const std::string& key, double fallback) const {
    const Value* v = convertible(*this, key);
    return v ? v->doubleValue() : fallback;
}

std::string Dictionary::getString(const std::string& key, const std::string& fallback) const {
    const Value* v = convertible(*this, key);
    return v ? v->stringValue() : fallback;
}

// Unlike get(), a missing key is inserted as a null Value.
Value& Dictionary::operator[](const std::string& key) { return entries_[key]; }
Dictionary::Map::const_iterator Dictionary::begin() const { return entries_.begin(); }
Dictionary::Map::const_iterator Dictionary::end() const { return entries_.end(); }
bool Dictionary::operator==(const Dictionary& other) const { return entries_ == other.entries_; }

namespace {

// NaN gives 0, values at or past ±2^63 clamp to the int64 limits, and the rest truncate toward
// zero, so -2.7 gives -2. The bounds keep the cast in range.
int64_t saturateToInt64(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// Leading-number parse of a string, as the platform's own string-to-number rules do: skip
// leading spaces, take what parses, 0 when nothing does.
double parseLeadingDouble(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(begin, &end);
    // When strtod consumes nothing, as in "abc", end stays at begin and the result is 0; "12abc"
    // gives 12 and " 3.5" gives 3.5.
    return end == begin ? 0.0 : d;
}

}  // namespace

bool Value::boolValue() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(v_);
        case Kind::Int:
            return std::get<int64_t>(v_) != 0;
        case Kind::Double:
            return std::get<double>(v_) != 0.0;
        case Kind::String: {
            // "YES", "true" (any case) or a leading non-zero digit read as true.
            const std::string& s = std::get<std::string>(v_);
            size_t i = s.find_first_not_of(" \t\n");
            // Only space, tab and newline are skipped; an empty or blank string is false.
            if (i == std::string::npos) return false;
            char c = s[i];
            // Any text starting with y or t counts, e.g. "yes" or "True".
            if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
            if (c == '+' || c == '-') ++i;
            while (i < s.size() && s[i] == '0') ++i;
            // After a sign and any leading zeros, only one digit is looked at: "-007" is true,
            // while "000" and "0.5" are false.
            return i < s.size() && s[i] >= '1' && s[i] <= '9';
        }
        default:
            return false;
    }
}

int64_t Value::int64Value() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Int:
            return std::get<int64_t>(v_);
        case Kind::Double:
            return saturateToInt64(std::get<double>(v_));
        case Kind::String:
            // Strings go through double first, so "1e3" gives 1000 and "3.9" gives 3.
            return saturateToInt64(parseLeadingDouble(std::get<std::string>(v_)));
        default:
            return 0;
    }
}

int Value::intValue() const {
    int64_t v = int64Value();
    // Clamps rather than wrapping, so 5000000000 gives the int maximum.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double Value::doubleValue() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        case Kind::Int:
            return static_cast<double>(std::get<int64_t>(v_));
        case Kind::Double:
            return std::get<double>(v_);
        case Kind::String:
            return parseLeadingDouble(std::get<std::string>(v_));
        default:
            return 0.0;
    }
}

std::string Value::stringValue() const {
    switch (kind()) {
        case Kind::Bool:
            // Gives "1"/"0" so that boolValue() reads the text back as the same bool.
            return std::get<bool>(v_) ? "1" : "0";
        case Kind::Int:
            return std::to_string(std::get<int64_t>(v_));
        case Kind::Double: {
            char buf[64];
            // Without a format, to_chars writes the shortest text that parses back to the same
            // double, so 0.1 gives "0.1".
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(v_));
            return std::string(buf, r.ptr);
        }
        case Kind::String:
            return std::get<std::string>(v_);
        default:
            return {};
    }
}

const Array& Value::arrayValue() const {
    static const Array empty;
    // Other kinds get a static empty container, so a reference can always be returned; for a
    // matching kind, the reference lives only as long as this Value.
    return isArray() ? std::get<Array>(v_) : empty;
}

const Dictionary& Value::dictionaryValue() const {
    static const Dictionary empty;
    return isDictionary() ? std::get<Dictionary>(v_) : empty;
}

}  // namespace vx
