/*
 * Walks the wire bytes of one message and collects the keys of a single map field without parsing
 * the message itself. On the wire a map is a repeated field of small entry messages, with the key
 * as field 1 of each. MapKeysInWireOrder checks the field and the key type, then skips everything
 * but matching entries, reads each key with ReadKey and keeps its first appearance. Any read that
 * fails or ends in the wrong place goes to Malformed, which throws, so no partial list is
 * returned.
 */
#include "schemas/support/MapKeyOrder.h"

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "core/Exceptions.h"

namespace SchemaSupport {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

template <class Key>
bool KeyTypeMatches(FieldDescriptor::CppType t) {
  // Each instantiation keeps just the one test for its Key. Several wire types share a C++ type:
  // int32, sint32 and sfixed32 all match int32_t, so ReadKey still needs the declared type.
  if constexpr (std::is_same_v<Key, std::string>)
    return t == FieldDescriptor::CPPTYPE_STRING;
  if constexpr (std::is_same_v<Key, int32_t>)
    return t == FieldDescriptor::CPPTYPE_INT32;
  if constexpr (std::is_same_v<Key, int64_t>)
    return t == FieldDescriptor::CPPTYPE_INT64;
  if constexpr (std::is_same_v<Key, uint32_t>)
    return t == FieldDescriptor::CPPTYPE_UINT32;
  if constexpr (std::is_same_v<Key, uint64_t>)
    return t == FieldDescriptor::CPPTYPE_UINT64;
  if constexpr (std::is_same_v<Key, bool>)
    return t == FieldDescriptor::CPPTYPE_BOOL;
  return false;
}

[[noreturn]] void Malformed(const FieldDescriptor& f) {
  throw CoreGame::Exception("Malformed bytes while reading the keys of map " + f.full_name() + ".");
}

// Reads one key value of declared type `type` whose tag has just been read.
template <class Key>
bool ReadKey(CodedInputStream& in, FieldDescriptor::Type type, Key& key) {
  if constexpr (std::is_same_v<Key, std::string>) {
    return WireFormatLite::ReadString(&in, &key);
  } else {
    // Number keys are read in two steps: the first switch fetches the raw bits by wire size, the
    // second turns them into the key's value.
    uint64_t raw = 0;
    switch (type) {
      case FieldDescriptor::TYPE_FIXED32:
      case FieldDescriptor::TYPE_SFIXED32: {
        uint32_t v = 0;
        if (!in.ReadLittleEndian32(&v))
          return false;
        // The sign is restored by the later cast: an sfixed32 key of -1 arrives as 0xFFFFFFFF, is
        // held as 4294967295 and becomes -1 as int32_t.
        raw = v;
        break;
      }
      case FieldDescriptor::TYPE_FIXED64:
      case FieldDescriptor::TYPE_SFIXED64:
        if (!in.ReadLittleEndian64(&raw))
          return false;
        break;
      default:
        if (!in.ReadVarint64(&raw))
          return false;
        break;
    }
    switch (type) {
      case FieldDescriptor::TYPE_SINT32:
        // ZigZag puts the sign in the lowest bit: raw 1 is -1, raw 2 is 1, raw 3 is -2.
        key = static_cast<Key>(WireFormatLite::ZigZagDecode32(static_cast<uint32_t>(raw)));
        break;
      case FieldDescriptor::TYPE_SINT64:
        key = static_cast<Key>(WireFormatLite::ZigZagDecode64(raw));
        break;
      case FieldDescriptor::TYPE_BOOL:
        key = static_cast<Key>(raw != 0);
        break;
      default:
        key = static_cast<Key>(
            raw);  // int32 varints are sign-extended to 64 bits; truncation restores them
        break;
    }
    return true;
  }
}

}  // namespace

template <class Key>
std::vector<Key> MapKeysInWireOrder(std::string_view payload, const FieldDescriptor& mapField) {
  if (!mapField.is_map()) {
    throw CoreGame::ArgumentException("Field " + mapField.full_name() + " is not a map.",
                                      "mapField");
  }
  const FieldDescriptor* keyField = mapField.message_type()->map_key();
  if (!KeyTypeMatches<Key>(keyField->cpp_type())) {
    throw CoreGame::ArgumentException(
        "Key type does not match the keys of map " + mapField.full_name() + ".", "Key");
  }
  // A tag is the field number shifted left by three bits plus the wire type, so map field 4 with
  // length-delimited entries gives 4 * 8 + 2 = 34.
  const uint32_t entryTag =
      WireFormatLite::MakeTag(mapField.number(), WireFormatLite::WIRETYPE_LENGTH_DELIMITED);
  // The key's wire type depends on its declared type: a string key has tag 10, a varint key tag 8.
  const uint32_t keyTag =
      WireFormatLite::MakeTag(1, WireFormatLite::WireTypeForFieldType(
                                     static_cast<WireFormatLite::FieldType>(keyField->type())));

  std::vector<Key> keys;
  std::set<Key> seen;
  CodedInputStream in(reinterpret_cast<const uint8_t*>(payload.data()),
                      static_cast<int>(payload.size()));
  while (true) {
    const uint32_t tag = in.ReadTag();
    // ReadTag gives 0 both at the end of the input and on a bad or zero tag. The two checks tell
    // them apart, so a zero byte in mid-message is not taken for the end.
    if (tag == 0) {
      if (!in.ConsumedEntireMessage() || in.CurrentPosition() != static_cast<int>(payload.size())) {
        Malformed(mapField);
      }
      break;
    }
    // The map's own number with another wire type also lands here and is skipped like a foreign
    // field.
    if (tag != entryTag) {
      if (!WireFormatLite::SkipField(&in, tag))
        Malformed(mapField);
      continue;
    }
    uint32_t length = 0;
    if (!in.ReadVarint32(&length))
      Malformed(mapField);
    // The limit makes reads stop at the end of this entry. A length beyond the enclosing data does
    // not take effect: with 50 announced and 20 bytes left, BytesUntilLimit returns 20 and the
    // entry is rejected.
    const auto limit = in.PushLimit(static_cast<int>(length));
    if (in.BytesUntilLimit() != static_cast<int>(length))
      Malformed(mapField);
    // Declared inside the loop so that an entry without a key yields the default, not the key of
    // the entry before.
    Key key{};
    while (true) {
      const uint32_t t = in.ReadTag();
      if (t == 0)
        break;
      if (t == keyTag) {
        if (!ReadKey<Key>(in, keyField->type(), key))
          Malformed(mapField);  // the last key wins, as in parsing
      } else if (!WireFormatLite::SkipField(&in, t)) {
        Malformed(mapField);
      }
    }
    // The inner loop also ends on a zero tag, so the entry must be shown to stop exactly at its
    // limit. This has to happen before PopLimit, which brings back the outer limit.
    if (!in.ConsumedEntireMessage() || in.BytesUntilLimit() != 0)
      Malformed(mapField);
    in.PopLimit(limit);
    // Wire keys b, a, b give the list b, a: the set rejects the repeat while the vector keeps the
    // order.
    if (seen.insert(key).second)
      keys.push_back(key);
  }
  return keys;
}

// The template's body is visible only in this source file, so these instantiations are what other
// files link against; a further key type needs a line here and a test in KeyTypeMatches.
template std::vector<std::string> MapKeysInWireOrder<std::string>(std::string_view,
                                                                  const FieldDescriptor&);
template std::vector<int32_t> MapKeysInWireOrder<int32_t>(std::string_view, const FieldDescriptor&);
template std::vector<int64_t> MapKeysInWireOrder<int64_t>(std::string_view, const FieldDescriptor&);
template std::vector<uint32_t> MapKeysInWireOrder<uint32_t>(std::string_view,
                                                            const FieldDescriptor&);
template std::vector<uint64_t> MapKeysInWireOrder<uint64_t>(std::string_view,
                                                            const FieldDescriptor&);
template std::vector<bool> MapKeysInWireOrder<bool>(std::string_view, const FieldDescriptor&);

}  // namespace SchemaSupport
