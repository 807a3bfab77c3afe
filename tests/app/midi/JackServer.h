// A JACK server with the dummy driver under a name of its own, for the length of one test:
// started with fork/exec, made the default server of this process ($JACK_DEFAULT_SERVER), stopped
// and waited for in the destructor. running() is false where jackd cannot start (tests skip).
#pragma once

#include <jack/jack.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

class JackServer {
  public:
    explicit JackServer(const std::string& tag) : name_("vx-" + tag + "-" + std::to_string(::getpid())) {
        pid_ = ::fork();
        if (pid_ == 0) {
            FILE* null = std::freopen("/dev/null", "w", stdout);
            null = std::freopen("/dev/null", "w", stderr);
            (void)null;
            ::execlp("jackd", "jackd", "--no-realtime", "-n", name_.c_str(), "-d", "dummy", "-r", "44100",
                     "-p", "512", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) return;
        ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        ::setenv("JACK_NO_START_SERVER", "1", 1);
        jack_set_error_function([](const char*) {});  // the failed attempts while it starts
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            jack_status_t st{};
            if (jack_client_t* c = jack_client_open("vx-probe", JackNoStartServer, &st)) {
                jack_client_close(c);
                jack_set_error_function(nullptr);
                running_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~JackServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        ::unsetenv("JACK_DEFAULT_SERVER");
        ::unsetenv("JACK_NO_START_SERVER");
    }
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    bool running() const { return running_; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    pid_t pid_ = -1;
    bool running_ = false;
};
