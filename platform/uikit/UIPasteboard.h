// UIPasteboard: the clipboard text fields copy to and paste from. In the window it is the desktop's
// clipboard (the window host connects it); elsewhere (tests, headless) a text kept in the process.
#pragma once

#include <functional>
#include <string>

class UIPasteboard {
  public:
    static UIPasteboard& generalPasteboard();
    std::string string() const;
    void setString(const std::string& text);
    // Connects the desktop clipboard (nullptr functions: back to the process's own text).
    void setBackend(std::function<std::string()> read, std::function<void(const std::string&)> write);

  private:
    std::string text_;
    std::function<std::string()> read_;
    std::function<void(const std::string&)> write_;
};
