#pragma once
// The JSON messages between the app and the backend service.
//
// Requests (POST, JSON body) to <endpoint>/query, /create, /increment and /delete:
//   query:     {"class": C, "where": {K: V}?, "keys": [K...]?, "order": "-K"?, "limit": N}
//   create:    {"class": C, "values": {K: V...}}
//   increment: {"class": C, "objectId": ID, "key": K, "amount": N}
//   delete:    {"class": C, "objectId": ID}
// Answers:
//   query:     {"results": [RECORD...]}
//   create:    RECORD (at least "objectId")
//   others:    any JSON object
// RECORD:      {"objectId": ID, "createdAt": MS, "values": {K: number|string}, "files": {K: URL}}
// Values of other JSON types are ignored; a record without a string "objectId" is malformed.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/BackendRecord.h"

namespace vx::backend_protocol {

std::string encodeQuery(const BackendQuery& query);
std::string encodeCreate(const std::string& className, const BackendValues& values);
std::string encodeIncrement(const std::string& className, const std::string& objectId, const std::string& key,
                            double amount);
std::string encodeDelete(const std::string& className, const std::string& objectId);

// Decoders return nullopt when the answer is not of the documented form.
std::optional<std::vector<BackendRecord>> decodeQueryAnswer(const std::string& body,
                                                            const std::string& className,
                                                            size_t maxRecords = 1000);
std::optional<BackendRecord> decodeCreateAnswer(const std::string& body, const std::string& className,
                                                const BackendValues& values);
bool isObjectAnswer(const std::string& body);

}  // namespace vx::backend_protocol
