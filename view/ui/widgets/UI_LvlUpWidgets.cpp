/*
 * Turns rises of the account's three levels into queued popups and walks the player through each
 * popup's cards. A frame listens to the current model, appends the levels reached to a list it
 * shares with its content and asks the group for a showing. The content shows the first level of
 * that list, moves from card to card on skip presses and spawns the reward effects as it hides.
 * The level leaves the list only when the frame sees its content unloaded as finished, so an
 * interrupted popup comes back with the same level.
 */
#include "view/ui/widgets/UI_LvlUpWidgets.h"

#include "client_view_data/view_data_beaty_grades.pb.h"
#include "client_view_data/view_data_level_grades.pb.h"
#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_level_grades.pb.h"

#include "core/app/AppState.h"
#include "core/logging/ILogContext.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "model/commerce/BM_RewardList.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/HudModel.h"
#include "view/world/visual/V_VisualSystem.h"

namespace CoreGame {

namespace {

// Gives null both when the view data is absent and when it has no entry for the level, so callers
// need one test. The pointer refers into the config's own map and is not owned by the caller.
const client_view_data::ViewData_CongratulationsItems* AccountLevelView(uint32_t level) {
  const client_view_data::ViewData_LevelGrade* data =
      CoreGameImpl::ClientConfigsAccessor::Instance()->LevelGradesViewData();
  if (data == nullptr)
    return nullptr;
  const auto it = data->levels().find(level);
  return it == data->levels().end() ? nullptr : &it->second;
}

const client_view_data::ViewData_CongratulationsItems* BeautyLevelView(uint32_t level) {
  const client_view_data::ViewData_BeautyGrade* data =
      CoreGameImpl::ClientConfigsAccessor::Instance()->BeautyGradesViewData();
  if (data == nullptr)
    return nullptr;
  const auto it = data->beautygrades().find(level);
  return it == data->beautygrades().end() ? nullptr : &it->second;
}

// Carries "no reward" through as null; otherwise the caller owns a list newly built from the
// config entry.
std::unique_ptr<GameModels::BM_RewardList> RewardOf(const config_game::Reward* reward) {
  if (reward == nullptr)
    return nullptr;
  return std::make_unique<GameModels::BM_RewardList>(*reward);
}

}  // namespace

// ---- what the contents share ----

UI_LvlUpContentBase::~UI_LvlUpContentBase() = default;

void UI_LvlUpContentBase::InitialPrepare() {
  UI_ScreenWidget_GroupContent::InitialPrepare();
  if (UI_Button* skip = skipButton.Get()) {
    skip->RegisterDynamicGameTag({cSkipBtnTag});
    static_cast<IUI_TapHandler&>(*skip).ClickEvent().AddListener(
        WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnClickNext(); }});
  }
  // Clear is virtual, so this also hides the further cards of the derived content before anything
  // is shown.
  Clear();
}

void UI_LvlUpContentBase::OnStartShowing(bool isInstant) {
  UI_ScreenWidget_GroupContent::OnStartShowing(isInstant);
  hasLevel = lvlUpsQueue != nullptr && !lvlUpsQueue->empty();
  // The base OnClickNext is named explicitly: the derived versions step through cards, and with no
  // level there is none to step through.
  if (!hasLevel) {
    // Nothing pending: nothing to show, and the popup is done with.
    UI_ScreenWidget_GroupContent::OnClickNext();
    return;
  }
  // Copied, not removed. The frame erases the entry when the content unloads, and only if the
  // content counts as correctly shown, which is why that mark is reset on the next line.
  shownLevel = lvlUpsQueue->front();
  SetCorrectedShown(false);
  if (UI_Congratulations_LvlUp* card = LevelCard()) {
    card->MountData(shownLevel, true);
    card->ShowWidget(true);
  }
}

void UI_LvlUpContentBase::OnStartHiding(bool isInstant) {
  // Before the base: an instant hiding completes (and clears) inside it.
  if (hasLevel && V_VisualSystem::IsAlive()) {
    // A null list means the level has no reward, and nothing is spawned. The list is only lent to
    // the effects call and dies at the end of this block.
    if (const std::unique_ptr<GameModels::BM_RewardList> reward = LevelReward(shownLevel)) {
      V_VisualSystem& effects = V_VisualSystem::Instance();
      Engine::Transform* from =
          UI_Manager::IsAlive() ? &UI_Manager::Instance().GetTransform() : nullptr;
      effects.SpawnRewardListVisualEffects(reward.get(), effects.GetObjectUIPosition(from));
    }
  }
  UI_ScreenWidget_GroupContent::OnStartHiding(isInstant);
}

void UI_LvlUpContentBase::OnCompleteHiding() {
  Clear();
  UI_ScreenWidget_GroupContent::OnCompleteHiding();
}

// The level is forgotten only after a finished showing. Otherwise the values stay until the next
// OnStartShowing reads the front of the list again.
void UI_LvlUpContentBase::Clear() {
  Show(LevelCard(), false);
  if (IsCorrectedShown()) {
    shownLevel = 0;
    hasLevel = false;
  }
}

// ---- account ----

void UI_LvlUpWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("congratulationWindow", congratulationWindow);
  visitor.Field("unlockedEnvObjWindow", unlockedEnvObjWindow);
  visitor.Field("skipButton", skipButton);
}

// The visible card tells the step. The first press hides the level card and, if the level unlocks
// decorations, puts up the objects card and stops there. The next press finds the level card
// hidden and goes straight to the base, which ends the popup. A level without unlocks ends on the
// first press.
void UI_LvlUpWidget::OnClickNext() {
  UI_Congratulations_LvlUp* card = congratulationWindow.Get();
  if (IsShown(card)) {
    card->ShowWidget(false);
    const client_view_data::ViewData_CongratulationsItems* view = AccountLevelView(shownLevel);
    UI_Congratulations_NewAvailable_EnvObjects* objects = unlockedEnvObjWindow.Get();
    if (view != nullptr && view->unlockeddecorationobject_size() > 0 && objects != nullptr) {
      objects->MountData(
          {view->unlockeddecorationobject().begin(), view->unlockeddecorationobject().end()});
      objects->ShowWidget(true);
      return;
    }
  }
  UI_ScreenWidget_GroupContent::OnClickNext();
}

void UI_LvlUpWidget::Clear() {
  UI_LvlUpContentBase::Clear();
  Show(unlockedEnvObjWindow.Get(), false);
}

// TryFind allows for a level without a grade entry, which then counts as having no reward. The
// has_reward test matters because protobuf returns a default message for an unset field, which
// would become an empty list instead of null.
std::unique_ptr<GameModels::BM_RewardList> UI_LvlUpWidget::LevelReward(uint32_t level) const {
  const config_game::LevelGradeEntry* grade =
      CoreGameImpl::GameConfigsAccessor::Instance()->AccountLevelingGrades().TryFind(level);
  return RewardOf(grade != nullptr && grade->has_reward() ? &grade->reward() : nullptr);
}

// ---- beauty ----

void UI_BeautyLvlUpWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("skipButton", skipButton);
  visitor.Field("congratulationsWindow", congratulationsWindow);
  visitor.Field("tipsWindow", tipsWindow);
  visitor.Field("territoryWindow", territoryWindow);
}

// Order is level, tips, territory, with steps that do not apply skipped in the same press. For a
// grade with no tips but a new territory, the first press swaps the level card for the territory
// card and the second ends the popup. When neither the level nor the tips card is visible, there
// is no step left and the press ends it.
void UI_BeautyLvlUpWidget::OnClickNext() {
  UI_Congratulations_LvlUp* level = congratulationsWindow.Get();
  UI_Congratulations_Increase_Values* tips = tipsWindow.Get();
  if (IsShown(level)) {
    level->ShowWidget(false);
    if (TryShowTipsWindow())
      return;
  } else if (!IsShown(tips)) {
    UI_ScreenWidget_GroupContent::OnClickNext();
    return;
  } else {
    tips->ShowWidget(false);
  }
  if (!TryShowNewTerritoryWindow())
    UI_ScreenWidget_GroupContent::OnClickNext();
}

// Returns true only if the card is now up. On false nothing has changed on screen, and OnClickNext
// tries the territory card next.
bool UI_BeautyLvlUpWidget::TryShowTipsWindow() {
  const config_game::BeautyLevelGradeEntry& grade =
      CoreGameImpl::GameConfigsAccessor::Instance()->BeautyLevelingGrades().Find(shownLevel);
  UI_Congratulations_Increase_Values* card = tipsWindow.Get();
  if (grade.tips() == 0 || card == nullptr)
    return false;
  card->MountData("congratulations_tips_header", "congratulations_tips_desc",
                  "congratulations_tips_value", grade.tips(), "tips_icon_big");
  card->ShowWidget(true);
  return true;
}

// Depends on the view data, not on the grade config: without an entry for the level there is no
// territory card and OnClickNext finishes the popup.
bool UI_BeautyLvlUpWidget::TryShowNewTerritoryWindow() {
  const client_view_data::ViewData_CongratulationsItems* view = BeautyLevelView(shownLevel);
  UI_Congratulations_NewAvailable_Territory* card = territoryWindow.Get();
  if (view == nullptr || !view->isunlocknewterritory() || card == nullptr)
    return false;
  card->ShowWidget(true);
  return true;
}

// The base part hides the level card and, after a finished showing, resets the level; the two
// cards only this content has are hidden here. A card added later needs its own line, or it could
// still be visible at the next showing.
void UI_BeautyLvlUpWidget::Clear() {
  UI_LvlUpContentBase::Clear();
  Show(tipsWindow.Get(), false);
  Show(territoryWindow.Get(), false);
}

std::unique_ptr<GameModels::BM_RewardList> UI_BeautyLvlUpWidget::LevelReward(uint32_t level) const {
  const config_game::BeautyLevelGradeEntry& grade =
      CoreGameImpl::GameConfigsAccessor::Instance()->BeautyLevelingGrades().Find(level);
  return RewardOf(grade.has_reward() ? &grade.reward() : nullptr);
}

// ---- flow ----

void UI_FlowLvlUpWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_ScreenWidget_GroupContent::Describe(visitor);
  visitor.Field("skipButton", skipButton);
  visitor.Field("congratulationsWindow", congratulationsWindow);
}

// Flow has a single card, which the base already hides; with no OnClickNext of its own, a skip
// press goes directly to the inherited one.
void UI_FlowLvlUpWidget::Clear() {
  UI_LvlUpContentBase::Clear();
}

std::unique_ptr<GameModels::BM_RewardList> UI_FlowLvlUpWidget::LevelReward(uint32_t level) const {
  const config_game::FlowGradeEntry& grade =
      CoreGameImpl::GameConfigsAccessor::Instance()->FlowLevelingGrades().Find(level);
  return RewardOf(grade.has_reward() ? &grade.reward() : nullptr);
}

// ---- the frames ----

namespace {

// Picks the property at compile time, so each frame type contains only its own branch. Any source
// other than Account and Beauty falls through to the flow level, so a new enum value needs a
// branch here.
template <eLvlUpSource Source>
IEventedProperty<GameModels::BM_Account, uint32_t>& LevelOf(GameModels::BM_Account& account) {
  if constexpr (Source == eLvlUpSource::Account)
    return account.AccountLevel();
  else if constexpr (Source == eLvlUpSource::Beauty)
    return account.BeautyLevel();
  else
    return account.FlowLevel();
}

}  // namespace

template <class TContent, eLvlUpSource Source>
void UI_LvlUpFrame<TContent, Source>::InitialPrepare() {
  UI_SpecificShell<UI_ScreenGroupWidget, TContent>::InitialPrepare();
  // Every load of the main part (a desync reload makes a new model) follows
  // the model of now; levels reached while loading count for nothing.
  AppState::StateCompleteLoadingEvent().AddListener(this->WeakCallbacks(),
                                                    [this](AppState*) { FollowModel(); });
}

template <class TContent, eLvlUpSource Source>
void UI_LvlUpFrame<TContent, Source>::FollowModel() {
  // Drops the listener on the previous model first, so a reload does not leave two subscriptions
  // feeding one list. With no model the frame simply follows nothing until the next completed
  // loading.
  modelCallbacks.Clear();
  GameModels::BM_Root* model = HudModel();
  if (model == nullptr)
    return;
  auto& level = LevelOf<Source>(model->Account());
  // The baseline for the next change: a level that already stands at 7 queues nothing, and a later
  // change to 8 is a rise of one.
  lastLevel = level.Value();
  level.ChangeEvent().AddListener(
      modelCallbacks,
      {this,
       [this](IEventedProperty<GameModels::BM_Account, uint32_t>* changed) {
         OnLevelChanged(lastLevel, changed->Value());
       }},
      false);
}

template <class TContent, eLvlUpSource Source>
void UI_LvlUpFrame<TContent, Source>::OnLevelChanged(uint32_t from, uint32_t to) {
  // Stored before the early return, so a drop also moves the baseline: after 7 to 5, a change to 6
  // queues level 6.
  lastLevel = to;
  if (to <= from)
    return;
  static const auto log = LogManager::GetLogger("UI_LvlUpWidgets");
  log->Info("Level " + std::to_string(from) + " -> " + std::to_string(to) + " of " +
            this->GetSceneObject().Name());
  // Going from 3 to 6, beauty appends just 6 and asks for one popup, while the other sources
  // append 4, 5 and 6 and ask for three. The level is appended before each request, so the content
  // finds it in the list when it shows.
  if constexpr (Source == eLvlUpSource::Beauty) {
    lvlUpsQueue->push_back(to);
    this->AddToGroupShowQueue();
  } else {
    for (uint32_t level = from + 1; level <= to; ++level) {
      lvlUpsQueue->push_back(level);
      this->AddToGroupShowQueue();
    }
  }
}

// The member templates are defined in this file, and the header declares these instantiations
// extern. A new frame type needs a line here as well as its extern line, or its members fail to
// link.
template class UI_LvlUpFrame<UI_LvlUpWidget, eLvlUpSource::Account>;
template class UI_LvlUpFrame<UI_BeautyLvlUpWidget, eLvlUpSource::Beauty>;
template class UI_LvlUpFrame<UI_FlowLvlUpWidget, eLvlUpSource::Flow>;

}  // namespace CoreGame
