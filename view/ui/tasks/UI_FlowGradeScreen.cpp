/*
 * Keeps one card per sub-task of the account's flow level tasks and pads the list with
 * placeholders up to a minimum count. Task events enter through OnTasksAdded and OnTasksRemoved,
 * which change realSubTasks and then call RefillDummies; that ends in Sort, so the sibling order
 * is refreshed after each change. Scrolling is a separate path: TryShowSubTask finds a card,
 * ScrollToTarget stores it, and UpdateScrollPos makes the move once the screen is ready. A new
 * flow level or a completed chapter part sends an active screen to another one.
 */
#include "view/ui/tasks/UI_FlowGradeScreen.h"

#include <algorithm>
#include <cmath>

#include "client_view_data/view_data_prefabs.pb.h"

#include "core/components/BaseUtils.h"
#include "core/components/EntityExtension.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Chapter.h"
#include "model/state/BM_Chapters.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/framework/UiModelHelpers.h"
#include "view/ui/tasks/UI_SubTask.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/V_GlowEffect.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

namespace {

ILog& FlowGradeScreenLog() {
  static const auto log = LogManager::GetLogger("UI_FlowGradeScreen");
  return *log;
}

using UiHelpers::ShowScreen;

using UiHelpers::Account;

// A completed sub-task never matches, so the search in TryShowSubTask goes on to the next card.
// The entry may be either the sub-task's single id or a member of its id list.
bool Matches(const GameModels::BM_SubTask& model,
             pdata::SubTaskType kind,
             const std::string& entry) {
  if (model.IsCompletedNow() || model.SubTaskType() != kind)
    return false;
  const auto& ids = model.EntryTypeIds();
  return model.EntryTypeId() == entry || std::find(ids.begin(), ids.end(), entry) != ids.end();
}

}  // namespace

UI_FlowGradeScreen::~UI_FlowGradeScreen() {
  MarkDestroyed();
}

void UI_FlowGradeScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("toChaptersBtn", toChaptersBtn);
  visitor.Field("tasksAreaRectTransform", tasksAreaRectTransform);
  visitor.Field("chapters_Header", chapters_Header);
  visitor.Field("chapters_Name", chapters_Name);
  visitor.Field("chapters_Desc", chapters_Desc);
  visitor.Field("container", container);
  visitor.Field("finishedWidget", finishedWidget);
  visitor.Field("scrollRect", scrollRect);
  visitor.Field("subTaskHeight", subTaskHeight);
}

V_GlowEffect* UI_FlowGradeScreen::ActiveGlow() const {
  return activeGlow.Target();
}

void UI_FlowGradeScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  // Works out how many cards fit. For a height of 1000, paddings of 20 and 20, spacing 10 and a
  // card height of 180, free is 950 and step is 190, which gives 5; a fraction is cut off. The
  // count has to be ready before the task listeners below are added, because they lead to
  // RefillDummies.
  if (Engine::RectTransform* area = tasksAreaRectTransform.Get(); area != nullptr && container) {
    const Engine::VerticalLayoutGroup& group = *container.Get();
    auto& padding = container->Padding();
    const float free = area->GetRect().height - static_cast<float>(padding.top) -
                       static_cast<float>(padding.bottom) - group.Spacing();
    const float step = subTaskHeight + group.Spacing();
    minSubTasksCountOnScreen = step > 0.0f ? std::max(0, static_cast<int>(free / step)) : 0;
  }
  if (UI_Button* close = closeBtn.Get())
    close->TapClickEvent().AddListener(
        WeakCallbacks(), {this, [](IUI_TapHandler*) { ShowScreen(eScreenType::Ovenry); }});
  if (UI_Button* chapters = toChaptersBtn.Get())
    chapters->TapClickEvent().AddListener(
        WeakCallbacks(), {this, [](IUI_TapHandler*) { ShowScreen(eScreenType::Chapters); }});
  GameModels::BM_Account& account = Account();
  account.FlowLevel().ChangeEvent().AddListener(WeakCallbacks(),
                                                {this, [this](auto*) { CheckFinished(); }});
  CheckFinished();
  account.FlowLevelTasks().AddedEvent().AddListener(
      modelCallbacks, {this, [this](const auto& added) { OnTasksAdded(added); }});
  account.FlowLevelTasks().RemoveEvent().AddListener(
      modelCallbacks, {this, [this](const auto& removed) { OnTasksRemoved(removed); }}, false);
  // Separate from the CheckFinished listener on the same event: that one keeps the finished state
  // current even on an inactive screen, while this one navigates only if the screen is active.
  account.FlowLevel().ChangeEvent().AddListener(WeakCallbacks(),
                                                {this,
                                                 [this](auto*) {
                                                   if (IsActive().Value())
                                                     ShowScreen(eScreenType::Ovenry);
                                                 }},
                                                false);
  if (GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::BaseRoot().Narrative())
    narrative->Chapters().ChapterPartCompleted().AddListener(WeakCallbacks(),
                                                             {this, [this](int32_t, int32_t) {
                                                                if (IsActive().Value())
                                                                  ShowScreen(eScreenType::Ovenry);
                                                                UpdateChapterTexts();
                                                              }});
}

// Progress is a fraction, with 1.0 as full. The card container and the finished widget are
// switched as opposites, so that the two do not show together.
void UI_FlowGradeScreen::CheckFinished() {
  const bool finished = Account().GetFlowLevelProgressPercent() >= 1.0f;
  if (container)
    container->GetSceneObject().SetActive(!finished);
  if (Engine::SceneObject* done = finishedWidget.Get())
    done->SetActive(finished);
}

void UI_FlowGradeScreen::OnTasksAdded(const std::vector<std::shared_ptr<Task>>& tasks) {
  for (const auto& task : tasks) {
    if (!task)
      continue;
    for (const auto& subTask : task->SubTasksToUpdate().Elements())
      if (subTask)
        CreateCard(*task, *subTask);
  }
  CheckFinished();
  RefillDummies();
}

void UI_FlowGradeScreen::OnTasksRemoved(const std::vector<std::shared_ptr<Task>>& tasks) {
  // The index moves on only past cards of other tasks, because erasing shifts the next card into
  // the same place. With cards A1, A2, B1 and task A removed, index 0 is erased twice and then B1
  // is kept. References to cards that no longer exist are erased as well.
  for (const auto& task : tasks)
    for (size_t i = 0; i < realSubTasks.size();) {
      UI_SubTask* card = realSubTasks[i].Target();
      if (card != nullptr && card->TaskModel() != task.get()) {
        ++i;
        continue;
      }
      realSubTasks.erase(realSubTasks.begin() + static_cast<std::ptrdiff_t>(i));
      if (card != nullptr) {
        card->Clear();
        BaseUtils::Destroy(&card->GetSceneObject());
      }
    }
  CheckFinished();
  RefillDummies();
}

// Returns the loaded object, or null when the container is missing, the path is empty or rejected,
// or the load brings nothing. The callback writes to a local variable, so it has to run inside the
// LoadSync call.
Engine::SceneObject* UI_FlowGradeScreen::LoadUnderContainer(const std::string& path,
                                                            const char* what) {
  Engine::SceneObject* result = nullptr;
  if (container && !path.empty() && Engine::Resources::IsSafePath(path))
    CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
        path, WeakCallbacks(), {this, [&result](Engine::SceneObject* loaded) { result = loaded; }},
        &container->GetSceneObject());
  // A failing path is logged once, since each refill may ask for the same template again.
  if (result == nullptr &&
      std::find(failedTemplates.begin(), failedTemplates.end(), path) == failedTemplates.end()) {
    failedTemplates.push_back(path);
    FlowGradeScreenLog().Error(CompositeFormatter::Format(
        "The flow grade {0} template '{1}' brought nothing.", {what, path}));
  }
  return result;
}

void UI_FlowGradeScreen::CreateCard(Task& task, GameModels::BM_SubTask& subTask) {
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  Engine::SceneObject* loaded =
      LoadUnderContainer(prefabs != nullptr ? prefabs->prefab_ui_daily_task() : "", "card");
  if (loaded == nullptr)
    return;
  UI_SubTask& card = EntityExtension::AddComponentAndInit<UI_SubTask>(*loaded);
  realSubTasks.emplace_back(&card);
  card.MountModel(task, subTask);
  // Only a flag turning true sorts here; the new card itself is placed by the Sort that ends the
  // refill in OnTasksAdded.
  subTask.IsCompleted().ChangeEvent().AddListener(WeakCallbacks(),
                                                  {this,
                                                   [this](auto* done) {
                                                     if (done->Value())
                                                       Sort();
                                                   }},
                                                  false);
  subTask.IsReadyForComplete().ChangeEvent().AddListener(WeakCallbacks(),
                                                         {this,
                                                          [this](auto* ready) {
                                                            if (ready->Value())
                                                              Sort();
                                                          }},
                                                         false);
}

void UI_FlowGradeScreen::RefillDummies() {
  dummies.erase(std::remove_if(dummies.begin(), dummies.end(),
                               [](const WeakRef<Engine::SceneObject>& d) { return !d.Target(); }),
                dummies.end());
  // Signed, so that more cards than the minimum give a negative need and not a huge one: a minimum
  // of 5 with 3 cards asks for 2 placeholders, and with 7 cards for none.
  const int need = minSubTasksCountOnScreen - static_cast<int>(realSubTasks.size());
  const size_t wanted = need < 1 ? 0u : static_cast<size_t>(need);
  const auto* prefabs = CoreGameImpl::ClientConfigsAccessor::Instance()->PrefabsGlobal();
  const std::string path = prefabs != nullptr ? prefabs->prefab_ui_dummy_task() : "";
  while (dummies.size() != wanted) {
    if (dummies.size() > wanted) {
      if (Engine::SceneObject* last = dummies.back().Target())
        BaseUtils::Destroy(last);
      dummies.pop_back();
      continue;
    }
    Engine::SceneObject* dummy = LoadUnderContainer(path, "placeholder");
    if (dummy == nullptr)
      break;  // a template that brings nothing would keep the fill going for ever
    dummies.emplace_back(dummy);
  }
  Sort();
}

// Walks backwards because the card moved to the front last ends on top, which leaves open cards in
// creation order. With A, B, C, D where B is completed and C is ready, the first pass gives A, C,
// D, B and the second lifts C to give C, A, D, B. Completed cards end in reverse order of
// creation, and placeholders come after them.
void UI_FlowGradeScreen::Sort() {
  for (auto it = realSubTasks.rbegin(); it != realSubTasks.rend(); ++it) {
    UI_SubTask* card = it->Target();
    if (card == nullptr)
      continue;
    GameModels::BM_SubTask* model = card->Model();
    if (model == nullptr || model->IsCompletedNow())
      card->GetSceneObject().SetAsLastSibling();
    else
      card->GetSceneObject().SetAsFirstSibling();
  }
  for (auto it = realSubTasks.rbegin(); it != realSubTasks.rend(); ++it) {
    UI_SubTask* card = it->Target();
    GameModels::BM_SubTask* model = card != nullptr ? card->Model() : nullptr;
    if (model != nullptr && !model->IsCompletedNow() && model->IsReadyForCompleteNow())
      card->GetSceneObject().SetAsFirstSibling();
  }
  for (const auto& dummy : dummies)
    if (Engine::SceneObject* d = dummy.Target())
      d->SetAsLastSibling();
}

// The search follows creation order, not the order on screen, and stops at the first match; with
// no match the scroll position is left alone.
void UI_FlowGradeScreen::TryShowSubTask(pdata::SubTaskType kind, const std::string& entry) {
  for (const auto& ref : realSubTasks) {
    UI_SubTask* card = ref.Target();
    GameModels::BM_SubTask* model = card != nullptr ? card->Model() : nullptr;
    if (model == nullptr || !Matches(*model, kind, entry))
      continue;
    ScrollToTarget(card->GetSceneObject().GetRectTransform(), true);
    return;
  }
}

// Stores the request and tries it at once. On a screen that is not ready it stays stored until
// OnCompleteShowing tries again, and a later call replaces it. A null target means the top of the
// list.
void UI_FlowGradeScreen::ScrollToTarget(Engine::RectTransform* target, bool addGlow) {
  scrollTarget = WeakRef<Engine::RectTransform>(target);
  addGlowEffect = addGlow;
  UpdateScrollPos();
}

// Completing the tween, rather than just dropping its handle, keeps an old scroll from moving the
// content alongside a new one. The glow of the previous target goes at the same time.
void UI_FlowGradeScreen::EndScroll() {
  if (Engine::Tween* running = tween.Get())
    running->Complete();
  tween = {};
  if (V_GlowEffect* glow = activeGlow.Target())
    glow->Remove(true, 0.0f);
  activeGlow = {};
}

void UI_FlowGradeScreen::UpdateScrollPos() {
  if (!IsReady().Value())
    return;  // the target waits for the screen to be ready
  Engine::ScrollRect* scroll = scrollRect.Get();
  Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  // Positions and sizes are read further down, so the layout is rebuilt first; cards may have been
  // added or reordered since the last time.
  if (Engine::RectTransform* own = GetSceneObject().GetRectTransform())
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
  if (scroll != nullptr)
    scroll->SetVerticalNormalizedPosition(1.0f);
  if (Engine::RectTransform* own = GetSceneObject().GetRectTransform())
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
  // Has to come before the new tween and glow are stored, since it ends whatever those two fields
  // hold.
  EndScroll();
  Engine::RectTransform* target = scrollTarget.Target();
  float destination = 0.0f;
  // An anchored y of -600 with a height of 200 gives 600 - 100 = 500, the top edge of a card that
  // has a centred pivot and is anchored to the content's top.
  if (target != nullptr)
    destination = -target->AnchoredPosition().y - target->GetRect().height * 0.5f;
  if (content != nullptr && scroll != nullptr) {
    // Limits the move to the part of the content that overflows the view: content of 1500 in a
    // view of 900 leaves 600, so 500 passes and 900 becomes 600. The max with 0 makes short
    // content stay at 0 and keeps the lower clamp bound from exceeding the upper one.
    const float room =
        std::max(0.0f, content->GetRect().height -
                           scroll->GetSceneObject().GetRectTransform()->GetRect().height);
    destination = std::clamp(destination, -room, room);
    tween = Engine::Tweens::AnchorPos(*content, {0.0f, destination}, cScrollSeconds);
  }
  if (target != nullptr && addGlowEffect)
    activeGlow =
        WeakRef<V_GlowEffect>(&V_LogicUtils::AddGlowToObject(target->GetSceneObject(), 0.0f));
  // The request is used up here, so a later showing without a new target goes to the top without a
  // glow.
  addGlowEffect = false;
  scrollTarget = {};
}

void UI_FlowGradeScreen::UpdateChapterTexts() {
  GameModels::BM_Narrative* narrative = GameModels::GameModelsRoot::Instance() != nullptr
                                            ? GameModels::GameModelsRoot::BaseRoot().Narrative()
                                            : nullptr;
  const GameModels::BM_Chapter* active =
      narrative != nullptr ? narrative->Chapters().ActiveChapter() : nullptr;
  auto set = [](const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get())
      l->SetText(text);
  };
  // With no active chapter the labels are emptied and the button is hidden, so nothing of an
  // earlier chapter remains. Otherwise index and part are raised by one for the header: index 2
  // with part 0 is shown as 3 and 1.
  if (active == nullptr) {
    for (const auto* label : {&chapters_Header, &chapters_Name, &chapters_Desc})
      set(*label, "");
  } else {
    set(chapters_Header, CompositeFormatter::Format(
                             Kelvra::Game::LocalizationManager::GetText("flow_grade_screen_header"),
                             {active->Index() + 1, active->CurrentPart() + 1}));
    set(chapters_Name, active->GetUiChapter_Name());
    set(chapters_Desc, narrative->Chapters().GetUiChapters_RandomHint());
  }
  if (UI_Button* chapters = toChaptersBtn.Get())
    chapters->GetSceneObject().SetActive(active != nullptr);
}

void UI_FlowGradeScreen::OnStartShowing(bool isInstant) {
  UI_Widget_Content::OnStartShowing(isInstant);
  UpdateChapterTexts();
}

void UI_FlowGradeScreen::OnCompleteShowing() {
  UI_Widget_Content::OnCompleteShowing();
  UpdateScrollPos();
}

void UI_FlowGradeScreen::ClearBeforeDespawn() {
  UI_Widget_Content::ClearBeforeDespawn();
  // Stops the task list events first, so that they cannot add or remove cards during the cleanup.
  modelCallbacks.Clear();
  for (const auto& ref : realSubTasks)
    if (UI_SubTask* card = ref.Target())
      BaseUtils::Destroy(&card->GetSceneObject());
  realSubTasks.clear();
  // Ends the tween so that it does not go on moving the content after the despawn; the stored
  // request is cleared below so that it cannot carry over to a later showing.
  EndScroll();
  addGlowEffect = false;
  scrollTarget = {};
}

}  // namespace CoreGame
