// A URL opener that opens nothing and keeps the addresses it was handed, for tests of what the program
// opens. `available` false: the system has no opener, and every address is refused.
//
//   auto opener = std::make_shared<vx::test::RecordingOpener>();
//   vx::UIApplication::Override override(opener, folder);
#pragma once

#include <string>
#include <vector>

#include "platform/uikit/URLOpener.h"

namespace vx::test {

class RecordingOpener : public URLOpener {
  public:
    bool available = true;
    std::vector<std::string> opened;
    bool isAvailable() const override { return available; }
    bool open(const std::string& url) override {
        if (!available) return false;
        opened.push_back(url);
        return true;
    }
};

}  // namespace vx::test
