#pragma once
// ComponentSingleton<T>: the one instance of a global service, reached
// through T::Instance(); created on first use and kept for the run.
// WasDestroyed() turns true once the instance has been destroyed; code that
// may run during shutdown tests it before touching Instance().
//
// This first form owns a plain instance; the component form (found in the
// scene or created on a scene object) replaces it with the same interface.
#include <memory>

#include "core/Exceptions.h"

namespace CoreGame {

template <class T>
class ComponentSingleton {
 public:
  virtual ~ComponentSingleton() = default;

  static T& Instance() {
    auto& slot = Slot();
    if (!slot) {
      if (wasDestroyed) throw NotSupportedException("The singleton instance was destroyed.");
      slot = std::make_unique<T>();
    }
    return *slot;
  }
  static bool WasDestroyed() { return wasDestroyed; }

 protected:
  virtual void OnEngineUpdate() {}
  virtual void OnEngineLateUpdate() {}

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
  static inline bool wasDestroyed = false;
};

}  // namespace CoreGame
