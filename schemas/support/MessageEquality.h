#pragma once
// Value equality and a 64-bit hash of protobuf messages, both over the
// deterministic serialisation, so the two always agree:
// - every field takes part, unknown fields included (in their wire order);
// - floats and doubles compare by their bits: a NaN equals the same NaN,
//   0.0 differs from -0.0;
// - map entries compare by key, whatever order they were added in
//   (deterministic serialisation sorts map keys);
// - messages of different types are never equal.
// The hash is stable across runs and platforms (it hashes bytes only) and
// allocates nothing. Not thread-safe on one message: serialising refreshes
// the message's cached sizes.
#include <cstdint>

namespace google::protobuf {
class Message;
}

namespace SchemaSupport {

bool MessagesEqual(const google::protobuf::Message& a, const google::protobuf::Message& b);

uint64_t MessageHash(const google::protobuf::Message& message);

}  // namespace SchemaSupport
