/*
 * Performs HTTPS exchanges with libcurl: a JSON POST whose answer is kept in memory, and a GET
 * that streams into a file. Both go through start, which rejects non-https addresses and creates
 * and configures the handle. They then go through perform, which maps the curl result, the size
 * cap and the HTTP status onto one BackendError. A Sink counts bytes against the cap and stores
 * them, and CurlHandle frees the handle and the header list on every return.
 */
#include "platform/services/HttpsClient.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace vx {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    // call_once runs curl_global_init a single time, even when the first requests start on several
    // threads at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body = nullptr;
    FILE* file = nullptr;
    uint64_t received = 0;
    uint64_t cap = 0;
    bool overflow = false;
    bool writeFailed = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // The cap is checked before a chunk is stored. With cap 100, 90 bytes received and a 20-byte
    // chunk, the transfer stops with 90 bytes kept.
    if (sink->received + n > sink->cap) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->received += n;
    if (sink->body) sink->body->append(data, n);
    // A short fwrite sets writeFailed, so perform reports the abort as Io rather than Network.
    if (sink->file && std::fwrite(data, 1, n, sink->file) != n) {
        sink->writeFailed = true;
        return 0;
    }
    return n;
}

struct CurlHandle {
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
    }
};

void configure(CurlHandle& h, const std::string& url, const HttpsLimits& limits, Sink& sink,
               char* errorBuffer) {
    CURL* c = h.curl;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are limited to https as well, so neither the first request nor a redirect can use
    // another protocol.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, limits.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "iVelmorantix");
}

std::optional<BackendError> perform(CurlHandle& h, const Sink& sink, const char* errorBuffer, long& status) {
    CURLcode rc = curl_easy_perform(h.curl);
    // The overflow and write flags are checked before rc, because an aborted write surfaces from
    // curl as a generic error that would otherwise be reported as Network.
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED)
        return BackendError{BackendErrorCode::BadAnswer, "answer larger than the limit"};
    if (sink.writeFailed) return BackendError{BackendErrorCode::Io, "cannot write the download"};
    if (rc == CURLE_UNSUPPORTED_PROTOCOL)
        return BackendError{BackendErrorCode::Refused, "only https is allowed"};
    if (rc != CURLE_OK)
        return BackendError{BackendErrorCode::Network,
                            errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc))};
    // The status is read only after a completed transfer; any code outside 200–299, including an
    // unfollowed 3xx, is a Server error.
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return BackendError{BackendErrorCode::Server, "HTTP status " + std::to_string(status)};
    return std::nullopt;
}

// Checks the address and makes a configured handle; the error when the request cannot start.
std::optional<BackendError> start(const std::string& url, const HttpsLimits& limits, Sink& sink,
                                  CurlHandle& h, char* errorBuffer) {
    if (!isHttpsURL(url)) return BackendError{BackendErrorCode::Refused, "only https is allowed"};
    initCurlOnce();
    h.curl = curl_easy_init();
    if (!h.curl) return BackendError{BackendErrorCode::Network, "cannot create a connection"};
    sink.cap = limits.maxBytes;
    configure(h, url, limits, sink, errorBuffer);
    return std::nullopt;
}

}  // namespace

bool isHttpsURL(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#';
}

std::optional<BackendError> httpsPostJson(const std::string& url, const std::string& body,
                                          const std::vector<std::string>& headers, const HttpsLimits& limits,
                                          HttpsResponse& response) {
    response = {};
    CurlHandle h;
    Sink sink;
    sink.body = &response.body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    if (auto error = start(url, limits, sink, h, errorBuffer)) return error;
    h.headers = curl_slist_append(h.headers, "Content-Type: application/json");
    h.headers = curl_slist_append(h.headers, "Accept: application/json");
    // Caller headers that contain CR or LF are skipped, so one value cannot add extra header
    // lines.
    for (const auto& header : headers)
        if (header.find_first_of("\r\n") == std::string::npos)
            h.headers = curl_slist_append(h.headers, header.c_str());
    curl_easy_setopt(h.curl, CURLOPT_HTTPHEADER, h.headers);
    curl_easy_setopt(h.curl, CURLOPT_POST, 1L);
    curl_easy_setopt(h.curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h.curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h.curl, CURLOPT_FOLLOWLOCATION, 0L);
    return perform(h, sink, errorBuffer, response.status);
}

std::optional<BackendError> httpsDownload(const std::string& url, const std::filesystem::path& destination,
                                          const HttpsLimits& limits) {
    CurlHandle h;
    Sink sink;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    if (auto error = start(url, limits, sink, h, errorBuffer)) return error;
    // The "e" mode flag opens the file close-on-exec on glibc, and opening for writing truncates
    // any existing file.
    FILE* file = std::fopen(destination.c_str(), "wbe");
    if (!file) return BackendError{BackendErrorCode::Io, "cannot write " + destination.string()};
    sink.file = file;
    curl_easy_setopt(h.curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h.curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h.curl, CURLOPT_MAXREDIRS, 3L);
    long status = 0;
    std::optional<BackendError> error = perform(h, sink, errorBuffer, status);
    // An I/O error here replaces only a success, so an earlier network or size error keeps its own
    // cause.
    if (std::fflush(file) != 0 || ::fsync(fileno(file)) != 0)
        if (!error) error = BackendError{BackendErrorCode::Io, "cannot write " + destination.string()};
    if (std::fclose(file) != 0 && !error)
        error = BackendError{BackendErrorCode::Io, "cannot write " + destination.string()};
    // When the transfer or the write fails after the file was opened, the partial file is deleted.
    if (error) {
        std::error_code ec;
        std::filesystem::remove(destination, ec);
    }
    return error;
}

}  // namespace vx
