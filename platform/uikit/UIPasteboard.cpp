/*
 * Keeps clipboard text in one process-wide instance; once setBackend installs functions, reads and
 * writes go through them instead of the stored text.
 */
#include "platform/uikit/UIPasteboard.h"

UIPasteboard& UIPasteboard::generalPasteboard() {
    static UIPasteboard board;
    return board;
}

std::string UIPasteboard::string() const { return read_ ? read_() : text_; }

void UIPasteboard::setString(const std::string& text) {
    if (write_)
        write_(text);
    else
        text_ = text;
}

void UIPasteboard::setBackend(std::function<std::string()> read,
                              std::function<void(const std::string&)> write) {
    read_ = std::move(read);
    write_ = std::move(write);
}
