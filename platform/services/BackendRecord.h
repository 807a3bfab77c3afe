#pragma once
// Records, queries and errors exchanged with the backend service.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vx {

// A record value: the service stores numbers and strings only.
using BackendValue = std::variant<double, std::string>;
using BackendValues = std::map<std::string, BackendValue>;

struct BackendRecord {
    std::string className;
    std::string objectId;
    int64_t createdAt = 0;  // milliseconds since the epoch, as the service stamped it
    BackendValues values;
    std::map<std::string, std::string> files;  // attachment key -> download URL

    const BackendValue* value(const std::string& key) const;
    // The number under key, or fallback when it is missing or not a number.
    double number(const std::string& key, double fallback = 0.0) const;
    // The string under key, or "" when it is missing or not a string.
    std::string string(const std::string& key) const;
    // The number under key converted to int, clamped to the int range; fallback when it is no number.
    int integer(const std::string& key, int fallback = 0) const;
    // The download URL of an attachment, or "" when there is none.
    std::string fileURL(const std::string& key) const;
};

struct BackendQuery {
    std::string className;
    std::optional<std::pair<std::string, BackendValue>> equalTo;  // one equality condition
    std::vector<std::string> selectKeys;                          // empty: every key
    std::string orderDescendingBy;                                // empty: service order
    int limit = 100;
};

enum class BackendErrorCode {
    Disabled,   // no backend configured: nothing left the machine
    Refused,    // the request was refused before any connection (bad URL, bad arguments)
    Network,    // connection, TLS or timeout failure
    Server,     // the service answered with an HTTP error status
    BadAnswer,  // the answer was malformed or too large
    NotFound,   // the object does not exist (in-memory service)
    Io,         // a local file could not be written
};

struct BackendError {
    BackendErrorCode code = BackendErrorCode::Network;
    std::string message;
};

const char* backendErrorName(BackendErrorCode code);

// Clamps a double to the int range (NaN gives 0), dropping the fraction towards zero.
int clampToInt(double value);

}  // namespace vx
