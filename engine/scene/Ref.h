#pragma once
// Ref<T>: an editor field that refers to a scene object (T = SceneObject) or
// to a component (T derived from Component) of the same tree.
//
// A Ref is weak: Get() is null once the target is destroyed. In template
// data a reference is a path from the top of its tree, "#Content/Buy"
// ("#" alone is the tree's root), optionally followed by ":TypeName" to pick
// the first component of that registered type on the node; without it a
// component reference takes the node's first component of type T. When a
// tree is instantiated, references into the copied tree are moved to the
// copies; references to anything outside it are kept.
//
// RefList<T> is a list of such references. RefField / RefListField are the
// type-erased faces the field visitors work with. Main thread only.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

class RefField {
 public:
  RefField() = default;
  RefField(const RefField&) = default;
  RefField& operator=(const RefField&) = default;
  virtual ~RefField() = default;

  // The target while it is alive, else null.
  Object* Raw() const { return life_ && life_->alive ? raw_ : nullptr; }
  void Reset() { Assign(nullptr); }

  // Sets the target; false (and no change) when it is not of the field's
  // type. Null clears.
  virtual bool Assign(Object* target) = 0;
  // What a node stands for in this field: the node itself for a node
  // reference, else its first component of the field's type (or null).
  virtual Object* FromNode(SceneObject& node) const = 0;
  virtual std::type_index TargetType() const = 0;

 protected:
  void SetRaw(Object* target) {
    raw_ = target;
    if (target != nullptr) {
      life_ = target->GetLifeToken().State();
    } else {
      life_.reset();
    }
  }

 private:
  Object* raw_ = nullptr;
  std::shared_ptr<const LifeState> life_;
};

template <class T>
class Ref final : public RefField {
 public:
  Ref() = default;
  Ref(T* target) { Set(target); }  // NOLINT(google-explicit-constructor): a field assignment

  T* Get() const { return Raw() != nullptr ? typed_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Set(T* target) {
    typed_ = target;
    SetRaw(target);
  }

  bool Assign(Object* target) override {
    // Here, not on the class: a component may hold a Ref to its own type.
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "a reference targets a scene object or a component");
    if (target == nullptr) {
      Set(nullptr);
      return true;
    }
    T* typed = dynamic_cast<T*>(target);
    if (typed == nullptr)
      return false;
    Set(typed);
    return true;
  }
  Object* FromNode(SceneObject& node) const override {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return &node;
    } else {
      return node.template GetComponent<T>();
    }
  }
  std::type_index TargetType() const override { return typeid(T); }

 private:
  T* typed_ = nullptr;
};

class RefListField {
 public:
  virtual ~RefListField() = default;
  virtual size_t Size() const = 0;
  virtual RefField& At(size_t index) = 0;
  virtual void Resize(size_t size) = 0;
};

template <class T>
class RefList final : public RefListField {
 public:
  size_t Size() const override { return items.size(); }
  RefField& At(size_t index) override { return items.at(index); }
  void Resize(size_t size) override { items.resize(size); }

  T* operator[](size_t index) const { return items.at(index).Get(); }

  std::vector<Ref<T>> items;
};

}  // namespace Engine
