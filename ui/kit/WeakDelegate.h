// A delegate reference that goes null when its delegate dies. The pickers live as long as their popover,
// which the window holds, so they may outlive the page that made them; a plain pointer would then call
// into a dead page when the popover closes. A delegate protocol derives from DelegateLifetime, and the
// object it serves keeps a WeakDelegate:
//
//   class VMXTableViewControllerDelegate : public vx::DelegateLifetime { ... };
//   vx::WeakDelegate<VMXTableViewControllerDelegate> delegate_;
//   delegate_.set(page);
//   if (auto* d = delegate_.get()) d->vmxTableViewControllerValueSelected(this);   // nullptr once dead
//
// Main thread only. Calls made while the delegate's own destructor runs still reach it.
#pragma once

#include <memory>

namespace vx {

class DelegateLifetime {
  public:
    DelegateLifetime() : token_(std::make_shared<char>()) {}
    // A copy is a new delegate with a lifetime of its own.
    DelegateLifetime(const DelegateLifetime&) : DelegateLifetime() {}
    DelegateLifetime& operator=(const DelegateLifetime&) { return *this; }
    virtual ~DelegateLifetime() = default;

    std::weak_ptr<const void> lifetimeToken() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class Delegate>
class WeakDelegate {
  public:
    void set(Delegate* delegate) {
        delegate_ = delegate;
        token_ = delegate ? delegate->lifetimeToken() : std::weak_ptr<const void>();
    }
    Delegate* get() const { return delegate_ && !token_.expired() ? delegate_ : nullptr; }

  private:
    Delegate* delegate_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace vx
