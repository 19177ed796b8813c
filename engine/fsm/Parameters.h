#pragma once
// Parameters of state-machine actions: each either holds a literal or names
// a variable of its machine or a global.
//
// In a machine document a parameter is an object:
//   { "value": ... }    a literal (inputs only; Object and Array take none)
//   { "var": "name" }   the machine's variable of the parameter's kind
//   { "global": "name" } the global of that kind
//   {}                  none
// A parameter the data leaves out keeps the default the action gave it: a
// literal for an input, none for an output. An Enum literal is written by
// name; where the action declares no enum table, the literal names one:
// { "enum": "eAnimationStateType", "value": "Sit" }.
//
// Document validation (MachineDocument.h) resolves each parameter once, on
// the document's own copy of the action; each machine's copy is then bound
// to the machine's (or the globals') variable, so a read or a write is one
// pointer step. Reading a parameter that is none gives the kind's default;
// writing one does nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/fsm/Variables.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {
class StaticDataObject;
}

namespace Engine::Fsm {

class Parameter;

// A visitor that wants the parameters themselves: a parameter's Describe
// hands itself over instead of listing its members.
class ParameterVisitor {
 public:
  virtual void VisitParameter(Parameter& parameter) = 0;

 protected:
  ~ParameterVisitor() = default;
};

struct OutputTag {
  explicit OutputTag() = default;
};
// Marks an output parameter: it takes no literal and is none by default.
inline constexpr OutputTag kOutput{};

class Parameter {
 public:
  enum class Source : uint8_t { Literal, Variable, Global, None };

  virtual ~Parameter() = default;

  VariableKind Kind() const { return kind_; }
  bool IsOutput() const { return output_; }
  Source GetSource() const { return source_; }
  bool IsNone() const { return source_ == Source::None; }
  // Names a variable or a global.
  bool UsesVariable() const { return source_ == Source::Variable || source_ == Source::Global; }
  // The variable's or the global's name.
  const std::string& VariableName() const { return source_ == Source::Global ? global_ : var_; }
  // The bound variable of a machine's copy; null for a literal or none.
  Variable* Bound() const { return bound_; }
  // The enum table an Enum parameter asks for; empty: any.
  const std::string& EnumName() const { return enumName_; }

  void Describe(FieldVisitor& visitor);

  // Document side (MachineDocument.cpp).
  struct Given {
    bool literal = false;
    bool var = false;
    bool global = false;
  };
  const Given& Written() const { return given_; }
  void Resolve(int32_t index) { index_ = index; }
  int32_t ResolvedIndex() const { return index_; }
  void Bind(VariableSet& machine, VariableSet& globals);
  // Checks and converts the literal; an error text or empty.
  virtual std::string ResolveLiteral(EnumNames table) {
    (void)table;
    return {};
  }
  virtual bool AcceptsAnyEnum() const { return false; }
  // For an Array parameter: the element kind it asks for, if any.
  virtual bool AcceptsElement(VariableKind element) const {
    (void)element;
    return true;
  }

 protected:
  // `literal`: the kind has a literal, so an input defaults to one.
  Parameter(VariableKind kind, bool output, bool literal = true)
      : kind_(kind),
        output_(output),
        source_(literal && !output ? Source::Literal : Source::None) {}
  Parameter(const Parameter&) = default;
  Parameter& operator=(const Parameter&) = default;

  // Lists the literal's members ("value", and "enum" where it applies).
  virtual void DescribeLiteral(FieldVisitor& visitor) { (void)visitor; }
  virtual bool HasLiteral() const { return false; }
  // Back to the kind's default (a parameter written as {}).
  virtual void ClearLiteral() {}

  std::string enumName_;

 private:
  VariableKind kind_;
  bool output_;
  Source source_;
  Given given_;
  std::string var_;
  std::string global_;
  int32_t index_ = -1;
  Variable* bound_ = nullptr;
};

// A parameter with a literal of type T.
template <class T, VariableKind K>
class LiteralParam : public Parameter {
 public:
  LiteralParam() : Parameter(K, false) {}
  explicit LiteralParam(T literal) : Parameter(K, false), literal_(std::move(literal)) {}
  explicit LiteralParam(OutputTag) : Parameter(K, true) {}

  const T& Literal() const { return literal_; }

  auto Get() const -> std::conditional_t<std::is_same_v<T, std::string>, const std::string&, T> {
    if (Variable* v = Bound()) {
      if constexpr (K == VariableKind::Bool)
        return v->GetBool();
      else if constexpr (K == VariableKind::Int)
        return v->GetInt();
      else if constexpr (K == VariableKind::Float)
        return v->GetFloat();
      else if constexpr (K == VariableKind::String)
        return v->GetString();
      else
        return v->GetVector3();
    }
    return literal_;
  }
  void Set(const T& value) const {
    if (Variable* v = Bound()) {
      if constexpr (K == VariableKind::Bool)
        v->SetBool(value);
      else if constexpr (K == VariableKind::Int)
        v->SetInt(value);
      else if constexpr (K == VariableKind::Float)
        v->SetFloat(value);
      else if constexpr (K == VariableKind::String)
        v->SetString(value);
      else
        v->SetVector3(value);
    }
  }

 protected:
  void DescribeLiteral(FieldVisitor& visitor) override { visitor.Field("value", literal_); }
  bool HasLiteral() const override { return true; }
  void ClearLiteral() override { literal_ = T{}; }

 private:
  T literal_{};
};

using BoolParam = LiteralParam<bool, VariableKind::Bool>;
using IntParam = LiteralParam<int32_t, VariableKind::Int>;
using FloatParam = LiteralParam<float, VariableKind::Float>;
using StringParam = LiteralParam<std::string, VariableKind::String>;
using Vector3Param = LiteralParam<glm::vec3, VariableKind::Vector3>;

// A scene object; takes no literal.
class ObjectParam final : public Parameter {
 public:
  ObjectParam() : Parameter(VariableKind::Object, false, false) {}
  explicit ObjectParam(OutputTag) : Parameter(VariableKind::Object, true) {}

  SceneObject* Get() const { return Bound() != nullptr ? Bound()->GetObject() : nullptr; }
  void Set(SceneObject* value) const {
    if (Variable* v = Bound())
      v->SetObject(value);
  }
};

// An enumeration value. Constructed with a table name it accepts only that
// table's variables and names; without one, any table, which its literal
// then names.
class EnumParam final : public Parameter {
 public:
  EnumParam() : Parameter(VariableKind::Enum, false) {}
  explicit EnumParam(std::string table, std::string literalName = {})
      : Parameter(VariableKind::Enum, false), literalName_(std::move(literalName)) {
    enumName_ = std::move(table);
    declared_ = true;
  }
  EnumParam(OutputTag, std::string table = {}) : Parameter(VariableKind::Enum, true) {
    enumName_ = std::move(table);
    declared_ = !enumName_.empty();
  }

  int32_t Get() const { return Bound() != nullptr ? Bound()->GetEnum() : literal_; }
  template <class E>
  E As() const {
    return static_cast<E>(Get());
  }
  void Set(int32_t value) const {
    if (Variable* v = Bound())
      v->SetEnum(value);
  }
  bool Declared() const { return declared_; }
  const std::string& LiteralName() const { return literalName_; }
  // The table of an any-enum literal, as written.
  const std::string& LiteralTable() const { return literalTable_; }

  std::string ResolveLiteral(EnumNames table) override;
  bool AcceptsAnyEnum() const override { return !declared_; }

 protected:
  void DescribeLiteral(FieldVisitor& visitor) override;
  bool HasLiteral() const override { return true; }
  void ClearLiteral() override {
    literalName_.clear();
    literalTable_.clear();
    literal_ = 0;
  }

 private:
  bool declared_ = false;
  std::string literalName_;
  std::string literalTable_;
  int32_t literal_ = 0;
};

// An array; takes no literal. With an element kind it accepts only arrays
// of that kind.
class ArrayParam final : public Parameter {
 public:
  ArrayParam() : Parameter(VariableKind::Array, false, false) {}
  explicit ArrayParam(VariableKind element)
      : Parameter(VariableKind::Array, false, false), element_(element), declared_(true) {}
  explicit ArrayParam(OutputTag) : Parameter(VariableKind::Array, true) {}

  // Null when none.
  std::vector<ArrayElement>* Get() const {
    return Bound() != nullptr ? &Bound()->GetArray() : nullptr;
  }
  bool AcceptsElement(VariableKind element) const override {
    return !declared_ || element == element_;
  }

 private:
  VariableKind element_ = VariableKind::Bool;
  bool declared_ = false;
};

// Calls `fn` for every parameter `object` lists (inside its records too),
// with its member path ("target", "points[2]").
void WalkParameters(StaticDataObject& object,
                    const std::function<void(const std::string& path, Parameter&)>& fn);

}  // namespace Engine::Fsm
