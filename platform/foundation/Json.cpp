/*
 * Converts between JSON text and Value trees. Parsing runs picojson over the whole text, accepts
 * only white space after the value, and then converts the picojson tree recursively into Value.
 * Writing walks a Value recursively into one string, with optional two-space indentation, and adds
 * a final newline in pretty mode.
 */
#include "platform/foundation/Json.h"

#ifndef PICOJSON_USE_INT64
#define PICOJSON_USE_INT64
#endif
#include <picojson.h>

#include <charconv>
#include <cmath>
#include <exception>
#include <iterator>

namespace vx {

namespace {

// Int is tested before Double so that integer literals keep the Int kind; a number with a fraction
// or an exponent reaches the Double case.
Value fromPico(const picojson::value& p) {
    if (p.is<picojson::null>()) return Value();
    if (p.is<bool>()) return Value(p.get<bool>());
    if (p.is<int64_t>()) return Value(p.get<int64_t>());
    if (p.is<double>()) return Value(p.get<double>());
    if (p.is<std::string>()) return Value(p.get<std::string>());
    if (p.is<picojson::array>()) {
        Array a;
        for (const auto& e : p.get<picojson::array>()) a.push_back(fromPico(e));
        return Value(std::move(a));
    }
    // Anything left is an object, and each of its members is set into the Dictionary under its
    // key.
    Dictionary d;
    for (const auto& [k, e] : p.get<picojson::object>()) d.set(k, fromPico(e));
    return Value(std::move(d));
}

// Pretty mode starts a new line and indents two spaces per level. Compact mode adds nothing, so
// its separators carry no white space.
void indent(std::string& out, bool pretty, int depth) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

void writeValue(std::string& out, const Value& v, bool pretty, int depth) {
    switch (v.kind()) {
        case Value::Kind::Null:
            out += "null";
            break;
        case Value::Kind::Bool:
            out += v.boolValue() ? "true" : "false";
            break;
        case Value::Kind::Int:
            out += std::to_string(v.int64Value());
            break;
        // to_chars gives the shortest text that reads back to the same double, so 120.0 comes out
        // as "120". The check then appends ".0", while "2.5" or "1e+21" are kept as they are, so
        // the value reads back as a Double.
        case Value::Kind::Double: {
            double d = v.doubleValue();
            if (!std::isfinite(d)) {
                out += "null";
                break;
            }
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, d);
            std::string s(buf, r.ptr);
            if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
            out += s;
            break;
        }
        case Value::Kind::String:
            picojson::serialize_str(v.stringValue(), std::back_inserter(out));
            break;
        case Value::Kind::Array: {
            const Array& a = v.arrayValue();
            out += '[';
            for (size_t i = 0; i < a.size(); ++i) {
                // A comma goes before every element but the first. The closing bracket gets its
                // own line at the parent's depth only when elements were written, so an empty
                // array stays "[]".
                if (i) out += ',';
                indent(out, pretty, depth + 1);
                writeValue(out, a[i], pretty, depth + 1);
            }
            if (!a.empty()) indent(out, pretty, depth);
            out += ']';
            break;
        }
        case Value::Kind::Dictionary: {
            const Dictionary& d = v.dictionaryValue();
            out += '{';
            bool first = true;
            for (const auto& [k, e] : d) {
                if (!first) out += ',';
                first = false;
                indent(out, pretty, depth + 1);
                // Keys go through the same string escaping as string values.
                picojson::serialize_str(k, std::back_inserter(out));
                out += pretty ? ": " : ":";
                writeValue(out, e, pretty, depth + 1);
            }
            if (!d.empty()) indent(out, pretty, depth);
            out += '}';
            break;
        }
    }
}

}  // namespace

std::optional<Value> parseJson(const std::string& text, std::string* error) {
    picojson::value root;
    std::string err;
    // picojson::parse returns the position just after the value, which is where the
    // trailing-character check starts.
    std::string::const_iterator end = text.begin();
    try {
        end = picojson::parse(root, text.begin(), text.end(), &err);
    } catch (const std::exception&) {
        // The parser throws for a number beyond a double's range ("1e999").
        err = "number out of range";
    }
    if (err.empty()) {
        // Only white space may follow the value.
        for (auto it = end; it != text.end(); ++it) {
            if (*it != ' ' && *it != '\t' && *it != '\n' && *it != '\r') {
                err = "trailing characters after the JSON value";
                break;
            }
        }
    }
    // The message is written only when the caller passed a pointer; on success *error is left
    // untouched.
    if (!err.empty()) {
        if (error) *error = err;
        return std::nullopt;
    }
    return fromPico(root);
}

// Compact output has no white space at all, for example {"a":[1,2.5]}.
std::string toJson(const Value& value, bool pretty) {
    std::string out;
    writeValue(out, value, pretty, 0);
    if (pretty) out += '\n';
    return out;
}

}  // namespace vx
