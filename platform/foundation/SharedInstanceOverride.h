#pragma once
// SharedInstanceOverride<T>: while one lives, T::sharedInstance() answers the object it names; the previous
// answer comes back when it dies, so overrides nest. T keeps the slot and exchanges it in its private
// static `exchangeOverride(T*)` (returning the previous answer), which it makes visible to this class:
//
//   class Session {
//     public:
//       using SharedInstanceOverride = vx::SharedInstanceOverride<Session>;
//     private:
//       friend SharedInstanceOverride;
//       static Session* exchangeOverride(Session* instance);
//   };
//   Session::SharedInstanceOverride scoped(&mySession);   // a test's or a whole-app launch's own session

namespace vx {

template <typename T>
class SharedInstanceOverride {
  public:
    explicit SharedInstanceOverride(T* instance) : previous_(T::exchangeOverride(instance)) {}
    ~SharedInstanceOverride() { T::exchangeOverride(previous_); }
    SharedInstanceOverride(const SharedInstanceOverride&) = delete;
    SharedInstanceOverride& operator=(const SharedInstanceOverride&) = delete;

  private:
    T* previous_;
};

}  // namespace vx
