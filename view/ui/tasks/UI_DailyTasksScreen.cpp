/*
 * Follows the best available task of one task group and turns it into cards, a progress bar, a
 * chest icon and a countdown. InitialPrepare creates the timestamp and SetupModel subscribes to
 * the group; from there a change of best task runs OnBestTaskChanged, which leads to MatchCards
 * and, for an unfinished task, to UpdateProgress. Listeners tied to one task sit in taskCallbacks
 * and are replaced with it, while group-wide ones use WeakCallbacks and stay until despawn. The
 * cards are held weakly in sub-task order, and SortCards changes only their sibling order.
 */
#include "view/ui/tasks/UI_DailyTasksScreen.h"

#include <algorithm>

#include "client_view_data/view_data_chests.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/components/BaseUtils.h"
#include "core/components/EntityExtension.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/commerce/BM_RewardChest.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/IRequest.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/shell/UI_SpriteStorages.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;

ILog& DailyTasksScreenLog() {
  static const auto log = LogManager::GetLogger("UI_DailyTasksScreen");
  return *log;
}

using UiHelpers::SetShown;

using UiHelpers::ShowMainScreen;

}  // namespace

UI_DailyTasksScreen::~UI_DailyTasksScreen() {
  MarkDestroyed();
}

void UI_DailyTasksScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeButton", closeButton);
  visitor.Field("tasksProgress", tasksProgress);
  visitor.Field("tasksProgressLabel", tasksProgressLabel);
  visitor.Field("chestIcon", chestIcon);
  visitor.Field("respawnLabel", respawnLabel);
  visitor.Field("completedView", completedView);
  visitor.Field("regenerateTasksButton", regenerateTasksButton);
  visitor.Field("inProgressView", inProgressView);
  visitor.Field("tasksContainer", tasksContainer);
}

void UI_DailyTasksScreen::Validate() {
  UI_Widget_Content::Validate();
}

void UI_DailyTasksScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // SetupModel reaches cooldownTimeStamp through RestartCountdown without a null check, so the
  // timestamp has to exist first.
  cooldownTimeStamp = std::make_unique<TimeStamp>();
  if (UI_Button* close = closeButton.Get())
    close->TapClickEvent().AddListener(WeakCallbacks(),
                                       {this, [](IUI_TapHandler*) { ShowMainScreen(); }});
  SetupModel();
}

// Looks at the group's first entry only. Zero stands for no known time (no group, no entry or a
// null entry), and RestartCountdown turns it into a countdown of length 0.
uint32_t UI_DailyTasksScreen::NextSpawnTime() const {
  if (taskGroupModel == nullptr || taskGroupModel->GroupEntries().Count() == 0)
    return 0;
  const auto& entry = taskGroupModel->GroupEntries().Elements().front();
  return entry ? entry->NextTaskNearestSpawnTime().Value() : 0;
}

void UI_DailyTasksScreen::SetupModel() {
  // A plain pointer that does not own the group. It is set before the listeners are added because
  // OnBestTaskChanged and NextSpawnTime both read it.
  taskGroupModel = &GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksGroup(cGroupId);
  taskGroupModel->BestAvailableTask().ChangeEvent().AddListener(
      WeakCallbacks(), {this, [this](auto*) { OnBestTaskChanged(); }});
  if (taskGroupModel->GroupEntries().Count() != 0)
    if (const auto& entry = taskGroupModel->GroupEntries().Elements().front())
      entry->NextTaskNearestSpawnTime().ChangeEvent().AddListener(
          WeakCallbacks(), {this, [this](auto* time) { RestartCountdown(time->Value()); }});
  RestartCountdown(NextSpawnTime());
  auto updateLabel = [this] {
    if (Engine::TextLabel* label = respawnLabel.Get())
      label->SetText(CompositeFormatter::Format(
          LocalizationManager::GetText("ui_daily_tasks_respawn_timer"),
          {LocalizationManager::GetTimeString(cooldownTimeStamp->RemainingTime())}));
  };
  cooldownTimeStamp->TimeUpdatedEvent().AddListener(
      WeakCallbacks(), {this, [updateLabel](TimeStamp*) { updateLabel(); }});
  // The countdown was started before the listener above existed, so the label is filled once by
  // hand.
  updateLabel();
  if (UI_BuyStateButton* regenerate = regenerateTasksButton.Get()) {
    // The operation's callback can run after this screen is gone, so it captures a weak reference
    // instead of this. In that case the request is still added and returned, and only the
    // completion listener is left out.
    WeakRef<UI_DailyTasksScreen> self(this);
    auto& operation = GameModels::M_OperationsMediator::Instance().GetOperationData(
        cRegenerateOperationId, [self]() -> GameModels::M_AbstractOperationData::RequestPtr {
          tavrel::RegenerateTasksRequest request;
          auto* group = request.add_groupsdata();
          group->set_taskcontainerid(1);
          group->set_grouptypeid(cGroupId);
          auto sent = GameModels::ModelRequester().Add(std::move(request));
          if (UI_DailyTasksScreen* screen = self.Target())
            sent->CompleteEvent().AddListener(
                screen->WeakCallbacks(),
                {screen, [self](Requests::IRequest& done) {
                   // A refused regeneration leaves the button.
                   UI_DailyTasksScreen* shown = self.Target();
                   if (!done.IsSuccess() || shown == nullptr)
                     return;
                   if (UI_BuyStateButton* b = shown->regenerateTasksButton.Get())
                     b->Hide(true);
                 }});
          return sent;
        });
    regenerate->MountModel(taskGroupModel->RegenerationPrice(), &operation, std::nullopt,
                           std::nullopt);
  }
}

// Counts down from the server's time now to finishUnixTime. With now at 1000 and a finish of 1600
// the duration is 600 seconds; a finish of 900 gives 0, where a plain unsigned subtraction would
// wrap to 4294967196.
void UI_DailyTasksScreen::RestartCountdown(uint32_t finishUnixTime) {
  const uint32_t start = TimeData::ServerUnixTimeNow();
  const uint32_t duration = start < finishUnixTime ? finishUnixTime - start : 0u;
  cooldownTimeStamp->UpdateData(TimeData::FromUnixTime(start), duration);
}

void UI_DailyTasksScreen::OnBestTaskChanged() {
  // Drops the previous task's listeners before anything else, so a switch to another task, or to
  // none, cannot leave the old one sorting cards or updating the bar.
  taskCallbacks.Clear();
  const auto& best = taskGroupModel->BestAvailableTask().Value();
  Task* task = best.get();
  // A missing task and a completed one look the same: no chest icon, the completed view with the
  // regenerate button, and no cards. The early return also means that no task listeners are added
  // in this state.
  if (task == nullptr || task->IsCompletedNow()) {
    if (Engine::Image* icon = chestIcon.Get())
      icon->SetSpriteName("");
    SetShown(completedView.Get(), true);
    if (UI_BuyStateButton* regenerate = regenerateTasksButton.Get())
      regenerate->Show(true);
    SetShown(inProgressView.Get(), false);
    MatchCards(nullptr);
    return;
  }
  // The cards follow the sub-tasks shown as progress (an empty sub-task has
  // no card); the bar counts every sub-task.
  for (const auto& shown : task->SubTasksProgress().Elements()) {
    if (!shown)
      continue;
    shown->IsCompleted().ChangeEvent().AddListener(taskCallbacks,
                                                   {this,
                                                    [this](auto* done) {
                                                      if (done->Value())
                                                        SortCards();
                                                    }},
                                                   false);
    // Readiness is read from BM_SubTask only, so a sub-task of another type gets just the
    // completion listener above.
    auto* subTask = dynamic_cast<GameModels::BM_SubTask*>(shown.get());
    if (subTask == nullptr)
      continue;
    subTask->IsReadyForComplete().ChangeEvent().AddListener(taskCallbacks,
                                                            {this,
                                                             [this](auto* ready) {
                                                               if (ready->Value())
                                                                 SortCards();
                                                             }},
                                                            false);
  }
  // Leaves for the main screen only if the inventory holds a chest at the moment the task
  // completes; otherwise the screen stays open.
  task->IsCompleted().ChangeEvent().AddListener(
      taskCallbacks,
      {this,
       [](auto* done) {
         if (done->Value() &&
             GameModels::GameModelsRoot::BaseRoot().Inventory().Chests().Elements().empty() ==
                 false)
           ShowMainScreen();
       }},
      false);
  WeakRef<Task> held(task);
  task->SubTasksCompletedCount().ChangeEvent().AddListener(taskCallbacks,
                                                           {this,
                                                            [this, held](auto*) {
                                                              if (Task* t = held.Target())
                                                                UpdateProgress(*t);
                                                            }},
                                                           false);
  UpdateProgress(*task);
  if (Engine::Image* icon = chestIcon.Get()) {
    const auto& chests = task->RewardList().RewardsChests();
    // The chest's view data is keyed by its name, not by its type id; a
    // chest without an original image shows none.
    const std::string* image = !chests.empty() && chests.front()
                                   ? &chests.front()->ViewData().iconsdata().original_image()
                                   : nullptr;
    if (image != nullptr && !image->empty())
      icon->SetSpriteName(UI_OriginalIconsStorage::GetSprite(*image).Path());
  }
  MatchCards(task);
  RestartCountdown(NextSpawnTime());
  SetShown(completedView.Get(), false);
  SetShown(inProgressView.Get(), true);
}

void UI_DailyTasksScreen::UpdateProgress(Task& task) {
  // The total counts the sub-tasks to update, which can differ from the number of cards. A
  // completed task is shown as full whatever its counter says; otherwise 2 done of 5 gives a fill
  // of 0.4.
  const auto total = static_cast<int32_t>(task.SubTasksToUpdate().Count());
  const int32_t done = task.IsCompletedNow() ? total : task.SubTasksCompletedCount().Value();
  // A task without sub-tasks shows an empty bar rather than 0 / 0.
  const float fill = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
  if (UI_ProgressBarWidget* bar = tasksProgress.Get())
    bar->SetValue(fill, true);
  if (Engine::TextLabel* label = tasksProgressLabel.Get())
    label->SetText(LocalizationManager::GetProgressString(done, total));
}

void UI_DailyTasksScreen::MatchCards(Task* task) {
  const size_t wanted = task != nullptr ? task->SubTasksProgress().Elements().size() : 0u;
  // Expired references are dropped first, so that the size comparisons below count live cards.
  // With 3 live cards and 5 wanted, two are loaded; with 2 wanted, the last one is destroyed.
  subTasks.erase(std::remove_if(subTasks.begin(), subTasks.end(),
                                [](const WeakRef<UI_SubTask>& card) { return !card.Target(); }),
                 subTasks.end());
  while (subTasks.size() > wanted) {
    if (UI_SubTask* card = subTasks.back().Target())
      BaseUtils::Destroy(&card->GetSceneObject());
    subTasks.pop_back();
  }
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  const std::string path = prefabs != nullptr ? prefabs->prefab_ui_daily_task() : std::string();
  while (subTasks.size() < wanted) {
    // The load callback has to append the card before LoadSync returns, so an unchanged size means
    // that nothing came, whether through an empty or rejected path, a missing container or a
    // failed load.
    const size_t before = subTasks.size();
    if (!path.empty() && Engine::Resources::IsSafePath(path) && tasksContainer.Get() != nullptr)
      CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
          path, WeakCallbacks(),
          {this,
           [this](Engine::SceneObject* loaded) {
             if (loaded == nullptr)
               return;
             subTasks.emplace_back(&EntityExtension::AddComponentAndInit<UI_SubTask>(*loaded));
           }},
          &tasksContainer->GetSceneObject());
    if (subTasks.size() == before) {
      // A template that brings nothing would keep the fill going for ever.
      if (failedTemplate != std::optional<std::string>(path))
        DailyTasksScreenLog().Error(CompositeFormatter::Format(
            "The daily task card template '{0}' (PrefabUiDailyTask) brought no card.", {path}));
      // Remembers only the latest failing path: the same path stays quiet on later fills, while a
      // different one is logged and takes its place.
      failedTemplate = path;
      break;
    }
  }
  // Existing cards are reused, so each is cleared before the sub-task at its index is mounted. A
  // sub-task of another type leaves its card without a model, and SortCards then moves that card
  // to the bottom.
  for (size_t i = 0; i < subTasks.size(); ++i) {
    UI_SubTask* card = subTasks[i].Target();
    if (card == nullptr)
      continue;
    card->Clear();
    if (task != nullptr && i < task->SubTasksProgress().Elements().size())
      if (auto* subTask =
              dynamic_cast<GameModels::BM_SubTask*>(task->SubTasksProgress().Elements()[i].get()))
        card->MountModel(*task, *subTask);
  }
  SortCards();
}

// Moves only completed, ready or model-less cards, and leaves the subTasks vector alone because
// MatchCards pairs it with sub-tasks by index. With cards A, B, C, D where A and C are ready and B
// is completed, the result is C, A, D, B: a ready card goes above those moved before it.
void UI_DailyTasksScreen::SortCards() {
  for (const auto& ref : subTasks) {
    UI_SubTask* card = ref.Target();
    if (card == nullptr)
      continue;
    GameModels::BM_SubTask* model = card->Model();
    if (model == nullptr || model->IsCompletedNow())
      card->GetSceneObject().SetAsLastSibling();
    else if (model->IsReadyForCompleteNow())
      card->GetSceneObject().SetAsFirstSibling();
  }
}

// Reads the container's children instead of subTasks, since the sorted order exists only there.
// Children without a UI_SubTask, or with one no longer alive, are skipped.
std::vector<UI_SubTask*> UI_DailyTasksScreen::CardsInOrder() const {
  std::vector<UI_SubTask*> cards;
  if (tasksContainer.Get() == nullptr)
    return cards;
  Engine::SceneObject& parent = tasksContainer->GetSceneObject();
  for (size_t i = 0; i < parent.ChildCount(); ++i)
    if (auto* card = parent.Child(i).GetComponent<UI_SubTask>(); card != nullptr && card->IsAlive())
      cards.push_back(card);
  return cards;
}

void UI_DailyTasksScreen::Clear() {
  if (UI_BuyStateButton* regenerate = regenerateTasksButton.Get())
    regenerate->ClearModel();
  for (const auto& ref : subTasks)
    if (UI_SubTask* card = ref.Target())
      BaseUtils::Destroy(&card->GetSceneObject());
  subTasks.clear();
}

void UI_DailyTasksScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  // Listeners go before the cards do, so no model event can reach SortCards or MatchCards while
  // the cards are being destroyed.
  taskCallbacks.Clear();
  WeakCallbacks().Clear();
  Clear();
}

}  // namespace CoreGame
