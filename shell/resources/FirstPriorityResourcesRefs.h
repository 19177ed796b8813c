#pragma once
// FirstPriorityResourcesRefs: a scene component that only holds references
// to settings assets and text assets set in its scene (resource paths);
// nothing reads them.
//
// Template data: {"settingsAssets": ["App/SingletonsData/..."],
// "textAssets": ["Configs/..."]}. Main thread only.
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/RecordList.h"

namespace CoreGameImpl {

class FirstPriorityResourcesRefs final : public Engine::Component {
 public:
  ~FirstPriorityResourcesRefs() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& v) override;

  Engine::RecordList<Engine::AssetRef> settingsAssets;
  Engine::RecordList<Engine::AssetRef> textAssets;
};

}  // namespace CoreGameImpl
