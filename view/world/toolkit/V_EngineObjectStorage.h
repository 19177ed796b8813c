#pragma once
// V_EngineObjectStorage<TInstance, TContainerItem>: a settings asset
// (TInstance::Instance(), at "App/SingletonsData/<TInstance>") holding a
// named list of object templates, handing out their TContainerItem
// components. TInstance is the concrete storage (class TInstance : public
// V_EngineObjectStorage<TInstance, TContainerItem>).
//
// - _Get(name): the first TContainerItem on the root of the template of the
//   first entry named `name` (exact, case-sensitive); no such entry is a
//   null-reference error "Not found item with name: '<name>'", a template
//   without the component (or an entry without a template) an
//   index-out-of-range error. Lookups share one component buffer, so they
//   are not reentrant.
// - GetCopy(name, parent): a live copy of that template under `parent`,
//   its game components initialised; answers the copy's component.
// Templates stay dormant: only the copies are initialised.
//
// Asset form: {"objectsData": [{"Name": "...", "ObjectPtr": "<template
// path>"}]}; the templates load with the asset (a missing one is the
// loader's TemplateError). Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/components/SettingsAssetSingleton.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRef.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

struct ObjectStorageDataEntry {
  std::string Name;
  Engine::TemplateRef ObjectPtr;
};

template <class TInstance, class TContainerItem>
class V_EngineObjectStorage : public SettingsAssetSingleton<TInstance> {
 public:
  std::vector<ObjectStorageDataEntry> objectsData;

  TContainerItem& _Get(std::string_view name) {
    const ObjectStorageDataEntry* found = nullptr;
    for (const ObjectStorageDataEntry& entry : objectsData)
      if (entry.Name == name) {
        found = &entry;
        break;
      }
    if (found == nullptr)
      throw NullReferenceException("Not found item with name: '" + std::string(name) + "'");
    compCache.clear();
    if (const Engine::Template* t = found->ObjectPtr.Get())
      t->Root().GetComponents(compCache);
    if (compCache.empty())
      throw IndexOutOfRangeException();
    return *compCache.front();
  }

  static TContainerItem& GetCopy(std::string_view name, Engine::SceneObject* parent) {
    const TContainerItem& original = TInstance::Instance()._Get(name);
    Engine::SceneObject& copy = BaseUtils::InstantiateWithInitialize(original, parent);
    return *copy.GetComponent<TContainerItem>();
  }

  void ReadJson(const nlohmann::json& json) override {
    objectsData.clear();
    if (!json.contains("objectsData"))
      return;
    Engine::Resources* resources = Engine::Resources::Current();
    for (const auto& e : json.at("objectsData")) {
      ObjectStorageDataEntry entry{e.value("Name", std::string()), {}};
      const std::string path = e.value("ObjectPtr", std::string());
      if (!path.empty() && resources != nullptr)
        entry.ObjectPtr.Set(resources->LoadTemplate(path));
      objectsData.push_back(std::move(entry));
    }
  }

 protected:
  void InitSingleton() override { compCache.reserve(1); }

 private:
  std::vector<TContainerItem*> compCache;
};

}  // namespace CoreGame
