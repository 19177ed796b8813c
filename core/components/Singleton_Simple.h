#pragma once
// Singleton_Simple<T>: a plain object created on first use with its
// parameterless constructor and kept; T::Instance(). WasDestroyed is true
// while no instance exists (before first use). Main thread only.
#include <memory>

namespace CoreGame {

template <class T>
class Singleton_Simple {
 public:
  virtual ~Singleton_Simple() = default;

  static T& Instance() {
    auto& slot = Slot();
    if (!slot)
      slot = std::make_unique<T>();
    return *slot;
  }
  static bool WasDestroyed() { return !Slot(); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace CoreGame
