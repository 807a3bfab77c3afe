// OpenableURL: which addresses the app may hand to the desktop, checked before anything runs. Only three
// schemes pass: http and https (with a host), and file (an existing file on this machine):
//
//   auto web = parseOpenableURL("https://example.org/guide?page=2", programFolder);  // Web, as given
//   auto doc = parseOpenableURL("file:///usr/share/doc/x/copyright", programFolder); // File, absolute
//   auto part = parseOpenableURL("file:///opt/vx/guide-en.html#questions", programFolder); // a section
//   auto tool = parseOpenableURL("file:vx_render", programFolder);                   // File, beside us
//   std::string url = fileURLForPath("/opt/iVelmorantix/share/guide en.html");       // ...guide%20en.html
//
// Refused (nullopt): other schemes, more than kMaxURLLength bytes, characters outside the URL character
// set (spaces, quotes, '$', backslashes, control bytes, non-ASCII), a web address without a host, a file
// address on another host, with a query, with a fragment of anything but letters, digits and "-._~", with
// an escaped NUL or control byte, or a relative file path that climbs out of the program's folder with "..".
// A file address names its file whether or not the file exists; UIApplication asks the file system. Its
// fragment (a section of the page) is handed over with it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

struct OpenableURL {
    enum class Kind { Web, File };
    Kind kind = Kind::Web;
    std::string url;             // what the opener is given: a web address with its scheme in lower case,
                                 // or the file's absolute file:// address
    std::filesystem::path file;  // Kind::File: the absolute path named
};

inline constexpr std::size_t kMaxURLLength = 2048;

// `programFolder` is where a relative file address ("file:vx_play") starts.
std::optional<OpenableURL> parseOpenableURL(const std::string& text,
                                            const std::filesystem::path& programFolder);

// "file://" and the absolute path, every byte but letters, digits, '-', '.', '_', '~' and '/' escaped.
std::string fileURLForPath(const std::filesystem::path& absolutePath);
