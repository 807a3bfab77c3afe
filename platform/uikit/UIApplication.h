// UIApplication: the app's door to the rest of the desktop: hands web and file addresses to the user's
// programs (a browser, a PDF viewer) through xdg-open.
//
//   auto& app = UIApplication::sharedApplication();
//   if (app.canOpenURL("file:vx_render")) ...              // a program beside ours: installed
//   app.openURL("https://example.org/");                    // false when refused or nothing started
//
// Only http, https and file addresses pass, checked by parseOpenableURL (OpenableURL.h) before any
// program runs; the opener gets the address as one argument, never through a shell.
// canOpenURL: http and https when the opener program is found; a file address when its file exists
// (a relative one, "file:NAME", counts from the folder of the running program); NO for anything else.
// openURL opens what canOpenURL accepts, and nothing else.
//
// Tests replace the opener and the program's folder while an Override lives:
//   auto fake = std::make_shared<RecordingOpener>();
//   UIApplication::Override use(fake, "/tmp/some/folder");
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/OpenableURL.h"
#include "platform/uikit/URLOpener.h"

class UIApplication {
  public:
    static UIApplication& sharedApplication();

    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);

    // Where relative file addresses start: the folder of the running program.
    const std::filesystem::path& programFolder() const { return programFolder_; }

    class Override {
      public:
        Override(std::shared_ptr<URLOpener> opener, std::filesystem::path programFolder);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

      private:
        std::shared_ptr<URLOpener> previousOpener_;
        std::filesystem::path previousFolder_;
    };

  private:
    UIApplication();
    // The checked address when it may be opened now.
    std::optional<OpenableURL> openable(const std::string& url) const;

    std::shared_ptr<URLOpener> opener_;
    std::filesystem::path programFolder_;
};
