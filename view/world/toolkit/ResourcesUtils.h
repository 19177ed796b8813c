#pragma once
// ResourcesUtils: text, bytes and protobuf messages from the resources that
// ship with the app (resource paths without extension, read through the
// current runtime's Engine::Resources; paths that leave the content root
// are refused and read as missing). Missing resources answer none; a
// resource whose bytes do not parse raises a CoreGame::Exception. Main
// thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace CoreGame {

class ResourcesUtils {
 public:
  static std::optional<std::vector<uint8_t>> ReadBinaryFile(std::string_view path);
  static std::optional<std::string> ReadTextFile(std::string_view path);
  template <class TMessage>
  static std::optional<TMessage> ReadBinaryObject(std::string_view path) {
    TMessage message;
    if (!ReadBinaryObjectInto(path, message))
      return std::nullopt;
    return message;
  }
  // False (and `out` unchanged) when missing or empty.
  static bool ReadBinaryObjectInto(std::string_view path, google::protobuf::Message& out);
};

}  // namespace CoreGame
