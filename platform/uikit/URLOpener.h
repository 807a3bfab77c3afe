// URLOpener: what hands a checked address to the desktop. UIApplication gives it only addresses that
// passed parseOpenableURL (OpenableURL.h); the opener never sees anything else.
//
//   ExecURLOpener xdg("xdg-open");             // found on $PATH when asked
//   if (xdg.isAvailable()) xdg.open("https://example.org/");
//
// ExecURLOpener runs its program with the address as its one argument: no shell, detached (a new
// session whose process nobody waits for, standard streams on /dev/null, none of our other files
// open), and reports whether the program started. A program named with a '/' is used as it stands;
// a bare name is looked up in $PATH.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

class URLOpener {
  public:
    virtual ~URLOpener() = default;
    // Whether open() can start anything at all.
    virtual bool isAvailable() const = 0;
    // Starts opening the address; false when nothing could be started.
    virtual bool open(const std::string& url) = 0;
};

class ExecURLOpener : public URLOpener {
  public:
    explicit ExecURLOpener(std::string program);

    bool isAvailable() const override { return programPath().has_value(); }
    bool open(const std::string& url) override;

    // The executable that would run (nullopt when there is none).
    std::optional<std::filesystem::path> programPath() const;

  private:
    std::string program_;
};
