#pragma once
// Blocking HTTPS requests on libcurl: https only (also on redirects), certificate and host checks always on,
// connect and total timeouts, and a cap on the bytes accepted. Call off the main thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/BackendRecord.h"

namespace vx {

struct HttpsLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    uint64_t maxBytes = 1u << 20;
    std::string caFile;  // extra trust anchor (PEM); empty: the system's store
};

struct HttpsResponse {
    long status = 0;
    std::string body;
};

// Whether url is an https:// address (scheme compared without case) with a host.
bool isHttpsURL(const std::string& url);

// POSTs a JSON body. A non-https URL is refused before any connection.
std::optional<BackendError> httpsPostJson(const std::string& url, const std::string& body,
                                          const std::vector<std::string>& headers, const HttpsLimits& limits,
                                          HttpsResponse& response);

// GETs url into destination (created or truncated); removes destination on any failure.
std::optional<BackendError> httpsDownload(const std::string& url, const std::filesystem::path& destination,
                                          const HttpsLimits& limits);

}  // namespace vx
