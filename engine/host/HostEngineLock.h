#pragma once
// Holds the owner's critical section for a main-thread write into the engine (recursive, so a
// write made by the render thread inside its block passes straight through). A host without a core
// takes no lock.

#include "engine/base/CVxPfwCriticalSection.h"
#include "engine/host/CVxHost.h"

class HostEngineLock {
  public:
    explicit HostEngineLock(const CVxHost& host) : lock_(host.coreLock()) {}

  private:
    CVxPfwCriticalSectionLock lock_;
};
