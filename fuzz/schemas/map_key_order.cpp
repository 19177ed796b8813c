// Map key order from the wire, against protobuf's own parser: for bytes the
// parser takes, the walker lists every key of every top-level map exactly
// once, and nothing else; for bytes it does not, the walker may refuse them
// only with CoreGame::Exception.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "config/config.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_group_types.pb.h"
#include "events/base_events.pb.h"

#include "core/Exceptions.h"
#include "fuzz/support/MessageChecks.h"
#include "schemas/support/MapKeyOrder.h"

using namespace FuzzSupport;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {

// The remainder by four picks the type, so selector 6 gives ConfigGroupTypes and selector 7 gives
// Event. A type added here needs its map keys to be string, int32 or uint32, or the switch in the
// entry point ends in Fail.
const Message& Prototype(uint8_t selector) {
  switch (selector % 4) {
    case 0:
      return config::GetMetadataResponse::default_instance();  // uint32 keys
    case 1:
      return config_game::NotificationsSettings::default_instance();  // string keys
    case 2:
      return config_game::ConfigGroupTypes::default_instance();  // int32 keys
    default:
      return events::Event::default_instance();  // string keys among other fields
  }
}

// Key must be the C++ type of the map's key field, since protobuf's reflection getters reject a
// field of another type. The branch is chosen at compile time, and a Key outside these three would
// leave the function without a return.
template <class Key>
Key KeyOf(const Message& entry, const FieldDescriptor& key) {
  const auto* r = entry.GetReflection();
  if constexpr (std::is_same_v<Key, std::string>)
    return r->GetString(entry, &key);
  if constexpr (std::is_same_v<Key, int32_t>)
    return r->GetInt32(entry, &key);
  if constexpr (std::is_same_v<Key, uint32_t>)
    return r->GetUInt32(entry, &key);
}

// Compares the walker's keys for one map field with the same field of the message that protobuf
// parsed. The message is read only when parsed is true, as a failed parse may leave it partly
// filled.
template <class Key>
void CheckMap(std::string_view bytes,
              bool parsed,
              const Message& message,
              const FieldDescriptor& field) {
  std::vector<Key> keys;
  try {
    keys = SchemaSupport::MapKeysInWireOrder<Key>(bytes, field);
  } catch (const CoreGame::Exception&) {
    // A refusal is accepted only for bytes the parser refused too. Other exception types are not
    // caught here, so they end the run.
    Check(!parsed, "bytes the parser takes are walked");
    return;
  }
  if (!parsed)
    return;
  // The set drops repeats, so keys 5, 7, 5 give a size of 2 against 3 and fail. The wire may carry
  // a key twice, while the parsed map holds it once.
  const std::set<Key> listed(keys.begin(), keys.end());
  Check(listed.size() == keys.size(), "each key once");
  std::set<Key> held;
  const auto* r = message.GetReflection();
  const auto& keyField = *field.message_type()->map_key();
  // Reflection shows a map field as repeated entry messages, in no promised order. That is why
  // both sides are compared as sets.
  for (int i = 0; i < r->FieldSize(message, &field); ++i)
    held.insert(KeyOf<Key>(r->GetRepeatedMessage(message, &field, i), keyField));
  Check(listed == held, "the walker's keys are the parsed map's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte is the selector, so an empty input has nothing to choose a type with. A single
  // byte is enough and tests an empty message.
  if (size == 0)
    return 0;
  const Message& prototype = Prototype(data[0]);
  const std::string_view bytes = Text(data + 1, size - 1);
  std::unique_ptr<Message> message(prototype.New());
  const bool parsed = Parse(bytes, *message);
  const auto* descriptor = prototype.GetDescriptor();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor& field = *descriptor->field(i);
    if (!field.is_map())
      continue;
    switch (field.message_type()->map_key()->cpp_type()) {
      case FieldDescriptor::CPPTYPE_STRING:
        CheckMap<std::string>(bytes, parsed, *message, field);
        break;
      case FieldDescriptor::CPPTYPE_INT32:
        CheckMap<int32_t>(bytes, parsed, *message, field);
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        CheckMap<uint32_t>(bytes, parsed, *message, field);
        break;
      default:
        FuzzSupport::Fail("a key type the target does not cover");
    }
  }
  return 0;
}
