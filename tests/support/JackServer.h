// A JACK server with the dummy driver under a name of its own, for the length of one test: started
// with fork/exec, made the default server of this process ($JACK_DEFAULT_SERVER), killed and waited
// for in the destructor. running() is false where jackd cannot start (tests skip). kill() and start()
// let a test take the server away and bring it back under the same name.
//
//   JackServer server("midi-unit");                  // 512-frame periods at 44,100 Hz
//   if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
//   server.kill(); server.start();                   // the same server name again
//
// Readiness is polled with a generous deadline (a loaded machine running every test at once may take
// seconds to start a server); the client timeout is raised for the same reason.
#pragma once

#include <jack/jack.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

class JackServer {
  public:
    explicit JackServer(const std::string& tag, unsigned periodFrames = 512)
        : name_("vx-" + tag + "-" + std::to_string(::getpid())), period_(std::to_string(periodFrames)) {
        ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        ::setenv("JACK_NO_START_SERVER", "1", 1);
        start();
    }
    ~JackServer() {
        stop(SIGTERM);  // a server that ends cleanly gives its registry place back
        ::unsetenv("JACK_DEFAULT_SERVER");
        ::unsetenv("JACK_NO_START_SERVER");
    }
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    // Starts the server (again) and waits until a client can open on it. A server that exits at once
    // is started again until the deadline: the machine allows only a few servers at a time (JACK's
    // registry has eight places), and other tests may hold them for a while.
    bool start(double seconds = 60.0) {
        if (pid_ > 0) return running_;
        auto* previous = jack_error_callback;
        jack_set_error_function([](const char*) {});  // the failed attempts while it starts
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!running_ && std::chrono::steady_clock::now() < deadline) {
            if (pid_ <= 0 && !spawn()) break;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                continue;
            }
            jack_status_t st{};
            if (jack_client_t* c = jack_client_open("vx-probe", JackNoStartServer, &st)) {
                jack_client_close(c);
                running_ = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        jack_set_error_function(previous);
        if (!running_) stop(SIGTERM);
        return running_;
    }

    // Takes the server away at once (SIGKILL: no goodbye to its clients) and waits for it. Start it
    // again under the same name afterwards: that frees the registry place it left behind.
    void kill() { stop(SIGKILL); }

    bool running() const { return running_; }
    const std::string& name() const { return name_; }

  private:
    bool spawn() {
        pid_ = ::fork();
        if (pid_ == 0) {
            FILE* null = std::freopen("/dev/null", "w", stdout);
            null = std::freopen("/dev/null", "w", stderr);
            (void)null;
            ::execlp("jackd", "jackd", "--no-realtime", "-t", "10000", "-n", name_.c_str(), "-d", "dummy",
                     "-r", "44100", "-p", period_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid_ > 0;
    }
    void stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        running_ = false;
    }

    std::string name_;
    std::string period_;
    pid_t pid_ = -1;
    bool running_ = false;
};
