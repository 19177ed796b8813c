/*
 * Turns a text mask of areas into an active flag that follows the opened-area list. Control passes
 * in stages: the model follower starts the token listener, the tokens trigger Init, Init
 * subscribes to the list's add and remove events, and each event evaluates the whole mask again.
 * The token listener lives in the follower's callbacks and the area listeners in dependCallbacks,
 * so the latter can be renewed alone.
 */
#include "view/world/environment/V_EnvAreasStateDependObject.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"

V_EnvAreasStateDependObject::V_EnvAreasStateDependObject() = default;

V_EnvAreasStateDependObject::~V_EnvAreasStateDependObject() {
  KillLifeToken();
}

void V_EnvAreasStateDependObject::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("areasMask", areasMaskTexts);
}

void V_EnvAreasStateDependObject::OnConstructed() {
  GameBehaviour::OnConstructed();
  areasMask.clear();
  for (const std::string& text : areasMaskTexts) {
    // "!kitchen" becomes "kitchen" with IsOpened false. The empty test comes first because front()
    // on an empty string is undefined.
    if (!text.empty() && text.front() == '!')
      areasMask.push_back({text.substr(1), false});
    else
      areasMask.push_back({text, true});
  }
}

void V_EnvAreasStateDependObject::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  // The level's scene outlives a reload: each new model's tokens start it.
  modelFollower.Follow(
      [this] {
        GameModels::GameModelsRoot::BmInventory().SimpleTokens().AddListener_AllAvailable(
            requiredSimpleTokens, modelFollower.Callbacks(),
            CoreGame::Callback<bool>(this,
                                     [this](bool ready) {
                                       if (ready)
                                         Init();
                                     }),
            false);
      },
      [this] {
        dependCallbacks.Clear();
        startsOnNewModel = true;
      });
}

void V_EnvAreasStateDependObject::ClearBeforeDespawn() {
  // Stopped before the clear, so the follower cannot start new area subscriptions afterwards.
  modelFollower.Stop();
  dependCallbacks.Clear();
  GameBehaviour::ClearBeforeDespawn();
}

void V_EnvAreasStateDependObject::Init() {
  startsOnNewModel = false;
  // The tokens can be reported set more than once; without this, each report would add another
  // pair of listeners.
  dependCallbacks.Clear();
  auto& opened = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().OpenedAreaTypeIds();
  using ListArg = const std::vector<std::string>&;
  opened.AddedEvent().AddListener(
      dependCallbacks, CoreGame::Callback<ListArg>(this, [this](ListArg) { UpdateStatus(); }),
      true);
  opened.RemoveEvent().AddListener(
      dependCallbacks, CoreGame::Callback<ListArg>(this, [this](ListArg) { UpdateStatus(); }),
      true);
}

void V_EnvAreasStateDependObject::UpdateStatus() {
  // The event's own list is ignored and the full current one read, so additions and removals share
  // one path.
  const auto& opened =
      GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().OpenedAreaTypeIds().Elements();
  const bool match = IsOpenedAreasEqualMask(opened);
  if (match == isDependActive)
    return;
  // Stored before the hook runs, so OnDependStatusChanged already sees the new value through
  // IsDependActive.
  isDependActive = match;
  OnDependStatusChanged();
}

bool V_EnvAreasStateDependObject::IsOpenedAreasEqualMask(
    const std::vector<std::string>& openedAreaTypeIds) const {
  // Each entry must hold, and areas outside the mask do not count: "a" with "!b" matches opened
  // {a, c} but not {a, b}. An empty mask matches any list.
  for (const V_EnvDependFromAreaEntry& entry : areasMask) {
    const bool isOpen = std::find(openedAreaTypeIds.begin(), openedAreaTypeIds.end(),
                                  entry.AreaTypeId) != openedAreaTypeIds.end();
    if (isOpen != entry.IsOpened)
      return false;
  }
  return true;
}
