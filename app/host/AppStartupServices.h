// The services the environment's creation starts besides the engine: the backend client (prepared,
// then its remote resource download started) and the session object. The app hands its own to
// AppEnvironment::createInstance; the tools, which run the engine alone, hand none.
#pragma once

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
