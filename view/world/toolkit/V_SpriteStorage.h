#pragma once
// V_SpriteStorage<T>: a settings asset (T::Instance(), at
// "App/SingletonsData/<T>") holding a named list of sprites and an optional
// default sprite. T is the concrete storage (class T : public
// V_SpriteStorage<T>).
//
// Lookups are ViewRules::SpriteNameStorage's: the first entry whose name
// equals the given one exactly (case-sensitive); a missing name logs the
// error "Not found sprite with name: '<name>'" on the storage's logger and
// answers the default sprite, or, with no default, raises a null-reference
// error with that text. A sprite is named by its resource path (what an
// image's sprite field takes).
//
// Asset form: {"defaultSprite": "<path or empty>", "spritesData":
// [{"Name": "...", "SpritePtr": "<path>"}], "spritesPath": "<folder>"}; the
// folder is for editing only. After changing the fields in code, call
// RunEditorValidation so lookups see the change. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/components/SettingsAssetSingleton.h"
#include "core/logging/ILog.h"
#include "core/logging/LogManager.h"
#include "engine/assets/AssetRef.h"
#include "schemas/view_rules/SpriteNames.h"

namespace CoreGame {

struct SpriteStorageDataEntry {
  std::string Name;
  Engine::AssetRef SpritePtr;
};

template <class T>
class V_SpriteStorage : public SettingsAssetSingleton<T> {
 public:
  std::optional<Engine::AssetRef> defaultSprite;
  std::vector<SpriteStorageDataEntry> spritesData;
  std::string spritesPath;

  const Engine::AssetRef& _GetSprite(std::string_view name) const {
    if (!lookup_) {
      std::vector<typename Lookup::Entry> entries;
      entries.reserve(spritesData.size());
      for (const SpriteStorageDataEntry& e : spritesData)
        entries.push_back({e.Name, e.SpritePtr});
      lookup_.emplace(std::move(entries), defaultSprite);
    }
    if (!log_)
      log_ = LogManager::GetLogger(SettingsAssetSingleton<T>::FileName());
    return lookup_->GetSprite(name, *log_);
  }

  static const Engine::AssetRef& GetSprite(std::string_view name) {
    return T::Instance()._GetSprite(name);
  }

  void ReadJson(const nlohmann::json& json) override {
    defaultSprite.reset();
    spritesData.clear();
    if (json.contains("defaultSprite")) {
      const std::string path = json.at("defaultSprite").get<std::string>();
      if (!path.empty())
        defaultSprite = Engine::AssetRef(path);
    }
    if (json.contains("spritesData")) {
      for (const auto& e : json.at("spritesData"))
        spritesData.push_back({e.value("Name", std::string()),
                               Engine::AssetRef(e.value("SpritePtr", std::string()))});
    }
    spritesPath = json.value("spritesPath", std::string());
    lookup_.reset();
  }

 protected:
  void Validate() override { lookup_.reset(); }

 private:
  using Lookup = ViewRules::SpriteNameStorage<Engine::AssetRef>;
  mutable std::optional<Lookup> lookup_;
  mutable std::unique_ptr<ILog> log_;
};

}  // namespace CoreGame
