#pragma once
// The plug-in core's critical section: a recursive lock held around each engine render block and around
// the main-thread calls that touch voices. Recursive, so an engine call made while the render block already
// holds it (a reset from the MIDI dispatch) takes it again without waiting.

#include <mutex>

class CVxPfwCriticalSection {
public:
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }
    bool TryEnter() { return mutex_.try_lock(); }

private:
    std::recursive_mutex mutex_;
};

// Holds a critical section for its scope; a null section means "no lock" (an engine without a core).
class CVxPfwCriticalSectionLock {
public:
    explicit CVxPfwCriticalSectionLock(CVxPfwCriticalSection* section) : section_(section) {
        if (section_) section_->Enter();
    }
    ~CVxPfwCriticalSectionLock() {
        if (section_) section_->Leave();
    }
    CVxPfwCriticalSectionLock(const CVxPfwCriticalSectionLock&) = delete;
    CVxPfwCriticalSectionLock& operator=(const CVxPfwCriticalSectionLock&) = delete;

private:
    CVxPfwCriticalSection* section_;
};
