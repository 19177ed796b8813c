#pragma once
// JsonDocument: a JSON text read in one pass into a compact, read-only tree
// that owns its memory (a few large blocks, no node of its own on the heap).
// Templates and scenes are read at every start, so this is the start-up's
// largest single read; a tree of std::map nodes and strings cost more to
// build and to free than to read the text.
//
// The values are those nlohmann::json::parse makes of the same text: the
// same kinds (unsigned for a plain integer, signed for a negative one, a
// double for a fraction or an exponent), an object's members in nlohmann's
// order (by key, bytewise) and the last of repeated keys kept.
// Parse gives nullopt for anything it does not read: broken JSON, a number
// out of range, a byte-order mark, invalid UTF-8, nesting deeper than 512;
// the caller then parses with nlohmann, which gives the error (or the value)
// exactly as before, and FromJson makes a document of that value.
//
// JsonValue answers with the names nlohmann's values use (is_string, size,
// operator[] ...), so the shared field reader (FieldValueReader.h) reads
// either. A value lives as long as its document; moving the document keeps
// every value where it is.
//
// TryParseJson: the same read, given as an nlohmann value.
// Main thread or any, no state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Boolean, Unsigned, Integer, Float, String, Array, Object };
  struct Member;

  JsonValue() : unsigned_(0) {}

  Kind GetKind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Boolean; }
  bool is_number() const {
    return kind_ == Kind::Unsigned || kind_ == Kind::Integer || kind_ == Kind::Float;
  }
  // Signed or unsigned, as nlohmann's is_number_integer.
  bool is_number_integer() const { return kind_ == Kind::Unsigned || kind_ == Kind::Integer; }
  bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
  bool is_number_float() const { return kind_ == Kind::Float; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  // Of the kind asked for only (nlohmann's conversions between numbers
  // included); anything else is a caller's fault.
  bool Boolean() const { return boolean_; }
  uint64_t Unsigned() const { return unsigned_; }
  int64_t Integer() const {
    return kind_ == Kind::Unsigned ? static_cast<int64_t>(unsigned_) : integer_;
  }
  double Double() const {
    switch (kind_) {
      case Kind::Unsigned:
        return static_cast<double>(unsigned_);
      case Kind::Integer:
        return static_cast<double>(integer_);
      default:
        return float_;
    }
  }
  std::string_view Text() const { return {chars_, size_}; }

  // An array's items, an object's members; as nlohmann counts them, 0 for
  // null and 1 for any other value.
  size_t size() const {
    if (kind_ == Kind::Array || kind_ == Kind::Object)
      return size_;
    return kind_ == Kind::Null ? 0 : 1;
  }
  bool empty() const { return size() == 0; }
  // An array's item i (arrays only).
  const JsonValue& operator[](size_t i) const { return items_[i]; }
  const JsonValue* begin() const { return kind_ == Kind::Array ? items_ : nullptr; }
  const JsonValue* end() const { return kind_ == Kind::Array ? items_ + size_ : nullptr; }
  // An object's members in order; empty for any other kind.
  const Member* MembersBegin() const;
  const Member* MembersEnd() const;
  // The member's value, or null (also for any kind but an object).
  const JsonValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

 private:
  friend class JsonDocument;
  friend class JsonTreeBuilder;

  Kind kind_ = Kind::Null;
  uint32_t size_ = 0;  // the text's bytes, the items or the members
  union {
    bool boolean_;
    uint64_t unsigned_;
    int64_t integer_;
    double float_;
    const char* chars_;
    const JsonValue* items_;
    const Member* members_;
  };
};

struct JsonValue::Member {
  std::string_view key;
  JsonValue value;
};

inline const JsonValue::Member* JsonValue::MembersBegin() const {
  return kind_ == Kind::Object ? members_ : nullptr;
}
inline const JsonValue::Member* JsonValue::MembersEnd() const {
  return kind_ == Kind::Object ? members_ + size_ : nullptr;
}

class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(JsonDocument&&) noexcept = default;
  JsonDocument& operator=(JsonDocument&&) noexcept = default;

  static std::optional<JsonDocument> Parse(std::string_view text);
  static JsonDocument FromJson(const nlohmann::json& value);

  const JsonValue& Root() const { return root_; }
  nlohmann::json ToJson() const;

 private:
  friend class JsonTreeBuilder;

  JsonValue root_;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

std::optional<nlohmann::json> TryParseJson(std::string_view text);

}  // namespace Engine
