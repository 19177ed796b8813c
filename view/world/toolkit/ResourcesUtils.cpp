/*
 * Reads go through the current Resources object, and the message reader builds on the byte reader,
 * so with no current object they all answer as for a missing resource.
 */
#include "view/world/toolkit/ResourcesUtils.h"

#include <limits>

#include <google/protobuf/message.h>

#include "core/Exceptions.h"
#include "engine/assets/Resources.h"

namespace CoreGame {

std::optional<std::vector<uint8_t>> ResourcesUtils::ReadBinaryFile(std::string_view path) {
  Engine::Resources* resources = Engine::Resources::Current();
  return resources != nullptr ? resources->LoadBytes(path) : std::nullopt;
}

std::optional<std::string> ResourcesUtils::ReadTextFile(std::string_view path) {
  Engine::Resources* resources = Engine::Resources::Current();
  return resources != nullptr ? resources->LoadText(path) : std::nullopt;
}

bool ResourcesUtils::ReadBinaryObjectInto(std::string_view path, google::protobuf::Message& out) {
  const std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(path);
  if (!bytes || bytes->empty())
    return false;
  // ParseFromArray takes its length as an int, so a larger size must be refused before the cast.
  if (bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    throw Exception("Resource " + std::string(path) + " is too large to parse.");
  // A failed parse may leave `out` partly filled.
  if (!out.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())))
    throw Exception("Resource " + std::string(path) + " holds no valid " + out.GetTypeName() + ".");
  return true;
}

}  // namespace CoreGame
