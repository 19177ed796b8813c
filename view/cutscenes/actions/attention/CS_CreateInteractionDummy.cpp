/*
 * Loads a configured prefab asynchronously and hands the instance to the cutscene's variables.
 * Entry checks the path and starts the load, and OnLoaded mounts the data, sets the results and
 * finishes. The field `pending` marks a load in flight and links entry, arrival and cancelling;
 * failures go through Fail, which also releases the state.
 */
#include "view/cutscenes/actions/attention/CS_CreateInteractionDummy.h"

#include <exception>

#include "client_view_data/view_data_prefabs.pb.h"

#include "engine/assets/Resources.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/world/environment/V_InteractionDummy.h"

namespace CoreGame {

namespace {

// Yields an empty path when the accessor or the global prefabs are absent, which entry reports as
// a failure.
std::string DummyPath() {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  return prefabs != nullptr ? prefabs->prefab_interaction_dummy() : std::string();
}

}  // namespace

void CS_CreateInteractionDummy::OnEnterImpl() {
  // A load left over from an earlier entry must not deliver into this one.
  Cancel();
  const std::string path = DummyPath();
  if (path.empty()) {
    Fail("no 'prefab_interaction_dummy' in the global prefabs");
    return;
  }
  if (!Engine::Resources::IsSafePath(path)) {
    Fail("the path '" + path + "' of 'prefab_interaction_dummy' is refused");
    return;
  }
  WeakDelegate<Engine::SceneObject*> callback =
      WeakCallbacks().CreateDelegate<Engine::SceneObject*>(
          [this](Engine::SceneObject* instance) { OnLoaded(instance); });
  // Stored before Load is called: if the callback runs inside that call, OnLoaded clears the
  // field, and storing it afterwards would leave IsLoading true for good.
  pending = callback;
  try {
    auto handle = CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(path, callback,
                                                                           parentObject.Get());
    if (!handle)
      pending.reset();
  } catch (const std::exception& e) {
    pending.reset();
    Fail(std::string("the interaction dummy did not load (") + e.what() + ")");
  }
}

void CS_CreateInteractionDummy::OnLoaded(Engine::SceneObject* instance) {
  pending.reset();
  if (instance == nullptr) {
    Fail("the interaction dummy did not load");
    return;
  }
  auto* dummy = instance->GetComponent<V_InteractionDummy>();
  if (dummy == nullptr) {
    Fail("the interaction dummy has no V_InteractionDummy");
    return;
  }
  dummy->MountData(iconName.Get(), hudOffset.Get());
  resultObject.Set(instance);
  hudObject.Set(dummy->HudRectTransform());
  Finish();
  if (!isPermanentObject.Get() && CS_Manager::IsAlive())
    CS_Manager::Instance().RegisterFsmResource(Owner(), *instance);
}

void CS_CreateInteractionDummy::Fail(const std::string& why) {
  CS_Manager::Logger().Error("State '" + StateName() + "', action '" + std::string(TypeName()) +
                             "': " + why + ".");
  // The check keeps a failure from finishing an action that was left or has already finished.
  if (IsEntered() && !IsFinished())
    Finish();
}

void CS_CreateInteractionDummy::Cancel() {
  if (!pending)
    return;
  // Resetting the field alone would leave the callback in the storage, so its record is removed
  // first, and only that one.
  if (auto record = pending->CallbackRecord())
    WeakCallbacks().Remove(*record);
  pending.reset();
}

void CS_CreateInteractionDummy::OnExit() {
  Cancel();
}

void CS_CreateInteractionDummy::OnDispose() {
  if (!isPermanentObject.Get())
    Cancel();
  CS_Action::OnDispose();
}

}  // namespace CoreGame
