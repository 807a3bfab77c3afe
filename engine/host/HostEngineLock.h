#pragma once
// Holds the owning core's critical section for a main-thread write into the engine (recursive, so a
// write made by the render thread inside its block passes straight through). A host without a core
// takes no lock.

#include "engine/base/CVxPfwCriticalSection.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"

class HostEngineLock {
  public:
    explicit HostEngineLock(const CVxHost& host)
        : lock_(host.owner() != nullptr ? &host.owner()->criticalSection() : nullptr) {}

  private:
    CVxPfwCriticalSectionLock lock_;
};
