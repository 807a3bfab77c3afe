/*
 * Filters typed text to printable ASCII bytes, replaces a blank result with a local timestamp, and
 * pads short names to 16.
 */
#include "app/ProgramWriteName.h"

#include <ctime>

namespace vx {

std::string programWriteName(const std::string& typed, std::chrono::system_clock::time_point now) {
    std::string name;
    for (char c : typed)
        if (c >= 32 && c <= 126) name.push_back(c);
    if (name.find_first_not_of(' ') == std::string::npos) {
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        char text[32];
        std::strftime(text, sizeof text, "%H:%M %y-%m-%d", &local);
        name = text;
    }
    if (name.size() <= 15) name.resize(16, ' ');
    return name;
}

}  // namespace vx
