/*
 * Builds a render material from a small JSON text. Load reads the text and hands it to Parse,
 * which checks strictly and throws; Load turns those exceptions into a log line and a null result.
 */
#include "view/world/visual/MaterialAssets.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "core/logging/LogManager.h"
#include "engine/render/Material.h"
#include "view/world/toolkit/ResourcesUtils.h"

namespace {

CoreGame::ILog& MaterialAssetsLog() {
  static const auto log = CoreGame::LogManager::GetLogger("MaterialAssets");
  return *log;
}

}  // namespace

std::shared_ptr<Engine::Material> MaterialAssets::Parse(std::string_view json, std::string name) {
  // With exceptions turned off, broken JSON gives a discarded value, which is no object either, so
  // one check covers both.
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object())
    throw CoreGame::Exception("Material " + name + " is not a JSON object.");
  for (const auto& [key, value] : j.items())
    if (key != "shader" && key != "color")
      throw CoreGame::Exception("Material " + name + " has an unknown member '" + key + "'.");
  const auto shader = j.find("shader");
  if (shader == j.end() || !shader->is_string() || shader->get<std::string>().empty())
    throw CoreGame::Exception("Material " + name + " names no shader.");
  // The name is moved away here, so later messages must take it from the material.
  auto material = std::make_shared<Engine::Material>(shader->get<std::string>(), std::move(name));
  if (const auto color = j.find("color"); color != j.end()) {
    if (!color->is_array() || color->size() != 4)
      throw CoreGame::Exception("Material " + material->Name() + ": color is not four numbers.");
    glm::vec4 c(1.0f);
    for (size_t i = 0; i < 4; ++i) {
      const nlohmann::json& channel = (*color)[i];
      // A number a float cannot hold is refused before it is narrowed.
      const double value = channel.is_number() ? channel.get<double>() : std::nan("");
      // A non-number arrives as NaN and fails here. So does 1e39, finite as a double but above the
      // largest float, about 3.4e38. Values outside 0 to 1 pass unchanged.
      if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        throw CoreGame::Exception("Material " + material->Name() + ": color is not four numbers.");
      c[static_cast<glm::length_t>(i)] = static_cast<float>(value);
    }
    material->SetColor(c);
  }
  return material;
}

std::shared_ptr<Engine::Material> MaterialAssets::Load(std::string_view path) {
  const std::optional<std::string> text = CoreGame::ResourcesUtils::ReadTextFile(path);
  if (!text) {
    MaterialAssetsLog().Error("Material " + std::string(path) + " was not found.");
    return nullptr;
  }
  // Only CoreGame::Exception is caught; other exceptions, such as a failed allocation, pass to the
  // caller.
  try {
    return Parse(*text, std::string(path));
  } catch (const CoreGame::Exception& e) {
    MaterialAssetsLog().Error(e.what());
    return nullptr;
  }
}
