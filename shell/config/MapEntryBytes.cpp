/*
 * Scans an encoded container message and collects the still encoded values of one map field in the
 * order in which their keys first appear, which a parsed protobuf map doesn't keep. The outer loop
 * skips other fields and bounds each map entry with a limit; the inner loop reads key and value
 * within it. Broken wire data ends in Malformed, an unsuitable field in an ArgumentException
 * before any byte is read.
 */
#include "shell/config/MapEntryBytes.h"

#include <cstdint>
#include <map>
#include <type_traits>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "core/Exceptions.h"

namespace CoreGameImpl {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

[[noreturn]] void Malformed(const FieldDescriptor& f) {
  throw CoreGame::Exception("Malformed bytes while reading the entries of map " + f.full_name() +
                            ".");
}

template <class Key>
constexpr WireFormatLite::WireType KeyWireType() {
  return std::is_same_v<Key, std::string> ? WireFormatLite::WIRETYPE_LENGTH_DELIMITED
                                          : WireFormatLite::WIRETYPE_VARINT;
}

// Integers are read as 64 bits and then narrowed, because a negative int32 is sent as a
// sign-extended ten-byte varint: -1 arrives as 64 one bits and casts back to -1.
template <class Key>
bool ReadKey(CodedInputStream& in, Key& key) {
  if constexpr (std::is_same_v<Key, std::string>) {
    return WireFormatLite::ReadString(&in, &key);
  } else {
    uint64_t raw = 0;
    if (!in.ReadVarint64(&raw))
      return false;
    key = static_cast<Key>(raw);
    return true;
  }
}

}  // namespace

template <class Key>
std::vector<std::pair<Key, std::string>> MapEntryValuesInWireOrder(
    std::string_view payload,
    const FieldDescriptor& mapField) {
  static_assert(std::is_same_v<Key, std::string> || std::is_same_v<Key, uint32_t> ||
                std::is_same_v<Key, int32_t> || std::is_same_v<Key, uint64_t> ||
                std::is_same_v<Key, int64_t>);
  if (!mapField.is_map() ||
      mapField.message_type()->map_value()->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
    throw CoreGame::ArgumentException(
        "Field " + mapField.full_name() + " is not a map of messages.", "mapField");
  }
  const FieldDescriptor::Type keyType = mapField.message_type()->map_key()->type();
  // These types don't use the plain varint form that ReadKey expects: sint keys are zigzag-coded
  // (-1 is sent as 1), fixed ones take 4 or 8 raw bytes.
  if (keyType == FieldDescriptor::TYPE_SINT32 || keyType == FieldDescriptor::TYPE_SINT64 ||
      keyType == FieldDescriptor::TYPE_FIXED32 || keyType == FieldDescriptor::TYPE_FIXED64 ||
      keyType == FieldDescriptor::TYPE_SFIXED32 || keyType == FieldDescriptor::TYPE_SFIXED64) {
    throw CoreGame::ArgumentException("Map " + mapField.full_name() + " has an unusual key type.",
                                      "mapField");
  }
  // A tag is the field number times 8 plus the wire type: map field 5 gives 42. Inside an entry
  // the key is field 1 (10 for strings, 8 for varints) and the value field 2 (18).
  const uint32_t entryTag =
      WireFormatLite::MakeTag(mapField.number(), WireFormatLite::WIRETYPE_LENGTH_DELIMITED);
  const uint32_t keyTag = WireFormatLite::MakeTag(1, KeyWireType<Key>());
  const uint32_t valueTag = WireFormatLite::MakeTag(2, WireFormatLite::WIRETYPE_LENGTH_DELIMITED);

  std::vector<std::pair<Key, std::string>> entries;
  std::map<Key, std::size_t> position;
  CodedInputStream in(reinterpret_cast<const uint8_t*>(payload.data()),
                      static_cast<int>(payload.size()));
  while (true) {
    const uint32_t tag = in.ReadTag();
    // ReadTag gives 0 both at the end and on bad input, so the position must confirm that the
    // payload was used up.
    if (tag == 0) {
      if (!in.ConsumedEntireMessage() || in.CurrentPosition() != static_cast<int>(payload.size()))
        Malformed(mapField);
      break;
    }
    if (tag != entryTag) {
      if (!WireFormatLite::SkipField(&in, tag))
        Malformed(mapField);
      continue;
    }
    uint32_t length = 0;
    if (!in.ReadVarint32(&length))
      Malformed(mapField);
    const auto limit = in.PushLimit(static_cast<int>(length));
    // A length beyond the enclosing data doesn't take effect as a limit: 50 with 20 bytes left
    // reports 20 and is rejected.
    if (in.BytesUntilLimit() != static_cast<int>(length))
      Malformed(mapField);
    // An entry may omit either field; the key is then 0 or empty and the value empty bytes.
    Key key{};
    std::string value;
    while (true) {
      const uint32_t t = in.ReadTag();
      if (t == 0)
        break;
      if (t == keyTag) {
        if (!ReadKey<Key>(in, key))
          Malformed(mapField);
      } else if (t == valueTag) {
        std::string part;
        if (!WireFormatLite::ReadBytes(&in, &part))
          Malformed(mapField);
        // Protobuf merges repeated occurrences of a message field, and parsing the joined bytes
        // gives the same result.
        value += part;
      } else if (!WireFormatLite::SkipField(&in, t)) {
        Malformed(mapField);
      }
    }
    if (!in.ConsumedEntireMessage() || in.BytesUntilLimit() != 0)
      Malformed(mapField);
    in.PopLimit(limit);
    // A repeated key keeps its first place but takes the last value: a, b, a yields a, b with the
    // second value of a.
    auto [it, added] = position.try_emplace(key, entries.size());
    if (added)
      entries.emplace_back(key, std::move(value));
    else
      entries[it->second].second = std::move(value);
  }
  return entries;
}

// The template body lives in this source, so other sources can link only these instantiations. A
// new key type needs one here and a place in the static_assert.
template std::vector<std::pair<std::string, std::string>> MapEntryValuesInWireOrder<std::string>(
    std::string_view,
    const FieldDescriptor&);
template std::vector<std::pair<uint32_t, std::string>> MapEntryValuesInWireOrder<uint32_t>(
    std::string_view,
    const FieldDescriptor&);
template std::vector<std::pair<int32_t, std::string>> MapEntryValuesInWireOrder<int32_t>(
    std::string_view,
    const FieldDescriptor&);
template std::vector<std::pair<uint64_t, std::string>> MapEntryValuesInWireOrder<uint64_t>(
    std::string_view,
    const FieldDescriptor&);
template std::vector<std::pair<int64_t, std::string>> MapEntryValuesInWireOrder<int64_t>(
    std::string_view,
    const FieldDescriptor&);

}  // namespace CoreGameImpl
