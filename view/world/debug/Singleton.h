#pragma once
// Singleton: one lazily created instance of T (a plain class with a default
// constructor that derives from Singleton<T>).
//
// Instance() creates it on first use; Try(callback) calls back only when it
// exists and never creates it; ReleaseInstance() calls the instance's
// DoRelease() and then forgets (destroys) it. Main thread only.
#include <functional>
#include <memory>

namespace Sources::Debugs::Helpers {

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  static T& Instance() {
    if (instance == nullptr)
      instance = std::make_unique<T>();
    return *instance;
  }
  static bool Try(const std::function<void(T&)>& callback) {
    if (instance == nullptr)
      return false;
    if (callback)
      callback(*instance);
    return true;
  }
  static void ReleaseInstance() {
    if (instance == nullptr)
      return;
    static_cast<Singleton&>(*instance).DoRelease();
    instance.reset();
  }

 protected:
  virtual void DoRelease() {}

 private:
  static inline std::unique_ptr<T> instance;
};

}  // namespace Sources::Debugs::Helpers
