/*
 * Turns a task's sub-tasks into a number on a label, and a tap into a screen or a toast.
 * MountModel stores weak references and subscribes; sub-task events then lead to UpdateView, which
 * recounts from the task. Visibility runs on a separate path: the enable rule calls
 * OnEnableChanged, and IsReadyToTap reads the canvas group that it drives.
 */
#include "view/ui/hud/UI_EnvObjPhoneHUD.h"

#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Recipe.h"
#include "model/subtasks/BM_SubTask.h"
#include "model/subtasks/IBM_SubTask.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "shell/localization/LocalizationManager.h"
#include "view/world/services/V_AudioEventStorage.h"
#include "view/world/services/V_AudioManager.h"
#include "view/world/ui/IUI_HandWidget.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/ui/IUI_Notifications.h"

namespace CoreGame {

namespace Tasks = GameModels::Base::Tasks;

// The body runs before the members are destroyed, so the life token ends while the callback
// storage, the rule and the event still exist.
UI_EnvObjPhoneHUD::~UI_EnvObjPhoneHUD() {
  KillLifeToken();
}

void UI_EnvObjPhoneHUD::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("canvasGroupControl", canvasGroupControl);
  visitor.Field("countText", countText);
}

void UI_EnvObjPhoneHUD::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // Hiding comes before the rule is attached, so a Show coming from the rule cannot be undone by
  // this start-up Hide.
  if (UI_CanvasGroupControl* group = canvasGroupControl.Get())
    group->Hide(true);
  RegisterDynamicGameTag({std::string(cGameTag)});
  // An open hand holding a special recipe still lets the player call.
  enableRule.Attach([this](bool enabled) { OnEnableChanged(enabled); },
                    [](IUI_HandWidget& hand) {
                      GameModels::BM_Recipe* recipe = hand.FixedRecipe();
                      return recipe != nullptr && recipe->IsSpecial();
                    });
}

void UI_EnvObjPhoneHUD::OnEnableChanged(bool enabled) {
  UI_CanvasGroupControl* group = canvasGroupControl.Get();
  if (group == nullptr)
    return;
  if (enabled)
    group->Show();
  else
    group->Hide(false);
}

void UI_EnvObjPhoneHUD::MountModel(Tasks::BM_CombinedTaskGroupEntry* entry, Tasks::BM_Task* task) {
  // The added-event listener and the completion listeners below share this storage, so one Clear
  // stops the previous task's events from reaching the HUD after a remount.
  dynamicCallbacks.Clear();
  entryModel = WeakRef<Tasks::BM_CombinedTaskGroupEntry>(entry);
  taskModel = WeakRef<Tasks::BM_Task>(task);
  if (task != nullptr) {
    using Added = const Tasks::BM_Task::SubTasksList::Collection&;
    task->SubTasksToUpdate().AddedEvent().AddListener(
        dynamicCallbacks,
        Callback<Added>(this,
                        [this](Added added) {
                          using DoneArg = GameModels::IBM_SubTask::FlagProperty::EventArg;
                          // Finishing a sub-task adds nothing to the collection, so each added one
                          // needs its own completion listener to keep the count current.
                          for (const auto& subTask : added)
                            if (subTask != nullptr)
                              subTask->IsCompleted().ChangeEvent().AddListener(
                                  dynamicCallbacks,
                                  Callback<DoneArg>(this, [this](DoneArg) { UpdateView(); }),
                                  false);
                          UpdateView();
                        }),
        true);
  }
  UpdateView();
}

// Recounts from the start instead of adjusting a running number, so a repeated event cannot skew
// it. With three sub-tasks, one of them completed, open is 2; a later event that again gives 2
// returns before the label. shownCount starts empty, so even a first count of 0 is written.
void UI_EnvObjPhoneHUD::UpdateView() {
  Tasks::BM_Task* task = taskModel.Target();
  if (task == nullptr)
    return;
  size_t open = 0;
  for (const auto& subTask : task->SubTasksProgress().Elements())
    if (subTask != nullptr && !subTask->IsCompleted().Value())
      ++open;
  if (shownCount == open)
    return;
  shownCount = open;
  if (Engine::TextLabel* label = countText.Get()) {
    label->SetText(std::to_string(open));
    ++labelWrites;
  }
}

bool UI_EnvObjPhoneHUD::IsReadyToTap() {
  if (entryModel.Target() == nullptr)
    return false;
  UI_CanvasGroupControl* group = canvasGroupControl.Get();
  return group == nullptr || !group->IsDisable();
}

void UI_EnvObjPhoneHUD::OnTap() {
  if (V_AudioManager::IsAlive())
    V_AudioManager::Instance().PlayEvent(V_AudioEventStorage::cPhoneHangUp);
  Tasks::BM_CombinedTaskGroupEntry* entry = entryModel.Target();
  // A missing entry takes the toast branch just like an inactive one.
  if (entry != nullptr && entry->IsActive().Value()) {
    if (IUI_Manager* ui = IUI_Manager::Instance())
      ui->ShowScreen(eScreenType::Suppliers);
  } else if (IUI_Notifications* notes = IUI_Notifications::Instance()) {
    notes->ShowTextNotification(
        Kelvra::Game::LocalizationManager::GetText(std::string(cNotActiveText)),
        eNotificationStyleType::Notification_Default);
  }
  clickEvent.Invoke();
}

void UI_EnvObjPhoneHUD::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  dynamicCallbacks.Dispose();
  enableRule.Detach();
}

}  // namespace CoreGame
