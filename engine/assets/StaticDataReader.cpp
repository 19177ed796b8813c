#include "engine/assets/StaticDataReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

namespace {

// Members keep the order written: "$type" must come first, and float maps
// are drawn from in that order.
using json = nlohmann::ordered_json;

constexpr std::string_view kTypeMember = "$type";

[[noreturn]] void Fail(const std::string& place, const std::string& reason) {
  throw StaticDataError(StaticDataError::Kind::Data, place + ": " + reason);
}

std::string Member(const std::string& place, std::string_view name) {
  return place + "." + std::string(name);
}

double Number(const json& j, const std::string& place) {
  if (!j.is_number())
    Fail(place, "expected a number");
  const double d = j.get<double>();
  if (!std::isfinite(d))
    Fail(place, "number out of range");
  return d;
}

float Float(const json& j, const std::string& place) {
  const double d = Number(j, place);
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    Fail(place, "number out of range");
  return static_cast<float>(d);
}

// An integer in [min, max]; signed and unsigned JSON integers alike.
template <class T>
T Integer(const json& j, const std::string& place) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      Fail(place, "integer out of range");
    return static_cast<T>(u);
  }
  if (!j.is_number_integer())
    Fail(place, "expected an integer");
  const auto v = j.get<int64_t>();
  if constexpr (std::is_unsigned_v<T>) {
    if (v < 0)
      Fail(place, "expected an unsigned integer");
    if (static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      Fail(place, "integer out of range");
  } else {
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max()))
      Fail(place, "integer out of range");
  }
  return static_cast<T>(v);
}

const std::string& Text(const json& j, const std::string& place) {
  if (!j.is_string())
    Fail(place, "expected a text");
  return j.get_ref<const std::string&>();
}

std::unique_ptr<StaticDataObject> ReadObject(const StaticDataRegistry& registry,
                                             const json& j,
                                             const DataSlot& slot,
                                             const std::string& place,
                                             size_t depth);

class ObjectReader final : public FieldVisitor {
 public:
  ObjectReader(const StaticDataRegistry& registry,
               const json& object,
               std::string place,
               size_t depth)
      : registry_(registry), object_(object), place_(std::move(place)), depth_(depth) {}

  void Visit(const FieldInfo& info, void* value) override {
    const auto it = object_.find(info.name);
    if (it == object_.end())
      return;
    seen_.push_back(info.name);
    Read(info, *it, value, Member(place_, info.name));
  }

  void CheckAllKnown() const {
    bool first = true;
    for (const auto& [key, value] : object_.items()) {
      (void)value;
      if (key == kTypeMember) {
        if (!first)
          Fail(Member(place_, key), "'$type' must be the first member");
      } else if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) {
        Fail(Member(place_, key), "unknown member");
      }
      first = false;
    }
  }

 private:
  void Read(const FieldInfo& info, const json& j, void* value, const std::string& place) {
    switch (info.kind) {
      case FieldKind::Bool:
        if (!j.is_boolean())
          Fail(place, "expected true or false");
        *static_cast<bool*>(value) = j.get<bool>();
        break;
      case FieldKind::Int32:
        *static_cast<int32_t*>(value) = Integer<int32_t>(j, place);
        break;
      case FieldKind::Int64:
        *static_cast<int64_t*>(value) = Integer<int64_t>(j, place);
        break;
      case FieldKind::UInt32:
        *static_cast<uint32_t*>(value) = Integer<uint32_t>(j, place);
        break;
      case FieldKind::UInt64:
        *static_cast<uint64_t*>(value) = Integer<uint64_t>(j, place);
        break;
      case FieldKind::Float:
        *static_cast<float*>(value) = Float(j, place);
        break;
      case FieldKind::Double:
        *static_cast<double*>(value) = Number(j, place);
        break;
      case FieldKind::Text:
        *static_cast<std::string*>(value) = Text(j, place);
        break;
      case FieldKind::TextList: {
        if (!j.is_array())
          Fail(place, "expected an array of texts");
        auto& target = *static_cast<std::vector<std::string>*>(value);
        target.clear();
        for (size_t i = 0; i < j.size(); ++i)
          target.push_back(Text(j[i], place + "[" + std::to_string(i) + "]"));
        break;
      }
      case FieldKind::Int32List: {
        if (!j.is_array())
          Fail(place, "expected an array of integers");
        auto& target = *static_cast<std::vector<int32_t>*>(value);
        target.clear();
        for (size_t i = 0; i < j.size(); ++i)
          target.push_back(Integer<int32_t>(j[i], place + "[" + std::to_string(i) + "]"));
        break;
      }
      case FieldKind::NamedEnum32: {
        int32_t v = 0;
        if (!EnumValueOf(info.names, Text(j, place), v))
          Fail(place, "unknown value '" + Text(j, place) + "'");
        std::memcpy(value, &v, sizeof v);
        break;
      }
      case FieldKind::Object: {
        auto& field = *static_cast<DataObjectField*>(value);
        field.Set(j.is_null() ? nullptr
                              : ReadObject(registry_, j, field.Slot(), place, depth_ + 1));
        break;
      }
      case FieldKind::ObjectList: {
        if (!j.is_array())
          Fail(place, "expected an array of objects");
        auto& list = *static_cast<DataListField*>(value);
        list.Clear();
        for (size_t i = 0; i < j.size(); ++i)
          list.Add(ReadObject(registry_, j[i], list.Slot(), place + "[" + std::to_string(i) + "]",
                              depth_ + 1));
        break;
      }
      case FieldKind::ObjectMap: {
        if (!j.is_object())
          Fail(place, "expected an object");
        auto& map = *static_cast<DataMapField*>(value);
        map.Clear();
        for (const auto& [key, entry] : j.items()) {
          const std::string at = place + "['" + key + "']";
          map.Add(key, ReadObject(registry_, entry, map.Slot(), at, depth_ + 1));
        }
        break;
      }
      case FieldKind::FloatMap: {
        if (!j.is_object())
          Fail(place, "expected an object of numbers");
        auto& map = *static_cast<TextFloatMap*>(value);
        map.clear();
        for (const auto& [key, entry] : j.items())
          map.emplace_back(key, Float(entry, place + "['" + key + "']"));
        break;
      }
      case FieldKind::Vec2:
      case FieldKind::Vec3:
      case FieldKind::Vec4:
      case FieldKind::OptTextList:
      case FieldKind::Enum32:
      case FieldKind::Ref:
      case FieldKind::RefList:
      case FieldKind::Asset:
      case FieldKind::Template:
      case FieldKind::RecordList:
        // A class listing a scene-only kind is a programming error, not bad data.
        throw std::logic_error("field '" + std::string(info.name) +
                               "' is of a kind static data does not read");
    }
  }

  const StaticDataRegistry& registry_;
  const json& object_;
  std::string place_;
  size_t depth_;
  std::vector<std::string_view> seen_;
};

std::unique_ptr<StaticDataObject> ReadObject(const StaticDataRegistry& registry,
                                             const json& j,
                                             const DataSlot& slot,
                                             const std::string& place,
                                             size_t depth) {
  if (!j.is_object())
    Fail(place, "expected an object");
  if (depth > StaticDataReader::kMaxDepth)
    Fail(place, "objects nested too deep");
  std::unique_ptr<StaticDataObject> object;
  const auto type = j.find(kTypeMember);
  if (type != j.end()) {
    const std::string& typeText = Text(*type, Member(place, kTypeMember));
    object = registry.Make(typeText);
    if (!object)
      Fail(Member(place, kTypeMember), "unknown class '" + typeText + "'");
    if (!slot.Accepts(*object))
      Fail(Member(place, kTypeMember), "class '" + typeText + "' does not fit here");
  } else {
    object = slot.MakeDeclared();
    if (!object)
      Fail(place, "'$type' is needed here");
  }
  ObjectReader reader(registry, j, place, depth);
  object->Describe(reader);
  reader.CheckAllKnown();
  return object;
}

// The parser's own tree builder, keeping where it stopped: a number too
// large to hold stops it with an error that carries no byte offset.
struct ErrorAwareDom : nlohmann::detail::json_sax_dom_parser<json> {
  explicit ErrorAwareDom(json& target) : json_sax_dom_parser(target, false) {}

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string&, const Exception&) {
    failed = true;
    errorByte = byte;
    return false;
  }

  bool failed = false;
  size_t errorByte = 0;
};

}  // namespace

void StaticDataReader::LineAndPosition(std::string_view text,
                                       size_t offset,
                                       size_t& line,
                                       size_t& position) {
  offset = std::min(offset, text.size());
  line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  position = offset - lineStart + 1;
}

void StaticDataReader::ReadMap(std::string_view text, DataMapField& out) const {
  json root;
  ErrorAwareDom dom(root);
  if (!json::sax_parse(text.begin(), text.end(), &dom) || dom.failed) {
    // The parser counts bytes from 1, up to the one it stopped at.
    const size_t offset = dom.errorByte > 0 ? dom.errorByte - 1 : 0;
    size_t line = 0;
    size_t position = 0;
    LineAndPosition(text, offset, line, position);
    throw StaticDataError(
        StaticDataError::Kind::Syntax,
        "broken JSON at line " + std::to_string(line) + ", position " + std::to_string(position),
        line, position);
  }
  if (!root.is_object())
    Fail("root", "expected an object of ids");
  out.Clear();
  for (const auto& [key, entry] : root.items())
    out.Add(key, ReadObject(registry_, entry, out.Slot(), "'" + key + "'", 1));
}

}  // namespace Engine
