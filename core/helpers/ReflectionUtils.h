#pragma once
// ReflectionUtils: member setters that let the config binding store a parsed
// config message into a named member of an accessor object.
//
// A member is described by a pointer to it: a data member (`&Owner::field`)
// gives a FieldMember, a setter (`&Owner::SetField`) a PropertyMember. Kinds
// that are neither do not compile; a null description throws
// InvalidCastException. SetValue moves the value into the member.
#include <memory>
#include <type_traits>
#include <utility>

#include "core/Exceptions.h"

namespace CoreGame {

template <typename TOwner, typename TValue>
class BaseMember {
 public:
  virtual ~BaseMember() = default;
  virtual void SetValue(TOwner& owner, TValue value) const = 0;
};

template <typename TOwner, typename TValue>
class FieldMember final : public BaseMember<TOwner, TValue> {
 public:
  using Field = TValue TOwner::*;
  explicit FieldMember(Field field) : fi(field) {}
  void SetValue(TOwner& owner, TValue value) const override { owner.*fi = std::move(value); }

 private:
  Field fi;
};

template <typename TOwner, typename TValue, typename TParam = TValue>
class PropertyMember final : public BaseMember<TOwner, TValue> {
 public:
  using Setter = void (TOwner::*)(TParam);
  explicit PropertyMember(Setter setter) : pi(setter) {}
  void SetValue(TOwner& owner, TValue value) const override { (owner.*pi)(std::move(value)); }

 private:
  Setter pi;
};

class ReflectionUtils {
 public:
  template <typename TOwner, typename TValue>
  static std::unique_ptr<BaseMember<TOwner, TValue>> GetMemeber(TValue TOwner::*field) {
    if (field == nullptr)
      throw InvalidCastException();
    return std::make_unique<FieldMember<TOwner, TValue>>(field);
  }

  // A setter taking the value by value, const reference or rvalue reference.
  template <typename TOwner, typename TParam>
  static std::unique_ptr<BaseMember<TOwner, std::remove_cvref_t<TParam>>> GetMemeber(
      void (TOwner::*setter)(TParam)) {
    if (setter == nullptr)
      throw InvalidCastException();
    return std::make_unique<PropertyMember<TOwner, std::remove_cvref_t<TParam>, TParam>>(setter);
  }
};

}  // namespace CoreGame
