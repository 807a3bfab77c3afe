/*
 * The constructor loads the certificate and key made by makeLoopbackCertificate into an OpenSSL
 * server context, binds to a kernel-chosen loopback port and starts serve on its own thread. serve
 * accepts connections one at a time and hands each to handle. handle does the TLS handshake and
 * uses readRequest to parse one request. That request is stored under the mutex and passed to the
 * test's handler, whose reply goes back with Connection: close. The test thread reads what arrived
 * through requests and connections. The destructor stops and joins the thread before closing the
 * socket and freeing the context, and a failed setup leaves port zero, which ok reports.
 */
#pragma once
// A loopback HTTPS server for tests: a throw-away certificate for 127.0.0.1 made with the openssl
// command, one listening socket on a free port, one thread that serves at most maxRequests connections
// (one request each) and stops by itself after maxSeconds.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vxtest {

// One parsed request: method and path from the request line, each header line kept verbatim, and
// the body read up to Content-Length.
struct HttpRequest {
    std::string method;
    std::string path;
    std::vector<std::string> headers;
    std::string body;

    // Matches the whole line exactly, so name case and spacing must agree, as in "Content-Type:
    // application/json".
    bool hasHeader(const std::string& line) const {
        for (const auto& h : headers)
            if (h == line) return true;
        return false;
    }
};

struct HttpReply {
    int status = 200;
    std::string body = "{}";
    int delayMs = 0;  // wait before answering (bounded by the server's stop)
};

// The certificate folder of this test process (processes running in parallel each make their own).
inline std::filesystem::path loopbackCertificateFolder() {
    return std::filesystem::path(VX_TEST_OUT_DIR) / ("loopback-cert-" + std::to_string(::getpid()));
}

// Makes (once per folder) a self-signed certificate and key for 127.0.0.1; returns false on failure.
inline bool makeLoopbackCertificate(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Existing files are reused, so running the setup again doesn't call openssl.
    if (std::filesystem::exists(folder / "cert.pem") && std::filesystem::exists(folder / "key.pem"))
        return true;
    std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1"
        " -keyout '" +
        (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() + "' >/dev/null 2>&1";
    // Success is openssl's exit status of 0.
    return std::system(cmd.c_str()) == 0;
}

class TestHttpsServer {
  public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // Any setup failure returns early with port_ still 0 and no thread started; the destructor
    // checks each resource before releasing it.
    TestHttpsServer(const std::filesystem::path& certFolder, Handler handler, int maxRequests = 16,
                    int maxSeconds = 20)
        : handler_(std::move(handler)), maxRequests_(maxRequests) {
        std::signal(SIGPIPE, SIG_IGN);  // a client that gave up must not end the test program
        certFile_ = (certFolder / "cert.pem").string();
        ctx_ = SSL_CTX_new(TLS_server_method());
        if (!ctx_ || SSL_CTX_use_certificate_file(ctx_, certFile_.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx_, (certFolder / "key.pem").c_str(), SSL_FILETYPE_PEM) != 1)
            return;
        // SOCK_CLOEXEC keeps the listening socket out of child processes started with exec.
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, which getsockname reads back below.
        addr.sin_port = 0;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listenFd_, 8) != 0)
            return;
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The deadline ends serving even if the test keeps the server alive longer.
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
        thread_ = std::thread([this] { serve(); });
    }

    // stop_ ends serve's loop and cuts any reply delay short. join then waits for the current
    // connection to finish before the socket and context are released.
    ~TestHttpsServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listenFd_ >= 0) ::close(listenFd_);
        if (ctx_) SSL_CTX_free(ctx_);
    }

    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    std::string url(const std::string& path = "") const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& certFile() const { return certFile_; }
    int connections() const { return connections_.load(); }
    // Returns a copy taken under the lock, because the server thread may still be appending.
    std::vector<HttpRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    // Either the stop flag or the passed deadline ends serving.
    bool expired() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

    void serve() {
        // Stops after maxRequests_ accepted connections, whether or not they carried a request.
        while (!expired() && connections_ < maxRequests_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 50 ms poll timeout lets expiry be noticed even when no client connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            ++connections_;
            // Two-second send and receive timeouts keep a stalled client from holding the single
            // serving thread for long.
            timeval tv{2, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            handle(fd);
            ::close(fd);
        }
    }

    // A failed handshake or unreadable request gets no reply and is not recorded. The OpenSSL
    // error queue is cleared so failures don't linger into later calls on this thread.
    void handle(int fd) {
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            HttpRequest request;
            if (readRequest(ssl, request)) {
                {
                    std::lock_guard lock(mutex_);
                    requests_.push_back(request);
                }
                HttpReply reply = handler_(request);
                // Waits in 10 ms steps, checking expiry each time, so a delayed reply ends early
                // when the server stops.
                for (int waited = 0; waited < reply.delayMs && !expired(); waited += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // The status line carries a fixed reason text after the code. Content-Length is
                // the body size, and Connection: close matches one request per connection.
                std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                                  " X\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                  "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" +
                                  reply.body;
                SSL_write(ssl, out.data(), static_cast<int>(out.size()));
                SSL_shutdown(ssl);
            }
        }
        SSL_free(ssl);
        ERR_clear_error();
    }

    // Reads until the blank line that ends the headers, giving up on a closed connection or more
    // than 1 MiB of header data. It then splits the request line at its two spaces into method and
    // path. Each header line is kept, and Content-Length (read after its 15-character prefix) sets
    // how much body to wait for, capped at 1 MiB.
    static bool readRequest(SSL* ssl, HttpRequest& request) {
        std::string data;
        char buf[4096];
        size_t headerEnd = std::string::npos;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0 || data.size() > (1u << 20)) return false;
            data.append(buf, static_cast<size_t>(n));
        }
        std::string head = data.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        size_t sp1 = first.find(' ');
        size_t sp2 = first.find(' ', sp1 + 1);
        request.method = first.substr(0, sp1);
        request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t contentLength = 0;
        // Header lines start after the request line's CRLF; a head holding only a request line has
        // none.
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            std::string line = head.substr(pos, end - pos);
            request.headers.push_back(line);
            if (line.rfind("Content-Length:", 0) == 0)
                contentLength = std::strtoul(line.c_str() + 15, nullptr, 10);
            pos = end + 2;
        }
        // Skips the four "\r\n\r\n" bytes; whatever was already read past them starts the body.
        request.body = data.substr(headerEnd + 4);
        if (contentLength > (1u << 20)) return false;
        while (request.body.size() < contentLength) {
            int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0) return false;
            request.body.append(buf, static_cast<size_t>(n));
        }
        return true;
    }

    Handler handler_;
    // Caps the number of connections accepted, not the number of requests.
    int maxRequests_;
    SSL_CTX* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::string certFile_;
    std::chrono::steady_clock::time_point deadline_;
    // stop_ and connections_ are atomic because the test thread uses them while serve runs; mutex_
    // guards requests_ only.
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

}  // namespace vxtest
