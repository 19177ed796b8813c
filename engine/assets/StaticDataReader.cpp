/*
 * Turns JSON text into StaticDataObjects by letting each object describe its own fields.
 * ParseDocument builds the tree, ReadInstance picks and makes the class, and an ObjectReader is
 * passed to Describe, which calls Visit for each listed field. Nested objects go back through
 * ReadInstance one level deeper, while records held by value get an ObjectReader of their own.
 * After Describe, CheckAllKnown compares the JSON members with the fields visited, so it must come
 * last. The place text grows along the way and ends up in the error message.
 */
#include "engine/assets/StaticDataReader.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldValueReader.h"
#include "engine/assets/MemberPresence.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RecordList.h"

namespace Engine {

namespace {

// Members keep the order written: "$type" must come first, and float maps
// are drawn from in that order.
using ojson = nlohmann::ordered_json;

constexpr std::string_view kTypeMember = "$type";

// Being noreturn lets Text and Float below end in a catch block without returning a value.
[[noreturn]] void Fail(const std::string& place, const std::string& reason) {
  throw StaticDataError(StaticDataError::Kind::Data, place + ": " + reason);
}

std::string Member(const std::string& place, std::string_view name) {
  return place + "." + std::string(name);
}

// Text and Float turn the helper's error, which knows only a reason, into a StaticDataError that
// also names the place.
const std::string& Text(const ojson& j, const std::string& place) {
  try {
    return FieldValueReader::Text(j);
  } catch (const FieldValueReader::FieldValueError& e) {
    Fail(place, e.reason);
  }
}

float Float(const ojson& j, const std::string& place) {
  try {
    return FieldValueReader::Float(j);
  } catch (const FieldValueReader::FieldValueError& e) {
    Fail(place, e.reason);
  }
}

std::unique_ptr<StaticDataObject> ReadInstance(const StaticDataRegistry& registry,
                                               const ojson& j,
                                               const DataSlot& slot,
                                               const std::string& place,
                                               size_t depth);

class ObjectReader final : public FieldVisitor, public MemberPresence {
 public:
  ObjectReader(const StaticDataRegistry& registry,
               const ojson& object,
               std::string place,
               size_t depth)
      : registry_(registry), object_(object), place_(std::move(place)), depth_(depth) {}

  // An absent member returns before it is noted, which leaves the default from the constructor in
  // place. The names are kept as views, so they must outlive this reader.
  void Visit(const FieldInfo& info, void* value) override {
    const auto it = object_.find(info.name);
    if (it == object_.end())
      return;
    seen_.push_back(info.name);
    Read(info, *it, value, Member(place_, info.name));
  }

  // Looks at the JSON itself, so the answer does not depend on which fields were visited so far.
  // Asking does not mark a member as known; only Visit does.
  bool HasMember(std::string_view name) const override {
    return object_.find(name) != object_.end();
  }

  // A record held by value names no class: "$type" is for objects only.
  void CheckAllKnown(bool typed = true) const {
    // Needs Describe to have run, since it fills seen_. For {"A": 1, "$type": "X"} the type member
    // is refused because A came first. With typed false, "$type" gets no special treatment and is
    // unknown unless the record lists it.
    bool first = true;
    for (const auto& [key, value] : object_.items()) {
      (void)value;
      if (typed && key == kTypeMember) {
        if (!first)
          Fail(Member(place_, key), "'$type' must be the first member");
      } else if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) {
        Fail(Member(place_, key), "unknown member");
      }
      first = false;
    }
  }

 private:
  // The kind in info is the only clue to what value points at, so the casts below rely on the
  // listing being right. FieldValueReader gets the first try; a false result leaves the kind to
  // the switch.
  void Read(const FieldInfo& info, const ojson& j, void* value, const std::string& place) {
    try {
      if (FieldValueReader::Read(info, j, value))
        return;
    } catch (const FieldValueReader::FieldValueError& e) {
      Fail(place + e.where, e.reason);
    }
    switch (info.kind) {
      case FieldKind::Object: {
        auto& field = *static_cast<DataObjectField*>(value);
        // Null is allowed only for a single object field. List and map entries go straight to
        // ReadInstance, which refuses it.
        field.Set(j.is_null() ? nullptr
                              : ReadInstance(registry_, j, field.Slot(), place, depth_ + 1));
        break;
      }
      case FieldKind::ObjectList: {
        if (!j.is_array())
          Fail(place, "expected an array of objects");
        auto& list = *static_cast<DataListField*>(value);
        // Data replaces a default list rather than adding to it. Even an empty array clears what
        // the constructor put there.
        list.Clear();
        for (size_t i = 0; i < j.size(); ++i)
          list.Add(ReadInstance(registry_, j[i], list.Slot(), place + "[" + std::to_string(i) + "]",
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
          map.Add(key, ReadInstance(registry_, entry, map.Slot(), at, depth_ + 1));
        }
        break;
      }
      case FieldKind::FloatMap: {
        if (!j.is_object())
          Fail(place, "expected an object of numbers");
        auto& map = *static_cast<TextFloatMap*>(value);
        map.clear();
        // Appending keeps the order of the document.
        for (const auto& [key, entry] : j.items())
          map.emplace_back(key, Float(entry, place + "['" + key + "']"));
        break;
      }
      case FieldKind::Bool:
      case FieldKind::Int32:
      case FieldKind::Int64:
      case FieldKind::UInt32:
      case FieldKind::UInt64:
      case FieldKind::Float:
      case FieldKind::Double:
      case FieldKind::Text:
      case FieldKind::TextList:
      case FieldKind::Int32List:
      case FieldKind::NamedEnum32:
      case FieldKind::Vec2:
      case FieldKind::Vec3:
      case FieldKind::Vec4:
      case FieldKind::Enum32:
        break;  // written above
      case FieldKind::Record: {
        // Equal to the check in ReadInstance, but made before the depth is raised: a record inside
        // depth 127 is read at 128, and one inside depth 128 is refused.
        if (depth_ >= StaticDataReader::kMaxDepth)
          Fail(place, "objects nested too deep");
        if (!j.is_object())
          Fail(place, "expected an object");
        ObjectReader record(registry_, j, place, depth_ + 1);
        static_cast<RecordField*>(value)->Describe(record);
        record.CheckAllKnown(false);
        break;
      }
      case FieldKind::RecordList: {
        auto& list = *static_cast<RecordListField*>(value);
        if (depth_ >= StaticDataReader::kMaxDepth)
          Fail(place, "objects nested too deep");
        if (!j.is_array())
          Fail(place,
               list.BareValues() ? "expected an array of values" : "expected an array of records");
        // Sized first so that DescribeAt has a record for every index.
        list.Resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
          const std::string at = place + "[" + std::to_string(i) + "]";
          if (list.BareValues()) {
            // A bare element has no members, so it needs neither an ObjectReader nor
            // CheckAllKnown; the value is read by this reader at its own depth.
            BareValue bare(*this, j[i], at);
            list.DescribeAt(i, bare);
            continue;
          }
          if (!j[i].is_object())
            Fail(at, "expected an object");
          ObjectReader record(registry_, j[i], at, depth_ + 1);
          list.DescribeAt(i, record);
          record.CheckAllKnown(false);
        }
        break;
      }
      // The logic_error thrown here is not a StaticDataError, so a handler for bad data does not
      // catch it.
      case FieldKind::OptTextList:
      case FieldKind::Ref:
      case FieldKind::RefList:
      case FieldKind::Asset:
      case FieldKind::Template:
        // A class listing a scene-only kind is a programming error, not bad data.
        throw std::logic_error("field '" + std::string(info.name) +
                               "' is of a kind static data does not read");
    }
  }

  // One bare value of a record list: the record's one unnamed field.
  class BareValue final : public FieldVisitor {
   public:
    BareValue(ObjectReader& owner, const ojson& element, const std::string& place)
        : owner_(owner), element_(element), place_(place) {}
    void Visit(const FieldInfo& info, void* value) override {
      owner_.Read(info, element_, value, place_);
    }

   private:
    // References only: the owner, element and place must outlive this visitor, which lives for one
    // pass of the list loop.
    ObjectReader& owner_;
    const ojson& element_;
    const std::string& place_;
  };

  const StaticDataRegistry& registry_;
  // Refers into the parsed tree, which must stay alive and unchanged while the reader is in use.
  const ojson& object_;
  std::string place_;
  size_t depth_;
  std::vector<std::string_view> seen_;
};

// Makes one object and fills it from j. With "$type" the registry supplies the class, without it
// the slot does, and either way the object is complete and checked before the caller stores it.
std::unique_ptr<StaticDataObject> ReadInstance(const StaticDataRegistry& registry,
                                               const ojson& j,
                                               const DataSlot& slot,
                                               const std::string& place,
                                               size_t depth) {
  if (!j.is_object())
    Fail(place, "expected an object");
  // Tested before anything is made, so depth 128 is still read and 129 fails.
  if (depth > StaticDataReader::kMaxDepth)
    Fail(place, "objects nested too deep");
  std::unique_ptr<StaticDataObject> object;
  const auto type = j.find(kTypeMember);
  if (type != j.end()) {
    const std::string& typeText = Text(*type, Member(place, kTypeMember));
    object = registry.Make(typeText);
    if (!object)
      Fail(Member(place, kTypeMember), "unknown class '" + typeText + "'");
    // This check is what allows DataPtr, DataList and DataMap to use static_cast on what they
    // hold.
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
struct ErrorAwareDom : nlohmann::detail::json_sax_dom_parser<ojson> {
  // The false turns off exceptions in the base, so errors come back through parse_error and the
  // result of sax_parse.
  explicit ErrorAwareDom(ojson& target) : json_sax_dom_parser(target, false) {}

  template <class Exception>
  bool parse_error(std::size_t byte, const std::string&, const Exception&) {
    // The offset is taken from the argument, not from the exception. Returning false stops the
    // parser.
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

namespace {

// Returns the whole tree or throws a Syntax error. The parser's byte 5 becomes offset 4, and a
// byte of 0 stays at offset 0 instead of wrapping round.
ojson ParseDocument(std::string_view text) {
  ojson root;
  ErrorAwareDom dom(root);
  if (!ojson::sax_parse(text.begin(), text.end(), &dom) || dom.failed) {
    // The parser counts bytes from 1, up to the one it stopped at.
    const size_t offset = dom.errorByte > 0 ? dom.errorByte - 1 : 0;
    size_t line = 0;
    size_t position = 0;
    StaticDataReader::LineAndPosition(text, offset, line, position);
    throw StaticDataError(
        StaticDataError::Kind::Syntax,
        "broken JSON at line " + std::to_string(line) + ", position " + std::to_string(position),
        line, position);
  }
  return root;
}

}  // namespace

// The text is parsed and its root checked before out is cleared, so broken JSON leaves the old
// entries alone. An error inside an entry comes later, when the old entries are gone and those
// read before it are already stored. Entries start at depth 1, and their quoted id begins the
// place text.
void StaticDataReader::ReadMap(std::string_view text, DataMapField& out) const {
  const ojson root = ParseDocument(text);
  if (!root.is_object())
    Fail("root", "expected an object of ids");
  out.Clear();
  for (const auto& [key, entry] : root.items())
    out.Add(key, ReadInstance(registry_, entry, out.Slot(), "'" + key + "'", 1));
}

std::unique_ptr<StaticDataObject> StaticDataReader::ReadObject(std::string_view text,
                                                               const DataSlot& slot) const {
  // The parsed tree is a temporary that lives until this call has returned, long enough for the
  // readers that refer into it.
  return Engine::ReadInstance(registry_, ParseDocument(text), slot, "root", 1);
}

}  // namespace Engine
