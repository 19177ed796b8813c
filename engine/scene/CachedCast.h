#pragma once
// CachedCast<T>(component): dynamic_cast<T*>(&component), found once per
// dynamic type. Walks that ask every component of many objects for one
// interface (instantiation, canvas groups up a chain) pay a cast per
// component, and a cast that misses searches the whole class hierarchy
// (comparing type names). Per complete type the offset from the Component
// subobject to T is fixed, so it is found with dynamic_cast on the first
// component of that type and kept in a TypeTable. Two type_info objects of
// one type (across shared libraries) only make two entries, each right. Main
// thread only.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace CachedCastDetail {

// A record per complete type, keyed by the type_info's address: a
// direct-mapped table of 256 slots, each holding a copy of its type's
// record, in front of a list of every type seen. A screen has a handful of
// component types, so nearly every look-up is one compare in one slot.
// Records never change once made. Main thread only.
template <class Record>
class TypeTable {
 public:
  // The record of `type`; make() gives it on the type's first look-up. The
  // reference holds until the next look-up (a slot is shared by types).
  template <class Make>
  const Record& Find(const std::type_info* type, Make&& make) {
    const Entry& e = slots_[SlotOf(type)];
    if (e.type == type) [[likely]]
      return e.record;
    return Missed(type, make);
  }

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    Record record{};
  };

  static size_t SlotOf(const std::type_info* type) {
    return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                               56);
  }

  // Found in the list or added to it, then copied into its slot. Apart from
  // Find, which it would otherwise weigh down with its calls.
  template <class Make>
  [[gnu::noinline]] const Record& Missed(const std::type_info* type, Make& make) {
    const Entry* found = nullptr;
    for (const Entry& e : known_)
      if (e.type == type) {
        found = &e;
        break;
      }
    if (found == nullptr) {
      known_.push_back({type, make()});
      found = &known_.back();
    }
    Entry& slot = slots_[SlotOf(type)];
    slot = *found;
    return slot.record;
  }

  Entry slots_[256] = {};
  std::vector<Entry> known_;
};

inline constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // the type is not a T

}  // namespace CachedCastDetail

template <class T, class C>
T* CachedCast(C& component) {
  using CachedCastDetail::kNone;
  static CachedCastDetail::TypeTable<std::ptrdiff_t> offsets;
  Component& base = const_cast<Component&>(static_cast<const Component&>(component));
  const std::ptrdiff_t offset = offsets.Find(&typeid(base), [&] {
    auto* cast = dynamic_cast<T*>(&base);
    return cast == nullptr
               ? kNone
               : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&base);
  });
  return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(&base) + offset);
}

// As SceneObject::GetComponentsInChildren (live components of live objects,
// the object before its descendants in pre-order), through CachedCast.
template <class T>
void CachedComponentsInChildren(const SceneObject& object,
                                std::vector<T*>& out,
                                bool includeInactive = false) {
  if (!object.IsAlive() || (!includeInactive && !object.ActiveInHierarchy()))
    return;
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (c.IsAlive())
      if (T* t = CachedCast<T>(c))
        out.push_back(t);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i)
    CachedComponentsInChildren(object.Child(i), out, includeInactive);
}

}  // namespace Engine
