#pragma once
// V_AnanlyticsController: connects the model to the analytics vocabulary
// each time loading completes (the first load and every reload), with the
// model root of that load (a scene singleton of the lobby scene).
// - GameInit with the amounts of "gems", "gold" and "tix" (0 for one the
//   inventory lacks; the facade sends it once per run).
// - BeginTutorial / CompleteTutorial when the tutorial's first / last
//   token becomes set (nothing when it is set already at the load, or
//   when the configs have no such token: content without a tutorial).
// - LevelUp with each new account level.
// - GetEnvObjProd / GetEnvObjDecor for each placeable object newly in the
//   inventory, unless placed objects were removed in the same change pass
//   (the item came back from the level); a type the configs lack raises.
// - ScreenView with the name of each screen type the UI manager's current
//   screen becomes (named as screen and as class). That property outlives
//   loads: a load that finds the one already watched adds nothing.
// The model's listeners die with the model at unload. Main thread only.
#include <string>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakRef.h"
#include "engine/scene/Object.h"

class V_AnanlyticsController : public CoreGame::SceneComponentSingleton<V_AnanlyticsController> {
 public:
  V_AnanlyticsController();
  ~V_AnanlyticsController() override;

  // What the inventory reports as added, for one type id (the added event's
  // handling, public for the walk over a batch).
  static void ReportObtainedEnvObject(const std::string& envObjTypeId);

 protected:
  void InitialPrepare() override;

 private:
  void OnLoadingCompleted();
  void WatchCurrentScreen();

  CoreGame::WeakCallbacksStorage screenCallbacks;
  const void* watchedScreen = nullptr;
  CoreGame::WeakRef<Engine::Object> watchedScreenOwner;
};
