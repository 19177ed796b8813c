#pragma once
// Singleton_CustomCreated<T>: a plain object its owner creates explicitly,
// possibly as a subtype, reached through T::Instance().
//
// Instance() is null until CreateInstance or CreateImplInstance<TImpl> has
// run; each creation replaces (and destroys) the stored instance. The class
// owns the instance. Main thread only.
#include <memory>
#include <type_traits>

namespace CoreGame {

template <class T>
class Singleton_CustomCreated {
 public:
  virtual ~Singleton_CustomCreated() = default;

  static T* Instance() { return Slot().get(); }

  static T& CreateInstance() { return CreateImplInstance<T>(); }

  template <class TImpl>
  static TImpl& CreateImplInstance() {
    static_assert(std::is_base_of_v<T, TImpl>);
    auto created = std::make_unique<TImpl>();
    TImpl& ref = *created;
    Slot() = std::move(created);
    return ref;
  }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace CoreGame
