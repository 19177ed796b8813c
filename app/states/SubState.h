#pragma once
// SubState: one step of the app state's loading chain.
//
// The app state loads the chain first to last and unloads it last to first
// (AppState.h). StartLoad and StartUnload first clear the sub-state's
// callback storage, so every subscription and alert callback of an earlier
// pass is dead before the hook runs; then OnLoadStart / OnUnloadStart run.
// A sub-state reports its work done by setting IsLoaded true; the app state
// reads the flag once per frame, so a sub-state that finishes inside its
// OnLoadStart still hands over only in the next frame. Every sub-state sets
// the flag false inside OnUnloadStart. Update is called each frame while the
// sub-state is loading (or unloading and still loaded). Main thread only.
#include "app/states/AppStateTypes.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/properties/EventedProperty.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame::App {

class SubState : public Engine::WeakReferenceable {
 public:
  using LoadedProperty = EventedProperty<SubState, bool>;

  SubState();
  ~SubState() override;
  SubState(const SubState&) = delete;
  SubState& operator=(const SubState&) = delete;

  virtual eSubStateTypeId SubStateTypeId() const = 0;
  virtual void Update() {}

  IEventedProperty<SubState, bool>& IsLoaded() { return isLoaded; }
  bool IsLoadedNow() const { return isLoaded.Value(); }
  WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }

  void StartLoad();
  void StartUnload();

 protected:
  virtual void OnLoadStart() {}
  virtual void OnUnloadStart() {}
  void SetLoaded(bool value) { isLoaded.SetValue(value); }

 private:
  LoadedProperty isLoaded{false, this};
  WeakCallbacksStorage weakCallbacks;
};

}  // namespace CoreGame::App
