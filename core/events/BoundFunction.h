#pragma once
// BoundFunction<R(Args...)>: a move-only callable that also carries its
// identity, so subscriptions can be found again by "the same callback".
//
// Identity is (target object, function):
//   BoundFunction<void(int)>(this, &View::OnValue)  member function of an object
//   BoundFunction<void(int)>(&FreeFunction)          free function, no target
//   BoundFunction<void(int)>(this, [this](int v){})  closure bound to a target
//   BoundFunction<void(int)>([](int v){})            closure without a target
// Two member callbacks are the same when the object (its most-derived
// address) and the member function are the same. Two closures are the same
// when they come from the same lambda expression (same closure type) and
// were given the same target; captured values are not compared.
//
// Calls pass scalars and references as declared and other types by const
// reference. Small callables (a member function and its object, closures up
// to four pointers) are stored inline without allocating; larger closures
// take a recycled block, so callbacks made and dropped all the time stop
// asking the heap once the game has run a while.
//
// Callback<Args...> is the void-returning form that events and callback
// storages take.
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/platform/RecycledBlocks.h"

namespace CoreGame {

// How an argument travels through a call: scalars and references as they
// are, everything else by const reference (no copy per listener).
template <class A>
using CallParam = std::
    conditional_t<std::is_scalar_v<A> || std::is_reference_v<A>, A, const std::remove_cv_t<A>&>;

struct CallbackIdentity {
  const void* target = nullptr;
  const void* kind = nullptr;                // one value per callable type
  std::array<unsigned char, 16> function{};  // the member or free function pointer's bytes
  friend bool operator==(const CallbackIdentity&, const CallbackIdentity&) = default;
};

namespace detail {

template <class T>
const void* MostDerivedAddress(T* object) {
  if constexpr (std::is_polymorphic_v<T>) {
    return object ? dynamic_cast<const void*>(object) : nullptr;
  } else {
    return static_cast<const void*>(object);
  }
}

// One distinct address per type: the "kind" part of an identity.
template <class X>
struct KindTag {
  static constexpr char value = 0;
};

template <class P>
std::array<unsigned char, 16> PointerBytes(P pointer) {
  static_assert(sizeof(P) <= 16, "function pointer larger than the identity field");
  std::array<unsigned char, 16> bytes{};
  std::memcpy(bytes.data(), &pointer, sizeof(P));
  return bytes;
}

}  // namespace detail

template <class Signature>
class BoundFunction;

template <class R, class... Args>
class BoundFunction<R(Args...)> {
  static constexpr std::size_t kInlineSize = 4 * sizeof(void*);
  struct Ops {
    R (*invoke)(void* storage, CallParam<Args>... args);
    void (*move)(void* dst, void* src) noexcept;  // null: trivially relocatable bytes
    void (*destroy)(void* storage) noexcept;      // null: nothing to destroy
  };

  template <class F>
  static constexpr bool kStoredInline =
      sizeof(F) <= kInlineSize &&
      alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

  template <class F>
  struct InlineOps {
    static R Invoke(void* s, CallParam<Args>... args) {
      return (*std::launder(static_cast<F*>(s)))(args...);
    }
    static void Move(void* dst, void* src) noexcept {
      F* from = std::launder(static_cast<F*>(src));
      ::new (dst) F(std::move(*from));
      from->~F();
    }
    static void Destroy(void* s) noexcept { std::launder(static_cast<F*>(s))->~F(); }
    static constexpr Ops kOps{&Invoke, &Move, &Destroy};
  };

  template <class F>
  struct HeapOps {
    static F* Get(void* s) { return *static_cast<F**>(s); }
    static R Invoke(void* s, CallParam<Args>... args) { return (*Get(s))(args...); }
    static void Destroy(void* s) noexcept {
      F* closure = Get(s);
      closure->~F();
      Engine::RecycledBlocks::Release(closure, sizeof(F));
    }
    static constexpr Ops kOps{&Invoke, nullptr, &Destroy};
  };

  template <class T, class M>
  struct MemberOps {
    struct Bound {
      T* object;
      M method;
    };
    static R Invoke(void* s, CallParam<Args>... args) {
      Bound* b = static_cast<Bound*>(s);
      return (b->object->*(b->method))(args...);
    }
    static constexpr Ops kOps{&Invoke, nullptr, nullptr};
  };

  struct FreeOps {
    static R Invoke(void* s, CallParam<Args>... args) {
      return (*static_cast<R (**)(Args...)>(s))(args...);
    }
    static constexpr Ops kOps{&Invoke, nullptr, nullptr};
  };

  template <class F>
  static constexpr bool kIsClosure =
      !std::is_same_v<std::decay_t<F>, BoundFunction> && !std::is_pointer_v<std::decay_t<F>> &&
      !std::is_member_pointer_v<std::decay_t<F>> &&
      std::is_invocable_v<std::decay_t<F>&, CallParam<Args>...>;

 public:
  BoundFunction() = default;
  BoundFunction(std::nullptr_t) {}

  // A member function of `object`.
  template <class T, class M>
  requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, CallParam<Args>...>
  BoundFunction(T* object, M method) {
    if (!object || !method)
      return;
    using O = MemberOps<T, M>;
    static_assert(sizeof(typename O::Bound) <= kInlineSize);
    ::new (static_cast<void*>(storage_)) typename O::Bound{object, method};
    ops_ = &O::kOps;
    identity_ = {detail::MostDerivedAddress(object), &detail::KindTag<M>::value,
                 detail::PointerBytes(method)};
  }

  // A free function (no target).
  BoundFunction(R (*function)(Args...)) {
    if (!function)
      return;
    ::new (static_cast<void*>(storage_))(R(*)(Args...))(function);
    ops_ = &FreeOps::kOps;
    identity_ = {nullptr, &detail::KindTag<R (*)(Args...)>::value, detail::PointerBytes(function)};
  }

  // A closure without a target.
  template <class F>
  requires kIsClosure<F> BoundFunction(F&& closure) {
    Emplace<std::decay_t<F>>(std::forward<F>(closure), nullptr);
  }

  // A closure bound to `target` (the object whose state it works on).
  template <class T, class F>
  requires kIsClosure<F> BoundFunction(T* target, F&& closure) {
    Emplace<std::decay_t<F>>(std::forward<F>(closure), detail::MostDerivedAddress(target));
  }

  BoundFunction(BoundFunction&& other) noexcept { MoveFrom(other); }
  BoundFunction& operator=(BoundFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  BoundFunction(const BoundFunction&) = delete;
  BoundFunction& operator=(const BoundFunction&) = delete;
  ~BoundFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }

  // Calls the function; the caller tests for emptiness first.
  R operator()(CallParam<Args>... args) const {
    return ops_->invoke(const_cast<unsigned char*>(storage_), args...);
  }

  const CallbackIdentity& Identity() const { return identity_; }
  const void* Target() const { return identity_.target; }
  // Same target object and same function; an empty function matches nothing.
  bool IsSame(const BoundFunction& other) const {
    return ops_ && other.ops_ && identity_ == other.identity_;
  }

  void Reset() noexcept {
    if (ops_ && ops_->destroy)
      ops_->destroy(storage_);
    ops_ = nullptr;
    identity_ = {};
  }

 private:
  template <class F, class Arg>
  void Emplace(Arg&& closure, const void* target) {
    if constexpr (kStoredInline<F>) {
      ::new (static_cast<void*>(storage_)) F(std::forward<Arg>(closure));
      ops_ = &InlineOps<F>::kOps;
    } else {
      static_assert(alignof(F) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned closure");
      void* block = Engine::RecycledBlocks::Allocate(sizeof(F));
      F* heap;
      try {
        heap = ::new (block) F(std::forward<Arg>(closure));
      } catch (...) {
        Engine::RecycledBlocks::Release(block, sizeof(F));
        throw;
      }
      ::new (static_cast<void*>(storage_))(F*)(heap);
      ops_ = &HeapOps<F>::kOps;
    }
    identity_ = {target, &detail::KindTag<F>::value, {}};
  }

  void MoveFrom(BoundFunction& other) noexcept {
    if (!other.ops_)
      return;
    if (other.ops_->move) {
      other.ops_->move(storage_, other.storage_);
    } else {
      std::memcpy(storage_, other.storage_, kInlineSize);
    }
    ops_ = other.ops_;
    identity_ = other.identity_;
    other.ops_ = nullptr;
    other.identity_ = {};
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineSize];
  const Ops* ops_ = nullptr;
  CallbackIdentity identity_;
};

template <class... Args>
using Callback = BoundFunction<void(Args...)>;

}  // namespace CoreGame
