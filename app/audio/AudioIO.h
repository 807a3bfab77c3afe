// The app's abstract audio output device, with a non-owning listener that renders for it.
#pragma once
#include <cstdint>

#include "app/audio/AudioIOListener.h"

class AudioIO {
  public:
    virtual ~AudioIO() = default;
    void setListener(AudioIOListener* listener) noexcept { listener_ = listener; }
    AudioIOListener* listener() const noexcept { return listener_; }

    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() = 0;
    virtual uint64_t latency() = 0;        // ns
    virtual uint64_t outputLatency() = 0;  // ns
    virtual void reserved() = 0;

  private:
    AudioIOListener* listener_ = nullptr;
};
