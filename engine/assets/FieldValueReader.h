#pragma once
// FieldValueReader: writes one JSON value into a field of a kind static data
// and templates share (FieldVisitor.h): bool, the integers, float, double,
// text, vectors (arrays of 2, 3 or 4 numbers), lists of texts and of int32,
// and enumerations, by number or by name. The
// static-data reader and the template builder both write those kinds here,
// so a value means the same in either, and each adds the kinds only it has.
//
// Numbers: an integer must be a whole JSON number within the field's range
// (a negative one for an unsigned field is "expected an unsigned integer");
// a float or double must be finite and a float within float's range.
// A refused value throws FieldValueError: `where` is "" for the value itself
// or "[i]" for element i of a list, so the caller can name the place.
// The value is an nlohmann value (static data) or a JsonValue (templates).
// Engine side; included by the two readers only. Main thread only.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonText.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine::FieldValueReader {

struct FieldValueError {
  explicit FieldValueError(std::string why, std::string at = {})
      : reason(std::move(why)), where(std::move(at)) {}
  std::string reason;
  std::string where;
};

// What a value holds, read the way each tree reads it.
inline double DoubleOf(const JsonValue& j) {
  return j.Double();
}
inline uint64_t UnsignedOf(const JsonValue& j) {
  return j.Unsigned();
}
inline int64_t IntegerOf(const JsonValue& j) {
  return j.Integer();
}
inline bool BooleanOf(const JsonValue& j) {
  return j.Boolean();
}
inline std::string_view TextOf(const JsonValue& j) {
  return j.Text();
}
template <class Json>
double DoubleOf(const Json& j) {
  return j.template get<double>();
}
template <class Json>
uint64_t UnsignedOf(const Json& j) {
  return j.template get<uint64_t>();
}
template <class Json>
int64_t IntegerOf(const Json& j) {
  return j.template get<int64_t>();
}
template <class Json>
bool BooleanOf(const Json& j) {
  return j.template get<bool>();
}
template <class Json>
const std::string& TextOf(const Json& j) {
  return j.template get_ref<const std::string&>();
}

template <class Json>
double Number(const Json& j) {
  if (!j.is_number())
    throw FieldValueError{"expected a number"};
  const double d = DoubleOf(j);
  if (!std::isfinite(d))
    throw FieldValueError{"number out of range"};
  return d;
}

template <class Json>
float Float(const Json& j) {
  const double d = Number(j);
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw FieldValueError{"number out of range"};
  return static_cast<float>(d);
}

// An integer in T's range; signed and unsigned JSON integers alike.
template <class T, class Json>
T Integer(const Json& j) {
  if (j.is_number_unsigned()) {
    const auto u = UnsignedOf(j);
    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      throw FieldValueError{"integer out of range"};
    return static_cast<T>(u);
  }
  if (!j.is_number_integer())
    throw FieldValueError{"expected an integer"};
  const auto v = IntegerOf(j);
  if constexpr (std::is_unsigned_v<T>) {
    if (v < 0)
      throw FieldValueError{"expected an unsigned integer"};
    if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      throw FieldValueError{"integer out of range"};
  } else {
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
      throw FieldValueError{"integer out of range"};
  }
  return static_cast<T>(v);
}

// A const std::string& of an nlohmann value, a std::string_view of a
// JsonValue.
template <class Json>
decltype(auto) Text(const Json& j) {
  if (!j.is_string())
    throw FieldValueError{"expected a text"};
  return TextOf(j);
}

template <class Json>
bool Boolean(const Json& j) {
  if (!j.is_boolean())
    throw FieldValueError{"expected true or false"};
  return BooleanOf(j);
}

template <int N, class Json>
glm::vec<N, float> Vector(const Json& j) {
  if (!j.is_array() || j.size() != N)
    throw FieldValueError{"expected an array of " + std::to_string(N) + " numbers"};
  glm::vec<N, float> v(0.0f);
  for (int i = 0; i < N; ++i) {
    try {
      v[i] = Float(j[static_cast<size_t>(i)]);
    } catch (FieldValueError& e) {
      e.where = "[" + std::to_string(i) + "]";
      throw;
    }
  }
  return v;
}

// Each element read by `read`, its error naming the element.
template <class T, class Json, class ReadOne>
void ReadList(const Json& j, std::vector<T>& target, const char* expected, ReadOne read) {
  if (!j.is_array())
    throw FieldValueError{expected};
  std::vector<T> out;
  out.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      out.emplace_back(read(j[i]));
    } catch (FieldValueError& e) {
      e.where = "[" + std::to_string(i) + "]" + e.where;
      throw;
    }
  }
  target = std::move(out);
}

// Writes `j` into `value`, a member of the kind info.kind names; false (and
// nothing written) for a kind this reader leaves to its caller.
template <class Json>
bool Read(const FieldInfo& info, const Json& j, void* value) {
  switch (info.kind) {
    case FieldKind::Bool:
      *static_cast<bool*>(value) = Boolean(j);
      return true;
    case FieldKind::Int32:
      *static_cast<int32_t*>(value) = Integer<int32_t>(j);
      return true;
    case FieldKind::Int64:
      *static_cast<int64_t*>(value) = Integer<int64_t>(j);
      return true;
    case FieldKind::UInt32:
      *static_cast<uint32_t*>(value) = Integer<uint32_t>(j);
      return true;
    case FieldKind::UInt64:
      *static_cast<uint64_t*>(value) = Integer<uint64_t>(j);
      return true;
    case FieldKind::Float:
      *static_cast<float*>(value) = Float(j);
      return true;
    case FieldKind::Double:
      *static_cast<double*>(value) = Number(j);
      return true;
    case FieldKind::Text:
      *static_cast<std::string*>(value) = Text(j);
      return true;
    case FieldKind::Vec2:
      *static_cast<glm::vec2*>(value) = Vector<2>(j);
      return true;
    case FieldKind::Vec3:
      *static_cast<glm::vec3*>(value) = Vector<3>(j);
      return true;
    case FieldKind::Vec4:
      *static_cast<glm::vec4*>(value) = Vector<4>(j);
      return true;
    case FieldKind::Enum32: {
      const int32_t v = Integer<int32_t>(j);
      std::memcpy(value, &v, sizeof v);
      return true;
    }
    case FieldKind::TextList:
      ReadList(j, *static_cast<std::vector<std::string>*>(value), "expected an array of texts",
               [](const Json& e) { return Text(e); });
      return true;
    case FieldKind::Int32List:
      ReadList(j, *static_cast<std::vector<int32_t>*>(value), "expected an array of integers",
               [](const Json& e) { return Integer<int32_t>(e); });
      return true;
    case FieldKind::NamedEnum32: {
      int32_t v = 0;
      if (!EnumValueOf(info.names, Text(j), v))
        throw FieldValueError{"unknown value '" + std::string(Text(j)) + "'"};
      std::memcpy(value, &v, sizeof v);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace Engine::FieldValueReader
