#pragma once
// Payload helpers for the shell's config tests.
//
// A payload is the encoded container message. Map entries can be written
// one by one so that a test fixes the order in which keys stand on the wire
// (a serialised protobuf map has no order of its own): Payload() of several
// single-entry messages concatenated parses as their merge.
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "client_configs_crc/configs_crc.pb.h"

namespace ShellTest {

inline std::string Bytes(const google::protobuf::Message& message) {
  return message.SerializeAsString();
}

template <class... Messages>
std::string Concat(const Messages&... messages) {
  return (std::string() + ... + messages.SerializeAsString());
}

// Config id to cache record, in the given order, as a cache hands them over.
using CacheList = std::vector<std::pair<int, client_configs_crc::ConfigCrcEntry>>;

inline client_configs_crc::ConfigCrcEntry Record(std::string payload, int32_t crc = 1) {
  client_configs_crc::ConfigCrcEntry entry;
  entry.set_crc(crc);
  entry.set_config_data(std::move(payload));
  return entry;
}

}  // namespace ShellTest
