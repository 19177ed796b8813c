#pragma once
// The encoded value of every entry of a map field, keyed as the map reads
// them: for each key, in the order in which keys first stand in the payload,
// the bytes of its value as the parser takes them (the last entry of a key
// repeated on the wire; inside one entry, every value occurrence in order,
// which parses as their merge). Readers of a map nested in a map's values
// take the inner order from these bytes with MapKeysInWireOrder.
// - `mapField` is a top-level map field of the message in `payload` whose
//   values are messages; Key is the C++ type of its keys (as for
//   MapKeysInWireOrder). Bytes that are no valid encoding throw
//   CoreGame::Exception.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace google::protobuf {
class FieldDescriptor;
}

namespace CoreGameImpl {

template <class Key>
std::vector<std::pair<Key, std::string>> MapEntryValuesInWireOrder(
    std::string_view payload,
    const google::protobuf::FieldDescriptor& mapField);

}  // namespace CoreGameImpl
