/*
 * Shows the gold waiting in the register on a HUD that is loaded at run time. MountData ties the
 * view to one task entry, listens for tasks joining or leaving it and starts the HUD load. Those
 * listeners and the finished load all end in UpdateHud, which works everything out again from the
 * entry's live task list. No count or sum is stored, so events and load may arrive in either
 * order. The entry and the HUD are held weakly, and losing either gives an empty result.
 */
#include "view/world/environment/V_EnvObject_Cashbox.h"

#include <algorithm>

#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_task_template_types.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/commerce/BM_RewardToken.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/ui/IUI_CashboxHUD.h"

namespace Tasks = GameModels::Base::Tasks;

namespace {

CoreGame::ILog& EnvObjectCashboxLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvObject_Cashbox");
  return *log;
}

}  // namespace

V_EnvObject_Cashbox::V_EnvObject_Cashbox() = default;

V_EnvObject_Cashbox::~V_EnvObject_Cashbox() {
  KillLifeToken();
}

// Null has two causes: no live HUD object, or a loaded object without the HUD component. Callers
// treat both as having no HUD.
IUI_CashboxHUD* V_EnvObject_Cashbox::Hud() const {
  Engine::SceneObject* node = hud.Target();
  return node == nullptr ? nullptr : node->GetComponent<IUI_CashboxHUD>();
}

void V_EnvObject_Cashbox::MountData(GameModels::BM_EnvObject& model) {
  V_EnvObject::MountData(model);
  Tasks::BM_CombinedTaskGroupEntry& entry = GameModels::GameModelsRoot::BaseRoot()
                                                .Tasks()
                                                .FindTasksGroup(std::string(cRevenueGroup))
                                                .FindTasksEntry(std::string(cRevenueEntry));
  revenueEntry = CoreGame::WeakRef<Tasks::BM_CombinedTaskGroupEntry>(&entry);
  // The listeners ignore which task moved, because UpdateHud recounts the whole list. A change
  // that comes before the HUD has loaded finds no view and is dropped; the load callback then
  // feeds the state of that moment.
  entry.ActiveTasks().AddedEvent().AddListener(WeakCallbacks(),
                                               {this, [this](const auto&) { UpdateHud(); }}, false);
  entry.ActiveTasks().RemoveEvent().AddListener(
      WeakCallbacks(), {this, [this](const auto&) { UpdateHud(); }}, false);
  LoadHud();
}

void V_EnvObject_Cashbox::LoadHud() {
  // hudLoading covers the time between request and arrival, when hud is still empty. Without it a
  // second MountData in that time would load a second HUD.
  if (hud.Target() != nullptr || hudLoading)
    return;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  if (prefabs == nullptr || prefabs->prefab_cashbox_hud().empty()) {
    EnvObjectCashboxLog().Error("No cash box HUD template is configured.");
    return;
  }
  const std::string path = prefabs->prefab_cashbox_hud();
  // Set before Load, because the callback clears it: if the load were served inside the call,
  // setting it afterwards would leave it true and block later loads.
  hudLoading = true;
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        path, WeakCallbacks(),
        CoreGame::Callback<Engine::SceneObject*>(
            this,
            [this](Engine::SceneObject* loaded) {
              // Cleared before the null check, so a load that delivers nothing leaves LoadHud free
              // to try again at the next mount.
              hudLoading = false;
              if (loaded == nullptr)
                return;
              hud = CoreGame::WeakRef<Engine::SceneObject>(loaded);
              loaded->GetTransform().SetLocalPosition(hudOffset);
              UpdateHud();
            }),
        &GetSceneObject());
  } catch (const std::exception& e) {
    // The callback cannot be relied on after a throw, so the flag is cleared here as well.
    hudLoading = false;
    EnvObjectCashboxLog().Error("Cash box HUD '" + path + "' did not load.", e);
  }
}

// Completed tasks may still be in the active list, so they are filtered out here. An expired entry
// counts as 0.
uint32_t V_EnvObject_Cashbox::WaitingTasks() const {
  uint32_t waiting = 0;
  if (Tasks::BM_CombinedTaskGroupEntry* entry = revenueEntry.Target())
    for (const auto& task : entry->ActiveTasks().Elements())
      if (task != nullptr && !task->IsCompletedNow())
        ++waiting;
  return waiting;
}

float V_EnvObject_Cashbox::Progress() const {
  const uint32_t waiting = WaitingTasks();
  // Tested before the template is looked at, so an empty register gives 0 even where a missing
  // template would give a full bar.
  if (waiting == 0)
    return 0.0f;
  const config_game::TaskTemplateType* revenue =
      GameModels::GameModelsRoot::BaseRoot().Utils().GetCurrentPassiveRevenueTemplate();
  if (revenue == nullptr || revenue->maxcount() == 0)
    return 1.0f;
  // The casts avoid integer division: 3 waiting of 12 gives 0.25, not 0. With 15 of 12 the ratio
  // is 1.25 and is cut to 1.
  return std::min(1.0f, static_cast<float>(waiting) / static_cast<float>(revenue->maxcount()));
}

// Uses the same filter as WaitingTasks, so the number and the bar describe the same tasks.
std::string V_EnvObject_Cashbox::RevenueText() const {
  const std::string_view gold = GameModels::BM_ValuableElement::cGoldTypeId;
  uint32_t sum = 0;
  if (Tasks::BM_CombinedTaskGroupEntry* entry = revenueEntry.Target())
    for (const auto& task : entry->ActiveTasks().Elements()) {
      if (task == nullptr || task->IsCompletedNow())
        continue;
      // A negative count is raised to 0 before the cast, since -1 as uint32_t would add
      // 4294967295. Rewards of 5 gold, 10 gold and 3 of another type add up to 15.
      for (const auto& token : task->RewardList().RewardsTokens())
        if (token != nullptr && token->ItemTypeId() == gold)
          sum += static_cast<uint32_t>(std::max(0, token->Count()));
    }
  return GameModels::BM_ValuableElement::GetUiCount(gold, sum, false);
}

void V_EnvObject_Cashbox::UpdateHud() {
  IUI_CashboxHUD* view = Hud();
  if (view == nullptr)
    return;
  // One flag decides both text and visibility. The values are set before Show, so the HUD does not
  // appear with the previous ones.
  const bool holdsRevenue = WaitingTasks() > 0;
  view->SetProgress(Progress());
  view->SetPassiveRevenueNumber(holdsRevenue ? RevenueText() : std::string());
  view->Show(holdsRevenue);
}
