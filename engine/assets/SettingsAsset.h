#pragma once
// SettingsAsset: base of the data assets loaded from JSON resources (the
// settings singletons live at "App/SingletonsData/<TypeName>").
//
// Hooks:
//   ReadJson(json)  fills the fields from the asset's JSON object; called
//                   once, before Awake, only for a loaded asset.
//   Awake()         the creation handler: once, when the asset has been
//                   loaded (after ReadJson) or created empty.
//   OnValidate()    when the editor (or a test) changes a setting.
// Assets are owned by whoever loaded them (unique_ptr); Destroy on an asset
// only kills its life token.
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/Object.h"

namespace Engine {

class SettingsAsset : public Object {
 public:
  SettingsAsset() = default;

  // A new empty asset of type T, its creation handler already run.
  template <class T>
  static std::unique_ptr<T> Create() {
    static_assert(std::is_base_of_v<SettingsAsset, T>);
    auto asset = std::make_unique<T>();
    asset->NotifyCreated();
    return asset;
  }

  void RunEditorValidation() {
    ErrorReporter::Guard("OnValidate", [&] { OnValidate(); });
  }

  // Engine side: the loader calls these.
  void NotifyCreated() {
    ErrorReporter::Guard("Awake", [&] { Awake(); });
  }
  virtual void ReadJson(const nlohmann::json& json) { (void)json; }

 protected:
  virtual void Awake() {}
  virtual void OnValidate() {}
};

}  // namespace Engine
