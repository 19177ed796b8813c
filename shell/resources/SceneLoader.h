#pragma once
// SceneLoader: adds one engine scene to the running game, additively (a
// loaded scene is never unloaded or loaded twice).
//
// Load(storage, readyCallback): nothing while a living caller's load is
// under way (its callback is never called); at once when the scene is
// loaded; otherwise the engine loads it and a routine polls once per frame.
// When it has arrived the ready callback runs, then every game behaviour of
// the scene (inactive ones included) is initialised in three passes. A
// scene the engine can't load is logged on "SceneLoader" and the loader
// goes back to idle (a later Load tries again); its ready callback is not
// called. Loaders with isLoadOnStart join the static list when created
// (per run); LoadAllStaticScenes loads them all and counts an evented
// integer down from the list's length to 0. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"

namespace CoreGameImpl {

class SceneLoader : public Engine::Component {
 public:
  using Progress = CoreGame::EventedProperty<Engine::Object, int32_t>;

  void Describe(Engine::FieldVisitor& visitor) override;

  const std::string& SceneName() const { return sceneName; }
  void SetSceneName(std::string name) { sceneName = std::move(name); }
  void SetLoadOnStart(bool on) { isLoadOnStart = on; }

  void Load(CoreGame::WeakCallbacksStorage& callbacksStorage, CoreGame::Callback<> readyCallback);
  static std::shared_ptr<Progress> LoadAllStaticScenes(
      CoreGame::WeakCallbacksStorage& callbacksStorage);

  bool IsLoading() const { return asyncLoad != nullptr; }
  // The live load-on-start loaders of this run, in creation order.
  static std::vector<SceneLoader*> StaticSceneLoaders();

 protected:
  void Awake() override;

 private:
  bool Poll();
  static std::vector<CoreGame::WeakRef<SceneLoader>>& staticSceneLoaders();

  std::string sceneName;
  bool isLoadOnStart = true;
  std::optional<CoreGame::WeakDelegateArgs0> loadCallback;
  std::shared_ptr<Engine::AsyncOperation> asyncLoad;
};

}  // namespace CoreGameImpl
