#pragma once
// The usage statistics on an in-memory service: a backend client that answers VMXParse::sharedInstance()
// while it lives, with the user's consent as given; its reports run at once and their completions on the
// main queue.
//
//   vx::ScopedUsageService usage;                  // consent on
//   ...close the scale chooser...
//   auto scales = usage.service->records("Scale");

#include <functional>
#include <memory>

#include "app/backend/VMXParse.h"
#include "platform/services/BackendSettings.h"
#include "platform/services/InMemoryBackendTransport.h"

namespace vx {

// A backend client on an in-memory service, answering VMXParse::sharedInstance() while it lives.
class ScopedUsageService {
  public:
    explicit ScopedUsageService(bool consent = true) : parse_(make()), installed_(parse_.get()) {
        parse_->setIsEnabled(consent);
    }
    VMXParse& parse() { return *parse_; }
    std::shared_ptr<InMemoryBackendTransport> service =
        std::make_shared<InMemoryBackendTransport>(mainQueuePoster());

  private:
    std::unique_ptr<VMXParse> make() {
        VMXParseEnvironment env;
        env.transport = service;
        env.runInBackground = [](std::function<void()> job) { job(); };
        return std::make_unique<VMXParse>(std::move(env));
    }
    std::unique_ptr<VMXParse> parse_;
    VMXParse::SharedInstanceOverride installed_;
};

}  // namespace vx
