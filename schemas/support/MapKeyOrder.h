#pragma once
// The order in which a map field's keys first appear in an encoded message.
// A parsed protobuf map forgets that order; readers that must walk a map as
// the sender wrote it take the order from the bytes with this walker.
// - `mapField` is a map field of the message encoded in `payload` (top
//   level). Each key is listed once, at its first appearance; an entry
//   without a key stands for the key's default, as the parser reads it.
// - Key is the C++ type of the map's key: std::string, int32_t, int64_t,
//   uint32_t, uint64_t or bool. A Key that does not match the field's key
//   type, or a field that is not a map, is an ArgumentException.
// - Bytes that are no valid encoding throw CoreGame::Exception.
#include <string_view>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
}

namespace SchemaSupport {

template <class Key>
std::vector<Key> MapKeysInWireOrder(std::string_view payload,
                                    const google::protobuf::FieldDescriptor& mapField);

}  // namespace SchemaSupport
