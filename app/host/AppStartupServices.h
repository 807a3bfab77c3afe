// The services the environment's creation starts besides the engine: the backend client (prepared,
// then its remote resource download started) and the session object. The app installs its own
// before AppEnvironment::createInstance; until then a stand-in records the calls it gets, in order.
#pragma once
#include <mutex>
#include <string>
#include <vector>

class AppStartupServices {
  public:
    virtual ~AppStartupServices() = default;
    // VMXParse::prepareInstance, then VMXParse::sharedInstance.
    virtual void prepareBackendClient() = 0;
    // VMXParse::fetch: starts the download of the remote resource files, once.
    virtual void fetchBackendResources() = 0;
    // R5EditBuffer::prepareInstance.
    virtual void prepareEditBuffer() = 0;
};

// Stand-in: does nothing but remember what it was asked, as "VMXParse::prepareInstance",
// "VMXParse::sharedInstance", "VMXParse::fetch" and "R5EditBuffer::prepareInstance".
class RecordingStartupServices : public AppStartupServices {
  public:
    void prepareBackendClient() override;
    void fetchBackendResources() override;
    void prepareEditBuffer() override;
    std::vector<std::string> calls() const;

  private:
    void record(const char* call);
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};
