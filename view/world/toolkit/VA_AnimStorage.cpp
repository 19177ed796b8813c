#include "view/world/toolkit/VA_AnimStorage.h"

#include <functional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/platform/ErrorReporter.h"
#include "view/world/toolkit/VA_UiTweenAnimData.h"

namespace CoreGame {

namespace {

// The closed list of asset families a "$type" may name.
std::shared_ptr<VA_AnimData> MakeFamily(const std::string& type) {
  if (type == "VA_UiTweenInOutAnimData")
    return std::make_shared<VA_UiTweenInOutAnimData>();
  if (type == "VA_UiTweenLoopAnimData")
    return std::make_shared<VA_UiTweenLoopAnimData>();
  if (type == "VA_UiTweenPunchAnimData")
    return std::make_shared<VA_UiTweenPunchAnimData>();
  return nullptr;
}

}  // namespace

std::shared_ptr<VA_AnimData> VA_AnimStorage::ReadAnimData(std::string_view jsonText) {
  const nlohmann::json json = nlohmann::json::parse(jsonText);
  if (!json.is_object() || !json.contains("$type") || !json.at("$type").is_string())
    throw std::runtime_error("an animation data asset names its \"$type\"");
  const std::string type = json.at("$type").get<std::string>();
  std::shared_ptr<VA_AnimData> data = MakeFamily(type);
  if (!data)
    throw std::runtime_error("unknown animation data type '" + type + "'");
  data->ReadJson(json);
  data->NotifyCreated();
  return data;
}

std::shared_ptr<VA_AnimData> VA_AnimStorage::LoadAnimData(const std::string& animName) {
  Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr)
    return nullptr;
  const std::string path = std::string(cAnimDataRootFolder) + animName;
  const std::optional<std::string> text = resources->LoadText(path);
  if (!text)
    return nullptr;
  std::shared_ptr<VA_AnimData> data;
  Engine::ErrorReporter::Guard(path, [&] { data = ReadAnimData(*text); });
  return data;
}

}  // namespace CoreGame
