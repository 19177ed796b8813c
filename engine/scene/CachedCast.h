#pragma once
// CachedCast<T>(component): dynamic_cast<T*>(&component), found once per
// dynamic type. Walks that ask every component of many objects for one
// interface (instantiation, canvas groups up a chain) pay a cast per
// component, and a cast that misses searches the whole class hierarchy
// (comparing type names). Per complete type the offset from the Component
// subobject to T is fixed, so it is found with dynamic_cast on the first
// component of that type and kept: a direct-mapped table keyed by the
// type_info's address in front of a list. Two type_info objects of one type
// (across shared libraries) only make two entries, each right. Main thread
// only.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace CachedCastDetail {

struct TypeOffset {
  const std::type_info* type;
  std::ptrdiff_t offset;  // kNone: the type is not a T
};
inline constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

inline size_t Slot(const std::type_info* type) {
  return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                             56);
}

}  // namespace CachedCastDetail

template <class T, class C>
T* CachedCast(C& component) {
  using CachedCastDetail::kNone;
  using CachedCastDetail::Slot;
  using CachedCastDetail::TypeOffset;
  static std::vector<TypeOffset> known;
  static const TypeOffset* slots[256] = {};
  Component& base = const_cast<Component&>(static_cast<const Component&>(component));
  const std::type_info* type = &typeid(base);
  const size_t slot = Slot(type);
  const TypeOffset* found = slots[slot];
  if (found == nullptr || found->type != type) {
    found = nullptr;
    for (const TypeOffset& t : known)
      if (t.type == type) {
        found = &t;
        break;
      }
    if (found == nullptr) {
      auto* cast = dynamic_cast<T*>(&base);
      known.push_back({type, cast == nullptr ? kNone
                                             : reinterpret_cast<const char*>(cast) -
                                                   reinterpret_cast<const char*>(&base)});
      // The list may have moved: refill the table from it.
      for (auto& s : slots)
        s = nullptr;
      for (const TypeOffset& t : known)
        slots[Slot(t.type)] = &t;
      found = &known.back();
    }
    slots[slot] = found;
  }
  return found->offset == kNone
             ? nullptr
             : reinterpret_cast<T*>(reinterpret_cast<char*>(&base) + found->offset);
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
