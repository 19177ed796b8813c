#pragma once
// The typed, named variables of a state machine and of the globals.
//
// Kinds: Bool, Int (int32), Float, String, Object (a weak reference to a
// scene object: it reads as none once the object is destroyed), Enum (an
// int32 value of a registered name table), Array (elements of one other
// kind, held as ArrayElement) and Vector3.
//
// A VariableSet is built once, from a machine document (each machine owns
// a copy of the document's initial values) or from the globals document,
// and never grows or shrinks: a Variable* or a Var<K> handle taken from it
// stays valid while the set lives. Lookups are by name and kind; a name of
// another kind finds nothing. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Fsm {

enum class VariableKind : int32_t { Bool, Int, Float, String, Object, Enum, Array, Vector3 };

// The kind names of the data ("element" of an array).
EnumNames VariableKindNames();
std::string_view KindName(VariableKind kind);

// A weak reference to a scene object.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(SceneObject* target) { Set(target); }
  SceneObject* Get() const { return life_ && life_->alive ? raw_ : nullptr; }
  void Set(SceneObject* target) {
    raw_ = target;
    if (target != nullptr)
      life_ = target->GetLifeToken().State();
    else
      life_.reset();
  }

 private:
  SceneObject* raw_ = nullptr;
  std::shared_ptr<const LifeState> life_;
};

// One array element: Bool, Int or Enum (int32_t), Float, String, Object,
// Vector3, as the array's element kind says.
using ArrayElement = std::variant<bool, int32_t, float, std::string, ObjectRef, glm::vec3>;

// What a variable is: shared by every copy of it.
struct VariableInfo {
  std::string name;
  VariableKind kind = VariableKind::Bool;
  VariableKind element = VariableKind::Bool;  // Array only
  std::string enumName;                       // Enum, and an Array of Enum
  EnumNames enumNames;
};

class Variable {
 public:
  explicit Variable(const VariableInfo& info) : info_(&info) {}

  const VariableInfo& Info() const { return *info_; }
  const std::string& Name() const { return info_->name; }
  VariableKind Kind() const { return info_->kind; }

  bool GetBool() const { return bool_; }
  void SetBool(bool v) { bool_ = v; }
  int32_t GetInt() const { return int_; }
  void SetInt(int32_t v) { int_ = v; }
  float GetFloat() const { return float_; }
  void SetFloat(float v) { float_ = v; }
  const std::string& GetString() const { return string_; }
  void SetString(std::string_view v) { string_.assign(v.data(), v.size()); }
  SceneObject* GetObject() const { return object_.Get(); }
  void SetObject(SceneObject* v) { object_.Set(v); }
  int32_t GetEnum() const { return int_; }
  void SetEnum(int32_t v) { int_ = v; }
  const glm::vec3& GetVector3() const { return vector_; }
  void SetVector3(const glm::vec3& v) { vector_ = v; }
  std::vector<ArrayElement>& GetArray() { return array_; }
  const std::vector<ArrayElement>& GetArray() const { return array_; }

 private:
  const VariableInfo* info_;
  bool bool_ = false;
  int32_t int_ = 0;
  float float_ = 0.0f;
  std::string string_;
  ObjectRef object_;
  glm::vec3 vector_{0.0f};
  std::vector<ArrayElement> array_;
};

// A typed handle on one variable; empty when the lookup found nothing.
template <VariableKind K>
class Var {
 public:
  Var() = default;
  explicit Var(Variable* v) : v_(v) {}
  explicit operator bool() const { return v_ != nullptr; }
  Variable* Raw() const { return v_; }

  auto Get() const {
    if constexpr (K == VariableKind::Bool)
      return v_->GetBool();
    else if constexpr (K == VariableKind::Int)
      return v_->GetInt();
    else if constexpr (K == VariableKind::Float)
      return v_->GetFloat();
    else if constexpr (K == VariableKind::String)
      return std::string_view(v_->GetString());
    else if constexpr (K == VariableKind::Object)
      return v_->GetObject();
    else if constexpr (K == VariableKind::Enum)
      return v_->GetEnum();
    else if constexpr (K == VariableKind::Vector3)
      return v_->GetVector3();
    else
      return &v_->GetArray();
  }
  template <class T>
  void Set(const T& value) const {
    if constexpr (K == VariableKind::Bool)
      v_->SetBool(value);
    else if constexpr (K == VariableKind::Int)
      v_->SetInt(value);
    else if constexpr (K == VariableKind::Float)
      v_->SetFloat(value);
    else if constexpr (K == VariableKind::String)
      v_->SetString(value);
    else if constexpr (K == VariableKind::Object)
      v_->SetObject(value);
    else if constexpr (K == VariableKind::Enum)
      v_->SetEnum(static_cast<int32_t>(value));
    else if constexpr (K == VariableKind::Vector3)
      v_->SetVector3(value);
    else
      v_->GetArray() = value;
  }

 private:
  Variable* v_ = nullptr;
};

using BoolVar = Var<VariableKind::Bool>;
using IntVar = Var<VariableKind::Int>;
using FloatVar = Var<VariableKind::Float>;
using StringVar = Var<VariableKind::String>;
using ObjectVar = Var<VariableKind::Object>;
using EnumVar = Var<VariableKind::Enum>;
using ArrayVar = Var<VariableKind::Array>;
using Vector3Var = Var<VariableKind::Vector3>;

class VariableSet {
 public:
  VariableSet() = default;
  // `variables` sorted by name.
  explicit VariableSet(std::vector<Variable> variables) : variables_(std::move(variables)) {}

  size_t Count() const { return variables_.size(); }
  Variable& At(size_t index) { return variables_.at(index); }
  const Variable& At(size_t index) const { return variables_.at(index); }

  // Null when no variable has the name.
  Variable* Find(std::string_view name);
  // Null when there is none of that name and kind.
  Variable* Find(std::string_view name, VariableKind kind) {
    Variable* v = Find(name);
    return v != nullptr && v->Kind() == kind ? v : nullptr;
  }
  // The index of a name, or -1.
  int32_t IndexOf(std::string_view name) const;

  BoolVar FindBool(std::string_view name) { return BoolVar(Find(name, VariableKind::Bool)); }
  IntVar FindInt(std::string_view name) { return IntVar(Find(name, VariableKind::Int)); }
  FloatVar FindFloat(std::string_view name) { return FloatVar(Find(name, VariableKind::Float)); }
  StringVar FindString(std::string_view name) {
    return StringVar(Find(name, VariableKind::String));
  }
  ObjectVar FindObject(std::string_view name) {
    return ObjectVar(Find(name, VariableKind::Object));
  }
  EnumVar FindEnum(std::string_view name) { return EnumVar(Find(name, VariableKind::Enum)); }
  ArrayVar FindArray(std::string_view name) { return ArrayVar(Find(name, VariableKind::Array)); }
  Vector3Var FindVector3(std::string_view name) {
    return Vector3Var(Find(name, VariableKind::Vector3));
  }
  // Every Object variable, in name order.
  void ObjectVariables(std::vector<Variable*>& out);

 private:
  std::vector<Variable> variables_;
};

}  // namespace Engine::Fsm
