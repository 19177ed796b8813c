/*
 * Mirrors the rewarded account, beauty and flow levels from the player document, works out the
 * steps around them, and asks for a level-up when the reached level is ahead of the rewarded one.
 * Init wires the live inputs: the XP amount, the placed objects and the narrative stages whose
 * tasks belong to flow grades. UpdateData sets the levels first and derives the previous and next
 * steps from them, then calls SendLevelUp, where pendingLevelUp keeps requests from overlapping.
 * The UI getters combine live XP or beauty with those steps.
 */
#include "model/state/BM_Account.h"

#include <limits>

#include "client_view_data/view_data_flow_grades.pb.h"
#include "client_view_data/view_data_narrative.pb.h"
#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_flow_grades.pb.h"
#include "config_game/config_level_grades.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "model/commerce/BM_RewardList.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ILevelCharactersTasks.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_Task.h"
#include "requests/Requester.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

namespace {

using CoreGameImpl::ClientConfigsAccessor;
using CoreGameImpl::GameConfigsAccessor;

constexpr std::string_view cXp = "xp";

// Count of the first "xp" entry of the condition, or none.
const config_game::TokenRewardEntry* FirstXp(const config_game::LevelGradeEntry& grade) {
  // Null covers both a grade without a condition and a condition without "xp"; the caller decides
  // whether that is an error.
  if (!grade.has_requiredcondition())
    return nullptr;
  for (const config_game::TokenRewardEntry& token : grade.requiredcondition().tokens()) {
    if (token.tokentypeid() == cXp)
      return &token;
  }
  return nullptr;
}

// Current minus previous in 64 bits, never below 0.
int64_t CurrentUi(int64_t current, uint32_t previousStep) {
  // Progress inside the step: 120 with a previous step of 100 gives 20, while 80 gives -20 and is
  // shown as 0.
  const int64_t value = current - static_cast<int64_t>(previousStep);
  return value < 0 ? 0 : value;
}

// Size of the step, plus whatever is still missing to its start. Steps 100 and 250 with a current
// value of 120 give 150; with 80 the missing 20 are added and give 170, so a bar that starts at 0
// still shows the whole way to 250.
uint64_t NextUi(int64_t current, uint32_t previousStep, uint32_t nextStep) {
  const uint64_t span = static_cast<uint32_t>(nextStep - previousStep);
  const uint64_t missing = current < static_cast<int64_t>(previousStep)
                               ? static_cast<uint64_t>(previousStep - current)
                               : 0;
  return span + missing;
}

}  // namespace

BM_Account::BM_Account()
    : accountLevel{this},
      accountXp{this},
      flowLevel{this},
      expForNextLvl{this},
      previousStepExp{this},
      beautyForNextLvl{this},
      previousStepBeauty{this},
      flowLevelTasks{this, false},
      beautyLevel{this} {}

BM_Account::~BM_Account() {
  KillLifeToken();
}

void BM_Account::Init() {
  BM_Root& root = GameModelsRoot::BaseRoot();

  root.Inventory().ValuableElements().StartTrackValue(
      std::string(cXp), WeakCallbacks(),
      CoreGame::Callback<std::shared_ptr<BM_ValuableElement>>(
          this, [this](std::shared_ptr<BM_ValuableElement> element) { TrackXp(element.get()); }));

  using ObjectMap = BM_Environments::ObjectMap::Map;
  auto& objects = root.EnvironmentsModel().ObjectsAll();
  // Both events recompute the total from scratch, so no running sum has to match additions with
  // removals.
  objects.AddedEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<const ObjectMap&>(this, [this](const ObjectMap&) { UpdateBeauty(); }));
  objects.RemoveEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<const ObjectMap&>(this, [this](const ObjectMap&) { UpdateBeauty(); }));

  // Fills the flow data and the reward list now, because UpdateData rebuilds them just when the
  // flow level changes, and a first document may carry the initial level.
  UpdateFlowLevelData();

  using StageMap = BM_Narrative::StageMap::Map;
  auto& stages = root.Narrative()->NarrativeStages();
  stages.AddedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const StageMap&>(this, [this](const StageMap& added) {
        for (const auto& [id, stage] : added)
          OnStageAdded(id, *stage);
      }));
  stages.RemoveEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const StageMap&>(this, [this](const StageMap& removed) {
        for (const auto& [id, stage] : removed)
          OnStageRemoved(id, *stage);
      }));
}

void BM_Account::TrackXp(BM_ValuableElement* element) {
  // Drops the handler on the former element first, or its later changes would still overwrite
  // accountXp.
  if (trackedXp != nullptr && trackedXp != element)
    WeakCallbacks().ClearListeners(trackedXp->Amount().ChangeEvent());
  trackedXp = element;
  if (element == nullptr) {
    accountXp.SetValue(0);
    return;
  }
  using AmountArg = BM_ValuableElement::IAmount::EventArg;
  element->Amount().ChangeEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<AmountArg>(this, [this](AmountArg amount) {
        accountXp.SetValue(amount->Value());
      }));
}

void BM_Account::UpdateBeauty() {
  beauty.SetValue(
      static_cast<int32_t>(GameModelsRoot::BaseRoot().Utils().CalculateCurrentBeauty()));
}

void BM_Account::UpdateData(const pdata::PDataGameBase& document) {
  if (!document.has_stats())
    return;
  const pdata::Stats& stats = document.stats();
  const GameConfigsAccessor& configs = *GameConfigsAccessor::Instance();

  // The lookups below read these properties back, so the new levels must be set before them.
  flowLevel.SetValue(stats.rewardedflowlevel());
  accountLevel.SetValue(stats.rewardedaccountlevel());
  beautyLevel.SetValue(stats.rewardedbeautylevel());

  const auto& accountGrades = configs.AccountLevelingGrades();
  const config_game::TokenRewardEntry* currentXp =
      FirstXp(accountGrades.Find(accountLevel.Value()));
  // A current grade without an "xp" entry counts as a step starting at 0; the next grade has no
  // such fallback and throws.
  previousStepExp.SetValue(currentXp ? currentXp->count() : 0);

  const auto& beautyGrades = configs.BeautyLevelingGrades();
  previousStepBeauty.SetValue(beautyGrades.Find(beautyLevel.Value()).requiredbeauty());

  if (flowLevel.IsChanged())
    UpdateFlowLevelData();

  // Added in 64 bits, so the largest uint32_t level cannot wrap to 0 and pass the test. With 10
  // grades, level 9 gives 10 and has no next grade, while level 8 gives 9 and looks it up.
  const uint64_t nextAccount = static_cast<uint64_t>(accountLevel.Value()) + 1;
  if (nextAccount >= accountGrades.size()) {
    nextLevelGrade = nullptr;
    expForNextLvl.SetValue(0);
  } else {
    nextLevelGrade = &accountGrades.Find(static_cast<uint32_t>(nextAccount));
    const config_game::TokenRewardEntry* nextXp = FirstXp(*nextLevelGrade);
    if (nextXp == nullptr)
      throw CoreGame::NullReferenceException("Element with " + std::string(cXp) + " not found.");
    expForNextLvl.SetValue(nextXp->count());
  }

  const auto& flowGrades = configs.FlowLevelingGrades();
  const uint64_t nextFlow = static_cast<uint64_t>(flowLevel.Value()) + 1;
  nextFlowGrade =
      nextFlow < flowGrades.size() ? &flowGrades.Find(static_cast<uint32_t>(nextFlow)) : nullptr;

  const uint64_t nextBeauty = static_cast<uint64_t>(beautyLevel.Value()) + 1;
  if (nextBeauty >= beautyGrades.size()) {
    nextBeautyLevelGrade = nullptr;
    beautyForNextLvl.SetValue(0);
  } else {
    nextBeautyLevelGrade = &beautyGrades.Find(static_cast<uint32_t>(nextBeauty));
    beautyForNextLvl.SetValue(nextBeautyLevelGrade->requiredbeauty());
  }

  // SendLevelUp fills pendingLevelUp, so the first kind that lags blocks the tests after it. With
  // account 5 rewarded 4 and flow 3 rewarded 2, the account request goes out now and flow waits
  // for a pass after that one completes.
  if (stats.rewardedaccountlevel() < stats.accountlevel() && !pendingLevelUp)
    SendLevelUp(tavrel::LevelUpTypeAccount);
  if (stats.rewardedbeautylevel() < stats.beautylevel() && !pendingLevelUp)
    SendLevelUp(tavrel::LevelUpTypeBeauty);
  if (stats.rewardedflowlevel() < stats.flowlevel() && !pendingLevelUp)
    SendLevelUp(tavrel::LevelUpTypeFlow);
}

void BM_Account::SendLevelUp(int levelUpType) {
  tavrel::LevelUpRequest request;
  request.set_type(static_cast<tavrel::LevelUpType>(levelUpType));
  // Only a flow level-up carries tasks; with no level instance the request goes out with an empty
  // list.
  if (levelUpType == tavrel::LevelUpTypeFlow) {
    if (ILevelCharactersTasks* level = ILevelCharactersTasks::Instance()) {
      for (const TaskPtr& task : level->GetAllCharactersTasks())
        *request.add_nonrefreshabletasks() = task->GetRequestTaskInfo();
    }
  }
  pendingLevelUp = CoreGame::Requests::Requester::Instance()->Add(std::move(request));
  pendingLevelUp->CompleteEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<CoreGame::Requests::IRequest&>(this,
                                                        [this](CoreGame::Requests::IRequest& done) {
                                                          // Compared by identity, so the completion of one
                                                          // request cannot clear another that has taken its
                                                          // place.
                                                          if (pendingLevelUp.get() == &done)
                                                            pendingLevelUp.reset();
                                                        }),
      false);
}

void BM_Account::UpdateFlowLevelData() {
  const uint32_t level = flowLevel.Value();
  flowLevelStaticData.SetValue(
      GameConfigsAccessor::Instance()->FlowLevelingGrades().TryFind(level));
  // Cleared first, so a level without view data does not keep the pointer of the former level.
  flowGradeViewData = nullptr;
  if (const auto* viewData = ClientConfigsAccessor::Instance()->FlowGradesViewData()) {
    auto it = viewData->flowgrades().find(level);
    if (it != viewData->flowgrades().end())
      flowGradeViewData = &it->second;
  }
  config_game::Reward reward;
  if (flowGradeViewData != nullptr) {
    for (const std::string& envObjTypeId : flowGradeViewData->unlockedenvobject())
      reward.add_envobjects()->set_envobjtypeid(envObjTypeId);
  }
  // The rewards come from the view data's unlocked objects, so without view data the list is built
  // from an empty reward. A new list is made each time, and holders of the former shared pointer
  // keep the old one.
  flowLevelRewards = std::make_shared<BM_RewardList>(reward);
}

void BM_Account::OnStageAdded(const std::string&, BM_NarrativeStage& stage) {
  if (stage.StaticData().grouptype() != config_game::NarrativeStageType::FlowGrade)
    return;
  using Arg = CoreGame::IEventedProperty<BM_NarrativeStage, BM_NarrativeStage::TaskPtr>::EventArg;
  stage.StageTask().ChangeEvent().AddListener(WeakCallbacks(),
                                              CoreGame::Callback<Arg>(this, [this](Arg changed) {
                                                if (changed->Value()) {
                                                  flowLevelTasks.Add(changed->Value());
                                                } else if (changed->PrevValue()) {
                                                  // The new value is null here, so the task to take
                                                  // out is known just from PrevValue.
                                                  flowLevelTasks.Remove(changed->PrevValue());
                                                }
                                              }));
}

void BM_Account::OnStageRemoved(const std::string& stageTypeId, BM_NarrativeStage& stage) {
  // Unsubscribed before the list is cleaned, so a later change of the removed stage cannot put a
  // task back.
  if (stage.StaticData().grouptype() == config_game::NarrativeStageType::FlowGrade)
    WeakCallbacks().ClearListeners(stage.StageTask().ChangeEvent());
  // Runs whatever the stage's group; it relies on a flow task having the stage's type id as its
  // UniqueID, and removes nothing when none matches.
  flowLevelTasks.RemoveAll([&](const TaskPtr& task) { return task->UniqueID() == stageTypeId; });
}

float BM_Account::GetFlowLevelProgressPercent() const {
  return flowGradeViewData != nullptr ? 0.0f : 1.0f;
}

int64_t BM_Account::GetCurrentXpUiValue() const {
  return CurrentUi(accountXp.Value(), previousStepExp.Value());
}

uint64_t BM_Account::GetNextLevelXpUiValue() const {
  return NextUi(accountXp.Value(), previousStepExp.Value(), expForNextLvl.Value());
}

int64_t BM_Account::GetCurrentBeautyUiValue() const {
  return CurrentUi(beauty.Value(), previousStepBeauty.Value());
}

// Beauty 40 with steps 50 and 90 gives 40 + 10 = 50 here and 0 from GetCurrentBeautyUiValue, so
// the two form one bar.
uint64_t BM_Account::GetNextLevelBeautyUiValue() const {
  return NextUi(beauty.Value(), previousStepBeauty.Value(), beautyForNextLvl.Value());
}

}  // namespace GameModels
