// Value, Array and Dictionary: the typed values of notification user info and user defaults.
//
//   vx::Dictionary info;
//   info.set("VMXModifiedPart", 3);          // ints, bools, doubles, strings, arrays, dictionaries
//   info.set("local", true);
//   int part = info.getInt("VMXModifiedPart", -1);   // default when absent or not a number
//   if (const vx::Value* v = info.get("local")) { bool b = v->boolValue(); }
//
// A Value knows its kind, so a stored false or 0 is told apart from an absent entry (get() == nullptr).
// Numbers convert among themselves (boolValue() of 2 is true, intValue() of 2.7 is 2); strings convert
// like the platform's own rules ("YES"/"true"/digits -> true, leading digits -> numbers).
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vx {

class Value;
using Array = std::vector<Value>;

// An ordered string-keyed map of Values (keys sorted, so JSON output is stable).
class Dictionary {
  public:
    using Map = std::map<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<const std::string, Value>> entries);

    // The entry, or nullptr when the key is absent.
    const Value* get(const std::string& key) const;
    Value* get(const std::string& key);
    bool contains(const std::string& key) const;
    void set(const std::string& key, Value value);
    bool remove(const std::string& key);  // true when an entry was removed
    void clear();
    size_t size() const;
    bool empty() const;

    // Typed reads with a default for an absent entry (or one that cannot be converted).
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    int64_t getInt64(const std::string& key, int64_t fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0.0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;

    Value& operator[](const std::string& key);  // inserts a null Value when absent
    Map::const_iterator begin() const;
    Map::const_iterator end() const;
    const Map& map() const { return entries_; }

    bool operator==(const Dictionary& other) const;

  private:
    Map entries_;
};

class Value {
  public:
    enum class Kind { Null, Bool, Int, Double, String, Array, Dictionary };

    Value() = default;
    Value(bool b) : v_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) Value(T i) : v_(static_cast<int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(static_cast<double>(f)) {}
    Value(const char* s) : v_(std::string(s ? s : "")) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Dictionary d) : v_(std::move(d)) {}

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isBool() || isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }

    // Conversions; a kind that has no sensible conversion gives false / 0 / "" / empty.
    bool boolValue() const;
    int intValue() const;  // saturated to the int range
    int64_t int64Value() const;
    double doubleValue() const;
    std::string stringValue() const;            // numbers are formatted, bools give "1"/"0"
    const Array& arrayValue() const;            // empty for other kinds
    const Dictionary& dictionaryValue() const;  // empty for other kinds

    bool operator==(const Value& other) const { return v_ == other.v_; }

  private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Dictionary> v_;
};

}  // namespace vx
