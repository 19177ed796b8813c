#pragma once
// FieldVisitor: how a component class lists its editor fields, once.
//
// A component overrides Component::Describe(FieldVisitor&) and calls
// visitor.Field("name", member) for each editor field, in a fixed order:
//
//   void Describe(Engine::FieldVisitor& v) override {
//     Base::Describe(v);
//     v.Field("title", title);
//     v.Field("buyButton", buyButton, Engine::FieldFlag::Required);
//   }
//
// The same listing serves every use: binding a template's field values,
// validation (a required reference that stays empty, a field the data names
// that the class does not list), dumping a tree back to data, and copying
// components when a tree is instantiated. Describe must list the same fields
// in the same order on every call and must not do anything else.
//
// Field kinds: bool, int32, int64, float, double, text, glm vec2/vec3/vec4,
// a list of texts (optionally absent), a list of int32, enumerations of 4
// bytes (stored as their integer value), a reference to a node or component
// of the same tree (Ref<T>), a list of such references (RefList<T>), an asset
// named by resource path (AssetRef), another template by path
// (TemplateRef), and a list of plain records that list their own fields
// (RecordList<T>, RecordList.h). Required applies to references, assets and
// templates, inside records too.
//
// Static data (StaticDataReader.h) adds: unsigned integers (uint32, uint64),
// enumerations written by name (the class passes its name table), a nested
// object whose class the data names in "$type" (DataPtr<T>), a list of such
// objects (DataList<T>), a map of them keyed by text (DataMap<T>), a map of
// text to float kept in document order (TextFloatMap), and a plain record
// held by value that lists its own fields (any member with a
// `Describe(FieldVisitor&)`, written as a nested object). Templates read the
// unsigned and named kinds too; the object and record kinds are for static
// data only.
//
// Visitors implement Visit(info, value): `value` points at the member, of the
// C++ type that info.kind names. Main thread only.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class RefField;
class RefListField;
class AssetRef;
class TemplateRef;
class DataObjectField;
class DataListField;
class DataMapField;
class RecordListField;
class FieldVisitor;

// One plain record held by value, as the visitor sees it (Field wraps it).
class RecordField {
 public:
  virtual void Describe(FieldVisitor& visitor) = 0;

 protected:
  ~RecordField() = default;
};

// A text keyed map of floats in the order the data wrote it (weights drawn in
// that order).
using TextFloatMap = std::vector<std::pair<std::string, float>>;

// One enumeration value as the data names it.
struct EnumName {
  std::string_view name;
  int32_t value;
};
using EnumNames = std::span<const EnumName>;

// The value a name stands for; false when the table lacks it.
inline bool EnumValueOf(EnumNames names, std::string_view name, int32_t& value) {
  for (const EnumName& e : names)
    if (e.name == name) {
      value = e.value;
      return true;
    }
  return false;
}
// The name of a value; empty when the table lacks it.
inline std::string_view EnumNameOf(EnumNames names, int32_t value) {
  for (const EnumName& e : names)
    if (e.value == value)
      return e.name;
  return {};
}

enum class FieldFlag : uint8_t { None = 0, Required = 1 };

enum class FieldKind : uint8_t {
  Bool,         // bool
  Int32,        // int32_t
  Int64,        // int64_t
  Float,        // float
  Double,       // double
  Text,         // std::string
  Vec2,         // glm::vec2
  Vec3,         // glm::vec3
  Vec4,         // glm::vec4
  TextList,     // std::vector<std::string>
  OptTextList,  // std::optional<std::vector<std::string>>
  Int32List,    // std::vector<int32_t>
  Enum32,       // an enumeration of 4 bytes (read and written with memcpy)
  Ref,          // RefField
  RefList,      // RefListField
  Asset,        // AssetRef
  Template,     // TemplateRef
  UInt32,       // uint32_t
  UInt64,       // uint64_t
  NamedEnum32,  // an enumeration of 4 bytes written by name (FieldInfo::names)
  Object,       // DataObjectField
  ObjectList,   // DataListField
  ObjectMap,    // DataMapField
  FloatMap,     // TextFloatMap
  RecordList,   // RecordListField
  Record,       // RecordField (static data only)
};

struct FieldInfo {
  std::string_view name;
  FieldKind kind;
  FieldFlag flags = FieldFlag::None;
  EnumNames names = {};  // NamedEnum32 only
  bool Required() const { return flags == FieldFlag::Required; }
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(const FieldInfo& info, void* value) = 0;

  void Field(std::string_view name, bool& v) { Visit({name, FieldKind::Bool}, &v); }
  void Field(std::string_view name, int32_t& v) { Visit({name, FieldKind::Int32}, &v); }
  void Field(std::string_view name, int64_t& v) { Visit({name, FieldKind::Int64}, &v); }
  void Field(std::string_view name, float& v) { Visit({name, FieldKind::Float}, &v); }
  void Field(std::string_view name, double& v) { Visit({name, FieldKind::Double}, &v); }
  void Field(std::string_view name, std::string& v) { Visit({name, FieldKind::Text}, &v); }
  void Field(std::string_view name, glm::vec2& v) { Visit({name, FieldKind::Vec2}, &v); }
  void Field(std::string_view name, glm::vec3& v) { Visit({name, FieldKind::Vec3}, &v); }
  void Field(std::string_view name, glm::vec4& v) { Visit({name, FieldKind::Vec4}, &v); }
  void Field(std::string_view name, std::vector<std::string>& v) {
    Visit({name, FieldKind::TextList}, &v);
  }
  void Field(std::string_view name, std::optional<std::vector<std::string>>& v) {
    Visit({name, FieldKind::OptTextList}, &v);
  }
  void Field(std::string_view name, std::vector<int32_t>& v) {
    Visit({name, FieldKind::Int32List}, &v);
  }
  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& v) {
    static_assert(sizeof(E) == 4, "editor enumerations are 4 bytes");
    Visit({name, FieldKind::Enum32}, &v);
  }
  void Field(std::string_view name, uint32_t& v) { Visit({name, FieldKind::UInt32}, &v); }
  void Field(std::string_view name, uint64_t& v) { Visit({name, FieldKind::UInt64}, &v); }
  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& v, EnumNames names) {
    static_assert(sizeof(E) == 4, "named enumerations are 4 bytes");
    Visit({name, FieldKind::NamedEnum32, FieldFlag::None, names}, &v);
  }
  void Field(std::string_view name, DataObjectField& v) { Visit({name, FieldKind::Object}, &v); }
  void Field(std::string_view name, DataListField& v) { Visit({name, FieldKind::ObjectList}, &v); }
  void Field(std::string_view name, DataMapField& v) { Visit({name, FieldKind::ObjectMap}, &v); }
  void Field(std::string_view name, TextFloatMap& v) { Visit({name, FieldKind::FloatMap}, &v); }
  void Field(std::string_view name, RecordListField& v) {
    Visit({name, FieldKind::RecordList}, &v);
  }
  template <class R>
  requires requires(R& r, FieldVisitor& v) { r.Describe(v); }
  void Field(std::string_view name, R& record) {
    struct Wrapped final : RecordField {
      explicit Wrapped(R& r) : held(r) {}
      void Describe(FieldVisitor& visitor) override { held.Describe(visitor); }
      R& held;
    } wrapped(record);
    Visit({name, FieldKind::Record}, static_cast<RecordField*>(&wrapped));
  }
  void Field(std::string_view name, RefField& v, FieldFlag flags = FieldFlag::None) {
    Visit({name, FieldKind::Ref, flags}, &v);
  }
  void Field(std::string_view name, RefListField& v) { Visit({name, FieldKind::RefList}, &v); }
  void Field(std::string_view name, AssetRef& v, FieldFlag flags = FieldFlag::None) {
    Visit({name, FieldKind::Asset, flags}, &v);
  }
  void Field(std::string_view name, TemplateRef& v, FieldFlag flags = FieldFlag::None) {
    Visit({name, FieldKind::Template, flags}, &v);
  }
};

}  // namespace Engine
