#pragma once
// TextValue: the small value that log fields and format arguments carry.
//
// One of: nothing (null), bool, 64-bit integer, double, text. Built
// implicitly from the usual C++ values so call sites read naturally
// (log.InfoFormat("Loaded {0} of {1}", {3, 5})). ToString gives the value's
// plain invariant text: "True"/"False", decimal integers, the shortest
// round-trip form of a double ("0.1", "1E+20"), text as it is, and "" for
// null (renderers that show null differently test IsNull first).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace CoreGame {

class TextValue {
 public:
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

  TextValue() = default;
  TextValue(std::nullptr_t) {}
  TextValue(bool v) : value_(v) {}
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      TextValue(T v)
      : value_(static_cast<std::int64_t>(v)) {}
  template <class T>
  requires std::is_enum_v<T> TextValue(T v) : value_(static_cast<std::int64_t>(v)) {}
  template <class T>
  requires std::is_floating_point_v<T> TextValue(T v) : value_(static_cast<double>(v)) {}
  TextValue(char c) : value_(std::string(1, c)) {}
  TextValue(const char* s) : value_(s ? Storage(std::string(s)) : Storage()) {}
  TextValue(std::string_view s) : value_(std::string(s)) {}
  TextValue(const std::string& s) : value_(s) {}
  TextValue(std::string&& s) : value_(std::move(s)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsInt() const { return std::holds_alternative<std::int64_t>(value_); }
  bool IsDouble() const { return std::holds_alternative<double>(value_); }
  bool IsText() const { return std::holds_alternative<std::string>(value_); }

  // Typed reads; the caller tests the kind first.
  bool AsBool() const { return std::get<bool>(value_); }
  std::int64_t AsInt() const { return std::get<std::int64_t>(value_); }
  double AsDouble() const { return std::get<double>(value_); }
  const std::string& AsText() const { return std::get<std::string>(value_); }

  const Storage& Value() const { return value_; }

  std::string ToString() const;
  void AppendTo(std::string& out) const;

  friend bool operator==(const TextValue&, const TextValue&) = default;

 private:
  Storage value_;
};

// Shortest round-trip invariant text of a double, switching to exponent form
// for very large or very small magnitudes ("1E+20", "1E-05").
void AppendDouble(std::string& out, double value);

}  // namespace CoreGame
