#pragma once
// The plug-in core's critical section: a recursive lock held around each engine render block and around
// the main-thread calls that touch voices. Recursive, so an engine call made while the render block already
// holds it (a reset from the MIDI dispatch) takes it again without waiting. One per core; never copied.

#include <mutex>

class CVxPfwCriticalSection {
  public:
    CVxPfwCriticalSection() = default;
    virtual ~CVxPfwCriticalSection() = default;
    CVxPfwCriticalSection(const CVxPfwCriticalSection&) = delete;
    CVxPfwCriticalSection& operator=(const CVxPfwCriticalSection&) = delete;

    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    bool TryLock() { return mutex_.try_lock(); }

  private:
    std::recursive_mutex mutex_;
};

// Holds a critical section for its scope; a null section means "no lock" (an engine without a core).
class CVxPfwCriticalSectionLock {
  public:
    explicit CVxPfwCriticalSectionLock(CVxPfwCriticalSection* section) : section_(section) {
        if (section_) section_->Lock();
    }
    ~CVxPfwCriticalSectionLock() {
        if (section_) section_->Unlock();
    }
    CVxPfwCriticalSectionLock(const CVxPfwCriticalSectionLock&) = delete;
    CVxPfwCriticalSectionLock& operator=(const CVxPfwCriticalSectionLock&) = delete;

  private:
    CVxPfwCriticalSection* section_;
};
